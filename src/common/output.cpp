// Buffered standard output, or a capture string while a test holds one.
#include "common/output.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace brivel {

namespace {

constexpr std::size_t kHighWater = 1 << 16;
// Memory held from the start of a run and given back when an allocation
// first fails (below): from the heap, not mapped apart (under malloc's
// threshold for that), so that what it frees serves small requests.
constexpr std::size_t kReserveSize = 16 << 10;
void* reserve = nullptr;

std::string pending;                  // written, not yet flushed
std::string* capture = nullptr;       // the capture string, while a test holds one
int* capture_flushes = nullptr;
bool capture_kept = true;             // false: the capture's text is dropped as it grows
bool safe_for_terminal = false;
int write_error = 0;

// Writes the pending text; false once a write has failed (this one or an
// earlier one). The text is dropped either way.
bool write_pending() {
    if (!pending.empty() && write_error == 0) {
        errno = 0;
        std::size_t written = std::fwrite(pending.data(), 1, pending.size(), stdout);
        if (written != pending.size() || std::fflush(stdout) != 0) {
            write_error = errno != 0 ? errno : EIO;
        }
    }
    pending.clear();
    return write_error == 0;
}

// Writes the pending text, and when that fails ends the listing: nothing
// more can reach the reader, so no more work is done for it.
[[gnu::noinline, gnu::cold]] void write_pending_or_stop() {
    if (!write_pending()) throw OutputFailed{};
}

inline void maybe_spill() {
    // A long listing between two flush points must not grow without bound.
    if (capture == nullptr) {
        if (pending.size() >= kHighWater) write_pending_or_stop();
    } else if (!capture_kept && capture->size() >= kHighWater) {
        capture->clear();
    }
}

inline std::string& sink() { return capture != nullptr ? *capture : pending; }

inline char shown_on_terminal(std::uint8_t byte) {
    if (byte == '\n' || byte == '\t' || (byte >= 0x20 && byte <= 0x7E)) return static_cast<char>(byte);
    return '?';
}

}  // namespace

void out_text(std::string_view text) {
    sink().append(text);
    maybe_spill();
}

void out_char(char c) {
    sink().push_back(c);
    maybe_spill();
}

// The rare messages: a line of text for a damaged file, a header line.
// The listings' own numbers go through the writers of number_writers.h.
void out_format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length >= 0) {
        std::string& out = sink();
        if (static_cast<std::size_t>(length) < sizeof small) {
            out.append(small, static_cast<std::size_t>(length));
        } else {
            const std::size_t start = out.size();
            out.resize(start + static_cast<std::size_t>(length) + 1);
            std::vsnprintf(out.data() + start, static_cast<std::size_t>(length) + 1, format, again);
            out.resize(start + static_cast<std::size_t>(length));
        }
        maybe_spill();
    }
    va_end(again);
}

void out_file_byte(std::uint8_t byte) {
    sink().push_back(safe_for_terminal ? shown_on_terminal(byte) : static_cast<char>(byte));
    maybe_spill();
}

void out_file_bytes(std::span<const std::uint8_t> bytes) {
    std::string& out = sink();
    if (safe_for_terminal) {
        for (std::uint8_t byte : bytes) out.push_back(shown_on_terminal(byte));
    } else {
        out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    maybe_spill();
}

void out_file_text(std::string_view text) {
    out_file_bytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void out_flush() {
    if (capture != nullptr) {
        ++*capture_flushes;
        return;
    }
    write_pending_or_stop();
}

void out_check_reader() {
    if (capture != nullptr) return;
    // A pipe whose reader has closed it polls as an error on its write end;
    // a file or a terminal never does.
    pollfd out{STDOUT_FILENO, 0, 0};
    if (poll(&out, 1, 0) != 1 || (out.revents & POLLERR) == 0) return;
    write_error = EPIPE;
    raise(SIGPIPE);
    throw OutputFailed{};
}

namespace {

// Called by operator new when the memory cannot be had. A std::bad_alloc is
// itself thrown in memory that malloc gives, and the C++ library's own
// emergency pool, made before main, may be empty under a tight limit; with
// neither the program would end in std::terminate, so the reserve is given
// back first and the request tried again. Once it is gone, the request
// fails as it would have.
void give_back_reserve() {
    if (reserve != nullptr) {
        std::free(reserve);
        reserve = nullptr;
        return;
    }
    throw std::bad_alloc();
}

}  // namespace

bool reserve_output() {
    if (reserve == nullptr) reserve = std::malloc(kReserveSize);
    if (reserve == nullptr) return false;
    std::set_new_handler(give_back_reserve);
    // Room for a high water's worth and a large write past it, taken once:
    // a listing then never pays for the string growing and being copied.
    pending.reserve(2 * kHighWater);
    return true;
}

void set_terminal_safe(bool on) { safe_for_terminal = on; }

bool output_is_terminal() { return capture == nullptr && isatty(STDOUT_FILENO) == 1; }

int finish_output(int status) {
    if (capture != nullptr) {
        ++*capture_flushes;
        return status;
    }
    if (write_pending()) return status;
    if (write_error != EPIPE) {
        // Standard error is written here, in finish_out_of_memory, in
        // finish_read_error and in finish_take_apart_error, nowhere else.
        std::fprintf(stderr, "brivel: Could not write to standard output (%s).\n", std::strerror(write_error));
    }
    return 1;
}

int finish_out_of_memory() {
    // What was listed so far is still worth having; the pending text's own
    // memory is already there, so writing it needs none.
    if (capture == nullptr && !write_pending()) return finish_output(1);
    std::fputs(kOutOfMemoryLine, stderr);
    return 1;
}

int finish_open_error(std::string_view name) {
    out_text("brivel: Could not open file - '");
    out_file_text(name);
    out_text("'.\n");
    return finish_output(-1);
}

int finish_read_error(std::string_view name, int error) {
    if (capture == nullptr && !write_pending()) return finish_output(1);
    // The name is the user's, as the banner echoes it: on a terminal its
    // control bytes are shown as they are there.
    std::string line = "brivel: Read error in ";
    const bool on_terminal = isatty(STDERR_FILENO) == 1;
    for (char c : name) line.push_back(on_terminal ? shown_on_terminal(static_cast<std::uint8_t>(c)) : c);
    line += ": ";
    line += std::strerror(error);
    line += ".\n";
    std::fputs(line.c_str(), stderr);
    return 1;
}

int finish_take_apart_error(std::string_view message) {
    if (capture == nullptr && !write_pending()) return finish_output(1);
    std::string line = "brivel: ";
    const bool on_terminal = isatty(STDERR_FILENO) == 1;
    for (char c : message) line.push_back(on_terminal ? shown_on_terminal(static_cast<std::uint8_t>(c)) : c);
    line += "\n";
    std::fputs(line.c_str(), stderr);
    return 1;
}

OutputCapture::OutputCapture(Keep keep)
    : previous_target_(capture), previous_flushes_(capture_flushes), previous_kept_(capture_kept) {
    capture = &captured_;
    capture_flushes = &flushes_;
    capture_kept = keep == Keep::Text;
}

OutputCapture::~OutputCapture() {
    capture = previous_target_;
    capture_flushes = previous_flushes_;
    capture_kept = previous_kept_;
}

const std::string& OutputCapture::text() { return captured_; }
int OutputCapture::flushes() const { return flushes_; }
void OutputCapture::clear() {
    captured_.clear();
    flushes_ = 0;
}

}  // namespace brivel
