#include "basic/run_order.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>

#include "basic/line_records.h"

namespace brivel {

namespace {

// The keywords that decide where BASIC goes next.
constexpr std::uint8_t kRem = 0x80, kUser = 0x87, kData = 0x8F, kGoto = 0x96, kGosub = 0x97, kIf = 0x99,
                       kLoad = 0x9E, kNew = 0xA3, kOn = 0xA6, kReturn = 0xAF, kRun = 0xB4, kStop = 0xBA,
                       kElse = 0xC3, kThen = 0xC7, kUsr = 0xEB;
constexpr std::uint8_t kLineEnd = 0xFF;
constexpr std::uint32_t kNoElse = 0xFFFFFFFF;
// A number too large for a line number or an address.
constexpr std::uint32_t kTooLarge = 0x10000;

struct Line {
    std::uint16_t number = 0;
    std::size_t text = 0;      // the index in the area of the text's first byte
    std::size_t text_end = 0;  // past its last: a 0xFF, the CODE token or the record's end
    bool block_at_end = false;  // the text ends at the ASSEM block's CODE token
    std::optional<std::uint16_t> code;  // the block's first code byte
    bool block_reached = false;
};

// A statement's first byte, or a line's text end (at == text_end).
struct Place {
    std::size_t line = 0;
    std::size_t at = 0;
};

// A GOSUB met: where its RETURN goes on, and the call it was made in.
struct Frame {
    Place resume;
    int parent = -1;
};

// A way through the program still to walk, with the calls it is in.
struct Way {
    Place place;
    int stack = -1;
};

// Where a scan stopped: a ':', ELSE, REM or one of the tokens asked for
// (byte), or the end of the text (byte 0).
struct Stop {
    std::size_t at = 0;
    std::uint8_t byte = 0;
};

struct Number {
    std::uint32_t value = 0;  // at most kTooLarge
    std::size_t end = 0;
};

bool is_digit(std::uint8_t b) { return b >= '0' && b <= '9'; }

int hex_value(std::uint8_t b) {
    if (is_digit(b)) return b - '0';
    if (b >= 'A' && b <= 'F') return b - 'A' + 10;
    if (b >= 'a' && b <= 'f') return b - 'a' + 10;
    return -1;
}

class OrderWalk {
public:
    OrderWalk(Bytes area, std::uint16_t origin, std::uint16_t first_line) : area_(area) {
        for (const LineRecord& record : program_area_lines(area, origin, first_line)) add_line(record);
        statement_walked_.assign(area.size() + 1, false);
        line_end_walked_.assign(lines_.size(), false);
        find_elses();
    }

    std::vector<BasicEntry> run() {
        if (lines_.empty()) return {};
        pending_.push_back(Way{Place{0, lines_[0].text}, -1});
        std::size_t swept = 0;
        for (;;) {
            while (!pending_.empty()) {
                const Way way = pending_.back();
                pending_.pop_back();
                walk(way);
            }
            // The place after a GOSUB whose RETURN the walk did not get to.
            while (swept < frames_.size() && walked(frames_[swept].resume)) ++swept;
            if (swept == frames_.size()) break;
            const Frame frame = frames_[swept++];
            pending_.push_back(Way{frame.resume, frame.parent});
        }
        for (const Line& line : lines_) {
            if (line.code && !line.block_reached) {
                entries_.push_back(BasicEntry{BasicEntryKind::Assem, *line.code, line.number, false});
            }
        }
        return std::move(entries_);
    }

private:
    void add_line(const LineRecord& record) {
        Line line;
        line.number = record.number;
        line.text = record.index + 4;
        const auto line_end = std::find(record.body.begin(), record.body.end(), kLineEnd);
        std::size_t text_length = static_cast<std::size_t>(line_end - record.body.begin());
        if (const auto token = assem_token_in(record.body)) {
            line.code = assem_code_address(record.body.subspan(*token + 1),
                                           static_cast<std::uint16_t>(record.body_address() + *token + 1));
            line.block_at_end = *token <= text_length;
            text_length = std::min(text_length, *token);
        }
        line.text_end = line.text + text_length;
        // The first line of a number is the one BASIC finds.
        line_numbers_.emplace(line.number, lines_.size());
        lines_.push_back(line);
    }

    // For each place in a line's text, the first ELSE at or after it that
    // is outside a string and before any REM.
    void find_elses() {
        next_else_.assign(area_.size() + 1, kNoElse);
        for (const Line& line : lines_) {
            std::size_t end = line.text_end;
            bool in_string = false;
            std::vector<std::size_t> elses;
            for (std::size_t i = line.text; i < line.text_end; ++i) {
                const std::uint8_t b = at(i);
                if (b == '"') in_string = !in_string;
                if (in_string) continue;
                if (b == kRem) {
                    end = i;
                    break;
                }
                if (b == kElse) elses.push_back(i);
            }
            std::uint32_t next = kNoElse;
            for (std::size_t i = end; i-- > line.text;) {
                if (!elses.empty() && elses.back() == i) {
                    next = static_cast<std::uint32_t>(i);
                    elses.pop_back();
                }
                next_else_[i] = next;
            }
        }
    }

    std::uint8_t at(std::size_t i) const { return byte_at(area_, i); }

    Place next_line(std::size_t line) const {
        const std::size_t next = line + 1;
        return Place{next, next < lines_.size() ? lines_[next].text : 0};
    }

    bool walked(Place place) const {
        if (place.line >= lines_.size()) return true;  // the program's end: nothing to walk
        if (place.at >= lines_[place.line].text_end) return line_end_walked_[place.line];
        return statement_walked_[place.at];
    }

    std::optional<Place> find_line(std::uint32_t number) const {
        const auto found = line_numbers_.find(number);
        if (found == line_numbers_.end()) return std::nullopt;
        return Place{found->second, lines_[found->second].text};
    }

    std::size_t skip_spaces(const Line& line, std::size_t i) const {
        while (i < line.text_end && at(i) == ' ') ++i;
        return i;
    }

    // A number written at i: decimal digits, or '#' and hex digits.
    std::optional<Number> number_at(const Line& line, std::size_t i) const {
        int base = 10;
        if (i < line.text_end && at(i) == '#') {
            base = 16;
            ++i;
        }
        Number number;
        std::size_t digits = 0;
        for (; i < line.text_end; ++i, ++digits) {
            const int digit = base == 16 ? hex_value(at(i)) : (is_digit(at(i)) ? at(i) - '0' : -1);
            if (digit < 0) break;
            number.value = std::min<std::uint32_t>(number.value * static_cast<std::uint32_t>(base) +
                                                       static_cast<std::uint32_t>(digit),
                                                   kTooLarge);
        }
        if (digits == 0) return std::nullopt;
        number.end = i;
        return number;
    }

    bool ends_statement(const Line& line, std::size_t i) const {
        return i >= line.text_end || at(i) == ':' || at(i) == kElse || at(i) == kRem;
    }

    // A line number that is all there is from i to the statement's end.
    std::optional<std::uint32_t> constant_target(const Line& line, std::size_t i) const {
        const std::optional<Number> number = number_at(line, skip_spaces(line, i));
        if (!number || !ends_statement(line, skip_spaces(line, number->end))) return std::nullopt;
        return number->value;
    }

    void enter(BasicEntryKind kind, std::uint16_t address, const Line& line) {
        entries_.push_back(BasicEntry{kind, address, line.number, true});
    }

    // USR's argument after the token, at i, when it is a constant.
    void usr_at(const Line& line, std::size_t i) {
        i = skip_spaces(line, i);
        if (i >= line.text_end || at(i) != '(') return;
        const std::optional<Number> number = number_at(line, skip_spaces(line, i + 1));
        if (!number || number->value >= kTooLarge) return;
        const std::size_t close = skip_spaces(line, number->end);
        if (close < line.text_end && at(close) == ')') {
            enter(BasicEntryKind::Usr, static_cast<std::uint16_t>(number->value), line);
        }
    }

    // Reads a statement on from i to its end, or to one of stops, entering
    // the USR(constant) and USER met outside strings. In DATA (keywords
    // false) only a ':' ends it.
    Stop scan(const Line& line, std::size_t i, std::initializer_list<std::uint8_t> stops, bool keywords = true) {
        bool in_string = false;
        for (; i < line.text_end; ++i) {
            const std::uint8_t b = at(i);
            if (b == '"') in_string = !in_string;
            if (in_string || b == '"') continue;
            if (b == ':') return Stop{i, b};
            if (!keywords) continue;
            if (b == kElse || b == kRem || std::find(stops.begin(), stops.end(), b) != stops.end()) return Stop{i, b};
            if (b == kUsr) usr_at(line, i + 1);
            if (b == kUser) enter(BasicEntryKind::User, kUserHook, line);
        }
        return Stop{line.text_end, 0};
    }

    // Where BASIC goes on after a statement that ended at stop.
    Place after(std::size_t line, Stop stop) const {
        if (stop.byte == ':') return Place{line, stop.at + 1};
        if (stop.byte == 0) return Place{line, lines_[line].text_end};
        return next_line(line);  // ELSE or REM: the rest of the line is passed over
    }

    std::optional<Way> jump(std::uint32_t number, int stack) const {
        const std::optional<Place> target = find_line(number);
        if (!target) return std::nullopt;
        return Way{*target, stack};
    }

    // A GOSUB to number that returns to resume.
    std::optional<Way> gosub(std::uint32_t number, Place resume, int stack) {
        const std::optional<Place> target = find_line(number);
        if (!target) return std::nullopt;
        if (walked(*target)) return Way{resume, stack};
        frames_.push_back(Frame{resume, stack});
        return Way{*target, static_cast<int>(frames_.size() - 1)};
    }

    // After THEN or ELSE, at i: a line number is a GOTO.
    std::optional<Way> branch(std::size_t line, std::size_t i, int stack) const {
        if (const auto number = constant_target(lines_[line], i)) return jump(*number, stack);
        return Way{Place{line, i}, stack};
    }

    std::optional<Way> if_statement(std::size_t line, std::size_t i, int stack) {
        const Line& text = lines_[line];
        const Stop stop = scan(text, i, {kThen, kGoto, kGosub});
        std::optional<Way> holds;
        if (stop.byte == kThen) {
            holds = branch(line, stop.at + 1, stack);
        } else if (stop.byte == kGoto || stop.byte == kGosub) {
            holds = Way{Place{line, stop.at}, stack};
        } else {
            return Way{after(line, stop), stack};  // no THEN: both ways go on alike
        }
        const std::uint32_t otherwise = next_else_[stop.at + 1];
        const std::optional<Way> fails =
            otherwise == kNoElse ? std::optional<Way>(Way{next_line(line), stack}) : branch(line, otherwise + 1, stack);
        if (fails) pending_.push_back(*fails);
        return holds;
    }

    std::optional<Way> on_statement(std::size_t line, std::size_t i, int stack) {
        const Line& text = lines_[line];
        const Stop stop = scan(text, i, {kGoto, kGosub});
        if (stop.byte != kGoto && stop.byte != kGosub) return Way{after(line, stop), stack};
        std::vector<std::uint32_t> numbers;
        i = stop.at + 1;
        while (const std::optional<Number> number = number_at(text, skip_spaces(text, i))) {
            numbers.push_back(number->value);
            i = skip_spaces(text, number->end);
            if (i >= text.text_end || at(i) != ',') break;
            ++i;
        }
        const Place next = after(line, scan(text, i, {}));
        std::vector<Way> ways;
        for (std::uint32_t number : numbers) {
            const std::optional<Way> way = stop.byte == kGoto ? jump(number, stack) : gosub(number, next, stack);
            if (way) ways.push_back(*way);
        }
        ways.push_back(Way{next, stack});  // an index out of range
        // The first way is walked on; the rest wait, the second of them next.
        for (auto way = ways.rbegin(); way + 1 != ways.rend(); ++way) pending_.push_back(*way);
        return ways.front();
    }

    // The statement at place: where the walk goes on after it, if anywhere.
    std::optional<Way> statement(Place place, int stack) {
        const Line& line = lines_[place.line];
        const std::size_t k = skip_spaces(line, place.at);
        const std::uint8_t keyword = k < line.text_end ? at(k) : 0;
        switch (keyword) {
            case kRem:
                return Way{next_line(place.line), stack};
            case kData:
                return Way{after(place.line, scan(line, k + 1, {}, false)), stack};
            case kIf:
                return if_statement(place.line, k + 1, stack);
            case kOn:
                return on_statement(place.line, k + 1, stack);
            default:
                break;
        }
        const Stop stop = scan(line, k, {});
        const Place next = after(place.line, stop);
        switch (keyword) {
            case kGoto: {
                const auto number = constant_target(line, k + 1);
                return number ? jump(*number, stack) : std::nullopt;
            }
            case kGosub: {
                const auto number = constant_target(line, k + 1);
                return number ? gosub(*number, next, stack) : Way{next, stack};
            }
            case kReturn:
                if (stack < 0) return std::nullopt;
                return Way{frames_[static_cast<std::size_t>(stack)].resume,
                           frames_[static_cast<std::size_t>(stack)].parent};
            case kRun: {
                if (ends_statement(line, skip_spaces(line, k + 1))) return Way{Place{0, lines_[0].text}, -1};
                const auto number = constant_target(line, k + 1);
                return number ? jump(*number, -1) : std::nullopt;
            }
            case kStop:
            case kNew:
            case kLoad:
                return std::nullopt;
            default:
                return Way{next, stack};
        }
    }

    // One way, until it ends or meets what was walked already; the ways it
    // branches into wait in pending_.
    void walk(Way way) {
        for (;;) {
            const Place place = way.place;
            if (walked(place)) return;
            Line& line = lines_[place.line];
            if (place.at >= line.text_end) {
                line_end_walked_[place.line] = true;
                if (line.block_at_end) {
                    line.block_reached = true;
                    if (line.code) enter(BasicEntryKind::Assem, *line.code, line);
                }
                way.place = next_line(place.line);
                continue;
            }
            statement_walked_[place.at] = true;
            const std::optional<Way> next = statement(place, way.stack);
            if (!next) return;
            way = *next;
        }
    }

    Bytes area_;
    std::vector<Line> lines_;
    std::unordered_map<std::uint32_t, std::size_t> line_numbers_;
    std::vector<bool> statement_walked_;  // by the index of a statement's first byte
    std::vector<bool> line_end_walked_;   // by line
    std::vector<std::uint32_t> next_else_;
    std::vector<Frame> frames_;
    std::vector<Way> pending_;
    std::vector<BasicEntry> entries_;
};

}  // namespace

std::vector<BasicEntry> basic_run_order(Bytes area, std::uint16_t origin, std::uint16_t first_line) {
    return OrderWalk(area, origin, first_line).run();
}

}  // namespace brivel
