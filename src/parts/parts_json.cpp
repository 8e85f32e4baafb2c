#include "parts/parts_json.h"

#include <nlohmann/json.hpp>

namespace brivel {

namespace {

nlohmann::json name_or_null(const std::vector<std::string>& names, std::size_t k) {
    if (k >= names.size() || names[k].empty()) return nullptr;
    return names[k];
}

}  // namespace

std::string parts_json(const FileParts& file, const std::string& sha256, const WrittenNames& names) {
    nlohmann::ordered_json json;
    json["schema"] = 1;
    json["file"] = {{"name", file.name}, {"size", file.size}, {"sha256", sha256}};
    json["parts"] = nlohmann::ordered_json::array();
    for (std::size_t k = 0; k < file.parts.size(); ++k) {
        const Part& part = file.parts[k];
        nlohmann::ordered_json entry;
        entry["kind"] = std::string(kind_name(part.kind));
        entry["offset"] = part.offset;
        entry["length"] = part.length;
        entry["address"] = part.address ? nlohmann::ordered_json(*part.address) : nullptr;
        if (part.loaded_by) {
            entry["loaded_by"] = {{"caller", part.loaded_by->caller},
                                  {"basic_line", part.loaded_by->basic_line
                                                     ? nlohmann::ordered_json(*part.loaded_by->basic_line)
                                                     : nullptr}};
        } else {
            entry["loaded_by"] = nullptr;
        }
        entry["file"] = name_or_null(names.part_files, k);
        entry["source"] = name_or_null(names.part_sources, k);
        json["parts"].push_back(entry);
    }
    json["code"] = nlohmann::ordered_json::array();
    for (std::size_t k = 0; k < file.stretches.size(); ++k) {
        const RanStretch& stretch = file.stretches[k];
        nlohmann::ordered_json entry;
        entry["kind"] = stretch.moved ? "moved" : "made";
        entry["address"] = stretch.address;
        entry["length"] = stretch.bytes.size();
        entry["source_offset"] = stretch.source_offset ? nlohmann::ordered_json(*stretch.source_offset) : nullptr;
        entry["file"] = name_or_null(names.stretch_files, k);
        entry["source"] = name_or_null(names.stretch_sources, k);
        json["code"].push_back(entry);
    }
    json["texts"] = nlohmann::ordered_json::array();
    for (const PartText& text : file.texts) json["texts"].push_back(text.name);
    // A name from the command line need not be UTF-8: its other bytes are
    // written as U+FFFD.
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace brivel
