// A pipe for a child's standard input, fed by a thread of the test: a head
// of bytes, then one unit of bytes repeated, so that a stream of hundreds of
// megabytes costs the test no memory. It counts what went into the pipe, so
// a test can tell how much of its input the child took before it ended.
#pragma once

#include <cstdint>
#include <thread>

#include "fixture/mtx_builder.h"

namespace brivel::test {

class StreamFeeder {
public:
    StreamFeeder(ByteVector head, ByteVector unit, std::uint64_t repeats);
    ~StreamFeeder();
    StreamFeeder(const StreamFeeder&) = delete;
    StreamFeeder& operator=(const StreamFeeder&) = delete;

    // The read end, handed over once, for ChildOptions::stdin_fd (run_child
    // closes it).
    int take_reader();
    // Waits for the writer, which stops at the end of the stream or when the
    // child has closed the pipe, and gives the bytes written into the pipe.
    std::uint64_t finish();

private:
    void feed();

    ByteVector head_, unit_;
    std::uint64_t repeats_;
    int reader_ = -1;
    int writer_ = -1;
    std::uint64_t written_ = 0;
    std::thread thread_;
};

}  // namespace brivel::test
