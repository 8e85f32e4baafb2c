; Code that counts on the MTX being where BASIC leaves it: a LOAD in
; progress, BASIC's stack far from STKLIM, the CTC's periodic interrupt, the
; ROM's interrupt tasks and its keyboard hook.
tape    equ 0aaeh
keyread equ 0079h
kbhook  equ 0fd52h              ; the address in the keyboard hook's JP
tasks   equ 0fd5eh              ; bits 4-6: the ROM's handler calls 0fa98h
taskhk  equ 0fa98h

        org 8000h
; A LOAD without writing 0fd68h: BASIC's LOAD "" left it 1.
needs_load_flag:
        ld hl,9000h
        ld de,4
needs_load_flag_call:
        call tape
        ret

; A block to 0f800h-0f8f1h, just below STKLIM, then one more: the first
; call still returns here.
below_stklim:
        ld hl,0f800h
        ld de,0f2h
        call tape
        ld hl,9000h
        ld de,2
below_stklim_second:
        call tape
        ret

; A game loop in IM 2 with its own table: I = 90h, the CTC's vector 10h,
; the word at 9010h its handler, which nothing calls. The loop waits for
; three interrupts.
game:
        di
        ld a,90h
        ld i,a
        ld hl,handler
        ld (9010h),hl
        ld a,10h
        out (08h),a
        im 2
        ei
game_wait:
        ld a,(ticks)
        cp 3
        jr c,game_wait
        di
        ret
handler:
        push af
        ld a,(ticks)
        inc a
        ld (ticks),a
        pop af
        ei
        reti
ticks:  db 0

; A task that the ROM's interrupt handler runs: its code copied to 0fa98h
; and bit 4 of 0fd5eh set; the loop waits for two rounds of it.
fa98_task:
        ld hl,task
        ld de,taskhk
        ld bc,task_end - task
        ldir
        ld a,10h
        ld (tasks),a
fa98_wait:
        ld a,(task_rounds)
        cp 2
        jr c,fa98_wait
        ret
task:   ld hl,task_rounds
        inc (hl)
        ret
task_end:
task_rounds:
        db 0

; A keyboard patch: the hook pointed at its own code, then a read of the
; keyboard, which goes through it.
keyboard_hook:
        ld hl,key_patch
        ld (kbhook),hl
        call keyread
        ret
key_patch:
        ld a,55h
        ld (key_seen),a
        ret
key_seen:
        db 0

; A block, a delay of 65,535 rounds of seven instructions, then the next
; block.
delay:
        ld hl,9000h
        ld de,2
        call tape
        ld bc,0ffffh
delay_round:
        push bc
        pop bc
        nop
        dec bc
        ld a,b
        or c
        jr nz,delay_round
        ld hl,9100h
        ld de,2
delay_second:
        call tape
        ret
