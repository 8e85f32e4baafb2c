#include "assem/assem_block.h"

#include <algorithm>

#include "assem/instruction_lines.h"
#include "assem/label_listing.h"
#include "assem/symbol_dump.h"
#include "assem/symbol_index.h"
#include "common/hex_dump.h"
#include "common/line_buffer.h"
#include "common/number_writers.h"
#include "common/options.h"
#include "common/output.h"
#include "common/region.h"

namespace brivel {

namespace {

// The block after the CODE token, read off the line: the size word (the
// walk moves past it), the code from base, its size as the word gives it
// and as far as the line holds it, and the symbol table after the code.
struct BlockLayout {
    std::uint16_t code_size = 0;
    std::size_t left = 0;  // the line's bytes after the size word
    std::size_t code = 0;  // the code's bytes the line holds
    std::uint16_t base = 0;
    Bytes table;
};

BlockLayout read_block_layout(Region& line) {
    // The decoder may run past the code into the table, never past the line.
    const Bytes view = line.bytes();
    const std::size_t start = std::min<std::size_t>(line.index(), view.size());
    const std::size_t block = static_cast<std::size_t>(std::max(line.left(), 0));
    const std::size_t size_bytes = std::min<std::size_t>(block, 2);
    BlockLayout layout;
    layout.code_size = word_at(view, start);
    line.skip(static_cast<std::uint16_t>(size_bytes));
    layout.base = line.address();
    layout.left = block - size_bytes;
    layout.code = std::min<std::size_t>(layout.code_size, layout.left);
    layout.table = view.subspan(start + size_bytes + layout.code);
    return layout;
}

// The instruction lines of the block's code, gathered and handed on a
// buffer at a time.
void list_block_code(Region& line, const BlockLayout& layout, const SymbolIndex& symbols) {
    SymbolCursor cursor(symbols);
    LineBuffer lines;
    lines.gather([&] {
        std::size_t consumed = 0;
        while (consumed < layout.code) {
            int n = disassemble_instruction(line, layout.base, cursor, lines);
            if (n <= 0) break;  // no byte left in the line
            consumed += static_cast<std::size_t>(n);
        }
    });
}

// The block as its source, as the MTX's LIST shows it: "ASSEM", then a line
// for each instruction and data item, its label, text and comment as the
// symbol table and the bytes give them, nothing of the table itself.
void list_assem_source(Region& line) {
    out_text("ASSEM\n");
    const BlockLayout layout = read_block_layout(line);
    SymbolIndex symbols;
    build_symbol_index(layout.table, static_cast<std::uint16_t>(layout.table.size()), symbols);
    list_block_code(line, layout, symbols);
    line.skip(static_cast<std::uint16_t>(std::clamp(line.left(), 0, 0xFFFF)));
}

}  // namespace

// After the CODE token: the code size word, the code, and the symbol table
// filling the rest of the line. The block is bounded by the line: a size
// word cut short reads its missing byte as 0, a code size larger than the
// bytes left is listed as far as the line goes (with a note saying so), and
// the table is then empty.
bool list_assem_block(Region& line) {
    if (options.program_text) {
        list_assem_source(line);
        return true;
    }
    out_text("ASSEM \n");
    const BlockLayout layout = read_block_layout(line);
    if (options.basic_debug) {
        out_text("        {");
        out_hex(layout.code_size, 4);
        out_text("}: ");
    }
    out_text("CODE\n\n");
    out_flush();

    const std::uint16_t base = layout.base;
    const std::uint16_t table_length = static_cast<std::uint16_t>(layout.table.size());
    SymbolIndex symbols;
    build_symbol_index(layout.table, table_length, symbols);
    list_block_code(line, layout, symbols);
    if (layout.code_size > layout.left) {
        out_format("Code size %u is more than the %u bytes left in the line.\n", static_cast<unsigned>(layout.code_size),
                   static_cast<unsigned>(layout.left));
    }

    out_text("\nSymbols:\n");
    list_labels(symbols, base);

    const std::uint16_t rest = static_cast<std::uint16_t>(std::clamp(line.left(), 0, 0xFFFF));
    dump_if(options.symbol_debug, "\nSymbol Table dump:", line, rest);
    return !options.symbol_debug || dump_symbol_table(layout.table, table_length, base);
}

}  // namespace brivel
