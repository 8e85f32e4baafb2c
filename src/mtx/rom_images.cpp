#include "mtx/rom_images.h"

#include <dlfcn.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/output.h"

namespace brivel {

namespace {

// MAME's mtx512 set (mtx.cpp): each file's name there and its CRC-32.
constexpr std::array<KnownRomImage, 7> kMtx512Images{{
    {0x9CA858CC, RomRole::Os, "OS (mtx1a.9h)"},
    {0x87B4E59C, RomRole::Basic, "BASIC (mtx1b.8h)"},
    {0x9D7538C3, RomRole::Assem, "ASSEM (mtx1c.10h)"},
    {0x1C7BBE98, RomRole::PassedOver, "German OS (mtx2a.9h)"},
    {0x599D5B6B, RomRole::PassedOver, "German BASIC (mtx2b.8h)"},
    {0x9C1B3FAE, RomRole::PassedOver, "Danish keyboard ROM (danish.rom)"},
    {0x9B96CF72, RomRole::PassedOver, "Finnish keyboard ROM (finnish.rom)"},
}};

constexpr std::array<const char*, 3> kRoleNames{"OS", "BASIC", "ASSEM"};

// What one source (a directory's loose files, or one zip) holds.
struct Source {
    std::string name;
    std::array<std::vector<std::uint8_t>, 3> images;  // by role; empty when absent

    bool complete() const {
        return std::all_of(images.begin(), images.end(), [](const auto& image) { return !image.empty(); });
    }
    bool any() const {
        return std::any_of(images.begin(), images.end(), [](const auto& image) { return !image.empty(); });
    }
};

// Takes one 8 KiB image into source by its CRC, or notes it as unknown.
void take_image(std::vector<std::uint8_t> image, const std::string& where, Source& source,
                std::span<const KnownRomImage> known, RomSearch& search) {
    const std::uint32_t crc = crc32_of(image);
    const auto row = std::find_if(known.begin(), known.end(), [crc](const auto& k) { return k.crc == crc; });
    if (row == known.end()) {
        search.unknown.push_back({where, crc});
        return;
    }
    if (row->role == RomRole::PassedOver) return;
    auto& slot = source.images[static_cast<std::size_t>(row->role)];
    if (slot.empty()) slot = std::move(image);  // the first of two copies
}

// A file of exactly kRomImageSize bytes, read whole; none otherwise.
std::optional<std::vector<std::uint8_t>> read_image_file(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) != kRomImageSize || error) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> image(kRomImageSize);
    file.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (static_cast<std::size_t>(file.gcount()) != image.size()) return std::nullopt;
    return image;
}

// libzip, loaded the first time a zip is to be read: a run that meets no
// zip (every run without -T, -TD or -rD, and most with them) does not pay
// for loading it and the libraries it needs. Its functions by name, as
// zip.h declares them.
struct LibZip {
    decltype(&zip_open) open = nullptr;
    decltype(&zip_get_num_entries) entries = nullptr;
    decltype(&zip_stat_index) stat_index = nullptr;
    decltype(&zip_fopen_index) fopen_index = nullptr;
    decltype(&zip_fread) fread = nullptr;
    decltype(&zip_fclose) fclose = nullptr;
    decltype(&zip_close) close = nullptr;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Null when libzip cannot be had: zips are then passed over.
const LibZip* libzip() {
    static const LibZip* const loaded = [] {
        static LibZip zip;
        for (const char* name : {"libzip.so.4", "libzip.so.5", "libzip.so"}) {
            void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (library == nullptr) continue;
            if (find(library, "zip_open", zip.open) && find(library, "zip_get_num_entries", zip.entries) &&
                find(library, "zip_stat_index", zip.stat_index) && find(library, "zip_fopen_index", zip.fopen_index) &&
                find(library, "zip_fread", zip.fread) && find(library, "zip_fclose", zip.fclose) &&
                find(library, "zip_close", zip.close)) {
                return static_cast<const LibZip*>(&zip);
            }
            dlclose(library);
        }
        return static_cast<const LibZip*>(nullptr);
    }();
    return loaded;
}

// The entries of kRomImageSize bytes of the zip at path, in its order;
// Source::name is the zip's path. An entry that does not read whole (a
// damaged archive, a wrong CRC) is passed over.
Source read_zip(const std::filesystem::path& path, std::span<const KnownRomImage> known, RomSearch& search) {
    Source source{path.string(), {}};
    const LibZip* zip = libzip();
    if (zip == nullptr) return source;
    int error = 0;
    zip_t* archive = zip->open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return source;
    const zip_int64_t entries = zip->entries(archive, 0);
    for (zip_int64_t index = 0; index < entries; ++index) {
        zip_stat_t stat;
        const auto entry = static_cast<zip_uint64_t>(index);
        if (zip->stat_index(archive, entry, 0, &stat) != 0) continue;
        if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size != kRomImageSize) continue;
        zip_file_t* file = zip->fopen_index(archive, entry, 0);
        if (file == nullptr) continue;
        std::vector<std::uint8_t> image(kRomImageSize);
        const zip_int64_t got = zip->fread(file, image.data(), image.size());
        // Reading on to the end is what makes libzip check the entry's CRC.
        std::uint8_t beyond = 0;
        const zip_int64_t more = zip->fread(file, &beyond, 1);
        zip->fclose(file);
        if (got != static_cast<zip_int64_t>(kRomImageSize) || more != 0) continue;
        const std::string name = (stat.valid & ZIP_STAT_NAME) != 0 ? stat.name : std::to_string(index);
        take_image(std::move(image), source.name + ":" + name, source, known, search);
    }
    zip->close(archive);
    return source;
}

bool is_zip_name(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension == ".zip";
}

// The regular files of a directory (symbolic links followed), by name.
std::vector<std::filesystem::path> files_of(const std::string& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    if (error) return files;
    for (const auto& entry : entries) {
        std::error_code kind_error;
        if (entry.is_regular_file(kind_error)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

MtxRoms roms_of(Source& source) {
    return {std::move(source.images[0]), std::move(source.images[1]), std::move(source.images[2]),
            std::move(source.name)};
}

// "ASSEM", "BASIC and ASSEM", "OS, BASIC and ASSEM".
std::string missing_roles(const Source& source) {
    std::vector<const char*> missing;
    for (std::size_t role = 0; role < source.images.size(); ++role) {
        if (source.images[role].empty()) missing.push_back(kRoleNames[role]);
    }
    std::string text;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (i > 0) text += i + 1 == missing.size() ? " and " : ", ";
        text += missing[i];
    }
    return text;
}

}  // namespace

std::uint32_t crc32_of(Bytes bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes a length of 32 bits at a time.
    while (!bytes.empty()) {
        const std::size_t piece = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, bytes.data(), static_cast<uInt>(piece));
        bytes = bytes.subspan(piece);
    }
    return static_cast<std::uint32_t>(crc);
}

std::span<const KnownRomImage> mtx512_rom_images() { return kMtx512Images; }

RomEnvironment RomEnvironment::of_process() {
    auto variable = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
    return {variable("BRIVEL_ROM_PATH"), variable("XDG_DATA_HOME"), variable("HOME")};
}

std::vector<std::string> rom_directories(const RomEnvironment& environment) {
    std::vector<std::string> directories;
    if (environment.rom_path && !environment.rom_path->empty()) {
        const std::string& path = *environment.rom_path;
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t end = std::min(path.find(':', start), path.size());
            if (end > start) directories.push_back(path.substr(start, end - start));
            start = end + 1;
        }
        return directories;
    }
    // The XDG base directory rules: a relative XDG_DATA_HOME is ignored.
    const auto& data_home = environment.xdg_data_home;
    if (data_home && !data_home->empty() && data_home->front() == '/') {
        directories.push_back(*data_home + "/brivel/roms");
    } else if (environment.home && !environment.home->empty()) {
        directories.push_back(*environment.home + "/.local/share/brivel/roms");
    }
    directories.push_back("/usr/share/brivel/roms");
    return directories;
}

RomSearch find_mtx_roms(std::span<const std::string> directories, std::span<const KnownRomImage> known) {
    RomSearch search;
    for (const std::string& directory : directories) {
        const std::vector<std::filesystem::path> files = files_of(directory);
        Source loose{directory, {}};
        std::vector<std::filesystem::path> zips;
        for (const auto& file : files) {
            if (is_zip_name(file)) {
                zips.push_back(file);
            } else if (auto image = read_image_file(file)) {
                take_image(std::move(*image), file.string(), loose, known, search);
            }
        }
        if (loose.complete()) {
            search.roms = roms_of(loose);
            search.incomplete.clear();
            return search;
        }
        if (loose.any()) search.incomplete.emplace_back(loose.name, missing_roles(loose));
        for (const auto& zip : zips) {
            Source archive = read_zip(zip, known, search);
            if (archive.complete()) {
                search.roms = roms_of(archive);
                search.incomplete.clear();
                return search;
            }
            if (archive.any()) search.incomplete.emplace_back(archive.name, missing_roles(archive));
        }
    }
    return search;
}

void note_rom_search(const RomSearch& search) {
    for (const UnknownRomImage& image : search.unknown) {
        out_format("Not an MTX ROM that brivel knows (CRC-32 %08X), skipped: ", static_cast<unsigned>(image.crc));
        out_file_text(image.where);
        out_text(".\n");
    }
    for (const auto& [source, missing] : search.incomplete) {
        out_text("The MTX ROMs in ");
        out_file_text(source);
        out_format(" are not all there: %s %s missing.\n", missing.c_str(),
                   missing.find(" and ") == std::string::npos ? "is" : "are");
    }
}

}  // namespace brivel
