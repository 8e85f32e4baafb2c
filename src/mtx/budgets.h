// How much the emulated MTX may run for one file: the budgets of its runs,
// in one place. A run that reaches its budget is stopped and says so in
// the listing; the budgets bound the time a file can take, whatever it
// holds.
#pragma once

#include <cstdint>

namespace brivel {

// A code file's run: as many as one ASSEM block of a tape, enough for a
// loop that unpacks or moves a few KiB.
constexpr std::uint32_t kCodeFileBudget = 250'000;

// One ASSEM block of a tape, and all the runs of a whole file, all its
// saves together.
constexpr std::uint32_t kTapeBudgetPerBlock = 250'000;
constexpr std::uint32_t kTapeBudgetTotal = 1'000'000;

}  // namespace brivel
