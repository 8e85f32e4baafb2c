// Finding the MTX ROMs: the CRC-32, the directories searched, images known
// by their CRC whatever their names, loose or in a zip, the first complete
// source winning, and the notes on what was skipped. The images here are
// made-up bytes, and the tests hand the finder their own table of CRCs.
#include "mtx/rom_images.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/output.h"

namespace brivel {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> made_up_image(std::uint8_t seed, std::size_t size = kRomImageSize) {
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(seed + i * 7);
    return image;
}

const std::vector<std::uint8_t> kOs = made_up_image(1);
const std::vector<std::uint8_t> kBasic = made_up_image(2);
const std::vector<std::uint8_t> kAssem = made_up_image(3);
const std::vector<std::uint8_t> kPassedOver = made_up_image(4);
const std::vector<std::uint8_t> kUnknown = made_up_image(5);

std::vector<KnownRomImage> test_table() {
    return {{crc32_of(kOs), RomRole::Os, "OS"},
            {crc32_of(kBasic), RomRole::Basic, "BASIC"},
            {crc32_of(kAssem), RomRole::Assem, "ASSEM"},
            {crc32_of(kPassedOver), RomRole::PassedOver, "other"}};
}

// A fresh directory under the system's temporary one, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "brivel-roms-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : "";
        EXPECT_FALSE(path_.empty());
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string path() const { return path_; }
    std::string file(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string where = path_ + "/" + name;
        std::ofstream(where, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return where;
    }
    std::string zip(const std::string& name,
                    const std::vector<std::pair<std::string, const std::vector<std::uint8_t>*>>& entries) const {
        const std::string where = path_ + "/" + name;
        int error = 0;
        zip_t* archive = zip_open(where.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr);
        if (archive == nullptr) return where;
        for (const auto& [entry, bytes] : entries) {
            zip_source_t* source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
            EXPECT_GE(zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE), 0);
        }
        EXPECT_EQ(zip_close(archive), 0);
        return where;
    }

private:
    std::string path_;
};

RomSearch search_in(const std::vector<std::string>& directories) {
    const std::vector<KnownRomImage> table = test_table();
    return find_mtx_roms(directories, table);
}

TEST(RomImages, Crc32OfKnownStrings) {
    auto crc = [](const std::string& text) {
        return crc32_of(Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    };
    EXPECT_EQ(crc(""), 0x00000000u);
    EXPECT_EQ(crc("123456789"), 0xCBF43926u);  // the check value of CRC-32
    EXPECT_EQ(crc("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(RomImages, TheDirectoriesSearched) {
    struct Case {
        const char* what;
        RomEnvironment environment;
        std::vector<std::string> directories;
    };
    const Case cases[] = {
        {"defaults", {{}, {}, "/home/u"}, {"/home/u/.local/share/brivel/roms", "/usr/share/brivel/roms"}},
        {"XDG_DATA_HOME", {{}, "/data", "/home/u"}, {"/data/brivel/roms", "/usr/share/brivel/roms"}},
        {"a relative XDG_DATA_HOME is ignored", {{}, "data", "/home/u"},
         {"/home/u/.local/share/brivel/roms", "/usr/share/brivel/roms"}},
        {"an empty XDG_DATA_HOME is unset", {{}, "", "/home/u"},
         {"/home/u/.local/share/brivel/roms", "/usr/share/brivel/roms"}},
        {"no HOME", {{}, {}, {}}, {"/usr/share/brivel/roms"}},
        {"BRIVEL_ROM_PATH alone", {"/a:roms::/b/c:", "/data", "/home/u"}, {"/a", "roms", "/b/c"}},
        {"an empty BRIVEL_ROM_PATH is unset", {"", {}, "/home/u"},
         {"/home/u/.local/share/brivel/roms", "/usr/share/brivel/roms"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rom_directories(c.environment), c.directories);
    }
}

TEST(RomImages, ImagesAreKnownByTheirCrcWhateverTheirNames) {
    TempDir dir;
    dir.file("b.bin", kAssem);
    dir.file("zz", kOs);
    dir.file("os.rom", kBasic);                      // a name that misleads
    dir.file("other.rom", kPassedOver);              // known, not used, no note
    const std::string unknown = dir.file("mystery.rom", kUnknown);
    dir.file("short.rom", made_up_image(1, 4096));   // another size: not looked at
    dir.file("long.rom", made_up_image(1, 8193));
    const RomSearch search = search_in({dir.path()});
    ASSERT_TRUE(search.roms.has_value());
    EXPECT_EQ(search.roms->os, kOs);
    EXPECT_EQ(search.roms->basic, kBasic);
    EXPECT_EQ(search.roms->assem, kAssem);
    EXPECT_EQ(search.roms->source, dir.path());
    ASSERT_EQ(search.unknown.size(), 1u);
    EXPECT_EQ(search.unknown[0].where, unknown);
    EXPECT_EQ(search.unknown[0].crc, crc32_of(kUnknown));
    EXPECT_TRUE(search.incomplete.empty());
}

TEST(RomImages, TheFirstCompleteSourceGivesThem) {
    TempDir first, second, third;
    first.file("os", kOs);  // no BASIC, no ASSEM
    second.file("a", kOs);
    second.file("b", kBasic);
    second.file("c", kAssem);
    third.file("a", kOs);
    third.file("b", kBasic);
    third.file("c", kAssem);
    RomSearch search = search_in({first.path() + "/none", first.path(), second.path(), third.path()});
    ASSERT_TRUE(search.roms.has_value());
    EXPECT_EQ(search.roms->source, second.path());
    EXPECT_TRUE(search.incomplete.empty());  // what was found makes them no matter

    search = search_in({first.path(), first.path() + "/none"});
    EXPECT_FALSE(search.roms.has_value());
    ASSERT_EQ(search.incomplete.size(), 1u);
    EXPECT_EQ(search.incomplete[0].first, first.path());
    EXPECT_EQ(search.incomplete[0].second, "BASIC and ASSEM");
}

TEST(RomImages, ImagesInsideAZip) {
    TempDir dir;
    dir.file("os", kOs);  // the loose files alone are not all three
    dir.file("broken.zip", made_up_image(9, 300));
    const std::string zip = dir.zip("MTX512.ZIP", {{"mtx1a.9h", &kOs},
                                                   {"mtx1b.8h", &kBasic},
                                                   {"mtx1c.10h", &kAssem},
                                                   {"mtx2a.9h", &kPassedOver},
                                                   {"odd.bin", &kUnknown}});
    const RomSearch search = search_in({dir.path()});
    ASSERT_TRUE(search.roms.has_value());
    EXPECT_EQ(search.roms->source, zip);
    EXPECT_EQ(search.roms->basic, kBasic);
    EXPECT_EQ(search.roms->assem, kAssem);
    ASSERT_EQ(search.unknown.size(), 1u);
    EXPECT_EQ(search.unknown[0].where, zip + ":odd.bin");
    EXPECT_TRUE(search.incomplete.empty());
}

TEST(RomImages, NotesNameWhatWasSkipped) {
    RomSearch search;
    search.unknown.push_back({"roms/x.bin", 0x1234ABCD});
    search.incomplete.push_back({"roms", "ASSEM"});
    search.incomplete.push_back({"more", "OS, BASIC and ASSEM"});
    OutputCapture capture;
    note_rom_search(search);
    EXPECT_EQ(capture.text(),
              "Not an MTX ROM that brivel knows (CRC-32 1234ABCD), skipped: roms/x.bin.\n"
              "The MTX ROMs in roms are not all there: ASSEM is missing.\n"
              "The MTX ROMs in more are not all there: OS, BASIC and ASSEM are missing.\n");
}

TEST(RomImages, TheProjectsOwnTestRomIsNoneOfTheRealOnes) {
    // Its CRCs tell it apart: a run with it can never pass for the MTX's.
    for (const char* name : {"os", "basic", "assem"}) {
        std::ifstream file(std::string(BRIVEL_SOURCE_DIR) + "/tests/mtx/rom/" + name + ".bin", std::ios::binary);
        std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(file)), {});
        ASSERT_EQ(image.size(), kRomImageSize) << name;
        const std::uint32_t crc = crc32_of(image);
        for (const KnownRomImage& known : mtx512_rom_images()) EXPECT_NE(crc, known.crc) << name;
    }
}

}  // namespace
}  // namespace brivel
