; Copies a routine over bytes of its own file, one of which already holds
; the value the copy puts there, and runs the copy: the copy is one
; stretch of moved code all the same.
        org 8000h
start:  ld hl,routine
        ld de,target
        ld bc,routine_end-routine
        ldir
        jp target
routine:
        ld a,1
        ld b,2
        add a,b
        ret
routine_end:
        ds 8000h+20h-$
target: db 0,0,6,0,0,0          ; the third byte is the copy's LD B's opcode
