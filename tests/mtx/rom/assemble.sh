#!/usr/bin/env bash
# Assembles brivel's own test ROM with pasmo: mtx_rom.asm makes 0000h-3FFFh,
# split into os.bin (0000h-1FFFh) and basic.bin (ROM page 0 at 2000h), and
# assem.asm makes assem.bin (ROM page 1), 8 KiB each, with their symbol
# files. Writes into the given directory, or beside this script.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "${1:-$here}" && pwd)"
cd "$here"
whole=$(mktemp)
trap 'rm -f "$whole"' EXIT
pasmo --bin mtx_rom.asm "$whole" "$out/mtx_rom.sym"
pasmo --bin assem.asm "$out/assem.bin" "$out/assem.sym"
# Code that outgrew its place would move what follows it: each image is
# exactly 8 KiB or the ROM is not made.
[ "$(stat -c %s "$whole")" -eq 16384 ] || { echo "mtx_rom.asm does not make 16 KiB" >&2; exit 1; }
[ "$(stat -c %s "$out/assem.bin")" -eq 8192 ] || { echo "assem.asm does not make 8 KiB" >&2; exit 1; }
head -c 8192 "$whole" > "$out/os.bin"
tail -c 8192 "$whole" > "$out/basic.bin"
