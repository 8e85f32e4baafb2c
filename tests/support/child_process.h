// Running the built brivel executable as a child process, with its standard
// output on a pipe, a pseudo-terminal, a file, /dev/full or closed, for the
// tests of what reaches the user's terminal and of failed writes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace brivel::test {

enum class StdoutTarget {
    Pipe,          // read whole by the test
    Terminal,      // the slave of a pseudo-terminal in raw mode
    File,          // a regular file, read back after the run
    DevFull,       // /dev/full: every write fails with ENOSPC
    Closed,        // descriptor 1 closed before the program starts
    ReaderLeaves,  // a pipe whose reader closes it after the first bytes
};

struct ChildOptions {
    StdoutTarget target = StdoutTarget::Pipe;
    bool ignore_sigpipe = false;       // inherited as ignored, as some parents leave it
    std::size_t reader_takes = 64;     // for ReaderLeaves: bytes read before closing
    // The child's standard input (/dev/null when -1). run_child takes the
    // descriptor over and closes it in the parent once the child has it, so
    // that a writer feeding its pipe sees the child go.
    int stdin_fd = -1;
    // An address-space limit (RLIMIT_AS) set in the child before exec; 0 for none.
    std::size_t address_space_limit = 0;
};

struct ChildResult {
    bool exited = false;   // ended by exit (else by a signal)
    int status = -1;       // exit status when exited
    int signal = 0;        // the signal that ended it otherwise
    std::string out;       // what reached standard output (as far as it was read)
    std::string err;       // everything on standard error
    long peak_rss_kib = 0; // the child's peak resident memory (ru_maxrss)
};

// Runs executable with args (after the program name).
ChildResult run_child(const std::string& executable, const std::vector<std::string>& args,
                      const ChildOptions& how = {});

// Runs executable with args, its standard output on a pipe and its standard
// input on stdin_fd (taken over as run_child takes it), and reads its output
// until wanted has arrived (or the output ends, or a minute passes without
// output); then ends it with SIGKILL.
// A child still running when wanted arrived is ended by that SIGKILL
// (result.signal).
ChildResult run_child_until(const std::string& executable, const std::vector<std::string>& args, int stdin_fd,
                            const std::string& wanted);

}  // namespace brivel::test
