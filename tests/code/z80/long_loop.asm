; A count of 65536 times fifty, more than the budget of a code file's run:
; the jump through HL after it is never taken, and its target, which no
; static walk reaches, stays data.
        org 8000h
start:  ld c,50
outer:  ld de,0
inner:  dec de
        ld a,d
        or e
        jr nz,inner
        dec c
        jr nz,outer
        ld hl,later
        jp (hl)
        db "PAD!"
later:  ld a,2
        ret
