// Listing lines gathered in place and handed to the output layer a buffer
// at a time. A piece that does not fit what is left of the buffer sends
// what is gathered on first, so a line of any length comes out as it was
// put.
//
// A line mixes the program's own text, which is printable ASCII, tabs and
// line ends, with bytes from the file, so it is written as file bytes: those
// are made safe for a terminal, and the program's own text passes unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "common/bytes.h"
#include "common/number_writers.h"
#include "common/output.h"

namespace brivel {

class LineBuffer {
public:
    LineBuffer() = default;
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    ~LineBuffer() = default;  // what is not sent is dropped: send() ends a line

    LineBuffer& text(std::string_view text) { return put(text.data(), text.size()); }
    LineBuffer& character(char c) {
        if (used_ == text_.size()) send();
        text_[used_++] = c;
        return *this;
    }
    LineBuffer& file_bytes(Bytes bytes) { return put(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }
    LineBuffer& file_byte(std::uint8_t byte) { return character(static_cast<char>(byte)); }
    LineBuffer& decimal(std::int64_t value) {
        make_room(kNumberTextSize);
        used_ = static_cast<std::size_t>(put_decimal(text_.data() + used_, value) - text_.data());
        return *this;
    }
    LineBuffer& hex(std::uint32_t value, int digits, HexCase letters = HexCase::Upper) {
        make_room(kNumberTextSize);
        used_ = static_cast<std::size_t>(put_hex(text_.data() + used_, value, digits, letters) - text_.data());
        return *this;
    }

    // printf's "%<width>X", width at most kNumberTextSize.
    LineBuffer& hex_padded(std::uint32_t value, int width) {
        make_room(kNumberTextSize);
        used_ = static_cast<std::size_t>(put_hex_padded(text_.data() + used_, value, width) - text_.data());
        return *this;
    }

    // Room for Size characters after what is gathered, for a line laid out
    // in place; they count as put. The size is known where the line is laid
    // out, so that it is checked against the buffer's when compiled.
    template <std::size_t Size>
    char* claim() {
        static_assert(Size <= kCapacity, "a line laid out in place fits the buffer");
        make_room(Size);
        char* at = text_.data() + used_;
        used_ += Size;
        return at;
    }

    // Room for at most Size characters after what is gathered, for a piece
    // whose length shows only as it is written (a number, a real); none of
    // them counts as put until taken_to() is given the end of the piece.
    template <std::size_t Size>
    char* room() {
        static_assert(Size <= kCapacity, "a piece written in place fits the buffer");
        make_room(Size);
        return text_.data() + used_;
    }
    void taken_to(const char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }

    // Runs list, which gathers its lines here, and hands them on. Should
    // memory run out on the way, what was listed is handed on first, as it
    // would have been line by line, and the listing stops there.
    template <typename List>
    void gather(List&& list) {
        try {
            list();
        } catch (const std::bad_alloc&) {
            send();
            throw;
        }
        send();
    }

    // Hands what is gathered to the output layer.
    void send() {
        out_file_bytes({reinterpret_cast<const std::uint8_t*>(text_.data()), used_});
        used_ = 0;
    }

private:
    void make_room(std::size_t size) {
        if (size > text_.size() - used_) send();
    }
    LineBuffer& put(const char* text, std::size_t size) {
        make_room(size);
        if (size > text_.size()) {
            out_file_bytes({reinterpret_cast<const std::uint8_t*>(text), size});
            return *this;
        }
        std::memcpy(text_.data() + used_, text, size);
        used_ += size;
        return *this;
    }

    static constexpr std::size_t kCapacity = 512;
    std::array<char, kCapacity> text_;
    std::size_t used_ = 0;
};

}  // namespace brivel
