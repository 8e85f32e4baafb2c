// -X end to end, the program run as a child in a directory of the test's
// own: the parts of every kind of file put back together at their offsets
// give the file; a damaged file comes apart as far as it lists; a folder
// that is there already is left alone; program.bas holds the program as
// LIST shows it, a hidden one too.
#include "driver/take_apart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fixture/basic_lines.h"
#include "fixture/demo_example.h"
#include "fixture/mtx_builder.h"
#include "fixture/tape_save.h"
#include "mtx/assembled_program.h"
#include "support/child_process.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

using test::ByteVector;
using test::ChildResult;
using test::TempDir;
namespace fs = std::filesystem;

ByteVector read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read_text(const fs::path& path) {
    const ByteVector bytes = read_file(path);
    return {bytes.begin(), bytes.end()};
}

// Runs brivel -X<letters> on bytes saved as in/<name>, from the directory
// out/, which the folder is written into.
class TakeApart {
public:
    ChildResult run(const ByteVector& bytes, const std::string& name, const std::string& letters = "") {
        fs::create_directories(dir_.path("in"));
        fs::create_directories(out());
        input_ = dir_.write("in/" + name, bytes);
        const fs::path before = fs::current_path();
        fs::current_path(out());
        ChildResult result = test::run_child(BRIVEL_EXECUTABLE, {"-X" + letters, input_});
        fs::current_path(before);
        return result;
    }
    fs::path out() const { return dir_.path("out"); }
    fs::path folder(const std::string& name) const { return out() / (name + ".parts"); }

private:
    TempDir dir_;
    std::string input_;
};

// The files of folder put back together at the offsets parts.json gives,
// each part's file exactly its length, in file order end to end.
ByteVector put_back_together(const fs::path& folder, const nlohmann::json& json) {
    ByteVector whole;
    for (const auto& part : json["parts"]) {
        EXPECT_EQ(part["offset"].get<std::uint64_t>(), whole.size()) << part.dump();
        const ByteVector bytes = read_file(folder / part["file"].get<std::string>());
        EXPECT_EQ(bytes.size(), part["length"].get<std::uint64_t>()) << part.dump();
        whole.insert(whole.end(), bytes.begin(), bytes.end());
    }
    return whole;
}

std::string sha256sum(const fs::path& path) {
    std::FILE* pipe = popen(("sha256sum '" + path.string() + "'").c_str(), "r");
    char digits[65] = {};
    if (pipe == nullptr || std::fread(digits, 1, 64, pipe) != 64) digits[0] = 0;
    if (pipe != nullptr) pclose(pipe);
    return digits;
}

std::vector<std::string> kinds_of(const nlohmann::json& json) {
    std::vector<std::string> kinds;
    for (const auto& part : json["parts"]) kinds.push_back(part["kind"]);
    return kinds;
}

// What every take-apart must hold to: status 0, one line on standard
// output for each file in the folder, parts.json naming the file, its size
// and its SHA-256, and the parts giving back the file.
nlohmann::json expect_taken_apart(TakeApart& take, const ChildResult& run, const ByteVector& bytes,
                                  const std::string& name) {
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const fs::path folder = take.folder(name);
    std::set<std::string> listed, present;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) listed.insert(line);
    for (const auto& entry : fs::directory_iterator(folder)) {
        present.insert(name + ".parts/" + entry.path().filename().string());
    }
    EXPECT_EQ(listed, present);
    const nlohmann::json json = nlohmann::json::parse(read_text(folder / "parts.json"));
    EXPECT_EQ(json["schema"], 1);
    EXPECT_EQ(json["file"]["name"], name);
    EXPECT_EQ(json["file"]["size"], bytes.size());
    EXPECT_EQ(json["file"]["sha256"], sha256sum(take.out() / "../in" / name));
    EXPECT_EQ(put_back_together(folder, json), bytes);
    return json;
}

TEST(TakeApart, PartsOfEveryKindOfFileGiveBackTheFile) {
    struct Case {
        const char* what;
        ByteVector bytes;
        std::string name, letters;
        std::vector<std::string> kinds;
    };
    const std::vector<std::string> save = {"header", "system variables", "program area", "variables", "rest"};
    const Case cases[] = {
        {"a tape", test::demo::demo_mtx(), "demo.mtx", "", save},
        {"an .sdx image", test::demo::demo_sdx(), "demo.sdx", "x", save},
        {"a code file", test::demo::demo_run(), "demo.run", "r", {"header", "code"}},
        {"a loader and its tape",
         test::loader_save({0xC9}, {'N', 'A', 'M', 'E'}, ByteVector(40, 0x5A)),
         "loader.mtx",
         "",
         // No variables: the variable area has no bytes, and no part.
         {"header", "system variables", "program area", "calculator stack", "rest"}},
        {"an .fdx file", ByteVector{1, 2, 3}, "disc.fdx", "f", {"rest"}},
        {"an empty file", {}, "empty.mtx", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TakeApart take;
        const ChildResult run = take.run(c.bytes, c.name, c.letters);
        const nlohmann::json json = expect_taken_apart(take, run, c.bytes, c.name);
        EXPECT_EQ(kinds_of(json), c.kinds);
    }
}

TEST(TakeApart, CodeFileGetsSourceThatAssemblesBack) {
    TakeApart take;
    const ByteVector file = test::demo::demo_run();
    const ChildResult run = take.run(file, "demo.run", "r");
    const nlohmann::json json = expect_taken_apart(take, run, file, "demo.run");
    const auto& code = json["parts"][1];
    ASSERT_EQ(code["source"], "01-code-8000.asm");
    EXPECT_EQ(code["address"], 0x8000);
    const fs::path folder = take.folder("demo.run");
    const std::string bin = (take.out() / "back.bin").string();
    const std::string command = "pasmo --bin '" + (folder / "01-code-8000.asm").string() + "' '" + bin + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(read_file(bin), read_file(folder / "01-code-8000.bin"));
    // The code is told from data as -D tells it: the message is data.
    EXPECT_NE(read_text(folder / "01-code-8000.asm").find("\tDEFB \"HELLO\"\n"), std::string::npos);
}

// With -T the parts are what the whole tape's listing finds: a staged
// loader's three blocks (the whole-tape tests' own: the loader reads a
// second stage, which reads a header and the block it names), the padding
// of the record and a later save; a block with code that ran in it has
// source that assembles back, and every block says who read it.
TEST(TakeApart, WithTTheTapesBlocksPaddingAndLaterSavesArePartsOfTheirOwn) {
    const auto assembled = [](const char* name) { return test::read_assembled(name, "tests/tape/z80").bytes; };
    ByteVector tape = assembled("stage2");
    tape.insert(tape.end(), {0x06, 0x00, 0x3E, 0x2A, 0x32, 0x00, 0x91, 0xC9});
    ByteVector file = test::loader_save(assembled("loader"), {0x01, 0x02, 0x03, 0x04}, tape);
    while (file.size() % 128 != 0) file.push_back(0x1A);
    test::append(file, test::as_later_save(test::loader_save({0xC9}, {}, {}, "SECOND")));

    TakeApart take;
    const ChildResult run = take.run(file, "staged.mtx", "T");
    const nlohmann::json json = expect_taken_apart(take, run, file, "staged.mtx");
    EXPECT_EQ(kinds_of(json), (std::vector<std::string>{"header", "system variables", "program area",
                                                        "calculator stack", "block", "block", "block", "padding",
                                                        "save"}));
    const auto& first = json["parts"][4];
    EXPECT_EQ(first["address"], 0x9000);
    EXPECT_EQ(first["loaded_by"]["caller"], 0x4012);
    EXPECT_EQ(first["loaded_by"]["basic_line"], 10);
    const fs::path folder = take.folder("staged.mtx");
    int sources = 0;
    for (const auto& part : json["parts"]) {
        if (part["source"].is_null()) continue;
        ++sources;
        const std::string bin = (take.out() / "back.bin").string();
        const std::string command =
            "pasmo --bin '" + (folder / part["source"].get<std::string>()).string() + "' '" + bin + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << part.dump();
        EXPECT_EQ(read_file(bin), read_file(folder / part["file"].get<std::string>())) << part.dump();
    }
    EXPECT_EQ(sources, 1) << "the second stage ran; the header it read and the last block never did";
}

// A code file that copies a routine and runs the copy: the copy is written
// as the code ran it, named moved, with where the file holds its bytes,
// and its source assembles back.
TEST(TakeApart, CodeThatRanWhereTheCodeMovedItIsWrittenOutAsItRan) {
    const test::AssembledProgram program = test::read_assembled("changed_copy", "tests/code/z80");
    ByteVector file{0x00, 0x80, static_cast<std::uint8_t>(program.bytes.size()), 0x00};
    test::append(file, program.bytes);
    TakeApart take;
    const ChildResult run = take.run(file, "copy.run", "r");
    const nlohmann::json json = expect_taken_apart(take, run, file, "copy.run");
    ASSERT_EQ(json["code"].size(), 1u) << json.dump();
    const auto& moved = json["code"][0];
    EXPECT_EQ(moved["kind"], "moved");
    EXPECT_EQ(moved["address"], 0x9000);
    EXPECT_EQ(moved["source_offset"], 4 + program.at("routine") - 0x8000);
    const fs::path folder = take.folder("copy.run");
    const ByteVector copied = read_file(folder / moved["file"].get<std::string>());
    EXPECT_EQ(copied, ByteVector(program.bytes.begin() + (program.at("routine") - 0x8000), program.bytes.end()))
        << "as copied, before the program changed its counter";
    const std::string bin = (take.out() / "back.bin").string();
    const std::string command =
        "pasmo --bin '" + (folder / moved["source"].get<std::string>()).string() + "' '" + bin + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(read_file(bin), copied);
}

// A file cut short anywhere comes apart as far as it lists, every byte
// still in one part.
TEST(TakeApart, TruncatedFileComesApartAsFarAsItLists) {
    const ByteVector whole = test::demo::demo_mtx();
    struct Cut {
        std::size_t length;
        std::vector<std::string> kinds;
    };
    const Cut cuts[] = {
        {10, {"header"}},
        {18 + 300, {"header", "system variables"}},
        {18 + 601 + 100, {"header", "system variables", "program area"}},
        {whole.size() - 30, {"header", "system variables", "program area", "variables"}},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.length);
        const ByteVector bytes(whole.begin(), whole.begin() + static_cast<long>(cut.length));
        TakeApart take;
        const ChildResult run = take.run(bytes, "cut.mtx");
        const nlohmann::json json = expect_taken_apart(take, run, bytes, "cut.mtx");
        EXPECT_EQ(kinds_of(json), cut.kinds);
    }
}

TEST(TakeApart, FolderThatIsThereAlreadyIsLeftAloneWithStatusOne) {
    TakeApart take;
    fs::create_directories(take.folder("demo.mtx"));
    std::ofstream(take.folder("demo.mtx") / "mine.txt") << "kept";
    const ChildResult run = take.run(test::demo::demo_mtx(), "demo.mtx");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "brivel: demo.mtx.parts is there already: nothing is written.\n");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(take.out())) files.push_back(entry.path().filename());
    for (const auto& entry : fs::directory_iterator(take.folder("demo.mtx"))) files.push_back(entry.path().filename());
    EXPECT_EQ(files, (std::vector<fs::path>{"demo.mtx.parts", "mine.txt"}));
}

// program.bas: the lines as LIST shows them, no address, no hex, no note;
// an ASSEM block as its source.
TEST(TakeApart, ProgramTextIsTheProgramAsListShowsIt) {
    TakeApart take;
    const ChildResult run = take.run(test::demo::demo_mtx(), "demo.mtx", "SBLNAV");
    expect_taken_apart(take, run, test::demo::demo_mtx(), "demo.mtx");
    const std::string program = read_text(take.folder("demo.mtx") / "program.bas");
    EXPECT_TRUE(program.starts_with("10 REM SQUARES, AND A SUBROUTINE HALF WAY\n20 CLS \n")) << program;
    EXPECT_NE(program.find("\n210 RETURN \n300 ASSEM\n"
                           "START:   LD HL,MSG             ;print  the   message\n"
                           "         LD B,COUNT\n"),
              std::string::npos)
        << program;
    EXPECT_TRUE(program.ends_with("\nMSG:     DB \"HI\",13\nTABLE:   DW 1234\nBUF:     DS 6\n"
                                  "DONE:    RET                   ;all done\n"))
        << program;
    for (const char* listing_only : {"0x", "CODE", "Symbols", "Basic:", "{", "["}) {
        EXPECT_EQ(program.find(listing_only), std::string::npos) << listing_only << "\n" << program;
    }
    EXPECT_TRUE(read_text(take.folder("demo.mtx") / "noddy.txt").starts_with("NOTES\n"));
    EXPECT_TRUE(read_text(take.folder("demo.mtx") / "variables.txt").starts_with("0xC000 LET T= 385.000000000"));
}

TEST(TakeApart, HiddenProgramIsWrittenOutWithoutTheListingsNote) {
    using namespace test::token;
    const ByteVector program =
        test::basic_program({test::basic_line(10, {CLS}), test::basic_line(20, {PRINT, "\"HI\""})});
    const ByteVector file = test::MtxBuilder()
                                .basic(program)
                                .sysvar_word(test::sysvar::BASBOT, 0)
                                .sysvar_word(test::sysvar::BASTOP, 0)
                                .sysvar_word(test::sysvar::NBTOP, 0)
                                .mtx();
    TakeApart take;
    const ChildResult run = take.run(file, "hidden.mtx");
    expect_taken_apart(take, run, file, "hidden.mtx");
    EXPECT_EQ(read_text(take.folder("hidden.mtx") / "program.bas"), "10 CLS \n20 PRINT \"HI\"\n");
}

TEST(TakeApart, FolderIsNamedAfterTheFileWithoutItsDirectory) {
    EXPECT_EQ(part_folder_name("tapes/game.mtx"), "game.mtx.parts");
    EXPECT_EQ(part_folder_name("/a/b/c.run"), "c.run.parts");
    EXPECT_EQ(part_folder_name("game"), "game.parts");
}

}  // namespace
}  // namespace brivel
