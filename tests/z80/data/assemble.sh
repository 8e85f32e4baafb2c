#!/usr/bin/env bash
# Assembles the decoder's test sources with two Debian assemblers: pasmo
# for all_instructions.asm and code_file.asm, z80asm for z80asm_extras.asm.
# Each gives a binary and a symbol file holding the address of every
# labelled instruction, which the decoder tests read. Writes into the given
# directory, or beside this script.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "${1:-$here}" && pwd)"
cd "$here"
pasmo --bin all_instructions.asm "$out/all_instructions.bin" "$out/all_instructions.sym"
pasmo --bin code_file.asm "$out/code_file.bin" "$out/code_file.sym"
# z80asm writes its label file on standard error.
z80asm -L -o "$out/z80asm_extras.bin" z80asm_extras.asm 2>"$out/z80asm_extras.sym"
