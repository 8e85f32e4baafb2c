// The CTC as the MTX uses it: channel 0's periodic interrupt, the IM 2
// vector and the daisy chain's priorities, the down-counters, resets and
// new time constants, and the counter and triggered modes.
#include "mtx/ctc.h"

#include <gtest/gtest.h>

namespace brivel {
namespace {

constexpr std::uint8_t kMtxVector = 0xF0;
constexpr std::uint8_t kMtxControl = 0xA5;   // interrupts, timer, prescaler 256, constant follows
constexpr std::uint8_t kMtxConstant = 0x7D;  // 125 * 256 = 32,000 T-states

// The ROM's set-up of channel 0.
void set_up_like_the_rom(Ctc& ctc) {
    ctc.write(0, kMtxVector);
    ctc.write(0, kMtxControl);
    ctc.write(0, kMtxConstant);
}

TEST(Ctc, TheMtxPeriodicInterruptComesEvery32000TStates) {
    Ctc ctc;
    set_up_like_the_rom(ctc);
    ctc.advance(31'999);
    EXPECT_FALSE(ctc.interrupt_pending());
    EXPECT_EQ(ctc.tstates_to_next_request(), 1u);
    ctc.advance(1);
    ASSERT_TRUE(ctc.interrupt_pending());
    EXPECT_EQ(ctc.acknowledge(), 0xF0);  // the handler's address is the word at (I, 0xF0)
    EXPECT_FALSE(ctc.interrupt_pending());
    ctc.reti();

    // Ten more periods in steps of 4 T-states, as short instructions take them:
    // each interrupt taken as it comes, exactly ten of them.
    int interrupts = 0;
    for (std::uint32_t t = 0; t < 320'000; t += 4) {
        ctc.advance(4);
        if (ctc.interrupt_pending()) {
            ctc.acknowledge();
            ctc.reti();
            ++interrupts;
        }
    }
    EXPECT_EQ(interrupts, 10);
    EXPECT_EQ(ctc.tstates_to_next_request(), 32'000u);
}

TEST(Ctc, AnUnansweredRequestStandsForAnyNumberAndLongWaitsCostNothing) {
    Ctc ctc;
    set_up_like_the_rom(ctc);
    ctc.advance(4'000'000'000u);  // 125,000 periods exactly
    EXPECT_TRUE(ctc.interrupt_pending());
    EXPECT_EQ(ctc.read(0), kMtxConstant);
    ctc.acknowledge();
    ctc.reti();
    EXPECT_FALSE(ctc.interrupt_pending());
}

TEST(Ctc, PrioritiesFollowTheDaisyChainUntilReti) {
    Ctc ctc;
    ctc.write(0, 0x46);  // vector 0x40: bits 2-1 are the CTC's
    EXPECT_EQ(ctc.vector(), 0x40);
    ctc.write(1, 0x20);  // a vector written to another channel is ignored
    EXPECT_EQ(ctc.vector(), 0x40);
    for (int channel : {0, 1, 2}) {
        ctc.write(channel, 0x85);  // interrupts, timer, prescaler 16
        ctc.write(channel, 1);     // every 16 T-states
    }
    ctc.advance(16);
    // All three request; channel 0 first, and while it is in service
    // nothing else interrupts.
    EXPECT_EQ(ctc.acknowledge(), 0x40);
    EXPECT_FALSE(ctc.interrupt_pending());
    ctc.reti();
    EXPECT_EQ(ctc.acknowledge(), 0x42);
    // A request of higher priority than the one in service gets through.
    ctc.advance(16);
    ASSERT_TRUE(ctc.interrupt_pending());
    EXPECT_EQ(ctc.acknowledge(), 0x40);
    ctc.reti();  // ends channel 0's service; channel 1's goes on
    EXPECT_FALSE(ctc.interrupt_pending());
    ctc.reti();
    EXPECT_EQ(ctc.acknowledge(), 0x42);  // its second request
    ctc.reti();
    EXPECT_EQ(ctc.acknowledge(), 0x44);  // channel 2's, waiting since the first
    ctc.reti();
    EXPECT_FALSE(ctc.interrupt_pending());
}

TEST(Ctc, ReadingGivesTheDownCounter) {
    Ctc ctc;
    ctc.write(2, 0x05);  // no interrupts, timer, prescaler 16
    ctc.write(2, 0x10);
    EXPECT_EQ(ctc.read(2), 0x10);
    ctc.advance(15);
    EXPECT_EQ(ctc.read(2), 0x10);
    ctc.advance(1);
    EXPECT_EQ(ctc.read(2), 0x0F);
    ctc.advance(15 * 16);
    EXPECT_EQ(ctc.read(2), 0x10);  // reloaded at zero
    EXPECT_FALSE(ctc.interrupt_pending());  // interrupts off: no request

    ctc.write(3, 0x25);  // prescaler 256
    ctc.write(3, 0x00);  // a constant of 0 is 256
    EXPECT_EQ(ctc.read(3), 0x00);
    ctc.advance(256);
    EXPECT_EQ(ctc.read(3), 0xFF);
}

TEST(Ctc, SoftwareResetStopsAChannelAndItsNextConstantStartsIt) {
    Ctc ctc;
    set_up_like_the_rom(ctc);
    ctc.advance(1'000);
    ctc.write(0, 0x03);  // reset, no constant follows
    ctc.advance(100'000);
    EXPECT_FALSE(ctc.interrupt_pending());
    EXPECT_EQ(ctc.tstates_to_next_request(), 0u);
    ctc.write(0, kMtxControl | 0x02);  // reset, constant follows
    ctc.advance(100'000);
    EXPECT_FALSE(ctc.interrupt_pending());
    ctc.write(0, kMtxConstant);
    EXPECT_EQ(ctc.tstates_to_next_request(), 32'000u);
}

TEST(Ctc, ANewConstantForARunningChannelIsTakenAtZero) {
    Ctc ctc;
    ctc.write(1, 0x85);
    ctc.write(1, 0x10);
    ctc.advance(4 * 16);
    ctc.write(1, 0x85);  // no reset: the channel runs on
    ctc.write(1, 0x20);
    EXPECT_EQ(ctc.read(1), 0x0C);
    ctc.advance(12 * 16);
    EXPECT_TRUE(ctc.interrupt_pending());
    EXPECT_EQ(ctc.read(1), 0x20);
}

TEST(Ctc, ClearingInterruptEnableWithdrawsARequest) {
    Ctc ctc;
    set_up_like_the_rom(ctc);
    ctc.advance(32'000);
    ASSERT_TRUE(ctc.interrupt_pending());
    ctc.write(0, 0x25);  // the same timer, interrupts off
    EXPECT_FALSE(ctc.interrupt_pending());
    ctc.write(0, 0x7D);
    ctc.advance(64'000);
    EXPECT_FALSE(ctc.interrupt_pending());
}

TEST(Ctc, ACounterStepsOnItsEdgeOnly) {
    // Control 0xC5, constant 1, on channel 0: one interrupt per falling
    // edge of its input, which on the MTX is the VDP's interrupt inverted.
    Ctc ctc;
    ctc.write(0, 0xC5);
    ctc.write(0, 1);
    ctc.advance(1'000'000);  // a counter does not count time
    EXPECT_FALSE(ctc.interrupt_pending());
    ctc.set_trigger(0, true);  // the input idles high: no edge
    EXPECT_FALSE(ctc.interrupt_pending());
    ctc.set_trigger(0, false);
    EXPECT_TRUE(ctc.interrupt_pending());
    ctc.acknowledge();
    ctc.reti();
    ctc.set_trigger(0, true);  // the rising edge is not this counter's
    EXPECT_FALSE(ctc.interrupt_pending());

    // A constant of 3 on the rising edge: every third.
    ctc.write(1, 0xD5);
    ctc.write(1, 3);
    for (int pulse = 0; pulse < 2; ++pulse) {
        ctc.set_trigger(1, false);
        ctc.set_trigger(1, true);
    }
    EXPECT_FALSE(ctc.interrupt_pending());
    EXPECT_EQ(ctc.read(1), 1);
    ctc.set_trigger(1, false);
    ctc.set_trigger(1, true);
    EXPECT_TRUE(ctc.interrupt_pending());
    EXPECT_EQ(ctc.read(1), 3);
}

TEST(Ctc, ATriggeredTimerWaitsForItsEdge) {
    Ctc ctc;
    ctc.write(2, 0x8D);  // interrupts, timer, prescaler 16, started by the trigger
    ctc.write(2, 1);
    ctc.advance(1'000);
    EXPECT_FALSE(ctc.interrupt_pending());
    EXPECT_EQ(ctc.tstates_to_next_request(), 0u);
    ctc.set_trigger(2, false);
    ctc.advance(15);
    EXPECT_FALSE(ctc.interrupt_pending());
    ctc.advance(1);
    EXPECT_TRUE(ctc.interrupt_pending());
}

}  // namespace
}  // namespace brivel
