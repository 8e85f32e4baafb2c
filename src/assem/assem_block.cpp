#include "assem/assem_block.h"

#include <algorithm>

#include "assem/decoder.h"
#include "assem/label_listing.h"
#include "assem/symbol_dump.h"
#include "assem/symbol_index.h"
#include "common/hex_dump.h"
#include "common/number_writers.h"
#include "common/options.h"
#include "common/output.h"

namespace brivel {

// After the CODE token: the code size word, the code, and the symbol table
// filling the rest of the line. The block is bounded by the line: a size
// word cut short reads its missing byte as 0, a code size larger than the
// bytes left is listed as far as the line goes (with a note saying so), and
// the table is then empty.
int list_assem_block(Bytes line, std::uint16_t& index, std::uint16_t& cursor, int& remaining) {
    out_text("ASSEM \n");

    const std::size_t start = std::min<std::size_t>(index, line.size());
    const std::size_t in_line = line.size() - start;
    const std::size_t block = std::min<std::size_t>(static_cast<std::size_t>(std::max(remaining, 0)), in_line);
    // The decoder may run past the code into the table, never past the line.
    const Bytes view = line.first(start + block);

    const std::size_t size_bytes = std::min<std::size_t>(block, 2);
    const std::uint16_t code_size = word_at(view, start);
    index = static_cast<std::uint16_t>(index + size_bytes);
    cursor = static_cast<std::uint16_t>(cursor + size_bytes);
    remaining -= static_cast<int>(size_bytes);

    if (options.basic_debug) {
        out_text("        {");
        out_hex(code_size, 4);
        out_text("}: ");
    }
    out_text("CODE\n\n");
    out_flush();

    const std::uint16_t base = cursor;
    const std::size_t left = block - size_bytes;
    const std::size_t code = std::min<std::size_t>(code_size, left);
    const Bytes table = view.subspan(start + size_bytes + code);
    const std::uint16_t table_length = static_cast<std::uint16_t>(table.size());

    SymbolIndex symbols;
    build_symbol_index(table, table_length, symbols);
    std::size_t consumed = 0;
    while (consumed < code) {
        int n = disassemble_instruction(view, index, cursor, base, symbols);
        if (n <= 0) break;  // no byte left in the line
        cursor = static_cast<std::uint16_t>(cursor + n);
        consumed += static_cast<std::size_t>(n);
        remaining -= n;
    }
    if (code_size > left) {
        out_format("Code size %u is more than the %u bytes left in the line.\n", static_cast<unsigned>(code_size),
                   static_cast<unsigned>(left));
    }

    out_text("\nSymbols:\n");
    list_labels(symbols, base);

    const std::uint16_t rest = static_cast<std::uint16_t>(std::clamp(remaining, 0, 0xFFFF));
    hex_dump("\nSymbol Table dump:", cursor, view, index, rest, options.symbol_debug);
    if (options.symbol_debug && dump_symbol_table(table, table_length, base) == -1) {
        remaining = 0;
        return -1;
    }
    remaining = 0;
    return 0;
}

}  // namespace brivel
