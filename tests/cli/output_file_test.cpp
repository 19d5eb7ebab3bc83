#include "platform/cli/output_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// New output files only: never an overwrite, never half a file left behind.
namespace cli {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cli_output_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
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
        EXPECT_TRUE(fs::exists(path("half.png")));  // the name is claimed at once
    }
    EXPECT_FALSE(fs::exists(path("half.png")));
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

}  // namespace
}  // namespace cli
