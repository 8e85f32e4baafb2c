// The MTX's video chip, a TMS9929A (the TMS9918A's 50 Hz sibling), on
// port 0x01 (data) and 0x02 (control and status), as far as a program can
// see it: nothing is drawn.
//
//   - 16 KiB of VRAM and one address into it, which each data read or write
//     moves on by one (wrapping at 16 KiB).
//   - Control writes come in pairs, taken by a latch: the first byte is held
//     (and is the low byte of the address at once); the second with bit 7
//     set writes the held byte into register (second & 7); else it sets the
//     address (its bits 5-0 the high byte), and with bit 6 clear (a read
//     set-up) fetches the byte there into the read-ahead buffer.
//   - A data read gives the read-ahead buffer and fetches the next byte into
//     it; a data write puts the byte into VRAM and into the buffer. Either
//     resets the latch.
//   - The status read gives the frame flag in bit 7 (set once a frame: 50
//     frames a second, 80,000 T-states of the MTX's 4 MHz CPU) and clears
//     it and the latch. The sprite bits (fifth sprite, coincidence) stay 0.
//   - Its interrupt line is active while the frame flag is set and register
//     1 bit 5 enables it. On the MTX the line drives the CTC's channel 0
//     trigger, not the CPU; the ROM's periodic interrupt is the CTC's own.
#pragma once

#include <array>
#include <cstdint>

namespace brivel {

class Vdp {
public:
    static constexpr std::uint8_t kDataPort = 0x01;
    static constexpr std::uint8_t kControlPort = 0x02;
    static constexpr std::uint32_t kFrameTStates = 80'000;
    static constexpr std::size_t kVramSize = 0x4000;
    static constexpr bool owns(std::uint8_t port) { return port == kDataPort || port == kControlPort; }

    void write_data(std::uint8_t value);
    std::uint8_t read_data();
    void write_control(std::uint8_t value);
    std::uint8_t read_status();

    // Moves time on by tstates of the CPU: each frame's end sets the flag.
    void advance(std::uint32_t tstates);
    // T-states of advance until the next frame's end (at least 1).
    std::uint32_t tstates_to_next_frame() const { return kFrameTStates - frame_position_; }

    bool frame_flag() const { return (status_ & kFrameFlag) != 0; }
    bool interrupt_line() const { return frame_flag() && (registers_[1] & 0x20) != 0; }

    std::uint8_t vram(std::uint16_t address) const { return vram_[address % kVramSize]; }
    std::uint8_t reg(int number) const { return registers_[static_cast<std::size_t>(number & 7)]; }
    std::uint16_t address() const { return address_; }

private:
    static constexpr std::uint8_t kFrameFlag = 0x80;

    void fetch_ahead();

    std::array<std::uint8_t, kVramSize> vram_{};
    std::array<std::uint8_t, 8> registers_{};
    std::uint16_t address_ = 0;
    std::uint8_t read_ahead_ = 0;
    std::uint8_t latched_ = 0;
    bool latch_full_ = false;
    std::uint8_t status_ = 0;
    std::uint32_t frame_position_ = 0;
};

}  // namespace brivel
