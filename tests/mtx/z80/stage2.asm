; The second stage of loaders.asm's two_stage, loaded to 9000h: it loads
; six bytes to 0A000h and returns to BASIC. 32 bytes, as the first stage
; asks for.
tape    equ 0aaeh
        org 9000h
stage2: ld hl,0a000h
        ld de,6
stage2_call:
        call tape
        ret
        ds 32 - ($ - stage2)
