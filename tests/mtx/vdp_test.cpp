// The VDP as a program sees it: VRAM through the address latch and the
// read-ahead buffer, the registers, and the frame flag of the status read.
#include "mtx/vdp.h"

#include <gtest/gtest.h>

namespace brivel {
namespace {

void set_address(Vdp& vdp, std::uint16_t address, bool for_writing) {
    vdp.write_control(static_cast<std::uint8_t>(address & 0xFF));
    vdp.write_control(static_cast<std::uint8_t>(((address >> 8) & 0x3F) | (for_writing ? 0x40 : 0x00)));
}

TEST(Vdp, DataGoesThroughTheAddressAndTheReadAheadBuffer) {
    Vdp vdp;
    set_address(vdp, 0x1234, true);
    for (std::uint8_t byte : {0x11, 0x22, 0x33, 0x44}) vdp.write_data(byte);
    EXPECT_EQ(vdp.vram(0x1234), 0x11);
    EXPECT_EQ(vdp.vram(0x1237), 0x44);
    EXPECT_EQ(vdp.address(), 0x1238);

    // A read set-up fetches the first byte at once.
    set_address(vdp, 0x1234, false);
    EXPECT_EQ(vdp.read_data(), 0x11);
    EXPECT_EQ(vdp.read_data(), 0x22);
    EXPECT_EQ(vdp.read_data(), 0x33);

    // A write set-up fetches nothing: the first read gives what the buffer
    // held (the last byte read ahead, 0x44), and reads ahead from the
    // address.
    set_address(vdp, 0x1235, true);
    EXPECT_EQ(vdp.read_data(), 0x44);
    EXPECT_EQ(vdp.read_data(), 0x22);
    // A data write goes into the buffer too.
    vdp.write_data(0x99);
    EXPECT_EQ(vdp.read_data(), 0x99);
}

TEST(Vdp, TheAddressWrapsAt16KiB) {
    Vdp vdp;
    set_address(vdp, 0x3FFF, true);
    vdp.write_data(0xAA);
    vdp.write_data(0xBB);
    EXPECT_EQ(vdp.vram(0x3FFF), 0xAA);
    EXPECT_EQ(vdp.vram(0x0000), 0xBB);
    EXPECT_EQ(vdp.address(), 0x0001);
}

TEST(Vdp, RegisterWritesAndTheLatch) {
    Vdp vdp;
    vdp.write_control(0xE0);
    vdp.write_control(0x81);
    EXPECT_EQ(vdp.reg(1), 0xE0);
    vdp.write_control(0x0E);
    vdp.write_control(0x87);  // register 7 from 0x87 & 7
    EXPECT_EQ(vdp.reg(7), 0x0E);

    // The first byte of a pair is the address's low byte at once.
    set_address(vdp, 0x0200, true);
    vdp.write_control(0x20);
    EXPECT_EQ(vdp.address(), 0x0220);

    // A status read, and a data access, leave the latch waiting for a
    // first byte again: 0x12 is forgotten.
    vdp.write_control(0x12);
    vdp.read_status();
    vdp.write_control(0x34);
    vdp.write_control(0x82);
    EXPECT_EQ(vdp.reg(2), 0x34);
    vdp.write_control(0x56);
    vdp.write_data(0x00);
    vdp.write_control(0x78);
    vdp.write_control(0x83);
    EXPECT_EQ(vdp.reg(3), 0x78);
}

TEST(Vdp, TheFrameFlagIsSetOnceAFrameAndClearedByTheStatusRead) {
    Vdp vdp;
    vdp.advance(Vdp::kFrameTStates - 1);
    EXPECT_EQ(vdp.read_status() & 0x80, 0);
    EXPECT_EQ(vdp.tstates_to_next_frame(), 1u);
    vdp.advance(1);
    EXPECT_TRUE(vdp.frame_flag());
    EXPECT_FALSE(vdp.interrupt_line());  // register 1 bit 5 is off
    EXPECT_EQ(vdp.read_status(), 0x80);
    EXPECT_EQ(vdp.read_status(), 0x00);
    EXPECT_EQ(vdp.tstates_to_next_frame(), Vdp::kFrameTStates);

    // Three frames unread: one flag.
    vdp.advance(3 * Vdp::kFrameTStates + 5);
    EXPECT_EQ(vdp.read_status(), 0x80);
    EXPECT_EQ(vdp.read_status(), 0x00);
    EXPECT_EQ(vdp.tstates_to_next_frame(), Vdp::kFrameTStates - 5);

    vdp.write_control(0x20);
    vdp.write_control(0x81);  // interrupts enabled
    vdp.advance(vdp.tstates_to_next_frame());
    EXPECT_TRUE(vdp.interrupt_line());
    vdp.read_status();
    EXPECT_FALSE(vdp.interrupt_line());
}

}  // namespace
}  // namespace brivel
