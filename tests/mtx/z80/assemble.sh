#!/usr/bin/env bash
# Assembles the emulated MTX's test programs with pasmo: a binary and a
# symbol file for each, which the tests read. Writes into the given
# directory, or beside this script.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "${1:-$here}" && pwd)"
cd "$here"
for name in loaders stage2 marker machine hostile lstpg_copy started; do
  pasmo --bin "$name.asm" "$out/$name.bin" "$out/$name.sym"
done
