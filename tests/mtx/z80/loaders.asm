; Loaders as ASSEM lines write them: each calls the OS ROM's tape routine
; at 0AAEh with HL the address and DE the length of the next block. The
; tests run each from its label and read the labels of the calls from the
; symbol file.
tape    equ 0aaeh
saveflg equ 0fd68h              ; 0: SAVE
verflg  equ 0fd67h              ; not 0: VERIFY

        org 8000h
; One block of 16 bytes to 9000h, run where it lands.
one_block:
        ld hl,9000h
        ld de,16
        ld a,1
        ld (saveflg),a
one_block_call:
        call tape
        jp 9000h

; Two blocks from one line.
two_blocks:
        ld a,1
        ld (saveflg),a
        ld hl,9000h
        ld de,8
two_blocks_first:
        call tape
        ld hl,0a000h
        ld de,4
two_blocks_second:
        call tape
        ret

; A loader in two stages: the first block is code that loads the next.
two_stage:
        ld hl,9000h
        ld de,32
        ld a,1
        ld (saveflg),a
two_stage_call:
        call tape
        jp 9000h

; A two-byte header first, whose word is the length of the next block.
header_length:
        ld a,1
        ld (saveflg),a
        ld hl,9000h
        ld de,2
header_length_first:
        call tape
        ld de,(9000h)
        ld hl,0a000h
header_length_second:
        call tape
        ret

; HL and DE set in a subroutine; the second block by a JP at the end of
; one, the third by a JP (IX).
subroutine:
        call set_up
subroutine_call:
        call tape
        call tail_load
        call index_load
        ret
set_up: ld hl,9000h
        ld de,3
        ld a,1
        ld (saveflg),a
        ret
tail_load:
        ld hl,9100h
        ld de,2
tail_load_jp:
        jp tape
index_load:
        ld ix,tape
        ld hl,9200h
        ld de,1
index_load_jp:
        jp (ix)

; A LOAD, then VERIFY twice, then a SAVE, all of four bytes at 9000h.
save_verify:
        ld a,1
        ld (saveflg),a
        ld hl,9000h
        ld de,4
save_verify_load:
        call tape
        ld a,1
        ld (verflg),a
        ld hl,9000h
        ld de,4
save_verify_same:
        call tape
        ld hl,9000h
        ld de,4
save_verify_other:
        call tape
        xor a
        ld (saveflg),a
        ld hl,9000h
        ld de,4
save_verify_save:
        call tape
        ret

; A LOAD with HL and DE taken from the two words after it, which the
; tests set.
param_load:
        ld a,1
        ld (saveflg),a
        ld hl,(param_address)
        ld de,(param_length)
param_load_call:
        call tape
        ret
param_address:
        dw 0
param_length:
        dw 0

; Two ASSEM blocks: the second keeps the memory the first left (the flag
; at 0FD68h), not its registers (HL, stored first).
first_of_two:
        ld hl,9000h
        ld de,8
        ld a,1
        ld (saveflg),a
first_of_two_call:
        call tape
        ld hl,1234h
        ret
second_of_two:
        ld (9200h),hl
        ld hl,0a000h
        ld de,4
second_of_two_call:
        call tape
        ret

; Loads four bytes, then loops for ever.
load_then_loop:
        ld a,1
        ld (saveflg),a
        ld hl,9000h
        ld de,4
        call tape
load_then_loop_spin:
        jr load_then_loop_spin
