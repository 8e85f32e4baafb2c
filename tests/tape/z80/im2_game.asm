; A game's main block, loaded to 0x9000 by im2_loader: it installs its own
; interrupt handler (I = 0xA0, the CTC's vector 0x10, the handler's address
; in the word at 0xA010), counts three interrupts and returns. Nothing
; calls the handler: only the interrupt reaches it.
        ORG 0x9000
GAME:   DI
        LD A,0xA0
        LD I,A
        LD HL,HANDLER
        LD (0xA010),HL
        LD A,0x10
        OUT (0x08),A
        IM 2
        EI
WAIT:   LD A,(TICKS)
        CP 3
        JR C,WAIT
        RET
HANDLER:
        PUSH HL
        LD HL,TICKS
        INC (HL)
        POP HL
        EI
        RETI
TICKS:  DB 0
        DS 48 - ($ - GAME)
