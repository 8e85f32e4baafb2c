; Code that runs off the end of the file: its last instruction, LD HL,nn,
; lacks the high byte of its word.
        org 8000h
start:  ld a,1
        ld b,a
        db 21h,34h
