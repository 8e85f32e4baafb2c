; What running code leaves that is no code of the program's: memory that
; nothing filled, copied and run through as NOPs; a fill of one value run
; the same way; a routine of one instruction copied and called; and the code
; copied onto itself, which is still the file's where it was loaded.
        org 8000h
start:  ld hl,0a000h            ; nothing filled 0xA000 on
        ld de,9000h
        ld bc,40h
        ldir
        call 9000h              ; 64 NOPs of nobody's, then a RET below
        ld hl,9100h             ; a fill: the code writes 0x00 itself
        ld (hl),0
        ld de,9101h
        ld bc,3fh
        ldir
        ld a,0c9h
        ld (9140h),a
        call 9100h
        ld a,0c9h               ; one instruction
        ld (9200h),a
        call 9200h
        ld hl,start             ; onto itself
        ld de,start
        ld bc,done-start
        ldir
        jp done
done:   ret
