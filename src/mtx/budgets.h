// What the emulated MTX may spend on one file, in one place: the budgets of
// its runs and the caps on what one call into the stood-in ROM does.
//
// A budget counts work, not instructions alone. Each instruction the CPU
// runs counts one; a call into the stood-in ROM (rom_calls.h) counts one
// for the call and kRomInstructionsPerByte for every byte its routine reads
// or writes: the inline bytes after RST 0x10 and RST 0x28, a block loaded
// or verified by the tape routine. So a run that spends its budget has done
// about the same work whatever its file holds.
#pragma once

#include <cstdint>

namespace brivel {

// The instructions one byte costs a routine of the stood-in ROM. The real
// ROM spends many on each (it prints a character, it times a byte's bits off
// the tape); one is the least any Z80 loop does, as an LDIR, which the
// emulated CPU counts as one instruction a byte. A loader that reads a whole
// memory's worth of tape stays well within one block's budget.
constexpr std::uint32_t kRomInstructionsPerByte = 1;

// The most bytes that follow one RST 0x10 as the stood-in ROM reads them: a
// chain of control bytes that never ends would print for ever on the MTX.
constexpr std::uint32_t kScreenOutputBytesLimit = 0x10000;

// The instructions that one entry into a save's code may take, and the runs
// of a whole file, all its saves together. Real loaders run up to 1.1 M
// instructions from their first to their last tape call (one waits 458,749
// in a delay loop before its second block); code that unpacks itself 1-2 M
// before the program starts.
constexpr std::uint32_t kTapeBudgetPerBlock = 2'500'000;
constexpr std::uint32_t kTapeBudgetTotal = 6'000'000;

// With -D the runs go on once the tape is used up, so that the code of the
// program that it loaded runs too: all of them together for this many more.
constexpr std::uint32_t kBudgetAfterTape = 1'000'000;

// A code file's run: time for it to unpack itself and for the program to
// run a while.
constexpr std::uint32_t kCodeFileBudget = 2'500'000;

// The real machine (rom_run.h) counts MTX time, in T-states at 4 MHz.
// Every loader block of the real tapes measured had arrived by 7.9 s; a run
// ends at 12 s whatever the program does.
constexpr std::uint64_t kRomRunBudget = 48'000'000;
// With -D the program goes on for 3 s once the tape is used up.
constexpr std::uint64_t kRomRunAfterTape = 12'000'000;
// BASIC sits at its prompt once, for a quarter of a second, only the ROM
// has run (no code of the program's), no tape call was made, and the ROM
// was reading the keyboard (0x0079) within the last tenth of a second.
constexpr std::uint64_t kPromptQuiet = 1'000'000;
constexpr std::uint64_t kPromptScanGap = 400'000;

}  // namespace brivel
