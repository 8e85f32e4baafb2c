; The second stage, read from the tape to 0x9000 by the loader: it reads a
; two-byte header that holds the length of the next block, then that block
; to 0xA000, and returns to BASIC.
        ORG 0x9000
TAPE    EQU 0x0AAE
STAGE2: LD HL,HEADER
        LD DE,2
        CALL TAPE
        LD HL,0xA000
        LD DE,(HEADER)
        CALL TAPE
        RET
HEADER: DW 0
        DS 24 - ($ - STAGE2)
