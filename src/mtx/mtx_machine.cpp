// The emulated MTX: z80ex's CPU wired to the RAM, the ROM that is not there
// and port 0.
#include "mtx/mtx_machine.h"

#include <z80ex/z80ex.h>

#include <new>

namespace brivel {

namespace {

constexpr std::uint8_t kIobytePort = 0x00;

MtxMachine& machine_of(void* user_data) { return *static_cast<MtxMachine*>(user_data); }

Z80EX_BYTE read_memory(Z80EX_CONTEXT*, Z80EX_WORD address, int m1_state, void* user_data) {
    return machine_of(user_data).cpu_read(address, m1_state != 0);
}

void write_memory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* user_data) {
    machine_of(user_data).cpu_write(address, value);
}

Z80EX_BYTE port_in(Z80EX_CONTEXT*, Z80EX_WORD port, void* user_data) {
    return machine_of(user_data).read_port(static_cast<std::uint8_t>(port & 0xFF));
}

void port_out(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* user_data) {
    machine_of(user_data).write_port(static_cast<std::uint8_t>(port & 0xFF), value);
}

// The CTC is the only device that interrupts: the byte it puts on the bus.
Z80EX_BYTE read_interrupt_vector(Z80EX_CONTEXT*, void* user_data) { return machine_of(user_data).ctc().acknowledge(); }

void on_reti(Z80EX_CONTEXT*, void* user_data) { machine_of(user_data).return_from_interrupt(); }

Z80_REG_T z80ex_register(Z80Register which) {
    switch (which) {
        case Z80Register::AF: return regAF;
        case Z80Register::BC: return regBC;
        case Z80Register::DE: return regDE;
        case Z80Register::HL: return regHL;
        case Z80Register::IX: return regIX;
        case Z80Register::IY: return regIY;
        case Z80Register::SP: return regSP;
        case Z80Register::PC: return regPC;
    }
    return regPC;
}

}  // namespace

MtxMachine::MtxMachine() { connect_cpu(); }

MtxMachine::MtxMachine(const MtxMemoryMap::Roms& roms, unsigned ram_kib) : map_(roms, ram_kib) { connect_cpu(); }

void MtxMachine::connect_cpu() {
    cpu_ = z80ex_create(read_memory, this, write_memory, this, port_in, this, port_out, this,
                        read_interrupt_vector, this);
    if (cpu_ == nullptr) throw std::bad_alloc();
    z80ex_set_reti_callback(cpu_, on_reti, this);
    reset_cpu();
}

MtxMachine::~MtxMachine() { z80ex_destroy(cpu_); }

std::uint8_t MtxMachine::noted_if_from(std::uint16_t at, ByteSource source) const {
    return source_[at] == source ? static_cast<std::uint8_t>(marks_[at] & kNoted) : 0;
}

void MtxMachine::load(std::uint16_t address, Bytes bytes, ByteSource source) {
    const std::size_t count = bytes.size() < sizeof ram_ ? bytes.size() : sizeof ram_;
    for (std::size_t i = 0; i < count; ++i) {
        const auto to = static_cast<std::uint16_t>(address + i);
        if (!at_ram(to)) continue;
        const std::uint16_t at = map_.ram_index(to);
        ram_[at] = bytes[i];
        marks_[at] = static_cast<std::uint8_t>(noted_if_from(at, source) | kLoaded);
        source_[at] = source;
    }
}

void MtxMachine::preset(std::uint16_t address, Bytes bytes) {
    for (std::size_t i = 0; i < bytes.size() && i < sizeof ram_; ++i) {
        const auto to = static_cast<std::uint16_t>(address + i);
        if (!at_ram(to)) continue;
        const std::uint16_t at = map_.ram_index(to);
        ram_[at] = bytes[i];
        marks_[at] = static_cast<std::uint8_t>(noted_if_from(at, kFromMachine) | kPreset);
        source_[at] = kFromMachine;
    }
}

std::uint8_t MtxMachine::read_port(std::uint8_t port) {
    sync_devices();
    if (Vdp::owns(port)) return port == Vdp::kDataPort ? vdp_.read_data() : vdp_.read_status();
    if (Ctc::owns(port)) return ctc_.read(port - Ctc::kFirstPort);
    if (port == MtxKeyboard::kSensePort) return keyboard_.read_sense();
    if (port == MtxKeyboard::kHighSensePort) return keyboard_.read_high_sense();
    if (IdlePorts::owns_read(port)) return idle_.read(port);
    return 0xFF;
}

void MtxMachine::write_port(std::uint8_t port, std::uint8_t value) {
    sync_devices();
    write_device(port, value);
    sync_devices();  // what the write changed decides the next event
}

void MtxMachine::write_device(std::uint8_t port, std::uint8_t value) {
    if (port == kIobytePort) {
        map_.select(value);
    } else if (Vdp::owns(port)) {
        if (port == Vdp::kDataPort) {
            vdp_.write_data(value);
        } else {
            vdp_.write_control(value);
        }
    } else if (Ctc::owns(port)) {
        ctc_.write(port - Ctc::kFirstPort, value);
    } else if (port == MtxKeyboard::kDrivePort) {
        keyboard_.write_drive(value);
    } else if (IdlePorts::owns_write(port)) {
        idle_.write(port, value);
    }
}

std::uint8_t MtxMachine::read(std::uint16_t address) const {
    switch (map_.kind(address)) {
        case MtxMemoryMap::Kind::Ram: return ram_[map_.ram_index(address)];
        case MtxMemoryMap::Kind::Rom: return map_.rom_byte(address);
        case MtxMemoryMap::Kind::Nothing: break;
    }
    return 0xFF;
}

bool MtxMachine::filled(std::uint16_t address) const {
    return at_ram(address) && (marks_[map_.ram_index(address)] & (kLoaded | kWritten)) != 0;
}

std::uint8_t MtxMachine::cpu_read(std::uint16_t address, bool opcode_fetch) {
    const std::uint8_t value = read(address);
    if (!opcode_fetch) {
        last_read_value_ = value;
        last_read_filled_ = filled(address);
    }
    return value;
}

void MtxMachine::cpu_write(std::uint16_t address, std::uint8_t value) {
    if (!at_ram(address)) return;
    const std::uint16_t at = map_.ram_index(address);
    if (rom_running_) {
        rom_write(at, value);
        return;
    }
    // A copy of a byte that nothing filled (brivel's zeros, or the ROM it
    // does not have) is no byte of the program's: what is there is still
    // unknown.
    if (!last_read_filled_ && value == last_read_value_) {
        ram_[at] = value;
        marks_[at] = noted_if_from(at, kWrittenByCode);
        source_[at] = kWrittenByCode;
        return;
    }
    write(address, value);
}

void MtxMachine::write(std::uint16_t address, std::uint8_t value) {
    if (!at_ram(address)) return;
    const std::uint16_t at = map_.ram_index(address);
    // The file's byte written again as it is (code copied onto itself, a
    // table rewritten) is still the file's.
    if ((marks_[at] & (kLoaded | kWritten)) == kLoaded && ram_[at] == value) {
        marks_[at] = static_cast<std::uint8_t>(marks_[at] | kRewritten);
        return;
    }
    ram_[at] = value;
    const std::uint16_t sp = reg(Z80Register::SP);
    const bool stack = address == sp || address == static_cast<std::uint16_t>(sp + 1);
    marks_[at] = static_cast<std::uint8_t>((marks_[at] & (kLoaded | kPreset | kRanAs)) |
                                           noted_if_from(at, kWrittenByCode) | kWritten | (stack ? kStack : 0));
    // The byte as the code first ran it (kRanAs) is kept: a later change is
    // seen against it.
    source_[at] = kWrittenByCode;
}

void MtxMachine::rom_write(std::uint16_t at, std::uint8_t value) {
    // As preset, but a byte the file put there stays counted as loaded.
    if (ram_[at] == value && (marks_[at] & (kLoaded | kWritten)) == kLoaded) return;
    ram_[at] = value;
    marks_[at] = static_cast<std::uint8_t>((marks_[at] & (kLoaded | kRanAs)) | noted_if_from(at, kFromMachine) |
                                           kPreset);
    source_[at] = kFromMachine;
}

void MtxMachine::reset_cpu() {
    z80ex_reset(cpu_);
    static constexpr Z80_REG_T kCleared[] = {regAF,  regBC, regDE, regHL, regAF_, regBC_, regDE_,
                                             regHL_, regIX, regIY, regPC, regSP,  regI,   regR,
                                             regR7,  regIM, regIFF1, regIFF2};
    for (Z80_REG_T r : kCleared) z80ex_set_reg(cpu_, r, 0);
    instruction_start_ = 0;
    astray_ = false;
    prefix_pending_ = false;
    halted_ = false;
}

std::uint16_t MtxMachine::reg(Z80Register which) const { return z80ex_get_reg(cpu_, z80ex_register(which)); }

void MtxMachine::set_reg(Z80Register which, std::uint16_t value) {
    z80ex_set_reg(cpu_, z80ex_register(which), value);
}

std::uint16_t MtxMachine::pop() {
    const std::uint16_t sp = reg(Z80Register::SP);
    const std::uint8_t low = read(sp);
    const std::uint8_t high = read(static_cast<std::uint16_t>(sp + 1));
    set_reg(Z80Register::SP, static_cast<std::uint16_t>(sp + 2));
    return static_cast<std::uint16_t>(low | (high << 8));
}

void MtxMachine::push(std::uint16_t value) {
    const auto sp = static_cast<std::uint16_t>(reg(Z80Register::SP) - 1);
    set_reg(Z80Register::SP, sp);
    write(sp, static_cast<std::uint8_t>(value >> 8));
    set_reg(Z80Register::SP, static_cast<std::uint16_t>(sp - 1));
    write(static_cast<std::uint16_t>(sp - 1), static_cast<std::uint8_t>(value & 0xFF));
}

void MtxMachine::note_start(std::uint16_t pc_address) {
    instruction_start_ = pc_address;
    ran_program_code_ = false;
    // The real ROM's own code is not the program's; neither are its runs
    // noted nor do they lose the program its way.
    if (map_.kind(pc_address) == MtxMemoryMap::Kind::Rom) return;
    if (!at_ram(pc_address)) {
        astray_ = true;
        return;
    }
    // Starts are noted at the RAM's index, which is the address on page 0.
    const std::uint16_t pc = map_.ram_index(pc_address);
    const std::uint8_t marks = marks_[pc];
    const bool written = (marks & (kWritten | kStack)) == kWritten;
    ran_program_code_ = (marks & kLoaded) != 0 || written;
    const bool given = (marks & (kLoaded | kPreset)) != 0 || written;
    if (!given) astray_ = true;
    if (astray_) return;
    const ByteSource source = source_[pc];
    if ((marks & kNoted) != 0) return;
    marks_[pc] = static_cast<std::uint8_t>(marks | kNoted);
    starts_.push_back({pc, source});
    if (source != kWrittenByCode) return;
    // Code the program wrote, as it first ran: an instruction's bytes are
    // at most four.
    for (std::uint16_t k = 0; k < 4; ++k) {
        const auto at = static_cast<std::uint16_t>(pc + k);
        if ((marks_[at] & kRanAs) != 0) continue;
        marks_[at] = static_cast<std::uint8_t>(marks_[at] | kRanAs);
        ran_as_[at] = ram_[at];
    }
}

MtxRun MtxMachine::record() const {
    MtxRun run;
    run.ram.assign(ram_, ram_ + sizeof ram_);
    run.as_run = run.ram;
    for (std::size_t at = 0; at < sizeof marks_; ++at) {
        const std::uint8_t marks = marks_[at];
        if ((marks & kRanAs) != 0) run.as_run[at] = ran_as_[at];
        if ((marks & kRewritten) != 0) run.rewritten.set(at);
        if ((marks & kLoaded) != 0) run.loaded.set(at);
        if ((marks & kWritten) != 0) ((marks & kStack) != 0 ? run.stack : run.written).set(at);
    }
    run.starts = starts_;
    return run;
}

void MtxMachine::advance(std::uint32_t tstates) {
    tstates_ += tstates;
    unsynced_ += tstates;
    if (unsynced_ >= until_next_event_) sync_devices();
}

void MtxMachine::sync_devices() {
    if (unsynced_ != 0) {
        ctc_.advance(unsynced_);
        vdp_.advance(unsynced_);
        ctc_.set_trigger(0, !vdp_.interrupt_line());
        unsynced_ = 0;
    }
    // Until the next frame or the CTC's next request, nothing the CPU can
    // see of the devices changes but through a port.
    const std::uint32_t request = ctc_.tstates_to_next_request();
    const std::uint32_t frame = vdp_.tstates_to_next_frame();
    until_next_event_ = request != 0 && request < frame ? request : frame;
}

Ctc& MtxMachine::ctc() {
    sync_devices();
    until_next_event_ = 0;  // whatever the caller does to it, the next step looks again
    return ctc_;
}

void MtxMachine::set_interrupt_register(std::uint8_t i) { z80ex_set_reg(cpu_, regI, i); }

void MtxMachine::set_interrupts(int mode, bool on) {
    z80ex_set_reg(cpu_, regIM, static_cast<Z80EX_WORD>(mode));
    z80ex_set_reg(cpu_, regIFF1, on ? 1 : 0);
    z80ex_set_reg(cpu_, regIFF2, on ? 1 : 0);
}

bool MtxMachine::interrupts_on() const { return z80ex_get_reg(cpu_, regIFF1) != 0; }

int MtxMachine::interrupt_mode() const { return z80ex_get_reg(cpu_, regIM); }

void MtxMachine::return_from_interrupt() { ctc().reti(); }

bool MtxMachine::wait_for_interrupt() {
    if (!interrupts_on()) return false;
    sync_devices();
    if (ctc_.interrupt_pending()) return true;
    std::uint32_t wait = ctc_.tstates_to_next_request();
    // Channel 0 may count the VDP's frames, when the VDP interrupts.
    if (wait == 0 && (vdp_.reg(1) & 0x20) != 0) wait = vdp_.tstates_to_next_frame();
    if (wait == 0) return false;
    advance(wait);
    return true;
}

int MtxMachine::step() {
    interrupt_taken_ = false;
    const bool was_pending = prefix_pending_;
    const std::uint16_t pc = reg(Z80Register::PC);
    if (!was_pending) rom_running_ = map_.real() && map_.kind(pc) == MtxMemoryMap::Kind::Rom;
    if (!was_pending && ctc_.interrupt_pending() && z80ex_int_possible(cpu_) != 0) {
        const int tstates = z80ex_int(cpu_);
        if (tstates > 0) {
            // In IM 2 the CPU read the CTC's vector; in IM 1 it went to 0x0038,
            // and the CTC saw its acknowledge all the same.
            if (z80ex_get_reg(cpu_, regIM) == 1) ctc_.acknowledge();
            advance(static_cast<std::uint32_t>(tstates));
            halted_ = false;
            interrupt_taken_ = true;
            return 1;
        }
    }
    if (!was_pending) note_start(pc);
    advance(static_cast<std::uint32_t>(z80ex_step(cpu_)));
    prefix_pending_ = z80ex_last_op_type(cpu_) != 0;
    if (!prefix_pending_) {
        halted_ = z80ex_doing_halt(cpu_) != 0;
        return 1;
    }
    if (!was_pending) return 0;
    // A prefix after a prefix: the first was a lone instruction, and the
    // next begins at this one.
    note_start(pc);
    return 1;
}

}  // namespace brivel
