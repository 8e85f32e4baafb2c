#include "bench_inputs.h"

#include <algorithm>

#include "fixture/basic_lines.h"
#include "fixture/noddy_pages.h"
#include "fixture/tape_save.h"
#include "fixture/variable_area.h"

namespace brivel::bench {

ByteVector code_bytes(std::size_t size) {
    ByteVector bytes(size);
    std::uint32_t state = 0x2545F491u;
    for (auto& byte : bytes) {
        // xorshift32: every byte value occurs, printable or not.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

ByteVector run_input(std::size_t size) { return test::run_file(kCodeBase, code_bytes(size)); }

ByteVector variables_input(std::size_t size) {
    // A group: five numbers, a string, a numeric array of four and a string
    // array of three; 64 bytes of names and value records, 58 in the array
    // area.
    constexpr std::size_t kGroupBytes = 8 * (3 + 5);
    test::VariableArea vars(0x0010);
    for (std::size_t group = 0; (group + 1) * kGroupBytes <= size; ++group) {
        const std::string rest{static_cast<char>('0' + group / 10 % 10), static_cast<char>('0' + group % 10)};
        auto name = [&](int k) { return std::string(1, static_cast<char>('A' + (group + k) % 26)) + rest; };
        const double base = static_cast<double>(group) * 1.25;
        for (int k = 0; k < 5; ++k) vars.number(name(k), test::mtx_real(base + k * 0.1 + 0.5));
        vars.string(name(5), "TEXT " + rest + " OF MTX");
        vars.numeric_array(name(6), {4}, {test::mtx_real(base), test::mtx_real(-base - 1), test::mtx_real(0.25),
                                          test::mtx_real(1000 + base)});
        vars.string_array(name(7), {3}, 6, {"RED", "GREEN", "BLUE"});
    }
    return vars.into(test::MtxBuilder().name("VARIABLES")).mtx();
}

test::AssemBlock large_assem_block(std::size_t line_size) {
    test::AssemBlock block;
    ByteVector code;
    std::size_t table_size = 0;
    for (int unit = 0; 3 + 2 + code.size() + table_size + 120 < line_size; ++unit) {
        auto at = static_cast<std::uint16_t>(code.size());
        const ByteVector instructions = {
            0x21, 0x34, 0x12,                    // LD HL,nn       +0
            0x3E, 0x05,                          // LD A,n         +3
            0xDD, 0x36, 0x05, 0x0A,              // LD (IX+d),n    +5
            0xCD, 0x00, 0x80,                    // CALL nn        +9
            0x7E, 0x23,                          // LD A,(HL); INC HL
            0xED, 0xB0,                          // LDIR
            0xFD, 0xCB, 0xFE, 0x46,              // BIT 0,(IY-2)
            0x18, 0xEA,                          // JR back to the unit's start  +20
            0x41, 0x86, 0x0E, 0x07, 0xD3, 0x10,  // LD B,C; ADD A,(HL); LD C,n; OUT (n),A
            0xCB, 0x3F, 0xDD, 0xE5, 0x08, 0xC9,  // SRL A; PUSH IX; EX AF,AF'; RET
        };
        test::append(code, instructions);
        block.label(at, "L" + std::to_string(unit), {},
                    {static_cast<std::uint16_t>(at + 1), static_cast<std::uint16_t>(at + 10)},
                    {static_cast<std::uint16_t>(at + 21)});
        if (unit % 2 == 0) {
            block.number("N" + std::to_string(unit),
                         {static_cast<std::uint16_t>(at + 4), static_cast<std::uint16_t>(at + 8)});
        } else {
            block.comment(static_cast<std::uint16_t>(at + 12), "copy  block");
        }
        if (unit % 8 == 0) {
            auto data_at = static_cast<std::uint16_t>(code.size());
            test::append(code, {0x48, 0x49, 0x00, 0x00, 0x00, 0x00});
            block.db(data_at, 6, {"\"HI\"", "0", "0", "0", "0"});
        }
        table_size = block.table().size();
    }
    block.code(code);
    block.end();
    return block;
}

ByteVector assem_input(std::size_t line_size) {
    return test::MtxBuilder()
        .name("ASSEM")
        .machine(test::Machine::Mtx512)
        .basbot(kAssemBasbot)
        .basic(test::assem_line(10, large_assem_block(line_size)))
        .mtx();
}

ByteVector program_input(std::size_t size) {
    using namespace test::token;
    size = std::min<std::size_t>(size, 0xFE00);
    ByteVector program;
    std::uint16_t number = 10;
    for (int k = 0; program.size() + 64 < size * 3 / 4; ++k, number = static_cast<std::uint16_t>(number + 10)) {
        switch (k % 6) {
            case 0: test::append(program, test::basic_line(number, {FOR, "I", EQUALS, "1 ", TO, "10"})); break;
            case 1: test::append(program, test::basic_line(number, {LET, "T", EQUALS, "T", PLUS, "I", TIMES, "I"})); break;
            case 2:
                test::append(program, test::basic_line(number, {PRINT, "I;\" SQUARED IS \";I", TIMES, "I"}));
                break;
            case 3:
                test::append(program, test::basic_line(number, {IF, "I", EQUALS, "5", THEN, GOSUB, "200"}));
                break;
            case 4: test::append(program, test::basic_line(number, {NEXT, "I"})); break;
            default:
                test::append(program, test::basic_line(number, {REM, "SQUARES OF ONE TO TEN AND THEIR SUM"}));
                break;
        }
    }
    test::NoddyPages pages;
    std::size_t pages_size = 0;
    for (int k = 0; pages_size + 300 < size / 4; ++k) {
        test::NoddyText text;
        for (int row = 0; row < 5; ++row) text.chars("PAGE " + std::to_string(k) + " OF THE NOTES").spaces(12).chars("END");
        pages.page("NOTES" + std::to_string(k), text);
        pages_size = pages.bytes().size();
    }
    return test::MtxBuilder().name("PROGRAM").machine(test::Machine::Mtx512).basbot(0x0100).basic(program).noddy(pages.bytes()).mtx();
}

ByteVector tape_input(std::size_t size) {
    // The tape and the calculator stack stay below 64 KiB, which the final
    // dump of the listing without -T shows whole.
    const std::uint16_t third = static_cast<std::uint16_t>((std::min<std::size_t>(size, 0xFFFF) - 16) / 3);
    // For each block:  LD HL,address / LD DE,third / LD A,1 / LD (0xFD68),A /
    // CALL 0x0AAE; then RET.
    ByteVector loader;
    for (std::uint16_t address : {0x8000, 0x4100, 0xC100}) {
        test::append(loader, {0x21, static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8), 0x11,
                              static_cast<std::uint8_t>(third), static_cast<std::uint8_t>(third >> 8), 0x3E, 0x01, 0x32,
                              0x68, 0xFD, 0xCD, 0xAE, 0x0A});
    }
    loader.push_back(0xC9);
    return test::loader_save(loader, {'T', 'A', 'P', 'E'}, code_bytes(3u * third), "TAPE");
}

std::string size_name(std::size_t size) { return std::to_string((size + 1023) / 1024) + "k"; }

}  // namespace brivel::bench
