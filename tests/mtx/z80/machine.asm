; The machine around the code: the ROM that is not there, all-RAM mode,
; the restarts that take inline bytes, HALT and a loop that never ends.
        org 8000h

; In ROM mode a store below 4000h changes nothing and a load reads 0FFh;
; in all-RAM mode both reach RAM, and 0AAEh is no tape routine: a RET put
; there returns without reading the tape. The code at low_code is copied
; to 0100h and runs there, then comes back here to switch the ROM in
; again, which would hide it.
all_ram:
        ld a,55h
        ld (0050h),a
        ld a,(0050h)
        ld (9000h),a
        ld a,80h
        out (0),a
        ld hl,low_code
        ld de,0100h
        ld bc,low_end - low_code
        ldir
        jp 0100h
; Runs at 0100h: no jumps of its own, so it runs wherever it stands.
low_code:
        ld a,77h
        ld (0050h),a
        ld a,(0050h)
        ld (9001h),a
        ld a,0c9h
        ld (0aaeh),a
        ld a,1
        ld (0fd68h),a
        ld hl,9100h
        ld de,4
        call 0aaeh
        jp rom_again
low_end:
rom_again:
        xor a
        out (0),a
        ld a,(0050h)
        ld (9002h),a
        ret

; Port 0 alone switches the memory: by its low byte, whatever the high
; half of the address bus holds. Every port reads 0FFh.
ports:
        ld a,80h
        out (1),a
        in a,(0)
        ld (9000h),a
        ld a,(0050h)
        ld (9001h),a
        ld bc,1200h
        ld a,80h
        out (c),a
        ld a,(0050h)
        ld (9002h),a
        xor a
        out (0),a
        ret

; RST 10h with text and control bytes after it, RST 28h with its routine
; number: the code goes on after them. The routine number is 01h, the
; opcode of LD BC,nn: run as an instruction it would take LD A,3 with it.
restarts:
        rst 10h
        db 0a2h,"AB",85h,"HELLO"
after_text:
        ld a,1
        ld (9000h),a
        rst 10h
        db 21h,60h,0e5h,0c0h
after_controls:
        ld a,2
        ld (9001h),a
        rst 28h
        db 1
after_routine:
        ld a,3
        ld (9002h),a
        ret

; EX (SP),HL writes the two bytes at SP and SP+1: both are the stack's.
ex_stack:
        ld hl,1234h
        push hl
        ld hl,5678h
        ex (sp),hl
        pop hl
        ld (9000h),hl
        ret

halt_here:
        halt

; With interrupts off a HALT waits for ever.
halt_off:
        di
        halt

spin:   jr spin
