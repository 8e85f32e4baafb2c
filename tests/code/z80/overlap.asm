; Two decodes that share bytes: entry1 runs XOR A and then LD A,37h, whose
; second byte is the SCF that a call to entry2 runs.
        org 8000h
start:  call entry1
        call entry2
        ret
entry1: xor a
        db 3eh
entry2: scf
        ret
