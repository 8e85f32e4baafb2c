// The emulated MTX: 64 KiB of RAM, the Z80 (z80ex's), port 0 and the two
// memory modes, and the devices on the other ports. In ROM mode, the one
// the MTX starts in, the OS and BASIC ROMs sit at 0x0000-0x3FFF. Without
// them (the stand-in machine) the CPU reads 0xFF there and its writes change
// nothing (what stands in for the ROM's routines is in rom_calls.h); an
// OUT to port 0 with bit 7 set switches to all-RAM mode, CP/M's, with RAM
// at 0x0000-0x3FFF too, with bit 7 clear back to ROM mode, and the page
// bits are not looked at. With the user's ROMs (the real machine) port 0
// pages ROM and RAM as the MTX does (memory_map.h), on an MTX512 of 64 KiB
// or an MTX500 of 32 KiB, and what the ROM's code writes is the MTX's own,
// as preset writes it: neither the file's nor the program's.
//
// The devices, each in a file of its own: the VDP on ports 0x01-0x02, the
// sound strobe and the printer's status on 0x03-0x04 and the sound chip's
// latch on 0x06 (idle_ports.h), the keyboard on 0x05-0x06 with no key
// pressed, and the CTC on 0x08-0x0B, whose requests interrupt the CPU (in
// IM 2 the CTC puts its vector on the bus); channel 0's trigger is the
// VDP's interrupt line, as on the MTX. Every other port reads 0xFF and
// ignores writes. Time is the CPU's T-states, which each step hands on to
// the devices.
//
// The machine also notes, for the listing, where the CPU began each
// instruction it ran, which bytes the file put into memory and which the
// running code wrote: the record of the run (run_record.h), which is all
// the listing sees of it.
#pragma once

#include <cstdint>
#include <vector>

#include "common/bytes.h"
#include "mtx/ctc.h"
#include "mtx/idle_ports.h"
#include "mtx/keyboard.h"
#include "mtx/memory_map.h"
#include "mtx/run_record.h"
#include "mtx/vdp.h"

struct _z80_cpu_context;

namespace brivel {

// The registers a run sets and reads (z80ex keeps the others).
enum class Z80Register { AF, BC, DE, HL, IX, IY, SP, PC };

class MtxMachine {
public:
    // Memory all zero, ROM mode, the CPU reset. Throws std::bad_alloc when
    // z80ex's context cannot be had. About 470 KiB: keep it on the heap.
    MtxMachine();
    // The real machine: roms (kept alive by the caller) and ram_kib of RAM,
    // 64 or 32. The CPU starts at 0x0000, in the OS.
    MtxMachine(const MtxMemoryMap::Roms& roms, unsigned ram_kib);
    ~MtxMachine();
    // z80ex holds a pointer to the machine, which therefore stays put.
    MtxMachine(const MtxMachine&) = delete;
    MtxMachine& operator=(const MtxMachine&) = delete;

    // Puts bytes of the file into memory from address on, wrapping past
    // 0xFFFF, where the CPU would write them: in ROM mode none land under
    // the ROM. Bytes past the first 65,536 are not put. Being the file's,
    // they do not count as written by the running code; source says which
    // of the file's pieces they are (run_record.h).
    void load(std::uint16_t address, Bytes bytes, ByteSource source = kFromFile);

    // Puts bytes that the MTX itself holds in its RAM when the program
    // starts (its system variables, hooks and stack, as measured) into
    // memory from address on: neither the file's nor the running code's, but
    // bytes a program may run (a hook's JP) without losing its way.
    void preset(std::uint16_t address, Bytes bytes);

    // A byte as the CPU reads it now: the ROM's, or 0xFF under a ROM that is
    // not there and where no RAM answers.
    std::uint8_t read(std::uint16_t address) const;
    // A byte written as the CPU writes it: nothing happens under the ROM in
    // ROM mode; elsewhere the byte changes and counts as written by the
    // running code, and as a stack byte when it is at SP or SP + 1 (where a
    // PUSH, CALL, RST or EX (SP) writes; the Z80 moves SP before each byte
    // it pushes).
    void write(std::uint16_t address, std::uint8_t value);
    // The CPU's own reads and writes (z80ex's callbacks): as read and write,
    // and a write of the byte that the CPU last read as data, when nothing
    // filled that byte, leaves the byte it writes unfilled too.
    std::uint8_t cpu_read(std::uint16_t address, bool opcode_fetch);
    void cpu_write(std::uint16_t address, std::uint8_t value);
    // The whole RAM, whatever the mode (indexed as memory_map.h says).
    Bytes ram() const { return {ram_, sizeof ram_}; }

    bool all_ram() const { return map_.all_ram(); }
    void set_all_ram(bool on) {
        map_.select(static_cast<std::uint8_t>(on ? map_.port0() | MtxMemoryMap::kAllRamBit
                                                 : map_.port0() & ~MtxMemoryMap::kAllRamBit));
    }
    // True where the ROM answers: below 0x4000 in ROM mode.
    bool in_rom(std::uint16_t address) const { return !all_ram() && address < kRamStart; }
    // The real machine, with the user's ROMs.
    bool has_roms() const { return map_.real(); }
    const MtxMemoryMap& memory_map() const { return map_; }

    // Resets the CPU (no prefix pending, not halted, interrupts off, IM 0)
    // and sets every register, the alternate set, I and R to 0. A new run
    // starts: its instructions count in the record's starts again.
    void reset_cpu();
    std::uint16_t reg(Z80Register which) const;
    void set_reg(Z80Register which, std::uint16_t value);
    void set_interrupt_register(std::uint8_t i);
    // IM mode, and IFF1 and IFF2 both on or off.
    void set_interrupts(int mode, bool on);
    bool interrupts_on() const;
    int interrupt_mode() const;
    // POP as the CPU does it, through read: the return of a ROM routine.
    std::uint16_t pop();
    // PUSH as the CPU does it, through write: stack bytes, not the file's.
    void push(std::uint16_t value);

    // Runs one z80ex step: a whole instruction, or one prefix (CB, ED, DD,
    // FD) whose instruction the next step finishes. Returns the number of
    // instructions it finished: 1, or 0 when it ended on a prefix. A prefix
    // that another prefix follows is an instruction of its own, as on the
    // Z80, and is counted by the step that fetches the second.
    int step();
    // True after a step that ended on a prefix.
    bool prefix_pending() const { return prefix_pending_; }
    // True once the CPU has executed HALT, until an interrupt (or
    // reset_cpu) ends the wait.
    bool halted() const { return halted_; }
    // After a step that took an interrupt: the CPU is at the handler the
    // vector led to (which may be the ROM's).
    bool interrupt_taken() const { return interrupt_taken_; }
    // A halted CPU waits for its next interrupt: the devices' time moves on
    // to the next request, which the next step takes. False when interrupts
    // are off or none will come: the CPU would wait for ever.
    bool wait_for_interrupt();
    // RETI as the CPU does it: the CTC's channel in service is done.
    void return_from_interrupt();

    // The CTC, its time brought up to the CPU's.
    Ctc& ctc();
    MtxKeyboard& keyboard() { return keyboard_; }
    // The T-states the CPU and the devices have spent since the machine was
    // made: MTX time, at 4 MHz.
    std::uint64_t tstates() const { return tstates_; }
    // The instruction that the last step began ran on the program's bytes:
    // ones the file or a tape call put there, or the program's code wrote.
    bool ran_program_code() const { return ran_program_code_; }

    // The CPU's IN and OUT (z80ex's callbacks; the MTX decodes the low byte
    // of a port's address only).
    std::uint8_t read_port(std::uint8_t port);
    void write_port(std::uint8_t port, std::uint8_t value);

    // Where the instruction that the last step began or finished starts.
    std::uint16_t instruction_start() const { return instruction_start_; }

    // The record of what the machine holds and noted so far: the memory,
    // its maps and the starts (the tape's and the runs' parts are left for
    // the caller to fill in).
    MtxRun record() const;

    static constexpr std::uint16_t kRamStart = 0x4000;

private:
    // What the machine knows of each address, one byte each.
    static constexpr std::uint8_t kLoaded = 1;   // the file put it there
    static constexpr std::uint8_t kWritten = 2;  // the running code wrote it since
    static constexpr std::uint8_t kStack = 4;    // ... last as a stack byte
    static constexpr std::uint8_t kNoted = 8;    // a start here, on the byte from source_, is in starts_
    static constexpr std::uint8_t kRanAs = 16;   // ran_as_ holds the byte as code written here first ran
    static constexpr std::uint8_t kPreset = 32;  // the MTX's own, as it starts a program
    static constexpr std::uint8_t kRewritten = 64;  // the file's byte, written again as it was

    // kNoted of the byte at at, kept when its next source is the one it has.
    std::uint8_t noted_if_from(std::uint16_t at, ByteSource source) const;
    void note_start(std::uint16_t pc);
    // The CPU's time moves on by tstates; the devices are brought up to it
    // when the next thing they would do is due (sync_devices), or when the
    // CPU reaches them through a port.
    void advance(std::uint32_t tstates);
    void sync_devices();
    void write_device(std::uint8_t port, std::uint8_t value);
    // The file put the byte there or the running code wrote it.
    bool filled(std::uint16_t address) const;
    bool at_ram(std::uint16_t address) const { return map_.kind(address) == MtxMemoryMap::Kind::Ram; }
    // A write of the real ROM's code: the MTX's own byte.
    void rom_write(std::uint16_t index, std::uint8_t value);
    void connect_cpu();

    _z80_cpu_context* cpu_ = nullptr;
    std::uint8_t ram_[0x10000] = {};
    std::uint8_t marks_[0x10000] = {};
    // Where each byte came from.
    ByteSource source_[0x10000] = {};
    std::uint8_t ran_as_[0x10000] = {};
    MtxMemoryMap map_;
    bool rom_running_ = false;  // the instruction being run is the real ROM's
    bool ran_program_code_ = false;
    std::uint64_t tstates_ = 0;
    std::uint32_t unsynced_ = 0;          // T-states the devices have not been told of
    std::uint32_t until_next_event_ = 0;  // of those, how many before one of them acts
    bool prefix_pending_ = false;
    bool halted_ = false;
    std::uint16_t instruction_start_ = 0;
    bool astray_ = false;  // since reset_cpu, an instruction began on a byte not given
    std::uint8_t last_read_value_ = 0;  // the CPU's last read that was no opcode fetch
    bool last_read_filled_ = true;
    bool interrupt_taken_ = false;

    Ctc ctc_;
    Vdp vdp_;
    MtxKeyboard keyboard_;
    IdlePorts idle_;

    std::vector<RanStart> starts_;
};

}  // namespace brivel
