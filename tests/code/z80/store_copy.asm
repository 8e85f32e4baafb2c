; Moves its routine 0x1000 lower, last byte first (LDDR), then copies a
; second one a byte at a time with loads and stores, and calls both where
; they were put. The bytes in front of the routines (the mover itself) are
; not copied.
        org 8000h
start:  ld hl,first_end-1
        ld de,first_end-1-1000h
        ld bc,first_end-first
        lddr
        call first-1000h
        ld hl,second
        ld de,9000h
        ld b,second_end-second
copy:   ld a,(hl)
        ld (de),a
        inc hl
        inc de
        djnz copy
        jp 9000h
first:  ld a,1
        ret
first_end:
second: ld a,2
        out (1),a
        ret
second_end:
