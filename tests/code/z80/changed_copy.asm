; Copies a routine to 0x9000 and runs it twice; between the runs the
; routine's own operand bytes are changed (a counter kept in the code, as
; games keep their scores), so that when the runs end two of its bytes are
; no longer the ones copied.
        org 8000h
start:  ld hl,routine
        ld de,9000h
        ld bc,routine_end-routine
        ldir
        call 9000h
        ld hl,1234h
        ld (9000h+counter-routine+1),hl
        call 9000h
        ret
routine:
        ld a,5
        add a,3
counter:
        ld bc,0
        inc bc
        ret
routine_end:
