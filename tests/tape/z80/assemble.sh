#!/usr/bin/env bash
# Assembles the loaders of the whole-tape tests with pasmo: each gives a
# binary and a symbol file. Writes into the given directory, or beside this
# script.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "${1:-$here}" && pwd)"
cd "$here"
for f in loader stage2 calls endless zero_loads relocate500 entries im2_game im2_loader overwrite copy_back; do
  pasmo --bin "$f.asm" "$out/$f.bin" "$out/$f.sym"
done
