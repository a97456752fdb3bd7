# make run   builds the package and starts it in this terminal.
# make test  builds everything with warnings as errors and runs every test.
JOBS ?= $(shell nproc)

.PHONY: run test test-asan bench fuzz fuzz-ci format format-check deps configure clean

deps:
	@scripts/deps.sh

configure: deps
	@cmake --preset dev >/dev/null

run: configure
	@cmake --build build/dev -j $(JOBS) --target quillsender
	@build/dev/app/quillsender

test: configure
	@cmake --build build/dev -j $(JOBS)
	@cd build/dev && ctest --output-on-failure -j $(JOBS)

# The tests again, under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@cd build/asan && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake --preset release -DQS_BENCH=ON >/dev/null
	@cmake --build build/release -j $(JOBS) --target machine_bench mailrun_bench render_bench lists_bench
	@build/release/bench/machine_bench
	@build/release/bench/mailrun_bench
	@build/release/bench/render_bench
	@build/release/bench/lists_bench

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

