; A code file written for the MTX500's memory, as real ones are: it notes
; what it finds at its entry (LSTPG, SP, HL, IX), then, when LSTPG says the
; machine has 64 KiB, copies itself 0x4000 higher and goes on there.
        org 8000h
start:  ld (9002h),sp
        ld (9004h),hl
        ld (9006h),ix
        ld a,(0FA7Ah)           ; LSTPG
        ld (9000h),a
        or a
        ret z                   ; an MTX500: stay
        ld hl,start
        ld de,start+4000h
        ld bc,finish-start
        ldir
        jp moved+4000h
moved:   ld a,0AAh
        ld (9001h),a
        ret
finish:
