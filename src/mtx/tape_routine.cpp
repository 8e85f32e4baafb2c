// The OS ROM's tape routine, as the MTX emulators patch it.
#include "mtx/tape_routine.h"

namespace brivel {

std::uint16_t run_tape_routine(MtxMachine& machine, Tape& tape, std::uint16_t caller) {
    TapeCall call;
    call.address = machine.reg(Z80Register::HL);
    call.requested = machine.reg(Z80Register::DE);
    call.caller = caller;
    call.file_offset = tape.position();
    const bool own = tape.own_call(call.requested);
    if (machine.read(kTapeSaveFlag) == 0) {
        call.kind = TapeCallKind::Save;
    } else if (machine.read(kTapeVerifyFlag) != 0) {
        call.kind = TapeCallKind::Verify;
        Bytes block = tape.take(call.requested);
        call.taken = static_cast<std::uint16_t>(block.size());
        call.matched = call.taken == call.requested;
        for (std::size_t i = 0; i < block.size() && call.matched; ++i) {
            call.matched = machine.read(static_cast<std::uint16_t>(call.address + i)) == block[i];
        }
    } else {
        call.kind = TapeCallKind::Load;
        Bytes block = tape.take(call.requested);
        call.taken = static_cast<std::uint16_t>(block.size());
        // The block's number: the calls before it that read bytes, and this
        // one; the save's own bytes are the file's.
        machine.load(call.address, block, own ? kFromFile : static_cast<ByteSource>(tape.calls().size() + 1));
    }
    tape.record(call, own);
    return call.taken;
}

}  // namespace brivel
