#!/usr/bin/env bash
# Assembles the code files that the tests of code told from data run and
# list, with pasmo: a binary and a symbol file for each. Writes into the
# given directory, or beside this script.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "${1:-$here}" && pwd)"
cd "$here"
for name in tables jump_table overlap overlap_late off_end long_loop relocate unpack store_copy mixed junk_copies changed_copy copy_over; do
  pasmo --bin "$name.asm" "$out/$name.bin" "$out/$name.sym"
done
