#include "tape/tape_listing.h"

#include <algorithm>

#include "code/code_file.h"
#include "code/moved_code.h"
#include "code/ran_starts.h"
#include "common/hex_dump.h"
#include "common/input_file.h"
#include "common/line_buffer.h"
#include "common/options.h"
#include "common/output.h"
#include "common/region.h"

namespace brivel {

namespace {

constexpr std::size_t kRecordLength = 128;

// The bytes of file from offset on, at most length of them.
Bytes bytes_at(Bytes file, std::uint64_t offset, std::uint64_t length) {
    if (offset >= file.size()) return {};
    return file.subspan(static_cast<std::size_t>(offset),
                        static_cast<std::size_t>(std::min<std::uint64_t>(length, file.size() - offset)));
}

// Bytes listed from address on: hex rows under the heading, or with -D as
// code told from data, by what the runs ran of them.
void list_bytes(LineBuffer& heading, Bytes bytes, std::uint16_t address, const StartsBySource& starts,
                ByteSource source) {
    if (options.disassemble_code) {
        heading.character('\n').send();
        list_ran_code(starts, bytes, address, source);
        out_text("\n");
        return;
    }
    heading.send();
    Region walk(bytes, address);
    hex_dump("", walk, static_cast<std::uint16_t>(bytes.size()));
}

// A call that took no bytes made no block; the calls of the routine that
// read nothing (but SAVEs) are counted in one line.
void list_tape_blocks(const MtxRun& run, Bytes file) {
    const StartsBySource starts(run);
    unsigned number = 0;
    for (const TapeCall& call : run.tape_calls) {
        const bool load = call.kind == TapeCallKind::Load;
        LineBuffer heading;
        heading.text("Block ").decimal(++number).text(": ").decimal(call.taken).text(" bytes from file offset ");
        heading.decimal(static_cast<unsigned>(call.file_offset));
        heading.text(load ? ", loaded at 0x" : ", verified against 0x").hex(call.address, 4);
        heading.text(" by the code at 0x").hex(call.caller, 4);
        if (!load) heading.text(call.matched ? ": they match" : ": they differ");
        heading.character('.');
        list_bytes(heading, bytes_at(file, call.file_offset, call.taken), call.address, starts, number);
    }
    if (run.empty_tape_calls != 0) {
        out_format("Calls of the tape routine that read no bytes: %u.\n", static_cast<unsigned>(run.empty_tape_calls));
    }
}

// With -D, the code that ran where the runs had moved or made it: the
// copies' sources are looked for in the save's blocks as the LOAD put them
// in memory, then in the blocks the tape routine loaded.
void list_moved_blocks(const SaveOnTape& save, const MtxRun& run, std::uint32_t& moved_left) {
    if (!options.disassemble_code) return;
    list_moved_code(run, held_on_tape(save, run), BlankLine::After, moved_left);
}

void list_stopped_runs(const std::vector<CodeRun>& runs) {
    for (const CodeRun& run : runs) {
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
    if (!all_one_value(bytes)) return 0;
    const std::uint64_t after = offset + length;
    const bool ends_file = after == file.size();
    return ends_file || starts_later_save(bytes_at(file, after, file.size()), systop) ? length : 0;
}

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

std::vector<HeldBytes> held_on_tape(const SaveOnTape& save, const MtxRun& run) {
    std::vector<HeldBytes> held = save_in_memory(save);
    for (const TapeCall& call : run.tape_calls) {
        if (call.kind == TapeCallKind::Load) held.push_back({call.address, bytes_at(save.file, call.file_offset, call.taken)});
    }
    return held;
}

std::uint64_t tape_start(const SaveOnTape& save) { return save.listed_to + save.layout.calculator_stack_length(); }

// Returns false when the file ends inside the stack: the save is then cut
// short, and has no tape.
bool list_calculator_stack(const SaveOnTape& save) {
    const std::uint16_t length = save.layout.calculator_stack_length();
    if (length == 0) return true;
    const Bytes bytes = bytes_at(save.file, save.listed_to, length);
    LineBuffer heading;
    heading.text("Calculator stack: ").decimal(length).text(" bytes at 0x").hex(save.layout.calcbot, 4).character('.');
    heading.send();
    Region walk(bytes, save.layout.calcbot);
    hex_dump("", walk, static_cast<std::uint16_t>(bytes.size()));
    if (bytes.size() == length) return true;
    // The file ends inside the stack.
    say_file_ends(static_cast<std::uint32_t>(length - bytes.size()));
    dump_rest(save, save.file.size());
    return false;
}

TapeRest take_apart_tape_rest(const SaveOnTape& save, const MtxRun& run) {
    TapeRest rest;
    std::uint64_t offset = std::max(run.tape_position, tape_start(save));
    for (;;) {
        const Bytes after = bytes_at(save.file, offset, save.file.size());
        if (starts_later_save(after, save.layout.systop)) {
            rest.later_save = offset;
            return rest;
        }
        const std::size_t padding = record_padding(save.file, offset, save.layout.systop);
        if (padding == 0) break;
        rest.padding.push_back({offset, padding, after[0]});
        offset += padding;
    }
    // What follows the last block up to the end of the file's last 128-byte
    // record, when the file ends there: padding when it is all one value,
    // whatever the value; otherwise slack.
    const Bytes after = bytes_at(save.file, offset, save.file.size());
    const bool ends_record = save.file_size == save.file.size() && save.file_size % kRecordLength == 0;
    if (!after.empty() && after.size() < kRecordLength && ends_record) {
        if (all_one_value(after)) {
            rest.padding.push_back({offset, after.size(), after[0]});
            offset += after.size();
        } else {
            rest.slack = offset;
        }
    }
    rest.dump_from = offset;
    return rest;
}

std::optional<std::uint64_t> list_tape(const SaveOnTape& save, const MtxRun& run, std::uint32_t& moved_left) {
    list_tape_blocks(run, save.file);
    list_moved_blocks(save, run, moved_left);
    list_stopped_runs(run.runs);

    const TapeRest rest = take_apart_tape_rest(save, run);
    for (const TapeRest::Padding& padding : rest.padding) {
        out_format("Record padding: %u bytes of 0x%02X.\n", static_cast<unsigned>(padding.length),
                   static_cast<unsigned>(padding.value));
    }
    if (rest.later_save) return rest.later_save;
    if (rest.slack) {
        out_format("Record slack: %u bytes from file offset %llu to the end of the file's last 128-byte record.\n",
                   static_cast<unsigned>(save.file.size() - *rest.slack), static_cast<unsigned long long>(*rest.slack));
    }
    dump_rest(save, rest.dump_from);
    return std::nullopt;
}

}  // namespace brivel
