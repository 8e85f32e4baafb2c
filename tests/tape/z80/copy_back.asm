; A first line's ASSEM block that loads the same 8 bytes of code twice, to
; 0x9000 and to 0xA000, clears the first place, copies the code back there
; from the second and runs it: the code that ran was moved from 0xA000.
        ORG 0x4007
TAPE    EQU 0x0AAE
START:  LD HL,0x9000
        LD DE,8
        CALL TAPE
        LD HL,0xA000
        LD DE,8
        CALL TAPE
        LD HL,0x9000
        LD (HL),0
        LD DE,0x9001
        LD BC,7
        LDIR
        LD HL,0xA000
        LD DE,0x9000
        LD BC,8
        LDIR
        JP 0x9000
