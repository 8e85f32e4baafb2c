; brivel's own small MTX ROM, for the tests of the emulated machine: none of
; the real ROMs' bytes, but their layout and the few entry points brivel's
; runs go through. assemble.sh splits the 16 KiB it makes into os.bin
; (0000h-1FFFh) and basic.bin (ROM page 0 at 2000h-3FFFh); assem.asm is
; ROM page 1.
;
; It resets, sets up the CTC's channel 0 and IM 2 as the MTX does, then
; waits at its prompt: each interrupt (HALT) it scans the keyboard through
; ports 05h/06h, and a key newly down goes into the line. RETURN ends it:
;   LOAD ""   calls the tape routine (0AAEh, which brivel traps) for the
;             18-byte header into C011h, then for the save's blocks: the
;             system variables from STKLIM up to SYSTOP, the program area
;             (ARRTOP bytes from its origin) and the variables (VARNAM up to
;             CALCST); then, when the save was made by a running program
;             (BASELIN not 0: this ROM's own rule), runs it as RUN does,
;             else comes back to the prompt.
;   RUN       enters the code of the program's first ASSEM block (the
;             first line whose CODE token has a code size other than 0),
;             as BASIC does: JP (HL) with SP = FD3Ah and a return into the
;             prompt on the stack. With none it comes back to the prompt.
; Any other line is passed over.

; System variables (the MTX's own addresses)
varnam  equ 0fa7bh              ; bottom of the variables
calcst  equ 0fa81h              ; top of the calculator stack
lstpg   equ 0fa7ah              ; the last RAM page: 0 on an MTX500
stklim  equ 0fa92h
systop  equ 0fa94h
sstack  equ 0fa96h
bastop  equ 0faa7h
arrtop  equ 0facch              ; the program area's length
baselin equ 0facfh
page    equ 0fad2h              ; a copy of port 0
tape_verify equ 0fd67h          ; not 0: VERIFY
tape_save   equ 0fd68h          ; 0: SAVE

; This ROM's own workspace, above SYSTOP
line        equ 0fb53h          ; the line being typed (the MTX's line buffer)
line_size   equ 32
line_end    equ 0fb4eh          ; where the next character goes
ticks       equ 0fd57h          ; interrupts counted, where the MTX keeps its clock
last_key    equ 0fd7bh          ; the character last seen down, 0 for none
hook_keys   equ 0fd51h          ; JP to the keyboard scan, as on the MTX
header      equ 0c011h          ; where LOAD puts the save's header
header_stklim equ header + 16
stack_top   equ 0fd48h          ; SSTACK
entry_stack equ 0fd3ch          ; SP = FD3Ah once the return is pushed

code_token  equ 0c2h
ctc0        equ 08h
key_drive   equ 05h
key_sense   equ 05h
key_sense_high equ 06h

        org 0000h
reset:
        di
        jp start

; Reads the keyboard: A = the character of a key newly down, else 0.
        ds 0079h - $, 0ffh
read_keyboard:
        jp hook_keys

start:
        ld sp,stack_top
        xor a
        out (0),a               ; ROM page 0 (BASIC), RAM page 0
        ld (page),a
        ; An MTX500 has no RAM at 4000h: LSTPG 0, else 1.
        ld hl,4000h
        ld (hl),55h
        ld a,(hl)
        ld (hl),0
        sub 55h
        ld a,1
        jr z,ram_probed
        xor a
ram_probed:
        ld (lstpg),a
        ld hl,0f8f2h
        ld (stklim),hl
        ld hl,0fb4bh
        ld (systop),hl
        ld hl,stack_top
        ld (sstack),hl
        ld a,0c3h               ; JP scan_keys
        ld (hook_keys),a
        ld hl,scan_keys
        ld (hook_keys + 1),hl
        ; The IM 2 table at FFF0h: channel 0 to 0780h, the others to 0A53h.
        ld hl,interrupt
        ld (0fff0h),hl
        ld hl,other_interrupt
        ld (0fff2h),hl
        ld (0fff4h),hl
        ld (0fff6h),hl
        ; fall into prompt

; The prompt: a new line, typed key by key, one scan per interrupt.
prompt:
        ld sp,stack_top
        xor a
        out (0),a
        ld (page),a
        ld (last_key),a
        call set_up_interrupts
        ld hl,line
        ld (line_end),hl
prompt_wait:
        halt                    ; brivel's machine sees BASIC's prompt here
        call read_keyboard
        or a
        jr z,prompt_wait
        cp 0dh
        jr z,line_typed
        ld hl,(line_end)
        ld de,line + line_size
        ex de,hl
        or a
        sbc hl,de               ; no room left: the key is dropped
        jr z,prompt_wait
        ex de,hl
        ld (hl),a
        inc hl
        ld (line_end),hl
        jr prompt_wait

line_typed:
        ld hl,(line_end)
        ld (hl),0
        ld hl,line
        ld de,load_text
        call same_text
        jp z,do_load
        ld hl,line
        ld de,run_text
        call same_text
        jp z,do_run
        jr prompt

; Z when the texts at HL and DE, each ended by 0, are the same.
same_text:
        ld a,(de)
        cp (hl)
        ret nz
        inc hl
        inc de
        or a
        jr nz,same_text
        ret

load_text: db 'LOAD ""',0
run_text:  db 'RUN',0

; CTC channel 0 every 32,000 T-states with vector F0h; IM 2 with I = FFh.
set_up_interrupts:
        ld a,0f0h
        out (ctc0),a
        ld a,0a5h               ; interrupts, timer, prescaler 256, constant follows
        out (ctc0),a
        ld a,7dh
        out (ctc0),a
        ld a,0ffh
        ld i,a
        im 2
        ei
        ret

; The origin of the program area in HL: 4000h, or 8000h on an MTX500.
origin:
        ld hl,4000h
        ld a,(lstpg)
        or a
        ret nz
        ld hl,8000h
        ret

do_load:
        ld a,1
        ld (tape_save),a
        xor a
        ld (tape_verify),a
        ld hl,header
        ld de,18
        call tape
        ; The system variables, from the save's STKLIM up to this machine's
        ; SYSTOP; LSTPG stays this machine's and PAGE becomes 0.
        ld hl,(systop)
        ld de,(header_stklim)
        or a
        sbc hl,de
        ex de,hl
        ld a,(lstpg)
        push af
        call tape
        pop af
        ld (lstpg),a
        xor a
        ld (page),a
        ; The program area.
        call origin
        ld de,(arrtop)
        call tape
        ; The variables, VARNAM up to CALCST.
        ld hl,(calcst)
        ld de,(varnam)
        or a
        sbc hl,de
        ex de,hl
        call tape
        ld hl,(baselin)
        ld a,h
        or l
        jp z,prompt
        ; fall into do_run

do_run:
        call origin
find_line:
        ld de,(bastop)
        push hl
        or a
        sbc hl,de
        pop hl
        jp nc,prompt            ; past BASTOP: no ASSEM block
        ld c,(hl)
        inc hl
        ld b,(hl)               ; BC = the line's length, its length word included
        inc hl
        push hl
        push bc
        ld a,b
        or a
        jr nz,line_long_enough
        ld a,c
        cp 5                    ; a length word, a line number and a byte
        jp c,prompt             ; a damaged line ends the walk
line_long_enough:
        inc hl
        inc hl                  ; the body
        dec bc
        dec bc
        dec bc
        dec bc
        ld a,code_token
        cpir
        jr nz,next_line
        ; After the CODE token: the code size word, then the code.
        ld a,b
        or a
        jr nz,has_size
        ld a,c
        cp 2
        jr c,next_line
has_size:
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ld a,d
        or e
        jr nz,enter_code
next_line:
        pop bc
        pop hl
        dec hl
        dec hl
        add hl,bc
        jr find_line

enter_code:
        ld sp,entry_stack
        ld de,prompt
        push de
        ld iy,0
        jp (hl)

; The CTC's channel 0, as the MTX's handler: counts the interrupt.
        ds 0780h - $, 0ffh
interrupt:
        push hl
        ld hl,(ticks)
        inc hl
        ld (ticks),hl
        pop hl
        ei
        reti

; Channels 1-3.
        ds 0a53h - $, 0ffh
other_interrupt:
        ei
        reti

; The tape routine. brivel traps the call and does the routine's work;
; without brivel it reads nothing.
        ds 0aaeh - $, 0ffh
tape:
        ret

        ds 2000h - $, 0ffh

; ROM page 0, BASIC's: this image answers at 2000h to tell the pages apart.
page_name:
        ld a,'B'
        ret
        db "brivel's test ROM: BASIC page",0

; The keyboard scan, reached from 0079h through the hook at FD51h as on the
; MTX: A = the character of a key down that was not down at the last scan,
; else 0. Changes A and F only.
scan_keys:
        push bc
        push de
        push hl
        call key_down
        ld hl,last_key
        cp (hl)
        jr z,no_new_key
        ld (hl),a
        jr scanned
no_new_key:
        xor a
scanned:
        pop hl
        pop de
        pop bc
        ret

; The character of the first key down, rows 0-7 and sense lines 0-9 in
; turn (SHIFT, CTRL and the keys without a character are passed over),
; with either SHIFT down its shifted one; 0 with none down.
key_down:
        ld a,0bfh               ; row 6: the SHIFT keys at sense lines 0 and 6
        out (key_drive),a
        in a,(key_sense)
        cpl
        and 41h
        ld hl,plain_keys
        jr z,scan_rows
        ld hl,shifted_keys
scan_rows:
        ld c,0feh               ; row 0 driven
        ld b,8
scan_row:
        ld a,c
        out (key_drive),a
        in a,(key_sense_high)
        cpl
        and 03h
        ld d,a
        in a,(key_sense)
        cpl
        ld e,a                  ; DE: sense lines 0-9, 1 for a key down
        push bc
        ld b,10
scan_line:
        srl d
        rr e                    ; carry: the next sense line
        jr nc,key_up
        ld a,(hl)
        or a
        jr nz,key_found
key_up:
        inc hl
        djnz scan_line
        pop bc
        rlc c                   ; the next row
        djnz scan_row
        xor a
        ret
key_found:
        pop bc
        ret

; The characters of the matrix, ten sense lines a row (0: none): the
; MTX's layout, letters as capitals (ALPHA LOCK is on from the start).
plain_keys:
        db '1','3','5','7','9','-',5ch,0,0,0
        db 1bh,'2','4','6','8','0','^',0,08h,0
        db 0,'W','R','Y','I','P','[',0,09h,0
        db 'Q','E','T','U','O','@',0,0,0,0
        db 0,'S','F','H','K',';',']',0,0,0
        db 'A','D','G','J','L',':',0dh,0,0,0
        db 0,'X','V','N',',','/',0,0,0,0
        db 'Z','C','B','M','.','_',0,0,' ',0
shifted_keys:
        db '!','#','%',27h,')','=','|',0,0,0
        db 1bh,'"','$','&','(','0','~',0,08h,0
        db 0,'W','R','Y','I','P','{',0,09h,0
        db 'Q','E','T','U','O','`',0,0,0,0
        db 0,'S','F','H','K','+','}',0,0,0
        db 'A','D','G','J','L','*',0dh,0,0,0
        db 0,'X','V','N','<','?',0,0,0,0
        db 'Z','C','B','M','>','_',0,0,' ',0

        ds 4000h - $, 0ffh
