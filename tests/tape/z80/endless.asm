; A first line's ASSEM block that never returns.
        ORG 0x4007
LOOP:   JR LOOP
