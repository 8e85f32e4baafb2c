#include "mtx/idle_ports.h"

namespace brivel {

std::uint8_t IdlePorts::read(std::uint8_t port) {
    switch (port) {
    case kSoundStrobePort:
        last_sound_byte_ = sound_latch_;
        ++sound_bytes_;
        return 0xFF;
    case kPrinterPort:
        return kIdlePrinterStatus;
    default:
        return 0xFF;
    }
}

void IdlePorts::write(std::uint8_t port, std::uint8_t value) {
    if (port == kSoundDataPort) sound_latch_ = value;
}

}  // namespace brivel
