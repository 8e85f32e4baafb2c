; The ASSEM line of a saved BASIC program that loads the rest of itself:
; the first line of an MTX512 program (BASBOT 0x4000) holds the CODE token
; at 0x4004, so its code starts at 0x4007. It reads the next stage from the
; tape to 0x9000 and runs it.
        ORG 0x4007
TAPE    EQU 0x0AAE
TYPE    EQU 0xFD68              ; 0 saves, else loads or verifies
START:  LD HL,0x9000
        LD DE,STAGE2_SIZE
        LD A,1
        LD (TYPE),A
        CALL TAPE
        JP 0x9000
STAGE2_SIZE EQU 24
