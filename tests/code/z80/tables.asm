; Routines with a message and a table between them: the walk follows the
; calls over the data, which stays data.
        org 8000h
start:  ld hl,message
        call print
        ld a,(table+2)
        call twice
        ret
message: db "HELLO, WORLD",0dh,0
table:  db 1,2,3,4,5,0ffh,0,7,8,9
print:  ld a,(hl)
        or a
        ret z
        out (1),a
        inc hl
        jr print
twice:  add a,a
        ret
