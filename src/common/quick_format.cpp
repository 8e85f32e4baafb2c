#include "common/quick_format.h"

#include <algorithm>
#include <cstring>

namespace brivel {

namespace {

// Text is gathered in a small buffer and appended to the string a buffer at
// a time: appending a few characters at a time to a std::string costs more
// than formatting them.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out), start_(out.size()) {}

    void put(const char* text, std::size_t length) {
        if (length > sizeof buffer_ - used_) {
            spill();
            if (length > sizeof buffer_) {
                out_.append(text, length);
                return;
            }
        }
        std::memcpy(buffer_ + used_, text, length);
        used_ += length;
    }
    void put(char c) {
        if (used_ == sizeof buffer_) spill();
        buffer_[used_++] = c;
    }
    void fill(char c, std::size_t count) {
        while (count > 0) {
            if (used_ == sizeof buffer_) spill();
            std::size_t n = std::min(count, sizeof buffer_ - used_);
            std::memset(buffer_ + used_, c, n);
            used_ += n;
            count -= n;
        }
    }
    void finish() { spill(); }
    void discard() {
        out_.resize(start_);
        used_ = 0;
    }

private:
    void spill() {
        out_.append(buffer_, used_);
        used_ = 0;
    }

    std::string& out_;
    std::size_t start_;
    char buffer_[256];
    std::size_t used_ = 0;
};

struct Conversion {
    bool left = false;      // '-': pad on the right
    bool zeros = false;     // '0': pad numbers with zeros after the sign
    std::size_t width = 0;
    int precision = -1;     // -1: none given
};

void pad(Writer& out, std::size_t length, const Conversion& how, char fill) {
    if (how.width > length) out.fill(fill, how.width - length);
}

// Appends the text of one field with the padding its conversion asks for.
void put_field(Writer& out, const char* text, std::size_t length, const Conversion& how) {
    if (!how.left) pad(out, length, how, ' ');
    out.put(text, length);
    if (how.left) pad(out, length, how, ' ');
}

void put_number(Writer& out, unsigned long long magnitude, bool negative, unsigned base, bool upper,
                const Conversion& how) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[24];
    char* end = text + sizeof text;
    char* p = end;
    if (base == 16) {
        do {
            *--p = digits[magnitude & 0xF];
            magnitude >>= 4;
        } while (magnitude != 0);
    } else {
        do {
            *--p = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
    }
    const std::size_t length = static_cast<std::size_t>(end - p) + (negative ? 1 : 0);
    if (how.zeros && !how.left) {
        if (negative) out.put('-');
        pad(out, length, how, '0');
        out.put(p, static_cast<std::size_t>(end - p));
        return;
    }
    if (negative) *--p = '-';
    put_field(out, p, static_cast<std::size_t>(end - p), how);
}

}  // namespace

bool quick_format(std::string& text, const char* format, va_list args) {
    Writer out(text);
    const char* p = format;
    for (;;) {
        // The formats are short: plain characters go one at a time.
        for (; *p != '%'; ++p) {
            if (*p == '\0') {
                out.finish();
                return true;
            }
            out.put(*p);
        }
        ++p;

        Conversion how;
        for (;; ++p) {
            if (*p == '-') {
                how.left = true;
            } else if (*p == '0') {
                how.zeros = true;
            } else {
                break;
            }
        }
        for (; *p >= '0' && *p <= '9'; ++p) how.width = how.width * 10 + static_cast<std::size_t>(*p - '0');
        if (*p == '.') {
            how.precision = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p) how.precision = how.precision * 10 + (*p - '0');
        }
        const bool plain = !how.left && !how.zeros && how.width == 0 && how.precision < 0;
        const char conversion = *p++;
        bool done = true;
        switch (conversion) {
            case 'd':
                if (how.precision >= 0) {
                    done = false;
                } else {
                    const int value = va_arg(args, int);
                    const bool negative = value < 0;
                    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                                            : static_cast<unsigned long long>(value);
                    put_number(out, magnitude, negative, 10, false, how);
                }
                break;
            case 'u':
            case 'x':
            case 'X':
                if (how.precision >= 0) {
                    done = false;
                } else {
                    const unsigned value = va_arg(args, unsigned);
                    put_number(out, value, false, conversion == 'u' ? 10 : 16, conversion == 'X', how);
                }
                break;
            case 'c':
                if (how.zeros || how.precision >= 0) {
                    done = false;
                } else {
                    const char c = static_cast<char>(va_arg(args, int));
                    put_field(out, &c, 1, how);
                }
                break;
            case 's': {
                if (how.zeros) {
                    done = false;
                    break;
                }
                const char* text = va_arg(args, const char*);
                if (text == nullptr) {
                    done = false;
                    break;
                }
                const std::size_t length = how.precision >= 0
                                               ? strnlen(text, static_cast<std::size_t>(how.precision))
                                               : std::strlen(text);
                put_field(out, text, length, how);
                break;
            }
            case '%':
                if (plain) {
                    out.put('%');
                } else {
                    done = false;
                }
                break;
            default:  // a length modifier, a floating-point conversion, '*', '+', '#', ...
                done = false;
                break;
        }
        if (!done) {
            out.discard();
            return false;
        }
    }
}

}  // namespace brivel
