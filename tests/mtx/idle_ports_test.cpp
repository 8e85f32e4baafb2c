// The idle devices: the sound chip takes its latched byte at the strobe,
// the printer answers as idle, the rest is dropped.
#include "mtx/idle_ports.h"

#include <gtest/gtest.h>

namespace brivel {
namespace {

TEST(IdlePorts, TheSoundChipTakesTheLatchedByteAtTheStrobe) {
    IdlePorts ports;
    ports.write(IdlePorts::kSoundDataPort, 0x9F);  // channel 0 silent
    EXPECT_EQ(ports.sound_latch(), 0x9F);
    EXPECT_EQ(ports.sound_bytes(), 0u);
    EXPECT_EQ(ports.read(IdlePorts::kSoundStrobePort), 0xFF);
    EXPECT_EQ(ports.sound_bytes(), 1u);
    EXPECT_EQ(ports.last_sound_byte(), 0x9F);
    ports.write(IdlePorts::kSoundDataPort, 0xBF);
    EXPECT_EQ(ports.last_sound_byte(), 0x9F);  // not taken yet
}

TEST(IdlePorts, ThePrinterIsIdleAndTheCassetteOutputsAreDropped) {
    IdlePorts ports;
    EXPECT_EQ(ports.read(IdlePorts::kPrinterPort), 0x02);  // not busy, no error, paper in
    ports.write(IdlePorts::kPrinterPort, 0x41);
    ports.write(IdlePorts::kCassetteMotorPort, 0xAA);
    ports.write(0x03, 0x01);
    EXPECT_EQ(ports.read(IdlePorts::kPrinterPort), 0x02);
    EXPECT_EQ(ports.sound_bytes(), 0u);

    for (int port = 0; port < 0x100; ++port) {
        const auto p = static_cast<std::uint8_t>(port);
        const bool reads = p == 0x03 || p == 0x04;
        EXPECT_EQ(IdlePorts::owns_read(p), reads) << port;
        EXPECT_EQ(IdlePorts::owns_write(p), reads || p == 0x06 || p == 0x1F) << port;
    }
}

}  // namespace
}  // namespace brivel
