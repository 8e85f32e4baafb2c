; The two decodes of overlap.asm, run the other way round: the call to
; entry2 runs SCF first, then entry1 runs XOR A and LD A,37h, whose second
; byte that SCF is.
        org 8000h
start:  call entry2
        call entry1
        ret
entry1: xor a
        db 3eh
entry2: scf
        ret
