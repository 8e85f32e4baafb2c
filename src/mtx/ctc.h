// The MTX's Z80 CTC on ports 0x08-0x0B (channels 0-3): four down-counters
// that interrupt the CPU in IM 2. The MTX's periodic interrupt is channel 0
// as a timer (control 0xA5, time constant 0x7D: one interrupt every 32,000
// T-states).
//
// A byte written to a channel is, in this order:
//   - its time constant, when the control word before it said one follows
//     (bit 2); 0 stands for 256;
//   - a control word when bit 0 is set:
//       bit 7 interrupt enable (cleared, it also withdraws a request the
//             channel has not had acknowledged),
//       bit 6 counter mode (1) or timer mode (0),
//       bit 5 prescaler of the timer: 256 (1) or 16 (0),
//       bit 4 the trigger edge: rising (1) or falling (0),
//       bit 3 a timer starts on a trigger edge (1) or as its time
//             constant is written (0),
//       bit 2 a time constant follows,
//       bit 1 software reset: the channel stops until its next time
//             constant;
//   - else, written to channel 0, the interrupt vector (bits 7-3; the CTC
//     puts the channel number in bits 2-1). Written to another channel such
//     a byte does nothing.
// A time constant written to a running channel is taken at its next zero
// count; one written to a stopped channel starts it (a timer that waits
// for its trigger, at the trigger's edge). Reading a channel gives its
// down-counter. At power-on every channel is stopped.
//
// A timer counts the CPU's T-states: its down-counter steps once per 16 or
// 256 of them (advance). A counter steps at each active edge of the
// channel's CLK/TRG input (set_trigger); nothing drives those inputs unless
// the machine wires one. On the MTX channel 0's input is the VDP's
// interrupt line, inverted (set_trigger(0, !vdp.interrupt_line()), so that
// control 0xC5, time constant 1 gives one interrupt per frame); MAME drives channels 1 and 2 from a 4 MHz / 13
// clock, for the serial board, and channel 3 from the cassette input.
// Without them a counter on those channels counts nothing.
//
// At zero a channel reloads its time constant and, with interrupts enabled,
// requests an interrupt. Channel 0 has the highest priority. The CPU's
// acknowledge takes the highest request, which is then in service: while a
// channel is in service neither it nor a channel of lower priority can
// interrupt, until the CPU's RETI (reti) ends the service, as on the Z80's
// daisy chain.
#pragma once

#include <array>
#include <cstdint>

namespace brivel {

class Ctc {
public:
    static constexpr std::uint8_t kFirstPort = 0x08;
    static constexpr int kChannels = 4;
    // Whether port (its low byte: the MTX decodes no more) is one of the CTC's.
    static constexpr bool owns(std::uint8_t port) { return port >= kFirstPort && port < kFirstPort + kChannels; }

    // A write to port 0x08 + channel, a read of it (the down-counter).
    void write(int channel, std::uint8_t value);
    std::uint8_t read(int channel) const;

    // Moves time on by tstates of the CPU: the running timers count.
    void advance(std::uint32_t tstates);
    // The level of a channel's CLK/TRG input; an active edge steps a
    // counter or starts a timer that waits for it.
    void set_trigger(int channel, bool level);

    // Whether the CTC holds the CPU's interrupt line now.
    bool interrupt_pending() const;
    // The CPU's acknowledge in IM 2: the byte put on the bus (vector |
    // channel * 2) of the highest channel that may interrupt, whose request
    // is cleared and which is in service from now. With no request, the
    // vector alone, and nothing changes.
    std::uint8_t acknowledge();
    // The CPU executed RETI: the highest channel in service is done.
    void reti();

    // T-states of advance until a timer now running requests an interrupt
    // (whether or not one may be taken then); 0 when none will.
    std::uint32_t tstates_to_next_request() const;

    std::uint8_t vector() const { return vector_; }

private:
    struct Channel {
        std::uint8_t control = 0;
        bool constant_follows = false;
        bool running = false;           // counting: not reset, constant loaded, trigger seen
        bool waiting_for_trigger = false;
        int constant = 256;             // 1..256
        int down = 256;                 // 1..256
        std::uint32_t prescaled = 0;    // T-states counted towards the next step of a timer
        bool trigger_level = true;      // the inputs idle high
        bool requested = false;
        bool in_service = false;

        bool timer() const { return (control & 0x40) == 0; }
        std::uint32_t prescaler() const { return (control & 0x20) != 0 ? 256 : 16; }
        bool interrupts() const { return (control & 0x80) != 0; }
    };

    void step_down(Channel& channel, std::uint32_t steps);

    std::array<Channel, kChannels> channels_{};
    std::uint8_t vector_ = 0;
};

}  // namespace brivel
