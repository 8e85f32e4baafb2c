; Code written for the MTX500 that moves itself 0x4000 higher, as it would
; on a 512, and goes on there: its absolute jumps fit only the moved copy.
        org 8000h
start:  ld hl,start
        ld de,start+4000h
        ld bc,last-start
        ldir
        jp moved+4000h
moved:  ld b,3
again:  call work+4000h
        djnz again
        ret
work:   ld a,b
        out (1),a
        ret
last:
