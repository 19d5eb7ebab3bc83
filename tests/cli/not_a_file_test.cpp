// A named pipe (or a device) given as FILE is refused at once with a message naming it,
// status 1, by each program: opening it would wait for a writer for ever.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(NotAFile, ANamedPipeOrADeviceAsFileIsRefusedWithoutWaiting) {
    TempDir folder;
    const std::string pipe = folder.file("field.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* program;
        std::string file;
        std::string message;
    } runs[] = {
        {"terrava", pipe, pipe + ": Cannot read the file. it is a named pipe, not a file"},
        {"isoline", pipe, pipe + ": it is a named pipe, not a file"},
        {"quivera", pipe, pipe + ": it is a named pipe, not a file"},
        {"terrava", "/dev/zero", "/dev/zero: Cannot read the file. it is a device, not a file"},
        {"isoline", "/dev/zero", "/dev/zero: it is a device, not a file"},
        {"quivera", "/dev/zero", "/dev/zero: it is a device, not a file"},
    };
    for (const auto& r : runs) {
        const std::string out = folder.file(std::string(r.program) + ".png");
        const ProgramResult run = runProgram(programPath(r.program), {r.file, "--export", out});
        EXPECT_EQ(run.status, 1) << r.program << " " << r.file << ": " << run.err;
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
    }
}

}  // namespace
