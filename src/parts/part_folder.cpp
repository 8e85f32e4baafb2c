#include "parts/part_folder.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

#include "common/output.h"
#include "parts/code_source.h"
#include "parts/parts_json.h"
#include "parts/sha256.h"

namespace brivel {

namespace {

// Writes bytes as folder/name: first to a hidden temporary name beside it,
// which is removed again when anything fails.
bool write_whole_file(const std::string& folder, const std::string& name, std::string_view bytes, int& error) {
    const std::string path = folder + "/" + name;
    const std::string temporary = folder + "/." + name + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wbx");
    if (out == nullptr) {
        error = errno;
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (!written) error = errno;
    if (std::fflush(out) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && fsync(fileno(out)) != 0 && errno != EINVAL) {
        written = false;
        error = errno;
    }
    if (std::fclose(out) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::remove(temporary.c_str());
        if (error == 0) error = EIO;
        return false;
    }
    return true;
}

std::string_view as_text(Bytes bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

std::string hex4(unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int k = 3; k >= 0; --k) text.push_back(kDigits[(value >> (4 * k)) & 0xF]);
    return text;
}

std::string numbered(std::size_t number, std::size_t count) {
    std::size_t width = 2;
    for (std::size_t c = count; c >= 100; c /= 10) ++width;
    std::string digits = std::to_string(number);
    return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
}

class FolderWriter {
public:
    FolderWriter(const std::string& folder, int& error, std::string& failed)
        : folder_(folder), error_(error), failed_(failed) {}

    bool write(const std::string& name, std::string_view bytes) {
        if (!write_whole_file(folder_, name, bytes, error_)) {
            failed_ = name;
            return false;
        }
        out_file_text(folder_ + "/" + name);
        out_text("\n");
        return true;
    }

private:
    const std::string& folder_;
    int& error_;
    std::string& failed_;
};

}  // namespace

FolderMade make_part_folder(const std::string& folder, int& error) {
    if (mkdir(folder.c_str(), 0777) == 0) return FolderMade::Made;
    error = errno;
    return error == EEXIST ? FolderMade::Exists : FolderMade::Failed;
}

std::string part_file_stem(std::size_t number, std::size_t count, const Part& part) {
    std::string kind(kind_name(part.kind));
    for (char& c : kind) {
        if (c == ' ') c = '-';
    }
    std::string stem = numbered(number, count) + "-" + kind;
    if (part.address) stem += "-" + hex4(*part.address);
    return stem;
}

bool write_parts(const FileParts& file, Bytes whole, const std::string& folder, int& error, std::string& failed) {
    FolderWriter writer(folder, error, failed);
    WrittenNames names;
    const std::size_t count = file.parts.size() + file.stretches.size();
    for (std::size_t k = 0; k < file.parts.size(); ++k) {
        const Part& part = file.parts[k];
        const std::string stem = part_file_stem(k, count, part);
        const Bytes bytes = part_bytes(whole, part);
        if (!writer.write(stem + ".bin", as_text(bytes))) return false;
        names.part_files.push_back(stem + ".bin");
        names.part_sources.emplace_back();
        // A part that runs on past 0xFFFF would assemble round to 0x0000:
        // its bytes are not one stretch of the assembler's memory.
        const bool wraps = part.address && *part.address + bytes.size() > 0x10000;
        if (part.has_code && part.address && !wraps) {
            CodeLabels marks = part.code;
            marks.base = *part.address;
            if (!writer.write(stem + ".asm", code_source(bytes, marks))) return false;
            names.part_sources.back() = stem + ".asm";
        }
    }
    for (std::size_t k = 0; k < file.stretches.size(); ++k) {
        const RanStretch& stretch = file.stretches[k];
        const std::string stem =
            numbered(file.parts.size() + k, count) + (stretch.moved ? "-moved-" : "-made-") + hex4(stretch.address);
        if (!writer.write(stem + ".bin", as_text(stretch.bytes))) return false;
        CodeLabels marks = stretch.code;
        marks.base = stretch.address;
        if (!writer.write(stem + ".asm", code_source(stretch.bytes, marks))) return false;
        names.stretch_files.push_back(stem + ".bin");
        names.stretch_sources.push_back(stem + ".asm");
    }
    for (const PartText& text : file.texts) {
        if (!writer.write(text.name, text.text)) return false;
    }
    return writer.write("parts.json", parts_json(file, sha256_hex(whole), names));
}

}  // namespace brivel
