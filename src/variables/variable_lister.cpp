#include "variables/variable_lister.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "common/hex_dump.h"
#include "common/line_buffer.h"
#include "common/number_writers.h"
#include "common/options.h"
#include "common/output.h"
#include "common/region.h"
#include "image/program_area.h"
#include "variables/listed_elements.h"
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

// The most dimensions a DIM statement can give an array: it has to fit in
// one program line. Only a broken or hostile image stores more; such an
// array's head line shows this many sizes and its elements are not listed.
constexpr std::size_t kMaxDimensions = 255;

// The five bytes that a name owns below CALCBOT, r0 at the lowest address.
using ValueRecord = std::array<std::uint8_t, 5>;

struct Variable {
    std::uint16_t address;  // of the first byte of the name
    std::uint8_t letter;    // the first character, from the kind byte
    Bytes name;             // the rest of the name, up to a zero byte, in the variable area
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

// The rest of a name, whose bytes the walk met from index start up to end
// (the kind byte's), as it is printed: the first kNameCapacity bytes, up to
// a zero byte. Name bytes past the area read as zero and so end it.
Bytes name_between(Bytes values, std::size_t start, std::size_t end) {
    const std::size_t from = std::min(start, values.size());
    const Bytes kept = values.subspan(from, std::min({end - start, kNameCapacity, values.size() - from}));
    return kept.first(static_cast<std::size_t>(std::find(kept.begin(), kept.end(), 0) - kept.begin()));
}

// The variable's name as the MTX spells it: the letter, then the rest.
void print_name(LineBuffer& line, const Variable& variable) {
    line.file_byte(variable.letter).file_bytes(variable.name);
}

// "0x%04X LET A" or "0x%04X DIM A": the first line of a variable. The
// address and the statement, a fixed eleven characters, are laid out in
// place.
void print_head(LineBuffer& line, const char (&statement)[5], const Variable& variable) {
    char* at = put_address(line.claim<11>(), variable.address);
    *at++ = ' ';
    std::memcpy(at, statement, 4);
    print_name(line, variable);
}

// The start of an element line: ten spaces, "LET " and the name.
void print_element_head(LineBuffer& line, const Variable& variable) {
    line.text("          LET ");
    print_name(line, variable);
}

// A line in place of an array's elements is indented as they would be.
constexpr char kElementIndent[] = "          ";

// The room the record's text takes: five cells of "0x%02X " and ")\n".
constexpr std::size_t kRecordCell = 5;
constexpr std::size_t kRecordRoom = 5 * kRecordCell + 1;

// "0x%02X 0x%02X 0x%02X 0x%02X 0x%02X)\n": it ends the line of every
// variable. Returns the end of the text.
char* put_record(char* p, const ValueRecord& r) {
    for (std::uint8_t byte : r) {
        p[0] = '0';
        p[1] = 'x';
        p = put_hex_byte(p + 2, byte);
        *p++ = ' ';
    }
    p[-1] = ')';
    p[0] = '\n';
    return p + 1;
}

void print_record(LineBuffer& line, const ValueRecord& r) { line.taken_to(put_record(line.room<kRecordRoom>(), r)); }

// The five bytes of a real from offset at of bytes; those past the end
// read as zero.
inline ValueRecord record_at(Bytes bytes, std::size_t at) {
    ValueRecord record;
    if (at <= bytes.size() && bytes.size() - at >= record.size()) {
        std::memcpy(record.data(), bytes.data() + at, record.size());
    } else {
        for (std::size_t k = 0; k < record.size(); ++k) record[k] = byte_at(bytes, at + k);
    }
    return record;
}

// The record whose last byte is at index last of values, which records
// fill downward; bytes below the area's first read as zero.
inline ValueRecord record_ending_at(Bytes values, long last) {
    if (last >= 4) return record_at(values, static_cast<std::size_t>(last - 4));
    ValueRecord record{};
    for (long at = 0; at <= last; ++at) {
        record[static_cast<std::size_t>(at + 4 - last)] = byte_at(values, static_cast<std::size_t>(at));
    }
    return record;
}

bool is_zero(const ValueRecord& record) {
    return (record[0] | record[1] | record[2] | record[3] | record[4]) == 0;
}

// "=<real> (<record>)\n": the rest of a numeric variable's line, laid out
// in place in one piece.
void print_value_and_record(LineBuffer& line, const ValueRecord& record) {
    char* p = line.room<1 + kMtxRealTextSize + 2 + kRecordRoom>();
    *p++ = '=';
    p = put_mtx_real(p, record);
    p[0] = ' ';
    p[1] = '(';
    line.taken_to(put_record(p + 2, record));
}

// ")=<real>\n": the rest of an element's line, in place in one piece.
void print_element_value(LineBuffer& line, const ValueRecord& value) {
    char* p = line.room<2 + kMtxRealTextSize + 1>();
    p[0] = ')';
    p[1] = '=';
    p = put_mtx_real(p + 2, value);
    *p++ = '\n';
    line.taken_to(p);
}

// Prints the sizes of an array's head line, separated by ",": every size
// of an array of up to kMaxDimensions dimensions, the first kMaxDimensions
// and ",..." of a larger one. Gives back the element count, the product of
// the sizes modulo 65536 (of the sizes printed).
std::uint16_t print_sizes(LineBuffer& line, Bytes area, std::size_t sizes_at, std::size_t dimensions) {
    const std::size_t shown = std::min(dimensions, kMaxDimensions);
    std::uint16_t count = 1;
    for (std::size_t d = 0; d < shown; ++d) {
        std::uint16_t size = word_at(area, sizes_at + 2 * d);
        if (d != 0) line.character(',');
        line.decimal(size);
        count = static_cast<std::uint16_t>(std::uint32_t{count} * size);  // an int product can overflow
    }
    if (dimensions > shown) line.text(",...");
    return count;
}

// The dimensions of one array while its elements are listed: the size words
// at the start of its block and the indices of the element being listed,
// from 1 up to the size, the last dimension fastest.
//
// The element count is the product of the sizes modulo 65536, so below
// 65536 elements. A dimension of size 1 never leaves index 1, and neither
// does one after which the later sizes already multiply to 65536 or more.
// That leaves at most 16 dimensions whose index moves (each multiplies the
// product by 2 or more), which this keeps in a fixed table: stepping to the
// next element touches at most 16 entries.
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

    // "1,2,1": the indices of the current element.
    void print(LineBuffer& line) const {
        std::size_t next = moving_count_;  // moving_ runs from the last dimension down
        for (std::size_t d = 0; d < dimensions_; ++d) {
            if (d != 0) line.character(',');
            if (next > 0 && moving_[next - 1].dimension == d) {
                // Most indices are of one digit.
                const std::uint32_t index = moving_[--next].index;
                if (index < 10) {
                    line.character(static_cast<char>('0' + index));
                } else {
                    line.decimal(index);
                }
            } else {
                line.character('1');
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

void list_numeric_variable(LineBuffer& line, const Variable& variable) {
    print_head(line, "LET ", variable);
    print_value_and_record(line, variable.record);
}

void print_array_name(LineBuffer& line, const ArrayName& name) {
    line.file_byte(name.letter).file_bytes(name.rest);
    if (name.string) line.character('$');
}

// An array that claims more dimensions than a DIM can make has its
// elements left out, with a line that says so in their place.
bool too_many_dimensions(LineBuffer& line, std::size_t dimensions) {
    if (dimensions <= kMaxDimensions) return false;
    line.text(kElementIndent).text("Elements not listed: ").decimal(static_cast<std::int64_t>(dimensions));
    line.text(" dimensions (a DIM makes at most ").decimal(kMaxDimensions).text(")\n");
    return true;
}

// Whether an array's elements, count of element_size bytes from array-area
// offset first, are to be listed: not when a byte of them has been shown
// for an earlier array, and a line in their place then names it. Otherwise
// their stretch is recorded as shown under this array's name.
bool first_showing(LineBuffer& line, const Variable& variable, bool string, std::size_t first, std::size_t count,
                   std::size_t element_size, const ArrayArea& arrays, ListedElements& listed) {
    // Elements that start past the area are never listed: the stretch ends
    // with the area.
    const std::size_t size = arrays.bytes.size();
    const std::uint64_t end = first + std::uint64_t{count} * element_size;
    const ElementStretch stretch{std::min(first, size), static_cast<std::size_t>(std::min<std::uint64_t>(end, size)),
                                 element_size};
    const std::optional<ListedElements::Listed> earlier = listed.sharing(stretch);
    if (!earlier) {
        listed.add(stretch, {variable.letter, variable.name, string});
        return true;
    }
    line.text(kElementIndent);
    line.text(same_elements(*earlier, stretch, string) ? "Elements as listed for "
                                                       : "Elements not listed: they overlap those of ");
    print_array_name(line, earlier->name);
    line.character('\n');
    return false;
}

void list_numeric_array(LineBuffer& line, const Variable& variable, const ArrayArea& arrays,
                        ListedElements& listed) {
    const ValueRecord& r = variable.record;
    std::size_t dimensions = r[3] + 256u * r[4];
    std::size_t block = arrays.offset_of(r);

    print_head(line, "DIM ", variable);
    line.character('(');
    std::uint16_t count = print_sizes(line, arrays.bytes, block, dimensions);
    line.text(") (");
    print_record(line, r);

    if (too_many_dimensions(line, dimensions)) return;
    constexpr std::size_t kElementSize = 5;
    std::size_t element = block + 2 * dimensions;
    if (!first_showing(line, variable, false, element, count, kElementSize, arrays, listed)) return;
    ArrayIndices indices(arrays.bytes, block, dimensions);
    // An element that starts past the area reads as zero, and so does every
    // one after it: none of them is listed. A zero element (five zero
    // bytes, the real 0) is left out.
    for (std::uint16_t i = 0; i < count && arrays.holds(element); ++i, element += kElementSize) {
        const ValueRecord value = record_at(arrays.bytes, element);
        if (!is_zero(value)) {
            print_element_head(line, variable);
            line.character('(');
            indices.print(line);
            print_element_value(line, value);
        }
        indices.step();
    }
}

void list_string_array(LineBuffer& line, const Variable& variable, const ArrayArea& arrays, ListedElements& listed) {
    const ValueRecord& r = variable.record;
    // The MTX stores the number of dimensions plus one. A stored 0 has no
    // dimension to take one from: it is listed as an array of none.
    std::size_t stored = r[3] + 256u * r[4];
    std::size_t dimensions = stored == 0 ? 0 : stored - 1;
    std::size_t block = arrays.offset_of(r);

    print_head(line, "DIM ", variable);
    line.text("$(");
    std::uint16_t count = print_sizes(line, arrays.bytes, block, dimensions);
    if (dimensions != 0) line.character(',');
    std::size_t length_at = block + 2 * dimensions;
    std::uint16_t length = word_at(arrays.bytes, length_at);
    line.decimal(length).text(") (");
    print_record(line, r);

    if (too_many_dimensions(line, dimensions)) return;
    // An element of length 0 has no first byte: it is empty, as is every
    // element that starts past the area (its bytes read as zero).
    if (length == 0) return;
    std::size_t element = length_at + 2;
    if (!first_showing(line, variable, true, element, count, length, arrays, listed)) return;
    ArrayIndices indices(arrays.bytes, block, dimensions);
    for (std::uint16_t i = 0; i < count && arrays.holds(element); ++i, element += length) {
        if (arrays.bytes[element] != 0) {
            print_element_head(line, variable);
            line.text("$(");
            indices.print(line);
            line.text(")=\"");
            std::size_t end = std::min(element + length, arrays.bytes.size());
            for (std::size_t k = element; k < end; ++k) {
                if (is_printable(arrays.bytes[k])) line.file_byte(arrays.bytes[k]);
            }
            line.text("\"\n");
        }
        indices.step();
    }
}

void list_string_variable(LineBuffer& line, const Variable& variable, const ArrayArea& arrays) {
    const ValueRecord& r = variable.record;
    print_head(line, "LET ", variable);
    line.text("$=\"");
    // Two bytes before the text are not part of it. A text that reaches past
    // the area is shown up to the area's end.
    std::size_t text = arrays.offset_of(r) + 2;
    if (arrays.holds(text)) {
        std::size_t length = std::min<std::size_t>(r[3], arrays.bytes.size() - text);
        line.file_bytes(arrays.bytes.subspan(text, length));
    }
    line.text("\" (");
    print_record(line, r);
}

}  // namespace

void list_variables(ImageWalk& image) {
    InputFile& file = image.file;
    const SysvarPointers& at = image.pointers;
    const std::uint16_t varnam = at.varnam;
    const std::uint16_t valbot = at.valbot;
    const std::uint16_t calcbot = at.calcbot;
    const std::uint16_t origin = image.area.origin;
    image.variables_at = file.position;
    if (file.ended_in_region) {
        out_text("Basic Variables:\n");
        return;
    }
    std::uint16_t array_size = static_cast<std::uint16_t>(at.arrtop - program_offset(image.address, origin));
    std::vector<std::uint8_t> array_buffer;
    read_region(file, array_size, array_buffer, "array variables");
    image.variables_at = file.position;
    Region array_walk(array_buffer, image.address);
    dump_if(options.array_debug, "Array Variables Dump:", array_walk, static_cast<std::uint16_t>(array_buffer.size()));
    image.address = array_walk.address();
    if (array_buffer.size() < array_size) {
        // Without the whole array area, and with none of the variable area,
        // there is nothing true to list.
        report_file_end(file, static_cast<std::uint32_t>(array_size - array_buffer.size()));
        out_text("Basic Variables:\n");
        return;
    }

    std::uint16_t variable_size = static_cast<std::uint16_t>(calcbot - varnam);
    std::vector<std::uint8_t> variable_buffer;
    read_region(file, variable_size, variable_buffer, "basic variables");
    // The bytes of the area that the file holds: a variable is listed only
    // when its value record is among them.
    const auto held = static_cast<long>(variable_buffer.size());
    Region variable_walk(variable_buffer, varnam);
    dump_if(options.variables_debug, "Basic Variables Dump:", variable_walk, static_cast<std::uint16_t>(held));

    const ArrayArea arrays{array_buffer, program_offset(image.noddy_top, origin)};
    const Bytes values = variable_buffer;
    out_text("Basic Variables:\n");
    ListedElements listed;
    // The lines of all the variables, gathered in one buffer and handed on
    // a buffer at a time.
    LineBuffer lines;
    lines.gather([&] {
        Region names(values, varnam);
        // The last byte of the current value record; the records are taken
        // downward from CALCBOT. Below the area's first byte they read as zero.
        long record_end = static_cast<long>(variable_size) - 1;
        std::uint16_t record_address = varnam;
        std::size_t name_start = 0;  // walk index of the current name's first byte
        // The byte at VALBOT - 1 closes the names and is never read.
        while (static_cast<std::uint32_t>(names.address()) + 1 < valbot) {
            std::uint8_t byte = names.read_byte();
            if (byte <= kLastNameByte) continue;

            Variable variable{record_address, first_character(byte),
                              name_between(values, name_start, names.index() - 1u),
                              record_ending_at(values, record_end)};
            if (record_end < held) {
                switch (kind_of(byte)) {
                    case VariableKind::NumericVariable: list_numeric_variable(lines, variable); break;
                    case VariableKind::NumericArray: list_numeric_array(lines, variable, arrays, listed); break;
                    case VariableKind::StringArray: list_string_array(lines, variable, arrays, listed); break;
                    case VariableKind::StringVariable: list_string_variable(lines, variable, arrays); break;
                }
            }
            record_address = names.address();
            name_start = names.index();
            record_end -= 5;
        }
        image.address = names.address();
    });
    if (held < variable_size) report_file_end(file, static_cast<std::uint32_t>(variable_size - held));
}

}  // namespace brivel
