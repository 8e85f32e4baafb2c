#include "support/test_roms.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace brivel::test {

namespace {

std::vector<std::uint8_t> image(const std::string& name) {
    std::ifstream file(test_rom_directory() + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

ScopedRomPath::ScopedRomPath(const std::string& path, bool known_test_rom) {
    if (const char* value = std::getenv("BRIVEL_ROM_PATH")) before_ = value;
    setenv("BRIVEL_ROM_PATH", path.c_str(), 1);
    if (!known_test_rom) return;
    known_ = {{{crc32_of(image("os.bin")), RomRole::Os, "brivel's test OS"},
               {crc32_of(image("basic.bin")), RomRole::Basic, "brivel's test BASIC"},
               {crc32_of(image("assem.bin")), RomRole::Assem, "brivel's test ASSEM"}}};
    use_known_rom_images(known_);
}

ScopedRomPath::~ScopedRomPath() {
    use_known_rom_images({});
    if (before_) {
        setenv("BRIVEL_ROM_PATH", before_->c_str(), 1);
    } else {
        unsetenv("BRIVEL_ROM_PATH");
    }
}

MtxRoms test_roms() {
    ScopedRomPath scoped(test_rom_directory());
    std::optional<MtxRoms> found = find_roms_for_run();
    if (!found) throw std::runtime_error("the test ROM is not in " + test_rom_directory());
    return *found;
}

}  // namespace brivel::test
