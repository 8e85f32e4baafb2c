; A first line's ASSEM block that asks the tape routine for 0 bytes, again
; and again, until its budget stops it; with interrupts off, so that only
; its own instructions count.
        ORG 0x4007
        DI
        LD A,1
        LD (0xFD68),A           ; a LOAD
LOOP:   LD HL,0x9000
        LD DE,0
        CALL 0x0AAE
        JR LOOP
