#!/usr/bin/env bash
# The Debian packages as a user gets them: the core installed with dpkg alone, running without
# the printing parts, then with quillsender-printing; their commands run from the PATH by a user
# with a new data folder (the README's among them, as written), their manual pages and completion
# found; then both removed with nothing of them left. `make package-test` builds the packages
# first. Installing needs root: elsewhere the test says so and stops, but in CI (CI=true, as
# root) it must run.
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
installed_here() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
if { installed_here quillsender || installed_here quillsender-printing; } &&
   [ "${CI:-}" != true ]; then
  say "skipped: quillsender is installed on this machine already, and the test would remove it"
  exit 0
fi

# The two packages, named NAME_VERSION_ARCH.deb, of one version.
shopt -s nullglob
debs=(build/package/quillsender_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one core package in build/package, found ${#debs[@]}"
deb=$source_tree/${debs[0]}
printing_debs=(build/package/quillsender-printing_*.deb)
[ ${#printing_debs[@]} -eq 1 ] ||
  fail "expected one quillsender-printing package in build/package, found ${#printing_debs[@]}"
printing_deb=$source_tree/${printing_debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
[[ $(basename "$deb") == "quillsender_${version}_$arch.deb" ]] ||
  fail "$deb is not named quillsender_VERSION_ARCH.deb"
[[ $(basename "$printing_deb") == "quillsender-printing_${version}_$arch.deb" ]] ||
  fail "$printing_deb is not named quillsender-printing_${version}_$arch.deb"

# What the packages say of themselves: a real maintainer; the core needs no printing library and
# recommends the printing package, which needs the core of its own version and the card font.
field() { dpkg-deb -f "$1" "$2"; }
for package in "$deb" "$printing_deb"; do
  [ "$(field "$package" Maintainer)" = "QUILLSENDER developers <quillsender@example.org>" ] ||
    fail "$package has the maintainer '$(field "$package" Maintainer)'"
  contents=$(dpkg-deb -c "$package")
  grep -q "/usr/share/doc/$(field "$package" Package)/copyright$" <<<"$contents" ||
    fail "$package has no copyright file"
done
! grep -Eq "libcairo|libcups|libfreetype" <<<"$(field "$deb" Depends)" ||
  fail "the core depends on a printing library: $(field "$deb" Depends)"
[ "$(field "$deb" Recommends)" = quillsender-printing ] ||
  fail "the core recommends '$(field "$deb" Recommends)'"
for needed in "quillsender (= $version)" fonts-dejavu-core libcairo2 libcups2; do
  grep -qF "$needed" <<<"$(field "$printing_deb" Depends)" ||
    fail "quillsender-printing does not depend on $needed: $(field "$printing_deb" Depends)"
done

# dpkg refuses to start while another install holds its lock; wait for it, generously.
dpkg_waiting() {
  local tries=0 output
  until output=$(dpkg "$@" 2>&1); do
    if grep -q "lock" <<<"$output" && [ $((tries += 1)) -le 120 ]; then sleep 5; continue; fi
    echo "$output" >&2
    return 1
  done
}

# What stands under the packages' folders before: the same must stand there after removal.
leftovers() { find /usr /etc -path '*quillsender*' 2>/dev/null | sort; }
before=$(leftovers)

work=$(mktemp -d)
installed=false
finish() {
  if $installed; then dpkg_waiting -r quillsender-printing quillsender >/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

say "installing $deb alone"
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
parts=("card pictures (PDF and PNG)" "CUPS printing")

# The core alone: the printing parts are missing and said to be, and everything else runs.
for part in "${parts[@]}"; do
  quillsender --version | grep -qF "$part: missing" ||
    fail "the core alone: --version does not say $part is missing: $(quillsender --version)"
done
printf '<Up><Enter>' >leave-keys
quillsender --keys leave-keys || fail "the core alone: leaving MAILER ended with $?"
printf 'CARD\r\n' >alone.prn
status=0
quillsender preview alone.prn -o alone.pdf 2>alone.txt || status=$?
[ $status -eq 4 ] && grep -q "is not installed" alone.txt && [ ! -e alone.pdf ] ||
  fail "the core alone: preview ended with $status: $(cat alone.txt)"
rm -rf "$data"

say "installing $printing_deb"
dpkg_waiting -i "$printing_deb" >/dev/null
# The parts loaded on demand are installed beside the executable and found there.
for part in "${parts[@]}"; do
  quillsender --version | grep -qF "$part: present" ||
    fail "--version does not find $part: $(quillsender --version)"
done

# The menu, headless: leaving it ends the run, and it waits at the menu when the keys run out.
# The runs have their file calls traced: none may reach into the source or build tree.
traced() { strace -f -qq -e trace=%file -o "$work/trace.$1" "${@:2}"; }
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

# The README's commands for lists, bulk mailings and pictures, as written, in a folder that has
# the files they name: a spreadsheet's export, a mailing of 1,200 members (three lists of 500,
# with a few duplicates), and a printer file in the data folder.
readme_block() {
  awk -v section="$1" '/^## /{on = ($0 == "## " section)} on && /^```/{in_block = !in_block; next}
    on && in_block' /usr/share/doc/quillsender/README.md
}
mkdir commands && (cd commands &&
  cp "$data/MEMBERS.CSV" addresses.csv &&
  { echo "First Name,Last Name,Street,City,State,ZIP,Class"
    for n in $(seq 1200); do echo "Member$n,Last$n,$n Main Street,Springfield,IL,$((62700 + n % 40)),A"; done
    for n in $(seq 10); do echo "Member$n,Last$n,$n Main St,Springfield,IL,$((62700 + n % 40)),A"; done
  } >members.csv &&
  printf 'A CARD\r\n' >"$data/PRINTOUT.TXT" &&
  { readme_block "Lists from your spreadsheet"; readme_block "Preparing a bulk mailing"
    readme_block "Printers, card pictures and sheets" | grep -v print-sheet; } >commands.sh &&
  [ "$(grep -c '^quillsender ' commands.sh)" -ge 10 ] && sh -e commands.sh >output.txt 2>&1) ||
  fail "the README's commands: $(cat commands/commands.sh commands/output.txt 2>/dev/null)"
for made in "$data/CLUB" "$data/BULK3" commands/club.csv commands/bundles.csv commands/cards.pdf \
            commands/sheets.pdf commands/pictures/card-0001.png; do
  [ -s "$made" ] || fail "the README's commands made no $made: $(cat commands/output.txt)"
done

[ -f /usr/share/doc/quillsender/README.md ] && [ -f /usr/share/doc/quillsender/docs/machine-cli.md ] ||
  fail "the README and the command-line description are not in /usr/share/doc/quillsender"
while read -r file; do
  [[ -z $file || $file == /. || $file == /usr || $file == /usr/* ]] ||
    fail "a package holds $file, outside /usr"
done < <(dpkg -L quillsender quillsender-printing)
grep -q 'samples/MEMBERS"' "$work/trace.mailer" || fail "the trace of MAILER shows no sample read"
! grep -F "$source_tree" "$work"/trace.* || fail "the installed package reached into $source_tree"

say "removing them"
dpkg_waiting -r quillsender-printing quillsender >/dev/null
installed=false
# Nothing of them stays recorded either, as a package with a removing script would ("rc").
for package in quillsender quillsender-printing; do
  status=$(dpkg-query -W -f='${Status}' $package 2>/dev/null || true)
  [[ -z $status || $status == *not-installed ]] ||
    fail "$package is still recorded after dpkg -r: $status"
done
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
