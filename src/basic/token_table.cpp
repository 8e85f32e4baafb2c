#include "basic/token_table.h"

namespace brivel {

// Eight tokens to a line, from 0x80; a text that two tokens share is stored
// once for each.
const std::array<std::string_view, kLastToken - kFirstToken + 1> token_table = {
    "REM ",    "CLS ",    "ASSEM ",   "AUTO ",   "BAUD ",    "VS ",      "CONT ",     "USER ",      // 0x80
    "CRVS ",   "CLEAR ",  "CLOCK ",   "ATTR ",   "COLOUR ",  "INK ",     "CSR ",      "DATA ",      // 0x88
    "PRINT ",  "DIM ",    "ADJSPR ",  "EDIT ",   "NEXT ",    "FOR ",     "GOTO ",     "GOSUB ",     // 0x90
    "INPUT ",  "IF ",     "MVSPR ",   "LIST ",   "LET ",     "LLIST ",   "LOAD ",     "LPRINT ",    // 0x98
    "SPRITE ", "CTLSPR ", "NODE ",    "NEW ",    "PAPER ",   "NODDY ",   "ON ",       "OUT ",       // 0xA0
    "PLOD ",   "PANEL ",  "GENPAT ",  "PAUSE ",  "PHI ",     "POKE ",    "RAND ",     "RETURN ",    // 0xA8
    "READ ",   "VIEW ",   "RESTORE ", "ROM ",    "RUN ",     "SAVE ",    "SOUND ",    "EDITOR ",    // 0xB0
    "DSI ",    "PLOT ",   "STOP ",    "ANGLE ",  "SBUF ",    "VERIFY ",  "DRAW ",     "ARC ",       // 0xB8
    "CIRCLE ", "LINE ",   "CODE ",    "ELSE ",   "FK ",      "OFF ",     "STEP ",     " THEN ",     // 0xC0
    "TO ",     "I ",      "J ",       "K ",      "L ",       "M ",       "N ",        "+",          // 0xC8
    "-",       "*",       "/",        "^",       "=",        ">",        "<",         ">=",         // 0xD0
    "<=",      "<>",      " AND ",    " OR ",    " NOT ",    " ABS ",    " ATN ",     " COS ",      // 0xD8
    " EXP ",   " FRE ",   " INT ",    " INT ",   " LN ",     " PEEK ",   " SGN ",     " SIN ",      // 0xE0
    " SQR ",   " TAN ",   " INP ",    " USR ",   " LN ",     " ASC ",    " LEN ",     " VAL ",      // 0xE8
    " LN ",    " MOD ",   " PI ",     " RND ",   " PI ",     " CHR$ ",   " SPK$ ",    " INKEY$ ",   // 0xF0
    " LEFT$ ", " MID$ ",  " RIGHT$ ", " GR$ ",   " STR$ ",   " TIME$ ",                             // 0xF8
};

std::string_view token_text(std::uint8_t token) {
    if (token < kFirstToken || token > kLastToken) return {};
    return token_table[token - kFirstToken];
}

}  // namespace brivel
