// Writes the seed corpus of the fuzz targets, one subdirectory per target
// named after it: for the whole run, one small file per section of a memory
// image and per file kind, built with the test fixture builder and prefixed
// with the settings bytes (fuzz_input.h).
//
//   brivel_fuzz_seeds <directory>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture/assem_block.h"
#include "fixture/basic_lines.h"
#include "fixture/demo_example.h"
#include "fixture/hostile_files.h"
#include "fixture/mtx_builder.h"
#include "fixture/tape_save.h"
#include "fixture/variable_area.h"
#include "fuzz_input.h"

namespace {

using brivel::FileType;
using brivel::test::ByteVector;
using brivel::test::MtxBuilder;

// B L N A V: the debug output of every section. S (0x01) is set only where the
// system variables are the point: with a block cut from a short file its
// listing is a dump of up to 64 KB, which would slow every run down.
constexpr std::uint8_t kAllDebugFlags = 0x3E;

// 10 PRINT "HI"
const ByteVector kPrintLine = {0x0A, 0x00, 0x0A, 0x00, 0x90, 0x22, 0x48, 0x49, 0x22, 0xFF};

// A line holding an ASSEM block: a few instructions that use each kind of
// symbol record, and a table with one record of each kind.
ByteVector assem_line() {
    const ByteVector code = {
        0x21, 0xFF, 0xFF,        // LD HL,65535
        0xDD, 0xCB, 0x05, 0x06,  // RLC (IX+5)
        0x18, 0x80,              // JR -128
        0xED, 0xB0,              // LDIR
        0x41,                    // a DB item
        0xC9,                    // RET
    };
    const ByteVector table = {
        0x02, 0x00, 0x00, 'S', 'T', 'A', 'R', 'T' | 0x80, 0x00, 0x01, 0x01, 0x00, 0x00,  // Label
        0x00, 'N' | 0x80, 0x00, 0x00, 0x01, 0x05, 0x00,                                 // Number
        0x03, 0x0B, 0x00, 0x01, 0x02, 'A', 'B' | 0x80,                                  // DB
        0x04, 0x0C, 0x00, 0x00, 0x01, '1' | 0x80,                                       // DW of size 0
        0x05, 0x0C, 0x00, 0x00, 0x01, '2' | 0x80,                                       // DS of size 0
        0x08, 0x00, 0x00, 0x05, 'H', 'I', 0x83, '!', 0xFF,                              // Comment
        0xFF,                                                                           // End
    };
    ByteVector body = {0xC2, static_cast<std::uint8_t>(code.size()), 0x00};
    body.insert(body.end(), code.begin(), code.end());
    body.insert(body.end(), table.begin(), table.end());
    ByteVector line;
    brivel::test::put_word(line, static_cast<std::uint16_t>(4 + body.size()));
    brivel::test::put_word(line, 20);
    line.insert(line.end(), body.begin(), body.end());
    return line;
}

// Two Noddy pages: HELLO with "AB   CD", and one whose text holds an escape.
const ByteVector kNoddyPages = {0x0D, 0x00, 0x48, 0x45, 0x4C, 0x4C, 0xCF, 0x41, 0x42, 0x83, 0x43, 0x44, 0xFF,
                                0x09, 0x00, 0xD8, 0x1B, 0x5B, 0x32, 0x4A, 0x07, 0xFF};

// A number A, a numeric array B(2) and a string S$ = "HI".
MtxBuilder with_variables() {
    ByteVector arrays(0x20, 0);
    const ByteVector block = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x81, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::copy(block.begin(), block.end(), arrays.begin());
    arrays[0x12] = 0x48;
    arrays[0x13] = 0x49;
    const ByteVector values = {0x10, 0x20, 0x00, 0x02, 0x00, 0x00, 0x20, 0x00, 0x01,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x81};
    MtxBuilder builder;
    builder.basbot(0x2000).arrays(arrays).variables(0xBFFC, {0xC1, 0xE2, 0x93}, values);
    return builder;
}

// Records that share array blocks, as only a hostile image has them: B at
// A's block, C$ in the middle of A's elements; and an array D of more
// dimensions than a DIM can make.
MtxBuilder with_shared_arrays() {
    using brivel::test::mtx_real;
    brivel::test::VariableArea vars;
    vars.numeric_array("A", {2}, {mtx_real(1), mtx_real(2)})
        .sharing(0xE2, {}, 0)
        .sharing(0xA3, {}, 0, 5)
        .numeric_array("D", std::vector<std::uint16_t>(256, 1), {mtx_real(3)});
    return vars.into(MtxBuilder().basbot(0x2000));
}

struct Seed {
    std::string name;
    ByteVector bytes;
};

void write_seed(const std::filesystem::path& directory, const Seed& seed) {
    std::ofstream out(directory / seed.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brivel_fuzz_seeds <directory>\n");
        return 2;
    }
    std::filesystem::path directory = std::filesystem::path(argv[1]) / "fuzz_whole_run";
    std::filesystem::create_directories(directory);

    struct Image {
        const char* section;
        MtxBuilder builder;
        std::uint8_t flags;
    };
    std::vector<Image> images;
    images.push_back({"header", MtxBuilder().name("HEADER"), 0});
    images.push_back({"sysvars", MtxBuilder().name("SYSVARS").patterned_block(), 0x01});
    images.push_back({"basic", MtxBuilder().name("BASIC").basic(kPrintLine), kAllDebugFlags});
    {
        ByteVector lines = kPrintLine;
        ByteVector assem = assem_line();
        lines.insert(lines.end(), assem.begin(), assem.end());
        images.push_back({"assem", MtxBuilder().name("ASSEM").basic(lines), kAllDebugFlags});
    }
    images.push_back({"noddy", MtxBuilder().name("NODDY").basic(kPrintLine).noddy(kNoddyPages), kAllDebugFlags});
    images.push_back({"variables", with_variables().name("VARS"), kAllDebugFlags});
    images.push_back({"arrtop", with_variables().name("ARRTOP").basic(kPrintLine), 0x40 | kAllDebugFlags});
    images.push_back({"shared-arrays", with_shared_arrays().name("SHARED"), kAllDebugFlags});
    images.push_back({"trailer", MtxBuilder().name("TRAILER").trailer({1, 2, 3, 0x1B, 0xFF}), 0});
    // An MTX500 save (lines from 0x8000) and a list-protected one (BASBOT,
    // BASTOP and NBTOP cleared, the program still in the ARRTOP bytes).
    images.push_back({"mtx500", MtxBuilder().name("MTX500").machine(brivel::test::Machine::Mtx500).basic(kPrintLine)
                                    .noddy(kNoddyPages),
                      kAllDebugFlags});
    images.push_back({"hidden", MtxBuilder()
                                    .name("HIDDEN")
                                    .machine(brivel::test::Machine::Mtx512)
                                    .basic(kPrintLine)
                                    .arrays({0x00, 0x00, 0x48, 0x49})
                                    .sysvar_word(brivel::test::sysvar::BASBOT, 0)
                                    .sysvar_word(brivel::test::sysvar::BASTOP, 0)
                                    .sysvar_word(brivel::test::sysvar::NBTOP, 0),
                      kAllDebugFlags});

    std::vector<Seed> seeds;
    for (const Image& image : images) {
        ByteVector mtx = image.builder.mtx();
        ByteVector sdx = image.builder.sdx();
        seeds.push_back({std::string("mtx-") + image.section, brivel::fuzz::encode_run(FileType::Mtx, image.flags, false, mtx)});
        seeds.push_back({std::string("mtx-") + image.section + "-terminal",
                         brivel::fuzz::encode_run(FileType::Mtx, image.flags, true, mtx)});
        seeds.push_back({std::string("sdx-") + image.section, brivel::fuzz::encode_run(FileType::Sdx, image.flags, false, sdx)});
    }
    // The bundled example tape, whole.
    seeds.push_back({"mtx-demo", brivel::fuzz::encode_run(FileType::Mtx, kAllDebugFlags, false, brivel::test::demo::demo_mtx())});
    seeds.push_back({"run-code", brivel::fuzz::encode_run(FileType::Run, 0, false,
                                                          brivel::test::run_file(0x8000, {0x21, 0xFF, 0xFF, 0xC9}))});
    seeds.push_back({"run-long-claim", brivel::fuzz::encode_run(FileType::Run, 0, false,
                                                                brivel::test::run_file_with_length(0x8000, 0x0100, {0xC9}))});
    // Code listed with -D: a loop, a call into the code, a jump out of it,
    // a restart and a jump cut short by the end of the code.
    seeds.push_back({"run-disassembled",
                     brivel::fuzz::encode_run(FileType::Run, 0x80, false,
                                              brivel::test::run_file(0x8000, {0x06, 0x0A, 0xCD, 0x0A, 0x80, 0x10, 0xFB,
                                                                              0xC3, 0x00, 0xC0, 0xD7, 0xC9, 0xC3, 0x00}))});
    seeds.push_back({"fdx", brivel::fuzz::encode_run(FileType::Fdx, 0, false, {0x01, 0x02})});
    // -T on a save whose loader reads a second stage, which reads a header
    // and the block it names (tests/tape/z80/loader.asm and stage2.asm, as
    // pasmo assembles them), then record padding and a later save.
    {
        const ByteVector loader = {0x21, 0x00, 0x90, 0x11, 0x18, 0x00, 0x3E, 0x01, 0x32,
                                   0x68, 0xFD, 0xCD, 0xAE, 0x0A, 0xC3, 0x00, 0x90};
        ByteVector tape = {0x21, 0x14, 0x90, 0x11, 0x02, 0x00, 0xCD, 0xAE, 0x0A, 0x21, 0x00, 0xA0,
                           0xED, 0x5B, 0x14, 0x90, 0xCD, 0xAE, 0x0A, 0xC9, 0x00, 0x00, 0x00, 0x00,
                           0x03, 0x00, 0x3E, 0x2A, 0xC9};
        ByteVector file = brivel::test::loader_save(loader, {'T', 'A', 'P', 'E'}, tape);
        while (file.size() % 128 != 0) file.push_back(0x1A);
        const ByteVector later = brivel::test::as_later_save(brivel::test::loader_save({0xC9}, {}, {0x55}, "LATER"));
        file.insert(file.end(), later.begin(), later.end());
        seeds.push_back({"mtx-tape", brivel::fuzz::encode_run(FileType::Mtx, 0, false, file, true)});
        seeds.push_back({"mtx-tape-code", brivel::fuzz::encode_run(FileType::Mtx, 0x80, false, file, true)});
    }

    // -T on code that the MTX runs from its interrupt and its hooks, and on
    // entries in BASIC's order:
    // - a first line's ASSEM block that points the 0xFA98 task (JP) and the
    //   keyboard hook (0xFD52) at its own code, sets bit 4 of 0xFD5E, calls
    //   0x0079, waits for a round of the task and loads 4 bytes to 0x9000;
    // - a loader (tests/tape/z80/im2_loader.asm) that loads a game
    //   (im2_game.asm) which installs its own IM 2 handler;
    // - 0 GOSUB 20010 before line 1's block, a USR(36864) into what line 1
    //   loaded, and USER through 0xFA89 (JP 0xF900, a loader there).
    {
        const ByteVector hooks = {0x21, 0x30, 0x40, 0x22, 0x99, 0xFA, 0x3E, 0xC3, 0x32, 0x98, 0xFA, 0x3E, 0x10,
                                  0x32, 0x5E, 0xFD, 0x21, 0x35, 0x40, 0x22, 0x52, 0xFD, 0xCD, 0x79, 0x00, 0x3A,
                                  0x38, 0x40, 0xB7, 0x28, 0xFA, 0x21, 0x00, 0x90, 0x11, 0x04, 0x00, 0xCD, 0xAE,
                                  0x0A, 0xC9, 0x21, 0x38, 0x40, 0x34, 0xC9, 0x3E, 0x01, 0xC9, 0x00};
        const ByteVector hooks_file = brivel::test::loader_save(hooks, {}, {1, 2, 3, 4, 5});
        seeds.push_back({"mtx-tape-hooks", brivel::fuzz::encode_run(FileType::Mtx, 0, false, hooks_file, true)});
        seeds.push_back({"mtx-tape-hooks-code", brivel::fuzz::encode_run(FileType::Mtx, 0x80, false, hooks_file, true)});

        const ByteVector im2_loader = {0x21, 0x00, 0x90, 0x11, 0x30, 0x00, 0xCD, 0xAE, 0x0A, 0xC3, 0x00, 0x90};
        ByteVector game = {0xF3, 0x3E, 0xA0, 0xED, 0x47, 0x21, 0x1A, 0x90, 0x22, 0x10, 0xA0, 0x3E, 0x10,
                           0xD3, 0x08, 0xED, 0x5E, 0xFB, 0x3A, 0x23, 0x90, 0xFE, 0x03, 0x38, 0xF9, 0xC9,
                           0xE5, 0x21, 0x23, 0x90, 0x34, 0xE1, 0xFB, 0xED, 0x4D, 0x00};
        game.resize(48, 0x00);
        const ByteVector im2_file = brivel::test::loader_save(im2_loader, {}, game);
        seeds.push_back({"mtx-tape-im2", brivel::fuzz::encode_run(FileType::Mtx, 0, false, im2_file, true)});
        seeds.push_back({"mtx-tape-im2-code", brivel::fuzz::encode_run(FileType::Mtx, 0x80, false, im2_file, true)});

        using namespace brivel::test::token;
        // LD HL,address / LD DE,length / CALL 0AAEh / RET.
        auto load_to = [](std::uint16_t address, std::uint8_t length) {
            return ByteVector{0x21, static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                              0x11, length, 0x00, 0xCD, 0xAE, 0x0A, 0xC9};
        };
        auto assem = [](std::uint16_t number, const ByteVector& code) {
            brivel::test::AssemBlock block;
            block.code(code).end();
            return brivel::test::assem_line(number, block);
        };
        const ByteVector lines = brivel::test::basic_program({
            brivel::test::basic_line(0, {GOSUB, "20010"}),
            assem(1, load_to(0x9000, 10)),
            brivel::test::basic_line(2, {LET, "A", EQUALS, USR, "(36864)"}),
            brivel::test::basic_line(3, {USER}),
            brivel::test::basic_line(4, {STOP}),
            assem(20010, load_to(0xB000, 3)),
            brivel::test::basic_line(20020, {RETURN}),
        });
        MtxBuilder order;
        order.name("ORDER").machine(brivel::test::Machine::Mtx512).basic(lines);
        order.sysvar_byte(0xFA89, 0xC3).sysvar_word(0xFA8A, 0xF900);
        const ByteVector user_loader = load_to(0xF500, 3);
        for (std::size_t k = 0; k < user_loader.size(); ++k) {
            order.sysvar_byte(static_cast<std::uint16_t>(0xF900 + k), user_loader[k]);
        }
        ByteVector tape = {0xB1, 0xB2, 0xB3};
        const ByteVector stage = load_to(0xA000, 2);
        tape.insert(tape.end(), stage.begin(), stage.end());
        tape.insert(tape.end(), {0xA1, 0xA2, 0xF1, 0xF2, 0xF3});
        order.trailer(tape);
        seeds.push_back({"mtx-tape-order", brivel::fuzz::encode_run(FileType::Mtx, 0, false, order.mtx(), true)});
        seeds.push_back({"mtx-tape-order-code", brivel::fuzz::encode_run(FileType::Mtx, 0x80, false, order.mtx(), true)});
    }

    // The hostile files (hostile_files.h), at 16 KiB: -T and -TD each.
    {
        using namespace brivel::test;
        constexpr std::size_t kHostileSize = 16 << 10;
        const std::pair<const char*, ByteVector (*)(std::size_t)> hostile[] = {
            {"rst-chain", rst_chain_tape},          {"called-restart", called_restart_tape},
            {"many-lengths", many_lengths_tape},    {"tape-routine-loop", tape_routine_loop_tape},
            {"one-byte-blocks", one_byte_blocks_tape}, {"empty-calls", empty_calls_tape},
        };
        for (const auto& [name, make] : hostile) {
            const ByteVector file = make(kHostileSize);
            seeds.push_back({std::string("mtx-hostile-") + name, brivel::fuzz::encode_run(FileType::Mtx, 0, false, file, true)});
            seeds.push_back({std::string("mtx-hostile-") + name + "-code",
                             brivel::fuzz::encode_run(FileType::Mtx, 0x80, false, file, true)});
        }
        seeds.push_back({"run-hostile-rst-chain",
                         brivel::fuzz::encode_run(FileType::Run, 0x80, false, rst_chain_code(kHostileSize))});
    }

    for (const Seed& seed : seeds) write_seed(directory, seed);
    std::printf("%zu seeds written to %s\n", seeds.size(), directory.string().c_str());

    // The ASSEM block alone: settings, then the line buffer (the line
    // without its length word), the walk index standing after the token.
    std::filesystem::path assem_directory = std::filesystem::path(argv[1]) / "fuzz_assem_block";
    std::filesystem::create_directories(assem_directory);
    ByteVector line = assem_line();
    ByteVector buffer(line.begin() + 2, line.end());  // line number, token, block
    for (std::uint8_t settings : {0x00, 0x01, 0x03, 0x05}) {
        ByteVector bytes{settings, 3};
        bytes.insert(bytes.end(), buffer.begin(), buffer.end());
        write_seed(assem_directory, {"block-" + std::to_string(settings), bytes});
    }

    // MTX reals: 1, -1, 0, the smallest and largest exponents; then a text
    // size byte.
    std::filesystem::path real_directory = std::filesystem::path(argv[1]) / "fuzz_mtx_real";
    std::filesystem::create_directories(real_directory);
    const ByteVector reals[] = {{0x00, 0x00, 0x00, 0x00, 0x81, 64}, {0x00, 0x00, 0x00, 0x80, 0x81, 64},
                                {0x00, 0x00, 0x00, 0x00, 0x00, 64}, {0xFF, 0xFF, 0xFF, 0x7F, 0x01, 12},
                                {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 64}, {0x10, 0x20, 0x00, 0x02, 0x9F, 5}};
    int n = 0;
    for (const ByteVector& real : reals) write_seed(real_directory, {"real-" + std::to_string(n++), real});

    // Noddy regions: settings, the region's address, then the pages.
    std::filesystem::path noddy_directory = std::filesystem::path(argv[1]) / "fuzz_noddy_region";
    std::filesystem::create_directories(noddy_directory);
    for (std::uint8_t settings : {0x00, 0x01, 0x02, 0x03}) {
        ByteVector bytes{settings, 0x00, 0x20};
        bytes.insert(bytes.end(), kNoddyPages.begin(), kNoddyPages.end());
        write_seed(noddy_directory, {"pages-" + std::to_string(settings), bytes});
    }

    // The emulated MTX: settings, the code's length, where each block
    // starts, the code at 0x8000 and the tape. A loader of one block that
    // runs what it loaded, which loads the next (two stages); and a loop
    // that never ends.
    std::filesystem::path machine_directory = std::filesystem::path(argv[1]) / "fuzz_mtx_machine";
    std::filesystem::create_directories(machine_directory);
    const ByteVector loader = {
        0x21, 0x00, 0x90,  // LD HL,9000h
        0x11, 0x0C, 0x00,  // LD DE,12
        0x3E, 0x01,        // LD A,1
        0x32, 0x68, 0xFD,  // LD (0FD68h),A
        0xCD, 0xAE, 0x0A,  // CALL 0AAEh
        0xC3, 0x00, 0x90,  // JP 9000h
    };
    const ByteVector second_stage = {
        0x21, 0x00, 0xA0,  // LD HL,0A000h
        0x11, 0x04, 0x00,  // LD DE,4
        0xCD, 0xAE, 0x0A,  // CALL 0AAEh
        0xC9, 0x00, 0x00,  // RET, and two bytes of padding
    };
    for (std::uint8_t settings : {0x00, 0x01, 0x02}) {
        ByteVector bytes{settings, static_cast<std::uint8_t>(loader.size()), 0x00, 0, 0, 0, 0};
        bytes.insert(bytes.end(), loader.begin(), loader.end());
        bytes.insert(bytes.end(), second_stage.begin(), second_stage.end());
        bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
        write_seed(machine_directory, {"loader-" + std::to_string(settings), bytes});
    }
    write_seed(machine_directory, {"loop", {0x00, 0x02, 0x00, 0, 0, 0, 0, 0x18, 0xFE}});
    // Code that runs from the interrupt and the hooks: a game loop whose IM 2
    // handler (its own table: I = 90h, the CTC's vector 10h, the word at
    // 9010h) counts three interrupts, then a load; code that points the
    // 0FA98h task and the keyboard hook at itself, reads the keyboard and
    // waits for the task, then a load. Each as a tape's code, on an MTX500,
    // and as a code file's.
    const ByteVector game = {0xF3, 0x3E, 0x90, 0xED, 0x47, 0x21, 0x23, 0x80, 0x22, 0x10, 0x90, 0x3E,
                             0x10, 0xD3, 0x08, 0xED, 0x5E, 0xFB, 0x3A, 0x2C, 0x80, 0xFE, 0x03, 0x38,
                             0xF9, 0x21, 0x00, 0x90, 0x11, 0x04, 0x00, 0xCD, 0xAE, 0x0A, 0xC9, 0xE5,
                             0x21, 0x2C, 0x80, 0x34, 0xE1, 0xFB, 0xED, 0x4D, 0x00};
    const ByteVector hooks = {0x21, 0x29, 0x80, 0x22, 0x99, 0xFA, 0x3E, 0xC3, 0x32, 0x98, 0xFA, 0x3E, 0x10,
                              0x32, 0x5E, 0xFD, 0x21, 0x2E, 0x80, 0x22, 0x52, 0xFD, 0xCD, 0x79, 0x00, 0x3A,
                              0x31, 0x80, 0xB7, 0x28, 0xFA, 0x21, 0x00, 0x90, 0x11, 0x04, 0x00, 0xCD, 0xAE,
                              0x0A, 0xC9, 0x21, 0x31, 0x80, 0x34, 0xC9, 0x3E, 0x01, 0xC9, 0x00};
    for (const auto& [name, code] : {std::pair<const char*, const ByteVector&>{"im2-game", game}, {"hooks", hooks}}) {
        for (std::uint8_t settings : {0x00, 0x10, 0x08}) {
            ByteVector bytes{settings, static_cast<std::uint8_t>(code.size()), 0x00, 0, 0, 0, 0};
            bytes.insert(bytes.end(), code.begin(), code.end());
            bytes.insert(bytes.end(), {1, 2, 3, 4});
            write_seed(machine_directory, {std::string(name) + "-" + std::to_string(settings), bytes});
        }
    }

    // Code told from data: the base, then code that moves itself 0x4000
    // higher and one that unpacks pairs of a count and a byte to 0xC000
    // (tests/code/z80: relocate and unpack).
    std::filesystem::path trace_directory = std::filesystem::path(argv[1]) / "fuzz_code_trace";
    std::filesystem::create_directories(trace_directory);
    write_seed(trace_directory, {"relocate", {0x00, 0x80, 0x21, 0x00, 0x80, 0x11, 0x00, 0xC0, 0x01, 0x1A, 0x00, 0xED,
                                              0xB0, 0xC3, 0x0E, 0xC0, 0x06, 0x03, 0xCD, 0x16, 0xC0, 0x10, 0xFB, 0xC9,
                                              0x78, 0xD3, 0x01, 0xC9}});
    write_seed(trace_directory, {"unpack", {0x00, 0x80, 0x21, 0x15, 0x80, 0x11, 0x00, 0xC0, 0x46, 0x23, 0x78, 0xB7,
                                            0xCA, 0x00, 0xC0, 0x7E, 0x23, 0x12, 0x13, 0x10, 0xFC, 0x18, 0xF1, 0x01,
                                            0x3E, 0x03, 0x00, 0x01, 0xC9, 0x00}});
    // The code of the hostile files: a RST 0x10 chain that returns onto
    // itself; one block of CALLs into a RST 0x10 whose inline bytes ran
    // (called_restart_tape's, at 0x8000); the loader that makes 270
    // stretches of code of lengths 1 to 270 (many_lengths_tape's, at
    // 0x4007).
    {
        const ByteVector chain = brivel::test::rst_chain_code(16 << 10);
        ByteVector bytes{0x00, 0x40};
        bytes.insert(bytes.end(), chain.begin() + 4, chain.end());  // past the .run file's header
        write_seed(trace_directory, {"rst-chain", bytes});
        const ByteVector called = brivel::test::called_restart_block();
        bytes = {0x00, 0x80};
        bytes.insert(bytes.end(), called.begin(), called.end());
        write_seed(trace_directory, {"called-restart", bytes});
        const ByteVector lengths = brivel::test::many_lengths_loader();
        bytes = {0x07, 0x40};
        bytes.insert(bytes.end(), lengths.begin(), lengths.end());
        write_seed(trace_directory, {"many-lengths", bytes});
    }
    return 0;
}
