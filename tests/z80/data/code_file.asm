; A short code file for the listing of a .run file's code: a loop that
; counts down with DJNZ, a forward JR, a CALL to a routine of its own, a
; JP to the ROM outside the code, a restart, a JP into the middle of an
; instruction, and a JP whose last byte the end of the code cuts off.
        org 8000h
start:  ld b,10
again:  call count
        djnz again
        jr nz,skip
        ld hl,0fa52h
skip:   ld (0fa7ah),a
        jp c,0c000h
        rst 10h
        jp next+1
next:   ld a,55h
count:  ld (ix+5),a
        jr start
        db 0c3h,00h
