#include "platform/cli/file_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// An std::ostream over a command line's std::FILE*: its writes keep their place among the
// file's own, and a file that refuses them makes it bad.
namespace cli {
namespace {

// What was written to a memory file so far.
class MemoryFile {
public:
    MemoryFile() : file_(open_memstream(&data_, &size_)) {}
    ~MemoryFile() {
        if (file_ != nullptr) std::fclose(file_);
        std::free(data_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::FILE* get() const { return file_; }
    std::string text() {
        std::fflush(file_);
        return {data_, size_};
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

TEST(FileStream, WritesInTurnWithTheFileItself) {
    MemoryFile memory;
    ASSERT_NE(memory.get(), nullptr);
    FileStream stream(memory.get());
    stream << "found variable at " << 4 << ":  y\n";
    std::fputs("a line of the file\n", memory.get());
    stream << 'x' << std::string(5000, '.') << '\n';
    std::fputc('!', memory.get());
    EXPECT_TRUE(stream.flush().good());
    EXPECT_EQ(memory.text(),
              "found variable at 4:  y\na line of the file\nx" + std::string(5000, '.') + "\n!");
}

// A full device refuses what the file cannot keep in its buffer, and then the flush.
TEST(FileStream, AFileThatRefusesMakesTheStreamBad) {
    for (const std::size_t size : {std::size_t{10}, std::size_t{100000}}) {
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        FileStream stream(full);
        stream << std::string(size, 'a');
        EXPECT_EQ(stream.good(), size < BUFSIZ) << size;
        EXPECT_FALSE(stream.flush().good()) << size;
        EXPECT_NE(std::ferror(full), 0) << size;
        std::fclose(full);
    }
}

}  // namespace
}  // namespace cli
