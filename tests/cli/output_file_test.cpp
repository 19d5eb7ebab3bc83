#include "platform/cli/output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// New output files only: never an overwrite, never half a file left behind.
namespace cli {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running at the same time apart. Tests within one
        // process share the path, so it is emptied before each of them.
        dir_ = fs::temp_directory_path() / ("cli_output_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    // A missing file reads as an empty string, so a comparison with non-empty text also shows that
    // the file exists.
    static std::string contents(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

TEST_F(OutputFileTest, WritesANewFile) {
    std::string reason;
    OutputFile out;
    ASSERT_TRUE(out.create(path("a.csv"), reason)) << reason;
    std::fputs("x,y\n", out.stream());
    ASSERT_TRUE(out.commit(reason)) << reason;
    EXPECT_EQ(contents(path("a.csv")), "x,y\n");
}

TEST_F(OutputFileTest, NeverOverwrites) {
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // create() looks at the name.
    std::ofstream(path("taken.png")) << "keep me";
    std::string reason;
    OutputFile out;
    EXPECT_FALSE(out.create(path("taken.png"), reason));
    EXPECT_EQ(reason, "cannot write '" + path("taken.png") + "': the file already exists");
    EXPECT_EQ(contents(path("taken.png")), "keep me");

    OutputFile nowhere;
    EXPECT_FALSE(nowhere.create(path("no/such/dir/x.png"), reason));
    EXPECT_EQ(reason,
              "cannot write '" + path("no/such/dir/x.png") + "': No such file or directory");
}

TEST_F(OutputFileTest, AnUncommittedFileIsRemoved) {
    std::string reason;
    {
        OutputFile out;
        ASSERT_TRUE(out.create(path("half.png"), reason));
        std::fputs("half", out.stream());
        EXPECT_FALSE(fs::exists(path("half.png")));  // the name is taken only when complete
    }
    // The inner block has ended, so the destructor has already run.
    EXPECT_TRUE(fs::is_empty(dir_)) << "no temporary file is left";
}

TEST_F(OutputFileTest, DashIsTheStandardOutput) {
    std::string reason;
    OutputFile out;
    ASSERT_TRUE(out.create("-", reason));
    EXPECT_TRUE(out.isStandardOutput());
    EXPECT_EQ(out.stream(), stdout);
    EXPECT_TRUE(out.commit(reason)) << reason;
    EXPECT_EQ(out.failureText("disk full"), "cannot write '-': disk full");
}

// A name taken while the output was being written is still never replaced.
TEST_F(OutputFileTest, ANameTakenMeanwhileIsKept) {
    std::string reason;
    OutputFile out;
    ASSERT_TRUE(out.create(path("late.png"), reason)) << reason;
    std::fputs("mine", out.stream());
    std::ofstream(path("late.png")) << "theirs";
    // The name was free when create() succeeded, so only a check made again at commit can notice
    // the other file.
    EXPECT_FALSE(out.commit(reason));
    EXPECT_EQ(reason, "cannot write '" + path("late.png") + "': the file already exists");
    EXPECT_EQ(contents(path("late.png")), "theirs");
    // With the other file gone, an empty directory proves that the failed commit removed its own
    // temporary file, because out is still alive here.
    fs::remove(path("late.png"));
    EXPECT_TRUE(fs::is_empty(dir_));
}

// A full disk (here a file-size limit, which fails a write the same way): the output
// fails with the system's reason and leaves nothing behind.
TEST_F(OutputFileTest, AFullDiskLeavesNothing) {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process; when it is ignored, the write past the limit fails
    // with EFBIG instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit is lowered, so the saved value can be set again without special rights.
    tiny.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    std::string reason;
    // Starts as true so that a failing create() is also reported by the check below.
    bool committed = true;
    {
        OutputFile out;
        // A plain if instead of an assertion, which would leave the test before the limit and the
        // signal handling are restored.
        if (out.create(path("big.csv"), reason)) {
            // 11 bytes times 1000 is 11000, well over the 1024 allowed. The results of the
            // buffered writes are not looked at, so commit() has to report the failure.
            for (int k = 0; k < 1000; ++k) std::fputs("0123456789\n", out.stream());
            committed = out.commit(reason);
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(committed);
    EXPECT_EQ(reason, "cannot write '" + path("big.csv") + "': " + std::strerror(EFBIG));
    EXPECT_TRUE(fs::is_empty(dir_));
}

// Which signals had their default action when the process started, before any output
// installed its handlers.
const std::vector<bool> gDefaultAtStart = [] {
    std::vector<bool> atDefault(static_cast<std::size_t>(SIGRTMAX) + 1, false);
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        struct sigaction current {};
        atDefault[static_cast<std::size_t>(signal)] =
            ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
    }
    return atDefault;
}();

// Every signal that ends the program while an output is half written removes it, the
// faults and the real-time signals too.
TEST_F(OutputFileTest, ASignalLeavesNothing) {
    int tried = 0;
    for (const int signal :
         {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE,  SIGUSR1, SIGUSR2, SIGALRM,
          SIGXFSZ, SIGXCPU, SIGVTALRM, SIGPROF, SIGABRT,  SIGSEGV, SIGBUS,  SIGFPE,
          SIGILL,  SIGTRAP, SIGSYS,    SIGIO,   SIGRTMIN, SIGRTMAX}) {
        // A handler the process had from the start (a sanitizer's, of the faults) stays.
        if (!gDefaultAtStart[static_cast<std::size_t>(signal)]) continue;
        ++tried;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};  // the faults would write a core file
            ::setrlimit(RLIMIT_CORE, &noCore);
            std::string reason;
            OutputFile out;
            if (!out.create(path("stopped.png"), reason)) ::_exit(3);
            std::fputs("half", out.stream());
            std::fflush(out.stream());
            std::raise(signal);
            ::_exit(4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(fs::is_empty(dir_)) << "after signal " << signal;
    }
    EXPECT_GE(tried, 15) << "the signals the process took over itself are left out";
}

// A name that is a symbolic link: the output goes to its target, which must be new, and
// the link stays; a withdrawn output takes the target away, not the link.
TEST_F(OutputFileTest, ThroughALinkTheTargetIsWrittenAndTheLinkStays) {
    fs::create_symlink("target.png", path("dangling.png"));
    std::string reason;
    {
        OutputFile out;
        ASSERT_TRUE(out.create(path("dangling.png"), reason)) << reason;
        std::fputs("picture", out.stream());
        ASSERT_TRUE(out.commit(reason)) << reason;
        EXPECT_TRUE(fs::is_symlink(path("dangling.png")));
        EXPECT_EQ(contents(path("target.png")), "picture");
        out.withdraw();
    }
    EXPECT_TRUE(fs::is_symlink(path("dangling.png")));
    EXPECT_FALSE(fs::exists(path("target.png")));

    // A link to a file that exists: that file is never overwritten.
    std::ofstream(path("there.png")) << "kept";
    fs::create_symlink("there.png", path("to-there.png"));
    OutputFile again;
    EXPECT_FALSE(again.create(path("to-there.png"), reason));
    EXPECT_EQ(reason, "cannot write '" + path("to-there.png") + "': the file already exists");
    EXPECT_EQ(contents(path("there.png")), "kept");
    EXPECT_TRUE(fs::is_symlink(path("to-there.png")));
}

// Outputs are kept all together or not at all.
TEST_F(OutputFileTest, CommitAllWithdrawsTheEarlierOnAFailure) {
    std::string reason;
    OutputFile first;
    OutputFile second;
    OutputFile unused;
    ASSERT_TRUE(first.create(path("a.png"), reason));
    ASSERT_TRUE(second.create(path("b.csv"), reason));
    std::fputs("picture", first.stream());
    std::ofstream(path("b.csv")) << "taken meanwhile";
    // The unused output was never created and is passed over. The failure comes from b.csv, yet
    // a.png must not stay either.
    EXPECT_FALSE(commitAll({&first, &unused, &second}, reason));
    EXPECT_EQ(reason, "cannot write '" + path("b.csv") + "': the file already exists");
    EXPECT_FALSE(fs::exists(path("a.png")));
    EXPECT_EQ(contents(path("b.csv")), "taken meanwhile");

    OutputFile third;
    ASSERT_TRUE(third.create(path("c.png"), reason));
    EXPECT_TRUE(commitAll({&unused, &third}, reason)) << reason;
    EXPECT_TRUE(fs::exists(path("c.png")));
}

TEST_F(OutputFileTest, SameOutput) {
    std::ofstream(path("there.png")) << "x";
    fs::create_symlink(path("there.png"), path("link.png"));
    struct Case {
        std::string a, b;
        bool same;
    };
    const Case cases[] = {
        {"-", "-", true},
        {"-", path("y.png"), false},
        {path("y.png"), dir_.string() + "/./y.png", true},
        {path("y.png"), dir_.string() + "/sub/../y.png", true},
        {path("y.png"), path("z.png"), false},
        {path("there.png"), path("link.png"), true},
        {"", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(sameOutput(c.a, c.b), c.same) << c.a << " " << c.b;

    // Names relative to the working folder, as a command line gives them; none of the
    // files exists.
    const fs::path before = fs::current_path();
    fs::create_directories(dir_ / "sub");
    fs::current_path(dir_);
    const Case relative[] = {
        {"y.png", "./y.png", true},
        {"y.png", dir_.string() + "/y.png", true},
        {"sub/../y.png", "y.png", true},
        {"y.png", "sub/y.png", false},
    };
    for (const Case& c : relative) EXPECT_EQ(sameOutput(c.a, c.b), c.same) << c.a << " " << c.b;
    fs::current_path(before);
}

}  // namespace
}  // namespace cli
