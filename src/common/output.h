// The one way text leaves brivel: every listing routine writes through these
// functions, so the flush points stay where the listing puts them and tests
// can capture a whole run in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace brivel {

// Text of the program's own: headings, labels, numbers, punctuation. The
// listings write their numbers with the writers of number_writers.h;
// out_format, printf's formatting by way of vsnprintf, is for the rare
// messages (a damaged file, a header line).
void out_text(std::string_view text);
void out_char(char c);
void out_format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Bytes the MTX file supplies and the listing shows unchanged (names, texts,
// strings, comments), and the command line's own text that the program
// echoes (the file name, the options). On a terminal every byte outside
// 0x20..0x7E other than a newline or a tab is shown as '?', so that a file
// cannot retitle, recolour or clear the terminal and the columns stay as they
// are; into a file or a pipe the bytes are written exactly as they are.
void out_file_byte(std::uint8_t byte);
void out_file_bytes(std::span<const std::uint8_t> bytes);
void out_file_text(std::string_view text);

// Hands everything written so far to standard output.
void out_flush();

// Whether the reader of standard output is still there, for a stretch of
// work that writes nothing (a stream read to its end): when it has gone (a
// pipe closed by its reader), the run ends as at a write that fails on
// that pipe: by SIGPIPE, or, with SIGPIPE ignored, by OutputFailed.
void out_check_reader();

// Takes the memory for the text between two writes at once, so that a run
// does not grow it step by step, and a reserve that a failed allocation
// gives back, so that the std::bad_alloc it throws can be made; false (or
// std::bad_alloc) when they cannot be had. (Output works without them,
// growing as it goes.)
bool reserve_output();

// Whether bytes from the file are made safe for a terminal.
void set_terminal_safe(bool on);

// True when the output goes to a terminal: standard output is one and no
// capture holds the output.
bool output_is_terminal();

// Thrown by the output calls (out_flush, and any call that hands a full
// buffer to standard output) when the write fails: nothing more can reach
// the reader, so the listing goes no further. run_program catches it and
// ends with finish_output. Output into a capture never fails.
struct OutputFailed {};

// The end of a run: flushes, and when standard output could not be written
// says so in one line on standard error and gives 1 in place of status. A
// reader that has gone away (a closed pipe) is no error to report: the run
// then ends with 1 and no message. (With the usual disposition of SIGPIPE the
// kernel has ended the program quietly before this point.) Never throws.
int finish_output(int status);

// The end of a run that ran out of memory: flushes what was listed, then
// prints kOutOfMemoryLine on standard error (or, when the flush fails, the
// line of finish_output instead) and gives 1.
inline constexpr const char* kOutOfMemoryLine = "brivel: Out of memory; the listing stops here.\n";
int finish_out_of_memory();

// The end of a run whose file could not be opened: "brivel: Could not open
// file - '<name>'.\n" on standard output, the name as the file's bytes are
// shown, and the status finish_output gives for -1.
int finish_open_error(std::string_view name);

// The end of a run whose file could not be read: flushes what was listed,
// then prints "brivel: Read error in <name>: <reason>.\n" on standard error
// (or, when the flush fails, the line of finish_output instead) and gives 1.
int finish_read_error(std::string_view name, int error);

// The end of a run of -X that could not write what it was to (the folder
// is there already, a file in it cannot be written): flushes what was
// written, then prints "brivel: <message>\n" on standard error (or, when
// the flush fails, the line of finish_output instead) and gives 1. The
// message's bytes of a file name are shown as on a terminal when standard
// error is one.
int finish_take_apart_error(std::string_view message);

// While one exists, output goes into its string instead of standard output;
// with Keep::Nothing the text is dropped as it comes (a listing walked only
// for what it finds, however long it is).
class OutputCapture {
public:
    enum class Keep { Text, Nothing };
    explicit OutputCapture(Keep keep = Keep::Text);
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Everything written since the capture began (pending text included).
    const std::string& text();
    // Number of out_flush calls since the capture began.
    int flushes() const;
    void clear();

private:
    std::string captured_;
    int flushes_ = 0;
    std::string* previous_target_;
    int* previous_flushes_;
    bool previous_kept_;
};

}  // namespace brivel
