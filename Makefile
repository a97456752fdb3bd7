# make run   builds the package and starts it in this terminal.
# make test  builds everything with warnings as errors and runs every test.
JOBS ?= $(shell nproc)
# The builds below are makes of their own: they do not announce the folders they enter.
MAKEFLAGS += --no-print-directory

.PHONY: run test test-asan bench fuzz fuzz-ci format format-check deps configure clean install deb \
  package-test

deps:
	@scripts/deps.sh

configure: deps
	@cmake --preset dev >/dev/null

# The build says nothing unless it fails, and then only what the compiler and linker said.
run: configure
	@log=$$(cmake --build build/dev -j $(JOBS) --target quillsender 2>&1) || \
	  { printf '%s\n' "$$log" | grep -Ev '^\[ *[0-9]+%\]|^g?make(\[[0-9]+\])?: ' >&2; exit 1; }
	@build/dev/app/quillsender

# Every test; those in a real terminal (label "terminal") after the others, so that they do not
# share the machine with the suite's heaviest tests. Both runs go ahead whatever the first found.
CTEST_TWICE = ctest --output-on-failure -j $(JOBS) -LE terminal; first=$$?; \
	ctest --output-on-failure -j $(JOBS) -L terminal && exit $$first

test: configure
	@cmake --build build/dev -j $(JOBS)
	@cd build/dev && $(CTEST_TWICE)

# The tests again, under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@cd build/asan && $(CTEST_TWICE)

bench: deps
	@cmake --preset release -DQS_BENCH=ON >/dev/null
	@cmake --build build/release -j $(JOBS) --target machine_bench mailrun_bench render_bench start_bench lists_bench terminal_bench quillsender
	@build/release/bench/machine_bench
	@build/release/bench/mailrun_bench
	@build/release/bench/render_bench
	@build/release/bench/start_bench
	@build/release/bench/lists_bench
	@build/release/bench/terminal_bench

# make install  builds the package without its tests and installs it under PREFIX (and DESTDIR,
# when staging it for a package of one's own).
PREFIX ?= /usr/local
install: deps
	@cmake --preset package >/dev/null
	@cmake --build build/package -j $(JOBS)
	@DESTDIR='$(DESTDIR)' cmake --install build/package --prefix '$(PREFIX)'

# make deb  builds the Debian packages build/package/quillsender_VERSION_ARCH.deb (the core) and
# quillsender-printing_VERSION_ARCH.deb (card pictures and CUPS printing).
deb: deps
	@cmake --preset package >/dev/null
	@cmake --build build/package -j $(JOBS)
	@cd build/package && cpack -G DEB >/dev/null
	@ls build/package/quillsender_*.deb build/package/quillsender-printing_*.deb

# The Debian package installed, used and removed again, as root (CI runs it).
package-test: deb
	@scripts/package-test.sh

# The fuzz targets from their seed corpora: fuzz-ci for a short while each, fuzz for FUZZ_RUNS
# executions each (a million unless told), at most 4 at a time.
FUZZ_RUNS ?= 1000000
fuzz: deps
	@BUILD_JOBS=$(JOBS) scripts/fuzz.sh --runs $(FUZZ_RUNS)

fuzz-ci: deps
	@BUILD_JOBS=$(JOBS) scripts/fuzz.sh --time 20

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails when a file is not formatted as the project's .clang-format says.
format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	@rm -rf build

