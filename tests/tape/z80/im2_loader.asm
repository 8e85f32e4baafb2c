; A first line's ASSEM block that loads the game (im2_game, 48 bytes) to
; 0x9000 and jumps into it.
        ORG 0x4007
START:  LD HL,0x9000
        LD DE,48
        CALL 0x0AAE
        JP 0x9000
