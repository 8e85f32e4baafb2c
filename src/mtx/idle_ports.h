// The MTX's ports that a run of brivel's needs to answer but not to use:
// the sound chip, the printer and the cassette's outputs, each answering as
// the device does when nothing is happening.
//   OUT 0x06: the byte for the sound chip (an SN76489A) is latched;
//   IN 0x03:  the sound strobe: the chip takes the latched byte; reads 0xFF;
//   IN 0x04:  the printer's status, an idle printer's: bit 0 BUSY low,
//             bit 1 the active-low ERROR line high (no error), bit 2 PE (paper
//             out) low, bit 3 SELECT low: 0x02;
//   OUT 0x04: the printer's data, dropped;
//   OUT 0x03: the cassette output, dropped; OUT 0x1F: the cassette motor
//             (0xAA on, 0x55 off), dropped.
// No sound is made: the bytes the chip took are only counted, with the
// last one kept, so a run can say that a program played something.
#pragma once

#include <cstdint>

namespace brivel {

class IdlePorts {
public:
    static constexpr std::uint8_t kSoundStrobePort = 0x03;
    static constexpr std::uint8_t kPrinterPort = 0x04;
    static constexpr std::uint8_t kSoundDataPort = 0x06;
    static constexpr std::uint8_t kCassetteMotorPort = 0x1F;
    static constexpr std::uint8_t kIdlePrinterStatus = 0x02;

    // Whether an IN or an OUT on port (its low byte) is answered here.
    static constexpr bool owns_read(std::uint8_t port) {
        return port == kSoundStrobePort || port == kPrinterPort;
    }
    static constexpr bool owns_write(std::uint8_t port) {
        return port == kSoundStrobePort || port == kPrinterPort || port == kSoundDataPort ||
               port == kCassetteMotorPort;
    }

    // Reads 0xFF from a port that is not owned.
    std::uint8_t read(std::uint8_t port);
    void write(std::uint8_t port, std::uint8_t value);

    std::uint8_t sound_latch() const { return sound_latch_; }
    // The bytes the sound chip has taken, and the last of them.
    std::uint32_t sound_bytes() const { return sound_bytes_; }
    std::uint8_t last_sound_byte() const { return last_sound_byte_; }

private:
    std::uint8_t sound_latch_ = 0;
    std::uint8_t last_sound_byte_ = 0;
    std::uint32_t sound_bytes_ = 0;
};

}  // namespace brivel
