#include "variables/variable_lister.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "driver/bytes.h"
#include "driver/hex_dump.h"
#include "driver/options.h"
#include "driver/output.h"
#include "image/program_area.h"
#include "variables/mtx_real.h"

namespace brivel {

namespace {

// A name is a run of name bytes (0x00..0x80) closed by one kind byte, which
// carries the variable's kind and the first character of its name.
enum class VariableKind { NumericArray, NumericVariable, StringArray, StringVariable };

constexpr std::uint8_t kLastNameByte = 0x80;

VariableKind kind_of(std::uint8_t kind_byte) {
    if (kind_byte >= 0xE1) return VariableKind::NumericArray;
    if (kind_byte >= 0xC1) return VariableKind::NumericVariable;
    if (kind_byte >= 0xA1) return VariableKind::StringArray;
    return VariableKind::StringVariable;
}

std::uint8_t first_character(std::uint8_t kind_byte) {
    switch (kind_of(kind_byte)) {
        case VariableKind::NumericArray: return static_cast<std::uint8_t>(kind_byte - 0xA0);
        case VariableKind::NumericVariable: return static_cast<std::uint8_t>(kind_byte - 0x80);
        case VariableKind::StringArray: return static_cast<std::uint8_t>(kind_byte - 0x60);
        case VariableKind::StringVariable: break;
    }
    return static_cast<std::uint8_t>(kind_byte - 0x40);
}

// A name keeps at most 255 bytes after its first character. Only a broken
// image holds a longer run of name bytes; the bytes past the 255th are
// dropped from the printed name.
constexpr std::size_t kNameCapacity = 255;

// The five bytes that a name owns below CALCBOT, r0 at the lowest address.
using ValueRecord = std::array<std::uint8_t, 5>;

// Text of one real; the longest, for five bytes 0xFF, takes 50 characters.
constexpr std::size_t kRealTextSize = 256;

struct Variable {
    std::uint16_t address;  // of the first byte of the name
    std::uint8_t letter;    // the first character, from the kind byte
    Bytes name;             // the rest of the name, up to a zero byte
    ValueRecord record;
};

struct ArrayArea {
    Bytes bytes;
    std::uint16_t base;  // the offset of NBTOP in the program area

    // Array-area offset of the pointer in r0, r1: pointers count from the
    // program area's origin, and the area starts at NBTOP.
    std::size_t offset_of(const ValueRecord& record) const {
        return static_cast<std::uint16_t>(record[0] + 256 * record[1] - base);
    }
    bool holds(std::size_t offset) const { return offset < bytes.size(); }
};

// The variable's name as the MTX spells it: the letter, then the rest.
void print_name(const Variable& variable) {
    out_file_byte(variable.letter);
    out_file_bytes(variable.name);
}

constexpr char kHex[] = "0123456789ABCDEF";

// "0x%04X LET A" or "0x%04X DIM A": the first line of a variable. Like the
// value record at its end, written without out_format: a large variable
// area is thousands of these lines.
void print_head(const char* statement, const Variable& variable) {
    const std::uint16_t a = variable.address;
    const char address[7] = {'0', 'x', kHex[a >> 12], kHex[(a >> 8) & 0xF], kHex[(a >> 4) & 0xF], kHex[a & 0xF], ' '};
    out_text({address, sizeof address});
    out_text(statement);
    print_name(variable);
}

// The start of an element line: ten spaces, "LET " and the name.
void print_element_head(const Variable& variable) {
    out_text("          LET ");
    print_name(variable);
}

// "0x%02X 0x%02X 0x%02X 0x%02X 0x%02X)\n", written directly: it ends the
// line of every variable, and formatting it is most of the listing's cost.
void print_record(const ValueRecord& r) {
    char text[5 * 5 + 1];
    char* p = text;
    for (std::uint8_t byte : r) {
        p[0] = '0';
        p[1] = 'x';
        p[2] = kHex[byte >> 4];
        p[3] = kHex[byte & 0xF];
        p[4] = ' ';
        p += 5;
    }
    p[-1] = ')';
    *p++ = '\n';
    out_text({text, static_cast<std::size_t>(p - text)});
}

// The dimensions of one array: the size words at the start of its block and
// the indices of the element being listed, from 1 up to the size, the last
// dimension fastest.
//
// The element count is the product of the sizes modulo 65536, so below
// 65536 elements. A dimension of size 1 never leaves index 1, and neither
// does one after which the later sizes already multiply to 65536 or more.
// That leaves at most 16 dimensions whose index moves (each multiplies the
// product by 2 or more), which this keeps in a fixed table: even an array
// that claims 65535 dimensions needs no table made for it, and stepping to
// the next element touches at most 16 entries.
class ArrayIndices {
public:
    ArrayIndices(Bytes area, std::size_t sizes_at, std::size_t dimensions)
        : area_(area), sizes_at_(sizes_at), dimensions_(dimensions) {
        std::uint32_t product = 1;  // of the sizes after the dimension, capped
        for (std::size_t d = dimensions; d-- > 0 && product < 0x10000 && moving_count_ < kMaxMoving;) {
            std::uint16_t size = size_of(d);
            if (size < 2) continue;
            moving_[moving_count_++] = {d, size, 1};
            product = product * size > 0xFFFF ? 0x10000 : product * size;
        }
    }

    std::uint16_t size_of(std::size_t dimension) const { return word_at(area_, sizes_at_ + 2 * dimension); }

    // Prints the sizes as the head line shows them, separated by ",", and
    // gives back the element count.
    std::uint16_t print_sizes() const {
        std::uint16_t count = 1;
        for (std::size_t d = 0; d < dimensions_; ++d) {
            std::uint16_t size = size_of(d);
            out_format(d == 0 ? "%d" : ",%d", size);
            count = static_cast<std::uint16_t>(std::uint32_t{count} * size);  // an int product can overflow
        }
        return count;
    }

    // "1,2,1": the indices of the current element.
    void print() const {
        std::size_t next = moving_count_;  // moving_ runs from the last dimension down
        for (std::size_t d = 0; d < dimensions_; ++d) {
            if (d != 0) out_char(',');
            if (next > 0 && moving_[next - 1].dimension == d) {
                out_format("%d", static_cast<int>(moving_[--next].index));
            } else {
                out_char('1');
            }
        }
    }

    // Moves to the next element: the last dimension first, carrying into
    // the one before when an index passes its size.
    void step() {
        for (std::size_t i = 0; i < moving_count_; ++i) {
            Moving& moving = moving_[i];
            if (++moving.index <= moving.size) return;
            moving.index = 1;
        }
    }

private:
    static constexpr std::size_t kMaxMoving = 16;
    struct Moving {
        std::size_t dimension;
        std::uint16_t size;
        std::uint32_t index;
    };

    Bytes area_;
    std::size_t sizes_at_;
    std::size_t dimensions_;
    std::array<Moving, kMaxMoving> moving_{};
    std::size_t moving_count_ = 0;
};

void list_numeric_variable(const Variable& variable) {
    char text[kRealTextSize];
    format_mtx_real(text, sizeof text, variable.record);
    print_head("LET ", variable);
    out_char('=');
    out_text(text);
    out_text(" (");
    print_record(variable.record);
}

void list_numeric_array(const Variable& variable, const ArrayArea& arrays) {
    const ValueRecord& r = variable.record;
    std::size_t dimensions = r[3] + 256u * r[4];
    std::size_t block = arrays.offset_of(r);
    ArrayIndices indices(arrays.bytes, block, dimensions);

    print_head("DIM ", variable);
    out_char('(');
    std::uint16_t count = indices.print_sizes();
    out_text(") (");
    print_record(r);

    constexpr std::size_t kElementSize = 5;
    std::size_t element = block + 2 * dimensions;
    char text[kRealTextSize];
    // An element that starts past the area reads as zero, and so does every
    // one after it: none of them is listed.
    for (std::uint16_t i = 0; i < count && arrays.holds(element); ++i, element += kElementSize) {
        ValueRecord value;
        for (std::size_t k = 0; k < value.size(); ++k) value[k] = byte_at(arrays.bytes, element + k);
        format_mtx_real(text, sizeof text, value);
        if (std::strcmp(text, "0") != 0) {
            print_element_head(variable);
            out_char('(');
            indices.print();
            out_text(")=");
            out_text(text);
            out_char('\n');
        }
        indices.step();
    }
}

void list_string_array(const Variable& variable, const ArrayArea& arrays) {
    const ValueRecord& r = variable.record;
    // The MTX stores the number of dimensions plus one. A stored 0 has no
    // dimension to take one from: it is listed as an array of none.
    std::size_t stored = r[3] + 256u * r[4];
    std::size_t dimensions = stored == 0 ? 0 : stored - 1;
    std::size_t block = arrays.offset_of(r);
    ArrayIndices indices(arrays.bytes, block, dimensions);

    print_head("DIM ", variable);
    out_text("$(");
    std::uint16_t count = indices.print_sizes();
    if (dimensions != 0) out_char(',');
    std::size_t length_at = block + 2 * dimensions;
    std::uint16_t length = word_at(arrays.bytes, length_at);
    out_format("%d) (", length);
    print_record(r);

    // An element of length 0 has no first byte: it is empty, as is every
    // element that starts past the area (its bytes read as zero).
    if (length == 0) return;
    std::size_t element = length_at + 2;
    for (std::uint16_t i = 0; i < count && arrays.holds(element); ++i, element += length) {
        if (arrays.bytes[element] != 0) {
            print_element_head(variable);
            out_text("$(");
            indices.print();
            out_text(")=\"");
            std::size_t end = std::min(element + length, arrays.bytes.size());
            for (std::size_t k = element; k < end; ++k) {
                if (is_printable(arrays.bytes[k])) out_file_byte(arrays.bytes[k]);
            }
            out_text("\"\n");
        }
        indices.step();
    }
}

void list_string_variable(const Variable& variable, const ArrayArea& arrays) {
    const ValueRecord& r = variable.record;
    print_head("LET ", variable);
    out_text("$=\"");
    // Two bytes before the text are not part of it. A text that reaches past
    // the area is shown up to the area's end.
    std::size_t text = arrays.offset_of(r) + 2;
    if (arrays.holds(text)) {
        std::size_t length = std::min<std::size_t>(r[3], arrays.bytes.size() - text);
        out_file_bytes(arrays.bytes.subspan(text, length));
    }
    out_text("\" (");
    print_record(r);
}

}  // namespace

int list_variables(InputFile& file, std::uint16_t& cursor, std::uint16_t varnam, std::uint16_t valbot,
                   std::uint16_t calcbot, std::uint16_t arrtop, std::uint16_t nbtop, std::uint16_t origin) {
    std::uint16_t array_size = static_cast<std::uint16_t>(arrtop - program_offset(cursor, origin));
    std::vector<std::uint8_t> array_buffer;
    if (!read_region(file, array_size, array_buffer, "array variables")) return -1;
    std::uint16_t index = 0;
    hex_dump("Array Variables Dump:", cursor, array_buffer, index, array_size, options.array_debug);

    std::uint16_t variable_size = static_cast<std::uint16_t>(calcbot - varnam);
    std::vector<std::uint8_t> variable_buffer;
    if (!read_region(file, variable_size, variable_buffer, "basic variables")) return -1;
    cursor = varnam;
    index = 0;
    hex_dump("Basic Variables Dump:", cursor, variable_buffer, index, variable_size, options.variables_debug);

    const ArrayArea arrays{array_buffer, program_offset(nbtop, origin)};
    const Bytes values = variable_buffer;
    out_text("Basic Variables:\n");
    cursor = varnam;
    std::size_t walk = 0;
    // The last byte of the current value record; the records are taken
    // downward from CALCBOT. Below the area's first byte they read as zero.
    long record_end = static_cast<long>(variable_size) - 1;
    std::uint16_t record_address = varnam;
    std::array<std::uint8_t, kNameCapacity> name{};
    std::size_t name_length = 0;

    // The byte at VALBOT - 1 closes the names and is never read.
    while (static_cast<std::uint32_t>(cursor) + 1 < valbot) {
        std::uint8_t byte = byte_at(values, walk);
        ++walk;
        ++cursor;
        if (byte <= kLastNameByte) {
            if (name_length < kNameCapacity) name[name_length++] = byte;
            continue;
        }

        Variable variable{record_address, first_character(byte), {}, {}};
        // The name is printed as a string: a zero name byte ends it.
        auto name_end = std::find(name.begin(), name.begin() + name_length, 0);
        variable.name = Bytes(name.data(), static_cast<std::size_t>(name_end - name.begin()));
        for (std::size_t k = 0; k < variable.record.size(); ++k) {
            long at = record_end - 4 + static_cast<long>(k);
            variable.record[k] = at < 0 ? 0 : byte_at(values, static_cast<std::size_t>(at));
        }
        switch (kind_of(byte)) {
            case VariableKind::NumericVariable: list_numeric_variable(variable); break;
            case VariableKind::NumericArray: list_numeric_array(variable, arrays); break;
            case VariableKind::StringArray: list_string_array(variable, arrays); break;
            case VariableKind::StringVariable: list_string_variable(variable, arrays); break;
        }
        record_address = cursor;
        name_length = 0;
        record_end -= 5;
    }
    return 0;
}

}  // namespace brivel
