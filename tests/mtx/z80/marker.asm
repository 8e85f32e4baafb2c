; A block that loaders.asm's one_block loads to 9000h and runs: it marks
; 9100h with 42h and returns. 16 bytes, as the loader asks for.
        org 9000h
marker: ld a,42h
        ld (9100h),a
        ret
        ds 16 - ($ - marker)
