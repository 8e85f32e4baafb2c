// What a run of the emulated MTX gives back: one plain record, and the only
// thing of the emulation that the listing sees. The machine fills it as it
// runs (mtx_machine.h); the driver starts the run (save_run.h), and the
// listing of code told from data and of the tape reads the record.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

namespace brivel {

// One bit per MTX address.
using AddressMap = std::bitset<0x10000>;

enum class TapeCallKind { Load, Verify, Save };

// One call of the ROM's tape routine that read bytes from the tape.
struct TapeCall {
    TapeCallKind kind = TapeCallKind::Load;
    // File offset of the first byte taken.
    std::uint64_t file_offset = 0;
    // Bytes used up: the length asked for (DE), or what was left of the
    // tape when that was less.
    std::uint16_t taken = 0;
    std::uint16_t requested = 0;  // DE
    std::uint16_t address = 0;    // HL: where the block goes, or is read from
    // The instruction (a CALL, a JP, a RET...) that reached the routine,
    // and the BASIC line whose entry into the code made the call, when it is
    // known (the real ROM's BASIC does not say).
    std::uint16_t caller = 0;
    std::optional<std::uint16_t> line;
    // VERIFY only: every byte asked for was on the tape and equal to memory.
    bool matched = false;
};

enum class RunEnd { Returned, Halted, Budget, TapeUsedUp };

// One entry into the code: a save's ASSEM block, or a code file's base.
struct CodeRun {
    std::uint16_t entry = 0;
    std::uint16_t line = 0;  // the BASIC line that entered it
    RunEnd end = RunEnd::Returned;
    // Work done, each instruction as one and each call into the ROM as what
    // it costs; at most the run's budget.
    std::uint32_t instructions = 0;
    // PC when the run ended: the return address, the HALT, or the next
    // instruction (after a prefix, inside it) that the budget or the tape
    // stopped.
    std::uint16_t stopped_at = 0;
};

// Where the bytes at an address came from when an instruction began there.
// The save's own bytes (or a code file's) are kFromFile; the block that the
// k-th tape call read (tape_calls[k - 1]) is k; bytes that the running code
// wrote are kWrittenByCode.
using ByteSource = std::uint32_t;
constexpr ByteSource kFromFile = 0;
constexpr ByteSource kWrittenByCode = 0xFFFF'FFFF;
// Bytes the MTX itself holds as a program starts (measured system
// variables, hooks, BASIC's stack): no part of the file, but no byte a
// program loses its way on either.
constexpr ByteSource kFromMachine = 0xFFFF'FFFE;

// An address where the CPU began an instruction, and where its first byte
// came from; each pair once, in the order it first ran. Only instructions
// on bytes the file or the code gave count: once a run begins one on a byte
// that neither put there (memory the emulation filled, which the MTX would
// not hold so), nothing after it in that run is the program's code.
struct RanStart {
    std::uint16_t address = 0;
    ByteSource source = kFromFile;

    bool operator==(const RanStart&) const = default;
};

struct MtxRun {
    // The RAM when the last run ended (65,536 bytes, whatever the mode).
    std::vector<std::uint8_t> ram;
    // The same, but where an instruction began on bytes the code wrote:
    // there its bytes (four from where it began) as they stood the first
    // time it ran, before the program changed them again.
    std::vector<std::uint8_t> as_run;
    // The bytes the file put into memory (the save, a code file, the blocks
    // the tape routine loaded), whatever the code wrote over them since.
    AddressMap loaded;
    // The bytes the running code wrote and nothing loaded since, other than
    // those last written to the stack (return addresses and saved registers).
    AddressMap written;
    // Of the bytes the code wrote, those last written to the stack.
    AddressMap stack;
    // Bytes of the file that the code wrote again with the value they held
    // (a copy that lands on bytes equal to it): still the file's, but part
    // of what the code wrote there.
    AddressMap rewritten;
    std::vector<RanStart> starts;
    // The calls of the tape routine that read bytes, in the order made.
    std::vector<TapeCall> tape_calls;
    // Calls that read no bytes (a LOAD or VERIFY of none, or at the tape's
    // end): counted, not kept. A SAVE reads nothing and is not counted.
    std::uint32_t empty_tape_calls = 0;
    // Where the tape stood when the runs ended: the file offset of the next
    // byte no call read.
    std::uint64_t tape_position = 0;
    // One per entry, in the order they ran.
    std::vector<CodeRun> runs;
};

}  // namespace brivel
