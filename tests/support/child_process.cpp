#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace brivel::test {

namespace {

void fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + std::strerror(errno)); }

// Reads what is there; false at the end (EOF, or EIO once a terminal's slave
// side has been closed by everyone).
bool drain(int fd, std::string& into) {
    char chunk[4096];
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got > 0) {
        into.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    if (got < 0 && errno == EINTR) return true;
    return false;
}

}  // namespace

ChildResult run_child(const std::string& executable, const std::vector<std::string>& args,
                      const ChildOptions& how) {
    std::vector<std::string> words{executable};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int err_pipe[2];
    if (pipe(err_pipe) != 0) fail("pipe");

    int child_out = -1;   // becomes the child's descriptor 1
    int parent_out = -1;  // what the test reads
    std::string file_path;
    switch (how.target) {
        case StdoutTarget::Pipe:
        case StdoutTarget::ReaderLeaves: {
            int out_pipe[2];
            if (pipe(out_pipe) != 0) fail("pipe");
            parent_out = out_pipe[0];
            child_out = out_pipe[1];
            break;
        }
        case StdoutTarget::Terminal: {
            parent_out = posix_openpt(O_RDWR | O_NOCTTY);
            if (parent_out < 0 || grantpt(parent_out) != 0 || unlockpt(parent_out) != 0) fail("posix_openpt");
            const char* slave_name = ptsname(parent_out);
            if (slave_name == nullptr) fail("ptsname");
            // Opened here, before the child exists, so that the master never
            // reads as hung up before the child has its copy.
            child_out = open(slave_name, O_RDWR | O_NOCTTY);
            if (child_out < 0) fail("open pty slave");
            termios raw{};
            if (tcgetattr(child_out, &raw) != 0) fail("tcgetattr");
            cfmakeraw(&raw);  // no "\n" to "\r\n": the bytes arrive as written
            if (tcsetattr(child_out, TCSANOW, &raw) != 0) fail("tcsetattr");
            break;
        }
        case StdoutTarget::File: {
            std::string pattern = (std::filesystem::temp_directory_path() / "brivel-child-out-XXXXXX").string();
            child_out = mkstemp(pattern.data());
            if (child_out < 0) fail("mkstemp");
            file_path = pattern;
            break;
        }
        case StdoutTarget::DevFull:
            child_out = open("/dev/full", O_WRONLY);
            if (child_out < 0) fail("open /dev/full");
            break;
        case StdoutTarget::Closed:
            break;
    }

    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        signal(SIGPIPE, how.ignore_sigpipe ? SIG_IGN : SIG_DFL);
        if (how.address_space_limit != 0) {
            rlimit limit{how.address_space_limit, how.address_space_limit};
            setrlimit(RLIMIT_AS, &limit);
        }
        dup2(err_pipe[1], STDERR_FILENO);
        if (child_out >= 0) {
            dup2(child_out, STDOUT_FILENO);
        } else {
            close(STDOUT_FILENO);
        }
        int in = how.stdin_fd >= 0 ? how.stdin_fd : open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, STDIN_FILENO);
        for (int fd = 3; fd < 256; ++fd) close(fd);
        execv(argv[0], argv.data());
        _exit(127);
    }

    close(err_pipe[1]);
    if (child_out >= 0) close(child_out);
    if (how.stdin_fd >= 0) close(how.stdin_fd);

    ChildResult result;
    bool out_open = parent_out >= 0;
    bool err_open = true;
    while (out_open || err_open) {
        pollfd fds[2] = {{out_open ? parent_out : -1, POLLIN, 0}, {err_open ? err_pipe[0] : -1, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            fail("poll");
        }
        if (out_open && fds[0].revents != 0) {
            out_open = drain(parent_out, result.out);
            if (out_open && how.target == StdoutTarget::ReaderLeaves && result.out.size() >= how.reader_takes) {
                out_open = false;  // the reader has seen enough and goes away
            }
            if (!out_open) {
                close(parent_out);
                parent_out = -1;
            }
        }
        if (err_open && fds[1].revents != 0) err_open = drain(err_pipe[0], result.err);
    }
    close(err_pipe[0]);

    int wait_status = 0;
    rusage usage{};
    while (wait4(pid, &wait_status, 0, &usage) < 0) {
        if (errno != EINTR) fail("wait4");
    }
    result.peak_rss_kib = usage.ru_maxrss;
    result.exited = WIFEXITED(wait_status);
    if (result.exited) result.status = WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) result.signal = WTERMSIG(wait_status);

    if (!file_path.empty()) {
        std::ifstream in(file_path, std::ios::binary);
        result.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::filesystem::remove(file_path);
    }
    return result;
}

ChildResult run_child_until(const std::string& executable, const std::vector<std::string>& args, int stdin_fd,
                            const std::string& wanted) {
    std::vector<std::string> words{executable};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int out_pipe[2];
    if (pipe(out_pipe) != 0) fail("pipe");
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(stdin_fd, STDIN_FILENO);
        for (int fd = 3; fd < 256; ++fd) close(fd);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out_pipe[1]);
    close(stdin_fd);

    ChildResult result;
    // A program that holds its output back would keep the test waiting for
    // ever: after a minute without output it is taken as having failed.
    while (result.out.find(wanted) == std::string::npos) {
        pollfd out{out_pipe[0], POLLIN, 0};
        if (poll(&out, 1, 60'000) <= 0 || !drain(out_pipe[0], result.out)) break;
    }
    kill(pid, SIGKILL);
    close(out_pipe[0]);
    int wait_status = 0;
    while (waitpid(pid, &wait_status, 0) < 0) {
        if (errno != EINTR) fail("waitpid");
    }
    result.exited = WIFEXITED(wait_status);
    if (result.exited) result.status = WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) result.signal = WTERMSIG(wait_status);
    return result;
}

}  // namespace brivel::test
