#include "mtx/ctc.h"

#include <algorithm>

namespace brivel {

namespace {

constexpr std::uint8_t kControlWord = 0x01;
constexpr std::uint8_t kSoftwareReset = 0x02;
constexpr std::uint8_t kConstantFollows = 0x04;
constexpr std::uint8_t kStartOnTrigger = 0x08;
constexpr std::uint8_t kRisingEdge = 0x10;
constexpr std::uint8_t kInterruptEnable = 0x80;

}  // namespace

void Ctc::write(int channel_number, std::uint8_t value) {
    Channel& channel = channels_[static_cast<std::size_t>(channel_number & 3)];
    if (channel.constant_follows) {
        channel.constant_follows = false;
        channel.constant = value != 0 ? value : 256;
        if (channel.running) return;  // taken at the next zero count
        channel.down = channel.constant;
        channel.prescaled = 0;
        if (channel.waiting_for_trigger) return;
        const bool waits = channel.timer() && (channel.control & kStartOnTrigger) != 0;
        channel.waiting_for_trigger = waits;
        channel.running = !waits;
        return;
    }
    if ((value & kControlWord) == 0) {
        if (channel_number == 0) vector_ = static_cast<std::uint8_t>(value & 0xF8);
        return;
    }
    channel.control = value;
    channel.constant_follows = (value & kConstantFollows) != 0;
    if ((value & kInterruptEnable) == 0) channel.requested = false;
    if ((value & kSoftwareReset) != 0) {
        channel.running = false;
        channel.waiting_for_trigger = false;
    }
}

std::uint8_t Ctc::read(int channel_number) const {
    return static_cast<std::uint8_t>(channels_[static_cast<std::size_t>(channel_number & 3)].down & 0xFF);
}

// steps of the down-counter: each time it reaches zero it reloads the time
// constant and requests an interrupt (one request stands for any number).
void Ctc::step_down(Channel& channel, std::uint32_t steps) {
    const auto down = static_cast<std::uint32_t>(channel.down);
    if (steps < down) {
        channel.down = static_cast<int>(down - steps);
        return;
    }
    if (channel.interrupts()) channel.requested = true;
    const auto constant = static_cast<std::uint32_t>(channel.constant);
    channel.down = static_cast<int>(constant - (steps - down) % constant);
}

void Ctc::advance(std::uint32_t tstates) {
    for (Channel& channel : channels_) {
        if (!channel.running || !channel.timer()) continue;
        const std::uint64_t counted = std::uint64_t{channel.prescaled} + tstates;
        channel.prescaled = static_cast<std::uint32_t>(counted % channel.prescaler());
        step_down(channel, static_cast<std::uint32_t>(counted / channel.prescaler()));
    }
}

void Ctc::set_trigger(int channel_number, bool level) {
    Channel& channel = channels_[static_cast<std::size_t>(channel_number & 3)];
    if (level == channel.trigger_level) return;
    channel.trigger_level = level;
    const bool active = (channel.control & kRisingEdge) != 0 ? level : !level;
    if (!active) return;
    if (channel.waiting_for_trigger) {
        channel.waiting_for_trigger = false;
        channel.running = true;
        channel.prescaled = 0;
    } else if (channel.running && !channel.timer()) {
        step_down(channel, 1);
    }
}

bool Ctc::interrupt_pending() const {
    for (const Channel& channel : channels_) {
        if (channel.in_service) return false;
        if (channel.requested) return true;
    }
    return false;
}

std::uint8_t Ctc::acknowledge() {
    for (std::size_t number = 0; number < channels_.size(); ++number) {
        Channel& channel = channels_[number];
        if (channel.in_service) break;
        if (channel.requested) {
            channel.requested = false;
            channel.in_service = true;
            return static_cast<std::uint8_t>(vector_ | (number << 1));
        }
    }
    return vector_;
}

void Ctc::reti() {
    for (Channel& channel : channels_) {
        if (channel.in_service) {
            channel.in_service = false;
            return;
        }
    }
}

std::uint32_t Ctc::tstates_to_next_request() const {
    std::uint32_t soonest = 0;
    for (const Channel& channel : channels_) {
        if (!channel.running || !channel.timer() || !channel.interrupts()) continue;
        const std::uint32_t prescaler = channel.prescaler();
        const std::uint32_t wait =
            static_cast<std::uint32_t>(channel.down - 1) * prescaler + (prescaler - channel.prescaled);
        soonest = soonest == 0 ? wait : std::min(soonest, wait);
    }
    return soonest;
}

}  // namespace brivel
