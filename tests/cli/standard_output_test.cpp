// A standard output that cannot be written (a pipe whose reader has gone, as in
// "| head -1", or a full device) fails the run with status 1 and a message, and leaves
// no output file, whole or temporary, in all three programs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

// Handed to posix_spawn so that the program runs with this process's environment.
extern char** environ;

namespace {

// The status also stays -1 when the program could not be started.
struct Finished {
    int status = -1;  // -1: it did not exit normally
    std::string err;
};

// Runs program with args in folder, its standard output the given descriptor.
Finished runWithStandardOutput(const std::string& program, const std::vector<std::string>& args,
                               int out, const TempDir& folder) {
    // The error text goes to a folder of its own, because the caller checks that the program's
    // folder is empty afterwards.
    TempDir streams;
    const std::string err = streams.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added. The change of folder comes last,
    // and the program is started after it, so a relative program path would be looked up from the
    // new folder.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of words, so words must not change from here until the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    Finished run;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // A program killed by a signal, such as SIGPIPE on the closed pipe, keeps -1 and so fails
        // the check for status 1.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after the wait, when the program has written all it will.
    std::ifstream in(err);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

TEST(StandardOutput, AWriteErrorFailsTheRunAndLeavesNoFile) {
    const std::string kMesh = std::string(FIELDVIEW_SOURCE_DIR) + "/examples/isoline-example.txt";
    // Each run names one real output file besides what goes to standard output, so there is a file
    // that must not survive. Each row needs at least three arguments, since the failure text reads
    // args[2].
    const struct {
        const char* program;
        std::vector<std::string> args;
    } runs[] = {
        {"quivera", {"--export", "pic.png", "--export-data", "-"}},
        {"quivera", {"--watch", "300,300", "--export", "x.png"}},
        {"quivera", {"--export", "-", "--export-data", "data.csv"}},
        {"terrava", {"--export", "-", "--export-isolines", "lines.csv"}},
        {"terrava", {"--export", "pic.png", "--export-isolines", "-"}},
        {"isoline", {"--export", "pic.png", "--export-isolines", "-"}},
        {"isoline", {"--status", "400,300", "--export", "pic.png", kMesh}},
    };
    for (const auto& r : runs) {
        for (const bool pipeClosed : {true, false}) {
            TempDir folder;
            int out = -1;
            int ends[2] = {-1, -1};
            if (pipeClosed) {
                // The read end must be closed before the program starts: a child that inherited it
                // would count as a reader, and its writes could succeed.
                ASSERT_EQ(::pipe(ends), 0);
                ::close(ends[0]);  // the reader has gone
                out = ends[1];
            } else {
                // Opening this device works, but each write to it fails as on a full disk.
                out = ::open("/dev/full", O_WRONLY);
                ASSERT_GE(out, 0);
            }
            const Finished run = runWithStandardOutput(programPath(r.program), r.args, out, folder);
            ::close(out);
            const std::string what = std::string(r.program) + " " + r.args[0] + " " + r.args[1] +
                                     " " + r.args[2] + (pipeClosed ? " | (gone)" : " > /dev/full");
            EXPECT_EQ(run.status, 1) << what << ": " << run.err;
            EXPECT_NE(run.err.find("cannot write"), std::string::npos) << what << ": " << run.err;
            // The folder is new for each run, so anything found in it was left by this one.
            EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << what;
        }
    }
}

}  // namespace
