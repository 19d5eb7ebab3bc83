#pragma once
// The command lines write their output with C stdio: the standard output and the standard
// error are std::FILE*, as are the output files (output_file.h), so that one rule finds a
// write error on the standard output (finishStandardOutput). Code below the command line
// that writes to an std::ostream (Quivera's formula translator writes its trace so) is given
// a FileStream over the command line's std::FILE*.

#include <cstdio>
#include <ostream>
#include <streambuf>

namespace cli {

// An std::ostream that keeps no buffer of its own: each write goes to the std::FILE* at
// once, so it keeps its place among the other writes to that file, and a write the file
// refuses marks the stream bad. flush() flushes the file.
class FileStream : public std::ostream {
public:
    explicit FileStream(std::FILE* file);
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(std::FILE* file) : file_(file) {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;

    private:
        std::FILE* file_;
    };

    Buffer buffer_;
};

}  // namespace cli
