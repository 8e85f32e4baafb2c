; A small game's code as such files hold it: routines with a message after
; a RST 10h, a sprite, a table of words, a counted string and a jump table
; between them. Decoded straight through, the message pulls the decode out
; of step, and the call of init lands inside an instruction.
        org 8000h
start:  call init
        ld b,3
round:  push bc
        call draw
        ld a,b
        and 3
        call dispatch
        pop bc
        djnz round
        rst 10h
        db 84h,"BYE!"
        ret
sprite: db 3eh,0cdh,0ffh,0dbh,0ffh,3ch,5ah,0c3h
init:   ld hl,sprite
        ld de,0c000h
        ld bc,8
        ldir
        ld hl,title
        call print
        ret
scores: dw 1000,500,0cd21h,0c3h,0ddh
title:  db 6,"BRIVEL"
print:  ld b,(hl)
        inc hl
ploop:  ld a,(hl)
        out (1),a
        inc hl
        djnz ploop
        ret
table:  dw left,right,up,down
dispatch:
        add a,a
        ld e,a
        ld d,0
        ld hl,table
        add hl,de
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        jp (hl)
left:   ld a,1
        jr move
right:  ld a,2
        jr move
up:     ld a,3
        jr move
down:   ld a,4
move:   ld (0c010h),a
        ret
draw:   ld hl,0c000h
        ld b,8
dloop:  ld a,(hl)
        out (2),a
        inc hl
        djnz dloop
        ret
