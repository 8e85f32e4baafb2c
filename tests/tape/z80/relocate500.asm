; The ASSEM line of a program written for the MTX500, on a 512: its code
; sits at 0x4007, in the 512's program area, but was written for 0x8007,
; where the 500 keeps it; when LSTPG says there is RAM below 0x8000 it
; copies itself 0x4000 higher and goes on there.
        ORG 0x4007
LSTPG   EQU 0xFA7A
START:  LD A,(LSTPG)
        OR A
        RET Z
        LD HL,START
        LD DE,START+0x4000
        LD BC,LAST-START
        LDIR
        JP MOVED+0x4000
MOVED:  LD B,3
AGAIN:  CALL WORK+0x4000
        DJNZ AGAIN
        RET
WORK:   LD A,B
        OUT (1),A
        RET
LAST:
