#include "mtx/vdp.h"

namespace brivel {

namespace {

constexpr std::uint16_t kAddressMask = Vdp::kVramSize - 1;

}  // namespace

void Vdp::fetch_ahead() {
    read_ahead_ = vram_[address_];
    address_ = (address_ + 1) & kAddressMask;
}

void Vdp::write_data(std::uint8_t value) {
    latch_full_ = false;
    vram_[address_] = value;
    read_ahead_ = value;
    address_ = (address_ + 1) & kAddressMask;
}

std::uint8_t Vdp::read_data() {
    latch_full_ = false;
    const std::uint8_t value = read_ahead_;
    fetch_ahead();
    return value;
}

void Vdp::write_control(std::uint8_t value) {
    if (!latch_full_) {
        latched_ = value;
        latch_full_ = true;
        address_ = static_cast<std::uint16_t>((address_ & 0x3F00) | value);
        return;
    }
    latch_full_ = false;
    if ((value & 0x80) != 0) {
        registers_[value & 7] = latched_;
        return;
    }
    address_ = static_cast<std::uint16_t>(((value & 0x3F) << 8) | latched_);
    if ((value & 0x40) == 0) fetch_ahead();
}

std::uint8_t Vdp::read_status() {
    const std::uint8_t value = status_;
    status_ = 0;
    latch_full_ = false;
    return value;
}

void Vdp::advance(std::uint32_t tstates) {
    const std::uint64_t position = std::uint64_t{frame_position_} + tstates;
    if (position >= kFrameTStates) status_ |= kFrameFlag;
    frame_position_ = static_cast<std::uint32_t>(position % kFrameTStates);
}

}  // namespace brivel
