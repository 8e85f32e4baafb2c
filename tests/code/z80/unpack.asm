; A run-length unpacker: pairs of a count and a byte, ended by a count of
; 0, unpacked to 0xC000, where the unpacked code then runs: the pairs
; (1,3Eh) (3,0) (1,0C9h) make 3E 00 00 00 C9, LD A,0 / NOP / NOP / RET.
        org 8000h
start:  ld hl,packed
        ld de,0c000h
next:   ld b,(hl)
        inc hl
        ld a,b
        or a
        jp z,0c000h
        ld a,(hl)
        inc hl
fill:   ld (de),a
        inc de
        djnz fill
        jr next
packed: db 1,3eh,3,0,1,0c9h,0
