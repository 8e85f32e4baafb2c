#include "hostile_inputs.h"

namespace brivel::bench {

std::span<const HostileFile> hostile_files() {
    static const HostileFile kFiles[] = {
        {"rst_chain", "mtx", test::rst_chain_tape},
        {"rst_chain_code", "run", test::rst_chain_code},
        {"called_restart", "mtx", test::called_restart_tape},
        {"many_lengths", "mtx", test::many_lengths_tape},
        {"tape_routine_loop", "mtx", test::tape_routine_loop_tape},
        {"one_byte_blocks", "mtx", test::one_byte_blocks_tape},
        {"empty_calls", "mtx", test::empty_calls_tape},
    };
    return kFiles;
}

}  // namespace brivel::bench
