; A jump table reached through JP (HL): no static walk goes into it. Only
; the entry the code takes (number 1) runs.
        org 8000h
start:  ld a,1
        call dispatch
        ret
dispatch: ld hl,table
        ld e,a
        add a,a
        add a,e
        ld e,a
        ld d,0
        add hl,de
        jp (hl)
table:  jp first
        jp second
        jp third
first:  ld a,1
        ret
second: ld a,2
        ret
third:  ld a,3
        ret
