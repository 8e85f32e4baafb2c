// brivel's own test ROM (tests/mtx/rom/) run on z80ex with the devices of
// the real machine: the CTC's periodic interrupt in IM 2, the keyboard
// through which the typist types, and the tape routine trapped. A harness
// of this test's own, not the emulated MTX: it shows that the ROM and the
// devices agree (on the matrix, the interrupt set-up, the tape calls) before
// the machine is built on them.
#include <gtest/gtest.h>
#include <z80ex/z80ex.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fixture/assem_block.h"
#include "fixture/basic_lines.h"
#include "fixture/mtx_builder.h"
#include "mtx/assembled_program.h"
#include "mtx/ctc.h"
#include "mtx/idle_ports.h"
#include "mtx/keyboard.h"
#include "mtx/typist.h"
#include "mtx/vdp.h"

namespace brivel {
namespace {

using test::ByteVector;

struct TapeCall {
    std::uint16_t address;
    std::uint16_t length;
    friend bool operator==(const TapeCall&, const TapeCall&) = default;
};

// 64 KiB of RAM under the OS and BASIC (or ASSEM) images, the devices on
// their ports, and the tape routine at 0AAEh reading the next bytes of tape.
class Harness {
public:
    explicit Harness(ByteVector tape = {}) : tape_(std::move(tape)) {
        os_ = image("os");
        basic_ = image("basic");
        assem_ = image("assem");
        labels_ = test::read_labels("mtx_rom", "tests/mtx/rom");
        cpu_ = z80ex_create(read_memory, this, write_memory, this, read_port, this, write_port, this,
                            acknowledge, this);
        z80ex_set_reti_callback(cpu_, reti, this);
    }
    ~Harness() { z80ex_destroy(cpu_); }

    // Runs until tstates have passed (or, with until_pc, that address is
    // about to run), typing on the way when a typist is set.
    bool run(std::uint64_t tstates, int until_pc = -1) {
        for (std::uint64_t t = 0; t < tstates;) {
            if (static_cast<int>(pc()) == until_pc && z80ex_last_op_type(cpu_) == 0) return true;
            if (pc() == 0x0AAE && !z80ex_doing_halt(cpu_)) tape_routine();
            int step = z80ex_step(cpu_);
            if (ctc_.interrupt_pending() && z80ex_last_op_type(cpu_) == 0 && z80ex_int_possible(cpu_)) {
                step += z80ex_int(cpu_);
            }
            const auto passed = static_cast<std::uint32_t>(step);
            ctc_.advance(passed);
            vdp_.advance(passed);
            if (typist_) typist_->advance(passed);
            t += passed;
        }
        return false;
    }
    void type(const std::string& text) { typist_ = std::make_unique<Typist>(keyboard_, text); }
    bool typed() const { return typist_ == nullptr || typist_->done(); }

    std::uint16_t pc() const { return z80ex_get_reg(cpu_, regPC); }
    std::uint16_t reg(Z80_REG_T r) const { return z80ex_get_reg(cpu_, r); }
    std::uint8_t ram(std::uint16_t address) const { return ram_[address]; }
    std::uint16_t ram_word(std::uint16_t address) const {
        return static_cast<std::uint16_t>(ram_[address] | ram_[(address + 1) & 0xFFFF] << 8);
    }
    std::uint16_t at(const std::string& label) const { return labels_.at(label); }
    const std::vector<TapeCall>& tape_calls() const { return tape_calls_; }
    // Where the code the ROM entered began, and SP there.
    int entered_at = -1;
    std::uint16_t sp_at_entry = 0;
    std::uint16_t watch_entry = 0;

private:
    static std::vector<std::uint8_t> image(const std::string& name) {
        std::ifstream file(std::string(BRIVEL_SOURCE_DIR) + "/tests/mtx/rom/" + name + ".bin", std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
        EXPECT_EQ(bytes.size(), 0x2000u) << name;
        bytes.resize(0x2000, 0xFF);
        return bytes;
    }
    bool rom_mode() const { return (port0_ & 0x80) == 0; }

    std::uint8_t read(std::uint16_t address) const {
        if (rom_mode() && address < 0x2000) return os_[address];
        if (rom_mode() && address < 0x4000) {
            const int page = (port0_ >> 4) & 7;
            const auto& image = page == 0 ? basic_ : assem_;
            return page <= 1 ? image[address - 0x2000] : 0xFF;
        }
        return ram_[address];
    }
    void tape_routine() {
        const std::uint16_t address = reg(regHL), length = reg(regDE);
        tape_calls_.push_back({address, length});
        for (std::uint16_t i = 0; i < length && tape_position_ < tape_.size(); ++i) {
            ram_[(address + i) & 0xFFFF] = tape_[tape_position_++];
        }
        // The return, as the routine's RET.
        const std::uint16_t sp = reg(regSP);
        z80ex_set_reg(cpu_, regPC, ram_word(sp));
        z80ex_set_reg(cpu_, regSP, static_cast<std::uint16_t>(sp + 2));
    }

    static Z80EX_BYTE read_memory(Z80EX_CONTEXT*, Z80EX_WORD address, int m1, void* self) {
        auto& h = *static_cast<Harness*>(self);
        if (m1 != 0 && address == h.watch_entry && h.watch_entry != 0 && h.entered_at < 0) {
            h.entered_at = address;
            h.sp_at_entry = h.reg(regSP);
        }
        return h.read(address);
    }
    static void write_memory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* self) {
        auto& h = *static_cast<Harness*>(self);
        if (!h.rom_mode() || address >= 0x4000) h.ram_[address] = value;
    }
    static Z80EX_BYTE read_port(Z80EX_CONTEXT*, Z80EX_WORD port16, void* self) {
        auto& h = *static_cast<Harness*>(self);
        const auto port = static_cast<std::uint8_t>(port16 & 0xFF);
        if (Ctc::owns(port)) return h.ctc_.read(port - Ctc::kFirstPort);
        if (port == MtxKeyboard::kSensePort) return h.keyboard_.read_sense();
        if (port == MtxKeyboard::kHighSensePort) return h.keyboard_.read_high_sense();
        if (port == Vdp::kDataPort) return h.vdp_.read_data();
        if (port == Vdp::kControlPort) return h.vdp_.read_status();
        return h.idle_.read(port);
    }
    static void write_port(Z80EX_CONTEXT*, Z80EX_WORD port16, Z80EX_BYTE value, void* self) {
        auto& h = *static_cast<Harness*>(self);
        const auto port = static_cast<std::uint8_t>(port16 & 0xFF);
        if (port == 0) h.port0_ = value;
        if (Ctc::owns(port)) h.ctc_.write(port - Ctc::kFirstPort, value);
        if (port == MtxKeyboard::kDrivePort) h.keyboard_.write_drive(value);
        if (port == Vdp::kDataPort) h.vdp_.write_data(value);
        if (port == Vdp::kControlPort) h.vdp_.write_control(value);
        if (IdlePorts::owns_write(port)) h.idle_.write(port, value);
    }
    static Z80EX_BYTE acknowledge(Z80EX_CONTEXT*, void* self) { return static_cast<Harness*>(self)->ctc_.acknowledge(); }
    static void reti(Z80EX_CONTEXT*, void* self) { static_cast<Harness*>(self)->ctc_.reti(); }

    Z80EX_CONTEXT* cpu_ = nullptr;
    std::vector<std::uint8_t> os_, basic_, assem_;
    std::map<std::string, std::uint16_t> labels_;
    std::vector<std::uint8_t> ram_ = std::vector<std::uint8_t>(0x10000, 0);
    std::uint8_t port0_ = 0;
    Ctc ctc_;
    Vdp vdp_;
    MtxKeyboard keyboard_;
    IdlePorts idle_;
    std::unique_ptr<Typist> typist_;
    ByteVector tape_;
    std::size_t tape_position_ = 0;
    std::vector<TapeCall> tape_calls_;
};

constexpr std::uint64_t kSecond = 4'000'000;

// A save of three lines: a REM, an ASSEM block with no code, and one whose
// code stores 42h at 9000h and returns.
test::MtxBuilder save_with_code() {
    using namespace test::token;
    test::AssemBlock empty;
    empty.end();
    test::AssemBlock marker;
    marker.code({0x3E, 0x42, 0x32, 0x00, 0x90, 0xC9}).end();
    test::MtxBuilder save;
    save.machine(test::Machine::Mtx512)
        .basic(test::basic_program({test::basic_line(10, {REM, "X"}), test::assem_line(20, empty),
                                    test::assem_line(30, marker)}));
    save.sysvar_word(test::sysvar::CALCST, save.calcbot());  // no variables, an empty calculator stack
    return save;
}

// The first code byte of the save's line 30, at 4000h on.
std::uint16_t marker_code_address(const test::MtxBuilder& save) {
    using namespace test::token;
    test::AssemBlock empty;
    empty.end();
    const std::size_t before = test::basic_line(10, {REM, "X"}).size() + test::assem_line(20, empty).size();
    return static_cast<std::uint16_t>(save.program_start() + before + 4 + 1 + 2);
}

// Code that pages ASSEM in (port 0 = 10h), calls 2000h, pages BASIC back
// and calls again, storing each answer at 9000h and 9001h.
test::AssemBlock switch_pages() {
    test::AssemBlock block;
    block.code({0x3E, 0x10, 0xD3, 0x00,   // LD A,10h : OUT (0),A
                0xCD, 0x00, 0x20,         // CALL 2000h
                0x32, 0x00, 0x90,         // LD (9000h),A
                0xAF, 0xD3, 0x00,         // XOR A : OUT (0),A
                0xCD, 0x00, 0x20,         // CALL 2000h
                0x32, 0x01, 0x90,         // LD (9001h),A
                0xC9})
        .end();
    return block;
}

TEST(TestRom, BootsIntoItsPromptWithTheMtxInterrupt) {
    Harness harness;
    ASSERT_TRUE(harness.run(kSecond, harness.at("prompt_wait")));
    EXPECT_EQ(harness.reg(regI), 0xFF);
    EXPECT_EQ(harness.reg(regIM), 2);
    EXPECT_EQ(harness.ram(0xFA7A), 1);  // LSTPG: RAM at 4000h, an MTX512
    EXPECT_EQ(harness.ram_word(0xFFF0), 0x0780);
    // A second at 125 interrupts a second, every one through 0780h.
    const std::uint16_t ticks = harness.ram_word(harness.at("ticks"));
    harness.run(kSecond);
    EXPECT_NEAR(harness.ram_word(harness.at("ticks")) - ticks, 125, 1);
    EXPECT_TRUE(harness.tape_calls().empty());
}

TEST(TestRom, LoadReadsTheSaveAsTheMtxDoesThenRunEntersTheFirstCode) {
    const test::MtxBuilder save = save_with_code();
    const ByteVector file = save.mtx();
    Harness harness(file);
    harness.watch_entry = marker_code_address(save);
    harness.run(kSecond, harness.at("prompt_wait"));
    harness.type("LOAD \"\"\r");
    harness.run(2 * kSecond);
    ASSERT_TRUE(harness.typed());

    const std::uint16_t stklim = 0xF8F2;
    const std::vector<TapeCall> expected{
        {0xC011, 18},
        {stklim, static_cast<std::uint16_t>(0xFB4B - stklim)},
        {0x4000, save.arrtop()},
        {save.varnam(), 0},
    };
    EXPECT_EQ(harness.tape_calls(), expected);
    EXPECT_EQ(harness.ram(0x9000), 0x00);  // BASELIN 0: back at the prompt, nothing run
    EXPECT_EQ(harness.ram(0xFD68), 0x01);
    EXPECT_EQ(harness.ram(0xFD67), 0x00);
    ASSERT_TRUE(harness.run(kSecond, harness.at("prompt_wait")));

    harness.type("RUN\r");
    harness.run(2 * kSecond);
    EXPECT_EQ(harness.entered_at, marker_code_address(save));
    EXPECT_EQ(harness.sp_at_entry, 0xFD3A);
    EXPECT_EQ(harness.ram_word(0xFD3A), harness.at("prompt"));
    EXPECT_EQ(harness.ram(0x9000), 0x42);
    EXPECT_EQ(harness.tape_calls().size(), 4u);
}

TEST(TestRom, ASaveMadeByARunningProgramRunsOnAfterLoad) {
    test::MtxBuilder save = save_with_code();
    save.sysvar_word(0xFACF, 0x4000);  // BASELIN
    Harness harness(save.mtx());
    harness.run(kSecond, harness.at("prompt_wait"));
    harness.type("LOAD \"\"\r");
    harness.run(2 * kSecond);
    EXPECT_EQ(harness.ram(0x9000), 0x42);
}

TEST(TestRom, OtherLinesAndProgramsWithoutCodeComeBackToThePrompt) {
    using namespace test::token;
    test::MtxBuilder save;
    save.machine(test::Machine::Mtx512).basic(test::basic_program({test::basic_line(10, {REM, "X"})}));
    Harness harness(save.mtx());
    harness.run(kSecond, harness.at("prompt_wait"));
    harness.type("LIST\r");
    harness.run(kSecond);
    EXPECT_TRUE(harness.tape_calls().empty());
    harness.type("RUN\r");  // nothing loaded: no line, no code
    harness.run(kSecond);
    harness.type("LOAD \"\"\rRUN\r");
    harness.run(3 * kSecond);
    EXPECT_EQ(harness.tape_calls().size(), 4u);
    EXPECT_TRUE(harness.run(kSecond, harness.at("prompt_wait")));
}

TEST(TestRom, PortZeroShowsTheBasicOrTheAssemPage) {
    // The images answer at 2000h with their page's letter: code that
    // switches the page and calls there sees which one is in.
    test::MtxBuilder save;
    save.machine(test::Machine::Mtx512)
        .basic(test::basic_program({test::assem_line(10, switch_pages())}))
        .sysvar_word(0xFACF, 0x4000);  // runs on after the LOAD
    Harness harness(save.mtx());
    harness.run(kSecond, harness.at("prompt_wait"));
    harness.type("LOAD \"\"\r");
    harness.run(2 * kSecond);
    EXPECT_EQ(harness.ram(0x9000), 'A');
    EXPECT_EQ(harness.ram(0x9001), 'B');
}

}  // namespace
}  // namespace brivel
