; A first line's ASSEM block that loads two blocks of 8 bytes to the same
; place, 0x9000, and runs what the second left there.
        ORG 0x4007
TAPE    EQU 0x0AAE
        LD HL,0x9000
        LD DE,8
FIRST:  CALL TAPE
        LD HL,0x9000
        LD DE,8
SECOND: CALL TAPE
        JP 0x9000
