; The undocumented forms that pasmo does not know and z80asm does (z80asm
; writes SLL as "sli"), labelled like all_instructions.asm. assemble.sh
; makes z80asm_extras.bin and z80asm_extras.sym from it.
	org 0
I0001:	in f,(c)
I0002:	out (c),0
I0003:	sli b
I0004:	sli (ix+5)
I0005:	sli (iy-2)
