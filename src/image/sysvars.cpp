#include "image/sysvars.h"

#include <algorithm>
#include <vector>

#include "common/hex_dump.h"
#include "common/options.h"
#include "common/output.h"
#include "common/region.h"
#include "image/field_printers.h"
#include "image/image_walk.h"

namespace brivel {

namespace {

constexpr std::uint16_t kFieldsStart = kSysvar.first;
constexpr std::uint16_t kFieldsEnd = kSysvar.end;

enum class Field { Dump, Byte, Word, Bytes };

struct SysvarRow {
    std::uint16_t address;
    Field field;
    std::uint16_t count;  // bytes of a dump or of a Bytes field
    const char* label;    // the heading of a dump
    const char* description;
    std::uint16_t SysvarPointers::*pointer;  // the value this field gives back
};

constexpr const char* kKbflag =
    "Key Lock statuses\n                                ; (2:Numlock,5:Scroll Lock,7:capslock)";
constexpr const char* kUserint =
    "Jump sv_addr used by user interrupt routine\n                                ; (See INTFFF (0xFD5E))";

constexpr SysvarRow kRows[] = {
    {kSysvar.first, Field::Dump, 40, "CTRBADR:", "", nullptr},
    {kSysvar.lstpg, Field::Byte, 1, "LSTPG:   ", "Number of 32kb pages -1", nullptr},
    {kSysvar.varnam, Field::Word, 2, "VARNAM:  ", "Bottom of variable names (Normally 0xC000)", &SysvarPointers::varnam},
    {kSysvar.valbot, Field::Word, 2, "VALBOT:  ", "Bottom of variable values (Normally 0xC001)", &SysvarPointers::valbot},
    {kSysvar.calcbot, Field::Word, 2, "CALCBOT: ", "Bottom of calculator stack (Normally 0xC001)", &SysvarPointers::calcbot},
    {kSysvar.calcst, Field::Word, 2, "CALCST:  ", "Top of calculator stack (Normally 0xC001)", &SysvarPointers::calcst},
    {0xFA83, Field::Word, 2, "KBDBUF:  ", "Addr of keyboard buffer (Normally 0xFB4B)", nullptr},
    {0xFA85, Field::Bytes, 4, "USYNT:   ", "USER cmd word syntax bytes", nullptr},
    {0xFA89, Field::Bytes, 3, "USER:    ", "USER cmd word jump sv_address", nullptr},
    {0xFA8C, Field::Bytes, 3, "0xFA8C:  ", "Unused", nullptr},
    {0xFA8F, Field::Byte, 1, "IOPL:    ", "List Device", nullptr},
    {0xFA90, Field::Byte, 1, "REALBY:  ", "PANEL breakpoint byte", nullptr},
    {0xFA91, Field::Byte, 1, "KBFLAG:  ", kKbflag, nullptr},
    {0xFA92, Field::Word, 2, "STKLIM:  ", "Top of free space (Normally 0xF8F2)", nullptr},
    {kSysvar.systop, Field::Word, 2, "SYSTOP:  ", "Top of sysvars to save (Normally 0xFB4B)", nullptr},
    {0xFA96, Field::Word, 2, "SSTACK:  ", "Addr of machine stack (Z80 stack pointer)", nullptr},
    {0xFA98, Field::Bytes, 3, "USERINT: ", kUserint, nullptr},
    {0xFA9B, Field::Bytes, 3, "NODLOC:  ", "Jump sv_addr used for NODE expansion", nullptr},
    {0xFA9E, Field::Bytes, 3, "FEXPAND: ", "Jump sv_addr used for PANEL expansion", nullptr},
    {0xFAA1, Field::Bytes, 3, "USERNOD  ", "Jump sv_addr used for Noddy expansion", nullptr},
    {kSysvar.nbtop, Field::Word, 2, "NBTOP:   ", "Top of Noddy", &SysvarPointers::nbtop},
    {0xFAA6, Field::Byte, 1, "IOPL:    ", "Top of Noddy page", nullptr},
    {kSysvar.bastop, Field::Word, 2, "BASTOP:  ", "Top of current Basic", &SysvarPointers::bastop},
    {0xFAA9, Field::Byte, 1, "BASTPG:  ", "Top of current Basic page", nullptr},
    {kSysvar.basbot, Field::Word, 2, "BASBOT:  ", "Bottom of Basic", &SysvarPointers::basbot},
    {0xFAAC, Field::Dump, 32, "\nBASTOP:", "", nullptr},
    {kSysvar.arrtop, Field::Word, 2, "ARRTOP:  ", "Top of arrays", &SysvarPointers::arrtop},
    {0xFACE, Field::Byte, 1, "ARRTPG:  ", "Top of arrays page", nullptr},
    {0xFACF, Field::Word, 2, "BASELIN: ", "Current line being executed", nullptr},
    {0xFAD1, Field::Byte, 1, "BASLNP:  ", "Page Current line resides in", nullptr},
    {0xFAD2, Field::Byte, 1, "PAGE:    ", "Current page configuration", nullptr},
    {0xFAD3, Field::Byte, 1, "CRNTPG:  ", "Current Basic page", nullptr},
    {0xFAD4, Field::Byte, 1, "PGN1:    ", "Temp variable used by BASIC", nullptr},
    {0xFAD5, Field::Byte, 1, "PGN2:    ", "Temp variable used by BASIC", nullptr},
    {0xFAD6, Field::Word, 2, "PGTOP:   ", "Address of top of current page", nullptr},
    {0xFAD8, Field::Dump, 105, "\nGOSTACK:", "", nullptr},
    {0xFB41, Field::Word, 2, "GOPTR:   ", "Addr to return to after GOSUB", nullptr},
    {0xFB43, Field::Word, 2, "GOSNUM:  ", "No of nexted GOSUBs", nullptr},
    {0xFB45, Field::Byte, 1, "CTYLST:  ", "Keyboard Configuration", nullptr},
    {0xFB46, Field::Word, 2, "DATAAD:  ", "Data pointer", nullptr},
    {0xFB48, Field::Byte, 1, "DATAPG:  ", "Data pointer page", nullptr},
    {0xFB49, Field::Word, 2, "DESAVE:  ", "Addr in BASIC when saved", nullptr},
};

// The walk through the rows takes each at the address after the one before.
constexpr bool rows_end_to_end() {
    std::uint32_t address = kFieldsStart;
    for (const SysvarRow& row : kRows) {
        if (row.address != address) return false;
        address += row.count;
    }
    return address == kFieldsEnd;
}
static_assert(rows_end_to_end());


}  // namespace

void list_sysvars(ImageWalk& image) {
    InputFile& file = image.file;
    const std::uint16_t image_start = image.address;
    const std::uint16_t systop = image.systop;
    const auto size = static_cast<std::uint16_t>(systop - image_start);
    std::vector<std::uint8_t> buffer;
    read_region(file, size, buffer, "sysvars");
    const bool print = options.show_sysvars;
    // Bytes of the block the file holds: all of them, unless it ends early.
    // Past them nothing is listed, since nothing there is the MTX's.
    const auto held = static_cast<std::uint16_t>(buffer.size());
    const bool cut = held < size;

    // Buffer index of an MTX address; an address the block does not hold
    // gets an index at or past its end, where every read gives zero.
    auto index_of = [&](std::uint16_t address) { return static_cast<std::uint16_t>(address - image_start); };
    // Bytes of the block from address on, at most wanted of them.
    auto held_from = [&](std::uint16_t address, std::uint16_t wanted) -> std::uint16_t {
        std::uint16_t index = index_of(address);
        return index < held ? std::min<std::uint16_t>(wanted, static_cast<std::uint16_t>(held - index)) : 0;
    };

    Region before_fields(buffer, image_start);
    std::uint16_t before = image_start <= kFieldsStart
                               ? std::min<std::uint16_t>(static_cast<std::uint16_t>(kFieldsStart - image_start), held)
                               : 0;
    dump_if(print, "Data Before SYSVARS:", before_fields, before);

    // The rows lie end to end from the first variable to the end of the
    // last, and one walk goes through them.
    Region walk(buffer, kFieldsStart, index_of(kFieldsStart));
    SysvarPointers found;
    std::uint16_t systop_field = 0;
    bool listed_all = !cut || before == static_cast<std::uint16_t>(kFieldsStart - image_start);
    for (const SysvarRow& row : kRows) {
        if (!listed_all) break;
        // In a block that the file cuts short, a field is shown only whole,
        // and a dump only as far as the file goes.
        if (cut && std::uint32_t{walk.index()} + row.count > held) {
            listed_all = false;
            if (row.field != Field::Dump) break;
        }
        std::uint16_t word = 0;
        std::uint8_t byte = 0;
        switch (row.field) {
            case Field::Dump:
                dump_if(print, row.label, walk, listed_all ? row.count : held_from(walk.address(), row.count));
                break;
            case Field::Byte:
                show_sysvar_byte(walk, byte, row.label, row.description);
                if (row.address == kSysvar.lstpg) found.lstpg = byte;
                break;
            case Field::Word:
                show_sysvar_word(walk, word, row.label, row.description);
                if (row.pointer != nullptr) found.*row.pointer = word;
                if (row.address == kSysvar.systop) systop_field = word;
                break;
            case Field::Bytes:
                show_sysvar_bytes(walk, row.count, row.label, row.description);
                break;
        }
    }

    // The stretch from the end of the variables up to the saved SYSTOP.
    if (listed_all) {
        dump_if(print, "\nData After SYSVARS:", walk,
                held_from(kFieldsEnd, static_cast<std::uint16_t>(systop_field - kFieldsEnd)));
    }
    if (cut) report_file_end(file, static_cast<std::uint32_t>(size - held));

    image.pointers = found;
    image.address = static_cast<std::uint16_t>(image_start + held);
    out_flush();
}

SysvarPointers sysvar_pointers(Bytes block, std::uint16_t image_start, std::uint16_t& saved_systop) {
    auto index_of = [&](std::uint16_t address) { return static_cast<std::uint16_t>(address - image_start); };
    SysvarPointers found;
    for (const SysvarRow& row : kRows) {
        if (row.pointer != nullptr) found.*row.pointer = word_at(block, index_of(row.address));
    }
    found.lstpg = byte_at(block, index_of(kSysvar.lstpg));
    saved_systop = word_at(block, index_of(kSysvar.systop));
    return found;
}

namespace {

// A row's heading as a name: without the line break before a dump's and the
// colon and spaces after it.
std::string_view row_name(const SysvarRow& row) {
    std::string_view label = row.label;
    if (label.starts_with('\n')) label.remove_prefix(1);
    return label.substr(0, label.find_first_of(": "));
}

}  // namespace

std::string_view sysvar_name(std::uint16_t address) {
    for (const SysvarRow& row : kRows) {
        if (row.address != address) continue;
        const std::string_view name = row_name(row);
        // A heading that is an address names nothing, and of two rows with
        // one heading only the first has it as a name.
        if (name.empty() || name[0] < 'A' || name[0] > 'Z') return {};
        for (const SysvarRow& earlier : kRows) {
            if (&earlier == &row) break;
            if (row_name(earlier) == name) return {};
        }
        return name;
    }
    return {};
}

}  // namespace brivel
