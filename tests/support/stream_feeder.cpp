#include "support/stream_feeder.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace brivel::test {

namespace {

// False once the reader has gone (EPIPE).
bool write_all(int fd, const std::uint8_t* bytes, std::size_t length, std::uint64_t& written) {
    while (length > 0) {
        ssize_t put = write(fd, bytes, length);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += put;
        length -= static_cast<std::size_t>(put);
        written += static_cast<std::uint64_t>(put);
    }
    return true;
}

}  // namespace

StreamFeeder::StreamFeeder(ByteVector head, ByteVector unit, std::uint64_t repeats)
    : head_(std::move(head)), unit_(std::move(unit)), repeats_(repeats) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    reader_ = ends[0];
    writer_ = ends[1];
    thread_ = std::thread([this] { feed(); });
}

StreamFeeder::~StreamFeeder() {
    if (reader_ >= 0) close(reader_);  // never handed over: the writer must not wait for it
    finish();
}

int StreamFeeder::take_reader() {
    int fd = reader_;
    reader_ = -1;
    return fd;
}

void StreamFeeder::feed() {
    // A write after the child has gone raises SIGPIPE in this thread: it is
    // blocked here and taken back afterwards, so the test process lives on.
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
    bool open = write_all(writer_, head_.data(), head_.size(), written_);
    for (std::uint64_t i = 0; open && i < repeats_; ++i) {
        open = write_all(writer_, unit_.data(), unit_.size(), written_);
    }
    close(writer_);
    if (!open) {
        timespec none{};
        sigtimedwait(&pipe_signal, nullptr, &none);
    }
}

std::uint64_t StreamFeeder::finish() {
    if (thread_.joinable()) thread_.join();
    return written_;
}

}  // namespace brivel::test
