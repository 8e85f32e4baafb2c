; A first line's ASSEM block that calls the tape routine in each of its
; three ways: it SAVEs itself (which reads nothing from the tape), VERIFYs
; its own first four bytes against the next four of the tape, then LOADs
; more than the tape holds to 0xB000.
        ORG 0x4007
TAPE    EQU 0x0AAE
TYPE    EQU 0xFD68              ; 0 saves, else loads or verifies
VERIFY  EQU 0xFD67              ; not 0: verifies
START:  XOR A
        LD (TYPE),A
        LD HL,START
        LD DE,4
        CALL TAPE
        LD A,1
        LD (TYPE),A
        LD (VERIFY),A
        LD HL,START
        LD DE,4
VERIFIES: CALL TAPE
        XOR A
        LD (VERIFY),A
        LD HL,0xB000
        LD DE,0x1000
LOADS:  CALL TAPE
        RET
