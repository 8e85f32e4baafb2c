#include "tape/tape_listing.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "code/code_file.h"
#include "code/moved_code.h"
#include "common/hex_dump.h"
#include "common/input_file.h"
#include "common/options.h"
#include "common/output.h"
#include "common/region.h"
#include "mtx/loader_run.h"
#include "mtx/mtx_machine.h"
#include "mtx/tape.h"

namespace brivel {

namespace {

constexpr std::size_t kRecordLength = 128;

// The bytes of file from offset on, at most length of them.
Bytes bytes_at(Bytes file, std::uint64_t offset, std::uint64_t length) {
    if (offset >= file.size()) return {};
    return file.subspan(static_cast<std::size_t>(offset),
                        static_cast<std::size_t>(std::min<std::uint64_t>(length, file.size() - offset)));
}

// The save's blocks after its header as the LOAD puts them in memory: the
// system variables, the program area and the variables.
std::vector<HeldBytes> save_in_memory(const SaveOnTape& save) {
    const SaveLayout& layout = save.layout;
    std::uint64_t offset = save.save_offset + save.header_length;
    std::vector<HeldBytes> pieces;
    pieces.push_back({layout.image_start, bytes_at(save.file, offset, layout.sysvars_length())});
    offset += layout.sysvars_length();
    pieces.push_back({layout.origin, bytes_at(save.file, offset, layout.arrtop)});
    offset += layout.arrtop;
    pieces.push_back({layout.varnam, bytes_at(save.file, offset, layout.variables_length())});
    return pieces;
}

// The save as the MTX had it after its LOAD, every other byte 0.
void put_save(MtxMachine& machine, const SaveOnTape& save) {
    for (const HeldBytes& piece : save_in_memory(save)) machine.load(piece.address, piece.bytes);
}

// Bytes listed from address on: hex rows under the heading, or with -D as
// code told from data, by what the runs ran of them.
void list_bytes(const char* heading, Bytes bytes, std::uint16_t address, const MtxMachine& machine) {
    if (options.disassemble_code) {
        out_text(heading);
        out_text("\n");
        list_ran_code(machine, bytes, address);
        out_text("\n");
        return;
    }
    Region walk(bytes, address);
    hex_dump(heading, walk, static_cast<std::uint16_t>(bytes.size()));
}

// Returns false when the file ends inside the stack: the save is then cut
// short, and has no tape.
bool list_calculator_stack(const SaveOnTape& save) {
    const std::uint16_t length = save.layout.calculator_stack_length();
    if (length == 0) return true;
    const Bytes bytes = bytes_at(save.file, save.listed_to, length);
    char heading[64];
    std::snprintf(heading, sizeof heading, "Calculator stack: %u bytes at 0x%04X.", static_cast<unsigned>(length),
                  static_cast<unsigned>(save.layout.calcbot));
    Region walk(bytes, save.layout.calcbot);
    hex_dump(heading, walk, static_cast<std::uint16_t>(bytes.size()));
    if (bytes.size() == length) return true;
    out_format("The file ends %u bytes before the end of this region.\n", static_cast<unsigned>(length - bytes.size()));
    return false;
}

// A call that took no bytes makes no block. A SAVE reads nothing from the
// tape and is passed over; a LOAD or VERIFY of none, or one at the tape's
// end, is counted: code can call the routine for nothing as often as its
// budget allows.
void list_tape_blocks(const Tape& tape, Bytes file, const MtxMachine& machine) {
    unsigned number = 0;
    unsigned empty = 0;
    char heading[160];
    for (const TapeCall& call : tape.calls()) {
        if (call.taken == 0) {
            if (call.kind != TapeCallKind::Save) ++empty;
            continue;
        }
        const auto offset = static_cast<unsigned>(call.file_offset);
        if (call.kind == TapeCallKind::Load) {
            std::snprintf(heading, sizeof heading,
                          "Block %u: %u bytes from file offset %u, loaded at 0x%04X by the code at 0x%04X.", ++number,
                          static_cast<unsigned>(call.taken), offset, static_cast<unsigned>(call.address),
                          static_cast<unsigned>(call.caller));
        } else {
            std::snprintf(heading, sizeof heading,
                          "Block %u: %u bytes from file offset %u, verified against 0x%04X by the code at 0x%04X: %s.",
                          ++number, static_cast<unsigned>(call.taken), offset, static_cast<unsigned>(call.address),
                          static_cast<unsigned>(call.caller), call.matched ? "they match" : "they differ");
        }
        list_bytes(heading, bytes_at(file, call.file_offset, call.taken), call.address, machine);
    }
    if (empty != 0) out_format("Calls of the tape routine that read no bytes: %u.\n", empty);
}

// With -D, the code that ran where the runs had moved or made it: the
// copies' sources are looked for in the save's blocks as the LOAD put them
// in memory, then in the blocks the tape routine loaded.
void list_moved_blocks(const SaveOnTape& save, const Tape& tape, const MtxMachine& machine,
                       std::uint32_t& moved_left) {
    if (!options.disassemble_code) return;
    std::vector<HeldBytes> held = save_in_memory(save);
    for (const TapeCall& call : tape.calls()) {
        if (call.kind == TapeCallKind::Load && call.taken != 0) {
            held.push_back({call.address, bytes_at(save.file, call.file_offset, call.taken)});
        }
    }
    list_moved_code(machine, held, BlankLine::After, moved_left);
}

void list_stopped_runs(const std::vector<LoaderRun>& runs) {
    for (const LoaderRun& run : runs) {
        if (run.end != RunEnd::Budget) continue;
        out_format("The code run from 0x%04X was stopped after %u instructions.\n",
                   static_cast<unsigned>(run.entry), static_cast<unsigned>(run.instructions));
    }
}

// The final dump of what is left from offset on, as the listing without -T
// dumps the rest of a file.
void dump_rest(const SaveOnTape& save, std::uint64_t offset) {
    InputFile rest = input_from_memory(bytes_at(save.file, offset, save.file.size()));
    rest.size = save.file_size > offset ? save.file_size - offset : 0;
    dump_rest_of_file(rest);
}

}  // namespace

std::size_t record_padding(Bytes file, std::uint64_t offset, std::uint16_t systop) {
    const std::size_t length = (kRecordLength - offset % kRecordLength) % kRecordLength;
    const Bytes bytes = bytes_at(file, offset, length);
    if (length == 0 || bytes.size() < length) return 0;
    const std::uint8_t value = bytes[0];
    if (value != 0x00 && value != 0x1A && value != 0xE5) return 0;
    if (!std::all_of(bytes.begin(), bytes.end(), [value](std::uint8_t b) { return b == value; })) return 0;
    const std::uint64_t after = offset + length;
    const bool ends_file = after == file.size();
    return ends_file || starts_later_save(bytes_at(file, after, file.size()), systop) ? length : 0;
}

std::optional<std::uint64_t> list_tape(const SaveOnTape& save, TapeLimits& limits) {
    if (!list_calculator_stack(save)) {
        dump_rest(save, save.file.size());
        return std::nullopt;
    }
    const std::uint64_t tape_start = save.listed_to + save.layout.calculator_stack_length();

    auto machine = std::make_unique<MtxMachine>();
    put_save(*machine, save);
    Tape tape(bytes_at(save.file, tape_start, save.file.size()), tape_start);
    LoaderSettings settings;
    settings.stack_top = save.layout.image_start;
    settings.budget_per_run = kTapeBudgetPerBlock;
    settings.budget_total = limits.budget_left;
    // Without -D the runs are there to find the tape's blocks, and end with
    // the tape; with it they go on to find the code that runs.
    settings.stop_when_tape_used_up = !options.disassemble_code;
    const std::vector<LoaderRun> runs = run_loaders(*machine, tape, save.entries, settings);
    for (const LoaderRun& run : runs) limits.budget_left -= std::min(limits.budget_left, run.instructions);

    list_tape_blocks(tape, save.file, *machine);
    list_moved_blocks(save, tape, *machine, limits.moved_left);
    list_stopped_runs(runs);

    std::uint64_t offset = std::max(tape.position(), tape_start);
    for (;;) {
        const Bytes rest = bytes_at(save.file, offset, save.file.size());
        if (starts_later_save(rest, save.layout.systop)) return offset;
        const std::size_t padding = record_padding(save.file, offset, save.layout.systop);
        if (padding == 0) break;
        out_format("Record padding: %u bytes of 0x%02X.\n", static_cast<unsigned>(padding),
                   static_cast<unsigned>(rest[0]));
        offset += padding;
    }
    dump_rest(save, offset);
    return std::nullopt;
}

}  // namespace brivel
