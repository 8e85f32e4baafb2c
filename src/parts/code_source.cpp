#include "parts/code_source.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "image/sysvars.h"
#include "z80/instruction_text.h"
#include "z80/z80_decoder.h"
#include "z80/zilog_rows.h"

namespace brivel {

namespace {

constexpr std::size_t kRowBytes = 8;
constexpr std::size_t kShortestText = 4;

// One line of the source: an instruction, or bytes as DEFB (data, or an
// instruction that is given as its bytes).
struct SourceLine {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool instruction = false;
    Instruction in;
};

std::string hex(unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int k = digits - 1; k >= 0; --k) text.push_back(kDigits[(value >> (4 * k)) & 0xF]);
    return text;
}

std::string signed_number(std::uint8_t value) {
    const int d = static_cast<std::int8_t>(value);
    return (d < 0 ? "-" : "+") + std::to_string(d < 0 ? -d : d);
}

bool quotable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\'; }

class SourceWriter {
public:
    SourceWriter(Bytes code, const CodeLabels& marks, AsmDialect dialect)
        : code_(code.first(std::min<std::size_t>(code.size(), 0x10000u - marks.base))),
          rest_(code.subspan(code_.size())),
          marks_(marks),
          dialect_(dialect) {}

    std::string write() {
        split_lines();
        find_names();
        std::string out;
        out += "; Assembles back to the bytes it was written from.\n";
        out += "\tORG " + hex(marks_.base, 4) + "\n";
        for (const auto& [address, name] : outside_) out += name + ":\tEQU " + hex(address, 4) + "\n";
        for (const SourceLine& line : lines_) put_line(out, line);
        if (!rest_.empty()) put_bytes(out, rest_, false);
        return out;
    }

private:
    std::uint16_t address_of(std::size_t offset) const { return static_cast<std::uint16_t>(marks_.base + offset); }

    bool starts(std::size_t offset) const {
        return offset < marks_.marks.size() && (marks_.marks[offset] & CodeLabels::kStart) != 0;
    }

    // The offset of address in the code, or code's size when outside it.
    std::size_t offset_of(std::uint16_t address) const {
        const auto offset = static_cast<std::uint16_t>(address - marks_.base);
        return offset < code_.size() ? offset : code_.size();
    }

    // The instructions where the marks have them start; the bytes between
    // them are data.
    void split_lines() {
        for (std::size_t offset = 0; offset < code_.size();) {
            SourceLine line;
            line.offset = offset;
            if (starts(offset)) {
                line.in = decode(code_.subspan(offset), address_of(offset));
                line.length = line.in.present;
                line.instruction = line.in.whole() && written_as_text(line.in);
                inside_.insert(inside_.end(), line.length, true);
                line_start_.insert(line_start_.end(), line.length, false);
                line_start_[offset] = true;
                lines_.push_back(line);
                offset += line.length;
                continue;
            }
            std::size_t end = offset + 1;
            while (end < code_.size() && !starts(end)) ++end;
            line.length = end - offset;
            inside_.insert(inside_.end(), line.length, false);
            line_start_.insert(line_start_.end(), line.length, false);
            line_start_[offset] = true;
            lines_.push_back(line);
            offset = end;
        }
    }

    bool written_as_text(const Instruction& in) const {
        const ZilogRow& z = zilog_row(in);
        return !z.as_bytes && !(z.index_half && dialect_ == AsmDialect::Z80asm);
    }

    // Whether a name can stand at offset: it starts a line, or lies in data,
    // where a row can start.
    bool can_label(std::size_t offset) const {
        if (offset >= code_.size()) return false;
        return !inside_[offset] || line_start_[offset];
    }

    // The addresses the instructions use: the targets of jumps and calls,
    // and word operands, named where they are in the code at a line's
    // start, or outside it.
    void find_names() {
        for (const SourceLine& line : lines_) {
            if (!line.instruction) continue;
            const Instruction& in = line.in;
            const MnemonicRow& row = *in.row;
            if (row.value == ValueKind::Restart) continue;
            std::optional<std::uint16_t> used;
            bool address_for_sure = false;
            if (in.target) {
                used = in.target;
                address_for_sure = true;
            } else if (row.value == ValueKind::Word) {
                used = in.value;
                address_for_sure = row.text().find("(~)") != std::string_view::npos;
            }
            if (!used) continue;
            const std::size_t offset = offset_of(*used);
            if (offset < code_.size()) {
                if (can_label(offset)) labels_.insert(offset);
                continue;
            }
            const std::string_view sysvar = sysvar_name(*used);
            if (!sysvar.empty()) {
                outside_[*used] = std::string(sysvar);
            } else if (address_for_sure) {
                outside_[*used] = (*used < 0x4000 ? "ROM_" : "L") + hex(*used, 4).substr(2);
            }
        }
    }

    // The name that stands for address, or its number.
    std::string name_of(std::uint16_t address) const {
        const std::size_t offset = offset_of(address);
        if (offset < code_.size()) {
            return labels_.count(offset) != 0 ? "L" + hex(address, 4).substr(2) : hex(address, 4);
        }
        const auto outside = outside_.find(address);
        return outside != outside_.end() ? outside->second : hex(address, 4);
    }

    void put_label(std::string& out, std::size_t offset) const {
        if (labels_.count(offset) != 0) out += "L" + hex(address_of(offset), 4).substr(2) + ":";
    }

    void put_line(std::string& out, const SourceLine& line) {
        const Bytes bytes = code_.subspan(line.offset, line.length);
        if (line.instruction) {
            put_label(out, line.offset);
            out += "\t" + instruction_text(line.in) + "\n";
            return;
        }
        if (line.in.row != nullptr) {
            // An instruction given as its bytes: one row, whatever they are.
            put_label(out, line.offset);
            put_row(out, bytes);
            return;
        }
        // Data: rows broken where a name stands.
        std::size_t from = 0;
        while (from < bytes.size()) {
            std::size_t to = from + 1;
            while (to < bytes.size() && labels_.count(line.offset + to) == 0) ++to;
            put_label(out, line.offset + from);
            put_bytes(out, bytes.subspan(from, to - from), true);
            from = to;
        }
    }

    // Bytes in rows of at most eight, the texts among them quoted where
    // allowed; a row's label is the caller's, on the first.
    void put_bytes(std::string& out, Bytes bytes, bool texts) const {
        std::size_t k = 0;
        while (k < bytes.size()) {
            std::size_t run = 0;
            while (texts && k + run < bytes.size() && quotable(bytes[k + run])) ++run;
            if (run >= kShortestText) {
                const std::size_t count = std::min(run, kRowBytes);
                out += "\tDEFB \"";
                out.append(reinterpret_cast<const char*>(bytes.data() + k), count);
                out += "\"\n";
                k += count;
                continue;
            }
            std::size_t count = 0;
            while (count < kRowBytes && k + count < bytes.size()) {
                if (count != 0 && texts && starts_text(bytes.subspan(k + count))) break;
                ++count;
            }
            put_row(out, bytes.subspan(k, count));
            k += count;
        }
    }

    static bool starts_text(Bytes bytes) {
        return bytes.size() >= kShortestText && std::all_of(bytes.begin(), bytes.begin() + kShortestText, quotable);
    }

    static void put_row(std::string& out, Bytes bytes) {
        out += "\tDEFB ";
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            if (k != 0) out += ",";
            out += std::to_string(bytes[k]);
        }
        out += "\n";
    }

    std::string instruction_text(const Instruction& in) const {
        const MnemonicRow& row = zilog_row(in).row;
        std::string text;
        std::size_t from = 0;
        for (std::size_t h = 0; h < row.hole_count; ++h) {
            const std::size_t at = row.holes[h];
            text.append(row.chars.data() + from, at - from);
            from = at + 1;
            switch (row.chars[at]) {
                case '%': text.push_back(in.index_letter); break;
                case '^': text += signed_number(in.displacement); break;
                case '*': text += std::to_string(in.value); break;
                case '&': text += hex(in.value, 2); break;
                case '~': text += name_of(in.value); break;
                case '@':
                    // A jump's place, or the d of DD CB d op.
                    text += in.target ? name_of(*in.target) : signed_number(static_cast<std::uint8_t>(in.value));
                    break;
                default: break;
            }
        }
        text.append(row.chars.data() + from, row.size - from);
        return text;
    }

    Bytes code_;
    Bytes rest_;
    const CodeLabels& marks_;
    AsmDialect dialect_;
    std::vector<SourceLine> lines_;
    std::vector<bool> inside_;      // per offset: inside an instruction's line
    std::vector<bool> line_start_;  // per offset: a line starts here
    std::set<std::size_t> labels_;
    std::map<std::uint16_t, std::string> outside_;
};

}  // namespace

std::string code_source(Bytes code, const CodeLabels& marks, AsmDialect dialect) {
    return SourceWriter(code, marks, dialect).write();
}

}  // namespace brivel
