#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are installed: installs them when
# this runs as root, and otherwise prints the exact command to run.
set -euo pipefail

packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev
          ncurses-base ncurses-term tmux clang-format
          # LPT1 on CUPS queues, and the private scheduler the printing tests start
          libcups2-dev cups
          # the card renderer, and poppler to read its PDFs back in the tests
          libcairo2-dev libfreetype-dev libfontconfig-dev zlib1g-dev fonts-dejavu-core
          poppler-utils
          # CSV files for the mailing-list tools
          libcsv-dev
          # the command line's parser (header-only)
          libcli11-dev
          # installing: the Debian package and its dependencies, the manual pages' checks, the
          # bash completion's test, and the trace of the installed package's file calls
          dpkg-dev man-db mandoc bash-completion strace
          # the fuzz targets: clang with libFuzzer and the sanitizers
          clang-16 libclang-rt-16-dev)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "These packages are missing: ${missing[*]}"
  echo "Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
