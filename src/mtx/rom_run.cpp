// The real MTX, booted and typed on.
#include "mtx/rom_run.h"

#include <memory>
#include <optional>

#include "mtx/mtx_machine.h"
#include "mtx/prompt_watch.h"
#include "mtx/rom_calls.h"
#include "mtx/tape.h"
#include "mtx/tape_routine.h"
#include "mtx/typist.h"

namespace brivel {

namespace {

constexpr std::uint16_t kKeyboardRead = 0x0079;
constexpr char kLoadLine[] = "LOAD \"\"\r";
constexpr char kRunLine[] = "RUN\r";

// What brivel types next, and what it waits for.
enum class Typing { Load, Run, Nothing };

class RomRun {
public:
    RomRun(const MtxRoms& roms, MtxModel model)
        : machine_(std::make_unique<MtxMachine>(MtxMemoryMap::Roms{roms.os, roms.basic, roms.assem},
                                                model == MtxModel::Mtx500 ? 32u : 64u)) {}

    // A save's run on tape.
    CodeRun run_save(Tape& tape, const RomRunSettings& settings) {
        std::optional<std::uint64_t> used_up_at;
        for (;;) {
            if (machine_->tstates() >= settings.budget_tstates) return ended(RunEnd::Budget);
            if (!between_instructions()) {
                step();
                continue;
            }
            const std::uint64_t now = machine_->tstates();
            // The tape is used up once the save's own LOAD has begun.
            if (tape.used_up() && tape.reads() != 0) {
                if (settings.stop_when_tape_used_up) return ended(RunEnd::TapeUsedUp);
                if (!used_up_at) used_up_at = now;
                if (now - *used_up_at >= kRomRunAfterTape) return ended(RunEnd::TapeUsedUp);
            }
            if (in_os(kTapeRoutine)) {
                trapped_tape_routine(*machine_, tape, caller_);
                watch_.busy(now);
                continue;
            }
            if (in_os(kKeyboardRead)) watch_.keyboard_scan(now);
            if (watch_.sitting(now) && typed()) {
                if (next_ == Typing::Nothing || (next_ == Typing::Run && tape.used_up())) {
                    return ended(RunEnd::Returned);
                }
                type(next_ == Typing::Load ? kLoadLine : kRunLine);
                next_ = next_ == Typing::Load ? Typing::Run : Typing::Nothing;
            }
            if (!step()) return ended(RunEnd::Halted);
        }
    }

    // A code file's run, entered at the first keyboard read.
    CodeRun run_code_file(Bytes code, std::uint16_t base, std::uint32_t budget) {
        bool entered = false;
        for (;;) {
            if (machine_->tstates() >= kRomRunBudget || run_.instructions >= budget) return ended(RunEnd::Budget);
            if (!between_instructions()) {
                step();
                continue;
            }
            const std::uint64_t now = machine_->tstates();
            if (in_os(kTapeRoutine)) {
                trapped_tape_routine(*machine_, no_tape_, caller_);
                continue;
            }
            if (in_os(kKeyboardRead)) {
                if (!entered) {
                    entered = true;
                    enter_code(code, base);
                    watch_.busy(now);
                    run_.instructions = 0;
                    continue;
                }
                watch_.keyboard_scan(now);
            }
            if (entered && watch_.sitting(now)) return ended(RunEnd::Returned);
            if (!step()) return ended(RunEnd::Halted);
        }
    }

    MtxMachine& machine() { return *machine_; }

private:
    bool between_instructions() const { return !machine_->prefix_pending(); }
    // The CPU is about to run the OS ROM's routine at address.
    bool in_os(std::uint16_t address) const {
        return machine_->reg(Z80Register::PC) == address &&
               machine_->memory_map().kind(address) == MtxMemoryMap::Kind::Rom;
    }
    bool typed() const { return typist_ == nullptr || typist_->done(); }
    void type(const char* line) {
        typist_ = std::make_unique<Typist>(machine_->keyboard(), line);
        watch_.busy(machine_->tstates());
    }

    // One step of the CPU, a halted one waiting for its interrupt; false
    // when it would wait for ever.
    bool step() {
        const std::uint64_t before = machine_->tstates();
        if (machine_->halted() && !machine_->wait_for_interrupt()) return false;
        run_.instructions += static_cast<std::uint32_t>(machine_->step());
        if (!machine_->interrupt_taken()) caller_ = machine_->instruction_start();
        const std::uint64_t now = machine_->tstates();
        if (machine_->ran_program_code()) {
            watch_.busy(now);
            if (!program_entered_) {
                program_entered_ = true;
                run_.entry = machine_->instruction_start();
            }
        }
        if (typist_ != nullptr) {
            typist_->advance(static_cast<std::uint32_t>(now - before));
            if (!typist_->done()) watch_.busy(now);
        }
        return true;
    }

    void enter_code(Bytes code, std::uint16_t base) {
        machine_->load(base, code);
        const EntryRegisters at = code_file_entry_registers(base);
        machine_->write_port(0x00, at.iobyte);
        machine_->set_reg(Z80Register::HL, at.hl);
        machine_->set_reg(Z80Register::IX, at.ix);
        machine_->set_reg(Z80Register::IY, at.iy);
        machine_->set_reg(Z80Register::SP, at.sp);
        machine_->set_reg(Z80Register::PC, at.pc);
        machine_->set_interrupt_register(at.i);
        machine_->set_interrupts(at.interrupt_mode, at.interrupts_on);
        run_.entry = base;
        program_entered_ = true;
    }

    CodeRun ended(RunEnd how) {
        run_.end = how;
        run_.stopped_at = machine_->reg(Z80Register::PC);
        return run_;
    }

    std::unique_ptr<MtxMachine> machine_;
    Tape no_tape_;
    PromptWatch watch_;
    std::unique_ptr<Typist> typist_;
    Typing next_ = Typing::Load;
    CodeRun run_;
    bool program_entered_ = false;
    std::uint16_t caller_ = 0;
};

MtxRun record_of(MtxMachine& machine, const Tape& tape, const CodeRun& ran) {
    MtxRun run = machine.record();
    run.runs.push_back(ran);
    run.tape_calls = tape.calls();
    run.empty_tape_calls = tape.empty_calls();
    run.tape_position = tape.position();
    return run;
}

}  // namespace

MtxRun run_save_with_roms(const MtxRoms& roms, MtxModel model, Bytes tape_bytes, std::uint64_t first_offset,
                          std::size_t own_length, const RomRunSettings& settings) {
    RomRun run(roms, model);
    Tape tape(tape_bytes, first_offset);
    tape.set_own_length(own_length);
    const CodeRun ran = run.run_save(tape, settings);
    return record_of(run.machine(), tape, ran);
}

MtxRun run_code_file_with_roms(const MtxRoms& roms, Bytes code, std::uint16_t base, std::uint32_t budget) {
    RomRun run(roms, MtxModel::Mtx512);
    const CodeRun ran = run.run_code_file(code, base, budget);
    MtxRun record = run.machine().record();
    record.runs.push_back(ran);
    return record;
}

}  // namespace brivel
