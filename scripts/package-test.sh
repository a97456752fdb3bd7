#!/usr/bin/env bash
# The Debian package as a user gets it: installed with dpkg, its commands run from the PATH by a
# user with a new data folder, its manual pages and completion found, then removed with nothing
# of it left. `make package-test` builds the package first. Installing needs root: elsewhere
# the test says so and stops, but in CI (CI=true, as root) it must run.
set -euo pipefail
cd "$(dirname "$0")/.."
source_tree=$(pwd)

say() { echo "package test: $*"; }
fail() { echo "package test: FAILED: $*" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then
  [ "${CI:-}" = true ] && fail "CI runs as root, and this is not root"
  say "skipped: installing a Debian package needs root (run it as root, or let CI run it)"
  exit 0
fi
if dpkg-query -W -f='${Status}' quillsender 2>/dev/null | grep -q "ok installed" &&
   [ "${CI:-}" != true ]; then
  say "skipped: quillsender is installed on this machine already, and the test would remove it"
  exit 0
fi

shopt -s nullglob
debs=(build/package/quillsender_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package in build/package, found ${#debs[@]}"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
[[ $(basename "$deb") == "quillsender_${version}_$(dpkg --print-architecture).deb" ]] ||
  fail "$deb is not named quillsender_VERSION_ARCH.deb"

# dpkg refuses to start while another install holds its lock; wait for it, generously.
dpkg_waiting() {
  local tries=0 output
  until output=$(dpkg "$@" 2>&1); do
    if grep -q "lock" <<<"$output" && [ $((tries += 1)) -le 120 ]; then sleep 5; continue; fi
    echo "$output" >&2
    return 1
  done
}

# What stands under the package's folders before: the same must stand there after removal.
leftovers() { find /usr /etc -path '*quillsender*' 2>/dev/null | sort; }
before=$(leftovers)

work=$(mktemp -d)
installed=false
finish() {
  if $installed; then dpkg_waiting -r quillsender >/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

say "installing $deb"
dpkg_waiting -i "$deb" >/dev/null
installed=true

# A user of the machine, whose data folder the first run makes.
export HOME="$work/home"
unset XDG_DATA_HOME XDG_STATE_HOME
mkdir -p "$HOME"
data="$HOME/.local/share/quillsender"
cd "$work"

[ "$(command -v quillsender)" = /usr/bin/quillsender ] || fail "quillsender is not /usr/bin/quillsender on the PATH"
[ "$(quillsender --version | head -n 1)" = "quillsender ${version%%-*}" ] ||
  fail "--version says '$(quillsender --version)', the package is $version"
# The parts loaded on demand are installed beside the executable and found there.
for part in "card pictures (PDF and PNG)" "CUPS printing"; do
  quillsender --version | grep -qF "$part: present" ||
    fail "--version does not find $part: $(quillsender --version)"
done

# The menu, headless: leaving it ends the run, and it waits at the menu when the keys run out.
# The runs have their file calls traced: none may reach into the source or build tree.
traced() { strace -f -qq -e trace=%file -o "$work/trace.$1" "${@:2}"; }
printf '<Up><Enter>' >leave-keys
traced mailer quillsender --keys leave-keys || fail "leaving MAILER ended with $?"
: >no-keys
status=0
quillsender --keys no-keys --screen menu.txt || status=$?
[ $status -eq 3 ] || fail "MAILER with no keys ended with $status, not 3"
grep -q "LEAVE QUILLSENDER" menu.txt || fail "the menu is not on the screen: $(cat menu.txt)"
diff -r /usr/share/quillsender/samples "$data" >/dev/null ||
  fail "the new data folder does not hold the installed samples"

traced check quillsender list check MEMBERS >check.txt || fail "list check MEMBERS ended with $?"
grep -q '^C:\\MEMBERS: ' check.txt || fail "list check said: $(cat check.txt)"

for page in quillsender quillsender-list quillsender-preview quillsender-print-sheet \
            "5 quillsender-files"; do
  # shellcheck disable=SC2086
  man -w $page >/dev/null || fail "man -w $page finds no manual page"
done
[ "$(man -w quillsender)" = /usr/share/man/man1/quillsender.1.gz ] || fail "man -w quillsender: $(man -w quillsender)"

# The completion as bash-completion loads it on the first Tab.
offers=$(bash -c 'source /usr/share/bash-completion/bash_completion
  _completion_loader quillsender
  COMP_WORDS=(quillsender list check ""); COMP_CWORD=3; COMP_LINE="quillsender list check "
  COMP_POINT=${#COMP_LINE}; _quillsender quillsender "" check; printf "%s\n" "${COMPREPLY[@]}"')
grep -qx MEMBERS <<<"$offers" || fail "the completion offers no MEMBERS for list check: $offers"

# The README's scripting example, as a user pastes it, against the installed package.
mkdir readme && (cd readme &&
  awk '/^## /{on = ($0 == "## Scripting a run")} on && /^```/{n++; next} on && n == 1' \
    /usr/share/doc/quillsender/README.md >example.sh &&
  grep -q "quillsender NOTEEDIT" example.sh && sh -e example.sh >output.txt 2>&1) ||
  fail "the README's scripting example: $(cat readme/output.txt 2>/dev/null)"
grep -q "HELLO FROM THE GARDEN CLUB" readme/block-out.txt || fail "the README's example loaded no message"

[ -f /usr/share/doc/quillsender/README.md ] && [ -f /usr/share/doc/quillsender/docs/machine-cli.md ] ||
  fail "the README and the command-line description are not in /usr/share/doc/quillsender"
while read -r file; do
  [[ $file == /. || $file == /usr || $file == /usr/* ]] || fail "the package holds $file, outside /usr"
done < <(dpkg -L quillsender)
grep -q 'samples/MEMBERS"' "$work/trace.mailer" || fail "the trace of MAILER shows no sample read"
! grep -F "$source_tree" "$work"/trace.* || fail "the installed package reached into $source_tree"

say "removing it"
dpkg_waiting -r quillsender >/dev/null
installed=false
dpkg-query -W -f='${Status}' quillsender 2>/dev/null | grep -q "ok installed" &&
  fail "quillsender is still installed after dpkg -r"
[ "$(leftovers)" = "$before" ] || fail "left behind: $(comm -13 <(echo "$before") <(leftovers))"

# make install, staged: the same files under the prefix given.
cd "$source_tree"
make install PREFIX=/opt/qs DESTDIR="$work/stage" >/dev/null
for file in bin/quillsender lib/quillsender/render.so lib/quillsender/cups.so \
            share/man/man1/quillsender.1.gz share/quillsender/samples/MEMBERS \
            share/bash-completion/completions/quillsender share/doc/quillsender/README.md; do
  [ -e "$work/stage/opt/qs/$file" ] || fail "make install DESTDIR=... put no $file under the prefix"
done
[ ! -e /opt/qs ] || fail "make install with DESTDIR wrote to /opt/qs itself"

say "passed"
