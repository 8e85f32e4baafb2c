; ROM page 1 of brivel's test ROM, ASSEM's on the MTX: port 0 bits 4-6 = 1
; shows it at 2000h-3FFFh in place of BASIC's page (see mtx_rom.asm).
        org 2000h

; This image answers at 2000h to tell the pages apart.
page_name:
        ld a,'A'
        ret
        db "brivel's test ROM: ASSEM page",0

        ds 4000h - $, 0ffh
