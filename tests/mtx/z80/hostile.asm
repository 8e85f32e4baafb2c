; Code that would hang or crash a careless emulation.
tape    equ 0aaeh
        org 8000h

; A RET to an address in the ROM: it returns at once, to BASIC.
ret_into_rom:
        ld hl,1234h
        push hl
        ret

; The tape routine reached by a JP with every register as the block left
; it: a LOAD of 65,535 bytes to 0FFFFh.
garbage_jp:
        ld hl,0ffffh
        ld de,0ffffh
        ld a,1
        ld (0fd68h),a
        jp tape

; What the tape holds for load_over_itself.
overwriting:
        ld a,9
        ld (9000h),a
        ret
overwriting_end:

; A load over the code that is running: it runs what it loaded.
load_over_itself:
        ld a,1
        ld (0fd68h),a
        ld hl,overwritten
        ld de,overwriting_end - overwriting
        call tape
overwritten:
        ds overwriting_end - overwriting
        ret

; The stack pointer wrapping past 0FFFFh, into the ROM.
stack_wrap:
        ld sp,0001h
        push hl
        push hl
        pop bc
        pop bc
        pop bc
        ret

; A stack that runs into the code: the PUSH writes two HALTs over the
; instructions that come next.
stack_into_code:
        di                      ; no interrupt pushes onto the code meanwhile
        ld hl,7676h
        ld sp,landing + 2
        push hl
landing:
        nop
        nop
        ret

; Interrupts switched on and off, in every mode: the code runs on and
; returns before the CTC's next interrupt.
interrupts:
        im 2
        ei
        im 1
        di
        im 0
        ei
        ret

; A DD prefix that the FD of JP (IY) follows: the DD is an instruction
; of its own.
prefixes:
        ld iy,prefixes_end
        db 0ddh
        jp (iy)
prefixes_end:
        ret

; Undocumented instructions: the halves of IX, SLL, OUT (C),0.
undocumented:
        db 0ddh,26h,12h         ; ld ixh,12h
        db 0ddh,2eh,34h         ; ld ixl,34h
        db 0cbh,37h             ; sll a
        db 0edh,71h             ; out (c),0
        ld (9000h),ix
        ret

; Screen output in a loop: each RST 10h is followed by 8,193 bytes for the
; ROM to read (256 texts of 31 characters, then a control code), and
; print_rounds counts the rounds.
print_loop:
        ld hl,print_rounds
print_round:
        inc (hl)
        rst 10h
        ds 8192,0bfh
        db 0ch
        jp print_round
print_rounds:
        db 0

; The tape routine in a loop, 1,000 bytes a call.
load_loop:
        ld a,1
        ld (0fd68h),a
load_round:
        ld hl,0c000h
        ld de,1000
        call tape
        jr load_round
