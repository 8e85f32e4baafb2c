; Loaders that BASIC enters in its own order: each reads one block with the
; tape routine and returns. They use no address of their own, so each runs
; wherever it is put: an ASSEM line's block, a block that USR enters, the
; system variables that USER reaches through 0FA89h. The tests take each
; from its label to the next.
        ORG 0
TAPE    EQU 0x0AAE
; Three bytes to 0xB000.
TO_B000:
        LD HL,0xB000
        LD DE,3
TO_B000_CALL:
        CALL TAPE
        RET
; Two bytes to 0xA000.
TO_A000:
        LD HL,0xA000
        LD DE,2
TO_A000_CALL:
        CALL TAPE
        RET
; The next stage, TO_A000's bytes, to 0x9000.
TO_9000:
        LD HL,0x9000
        LD DE,TO_9000-TO_A000
TO_9000_CALL:
        CALL TAPE
        RET
; Three bytes to 0xF500.
TO_F500:
        LD HL,0xF500
        LD DE,3
TO_F500_CALL:
        CALL TAPE
        RET
ENTRIES_END:
