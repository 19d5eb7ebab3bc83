// A whole installation into a temporary prefix, made as scripts/install makes it (cmake
// --install of this build): the installed programs run, their desktop entries pass the
// validator and start their windows (under the X server in $DISPLAY), the icons stand in
// the theme at every size, the manual pages render without a warning, and
// scripts/uninstall takes away exactly what was installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/png_io.h"
#include "tests/support/gui/x_window.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The name does more than find the binary: it also forms the names of the desktop entry, the icons
// and the manual page, and it starts the --version output.
struct Program {
    std::string name;
    std::string example;  // an installed example file
    std::string title;    // the window's title with that file open
};

const Program kPrograms[] = {
    {"terrava", "terrava-sample.dat", "terrava-sample.dat - Terrava"},
    {"isoline", "isoline-saddle.txt", "isoline-saddle.txt - Isoline"},
    {"quivera", "quivera-two-levels.txt", "quivera-two-levels.txt - Quivera"}};
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// Relative to the prefix; the example files and install_manifest.txt are looked for below it.
const std::string kDocs = "share/doc/fieldviewers";
// Given to the --version and --export runs, which must succeed without a window system.
const std::vector<EnvChange> kNoDisplay = {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}};

ProgramResult install(const fs::path& prefix) {
    return runProgram(FIELDVIEW_CMAKE,
                      {"--install", FIELDVIEW_BINARY_DIR, "--prefix", prefix.string()});
}

// A shell command line whose $1, $2... are args, so that no path needs quoting.
ProgramResult shell(const std::string& command, const std::vector<std::string>& args,
                    const std::vector<EnvChange>& env = {}) {
    // With -c, sh takes the first argument after the command as $0. The extra "sh" fills that
    // place; without it the first of args would become $0 and $1 would be the second.
    std::vector<std::string> all{"-c", command, "sh"};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram("/bin/sh", all, env);
}

std::string iconFolder(int size) {
    return std::to_string(size) + "x" + std::to_string(size) + "/apps/";
}

// The value of key in a desktop entry's text; "" when it has none.
std::string entryValue(const std::string& entry, const std::string& key) {
    // The leading newline ties the key to the start of a line, so "Exec" is not found inside
    // "TryExec=". A key on the very first line of the text would not be found either.
    const std::size_t at = entry.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    // The 2 steps over the newline and the equals sign: for "\nIcon=terrava" found at 0, the value
    // starts at 0 + 4 + 2 = 6.
    const std::size_t start = at + key.size() + 2;
    // On a last line without a newline, find gives npos; the count is then still huge and substr
    // stops at the end of the text.
    return entry.substr(start, entry.find('\n', start) - start);
}

// One installation is shared by the tests of this fixture, so they must only read from it; a test
// that changes a prefix needs one of its own, as the Uninstall test has.
class Installation : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The result is only stored here, and SetUp
    // judges it.
    static void SetUpTestSuite() {
        prefix_ = std::make_unique<TempDir>();
        installRun_ = install(prefix_->path());
    }
    static void TearDownTestSuite() { prefix_.reset(); }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so after a failed install
        // each test reports the installer's output instead of missing files.
        ASSERT_EQ(installRun_.status, 0) << installRun_.out << installRun_.err;
    }
    static std::string installed(const std::string& relative) {
        return (prefix_->path() / relative).string();
    }

    // Static because GoogleTest makes a new fixture object for each test, while the installation
    // has to outlive them all.
    static std::unique_ptr<TempDir> prefix_;
    static ProgramResult installRun_;
};

std::unique_ptr<TempDir> Installation::prefix_;
ProgramResult Installation::installRun_;

TEST_F(Installation, EachProgramTellsItsVersionAndExportsAnInstalledExampleAsTheBuiltOneDoes) {
    TempDir out;
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        const std::string program = installed("bin/" + p.name);
        const ProgramResult version = runProgram(program, {"--version"}, kNoDisplay);
        EXPECT_EQ(version.status, 0) << version.err;
        // rfind with position 0 can match only at the start, so this is a "starts with" check: the
        // output must begin with the name and a space.
        EXPECT_EQ(version.out.rfind(p.name + " ", 0), 0u) << version.out;

        const std::string example = installed(kDocs + "/examples/" + p.example);
        const std::string picture = out.file(p.name + "-installed.png");
        const ProgramResult exported =
            runProgram(program, {"--export", picture, example}, kNoDisplay);
        ASSERT_EQ(exported.status, 0) << exported.err;
        gdi::Surface read;
        EXPECT_TRUE(gdi::readPng(picture, read).ok);
        const std::string built = out.file(p.name + "-built.png");
        // Both programs export the same installed example, so a difference in the pictures can
        // only come from the programs or their surroundings.
        ASSERT_EQ(runProgram(programPath(p.name), {"--export", built, example}, kNoDisplay).status,
                  0);
        // Compares the files byte for byte, not just pixel for pixel. EXPECT_TRUE keeps a failure
        // from printing two binary files, as EXPECT_EQ would.
        EXPECT_TRUE(readFile(picture) == readFile(built));
    }
}

TEST_F(Installation, EachDesktopEntryPassesTheValidatorAndNamesItsProgramAndIcon) {
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        const std::string path = installed("share/applications/" + p.name + ".desktop");
        const ProgramResult validated = shell("exec desktop-file-validate \"$1\"", {path});
        EXPECT_EQ(validated.status, 0);
        // The validator can print warnings and still exit with 0, so its output must be empty too.
        EXPECT_EQ(validated.out + validated.err, "");
        const std::string entry = readFile(path);
        EXPECT_EQ(entryValue(entry, "Exec"), p.name + " %f");
        EXPECT_EQ(entryValue(entry, "Icon"), p.name);
        EXPECT_EQ(entryValue(entry, "Terminal"), "false");
        EXPECT_NE(entryValue(entry, "Comment"), "");
    }
}

// As a desktop starts it: the Exec line through the shell, the program found on PATH,
// the file of %f given.
TEST_F(Installation, EachDesktopEntryStartsItsProgramsWindowOnTheFileGiven) {
    const char* path = std::getenv("PATH");
    // The installed bin folder goes first, so that it wins over a program of the same name
    // elsewhere on PATH; the rest stays for the shell's other lookups.
    const std::string searched = installed("bin") + ":" + (path ? path : "/usr/bin:/bin");
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        std::string command =
            entryValue(readFile(installed("share/applications/" + p.name + ".desktop")), "Exec");
        const std::size_t field = command.find("%f");
        ASSERT_NE(field, std::string::npos) << command;
        // "terrava %f" becomes terrava "$1", and the example's path arrives as an argument, so the
        // shell never parses the path itself.
        command.replace(field, 2, "\"$1\"");
        TempDir config;
        // exec lets the program take over the shell's process, so the process started here is the
        // program itself. config is declared first and is therefore destroyed after program.
        RunningProgram program(
            "/bin/sh", {"-c", "exec " + command, "sh", installed(kDocs + "/examples/" + p.example)},
            {{"PATH", searched.c_str()}, {"XDG_CONFIG_HOME", config.path().c_str()}});
        ASSERT_TRUE(program.started());
        EXPECT_TRUE(waitForWindow(p.title, program)) << "no window titled \"" << p.title << "\"";
    }
}

TEST_F(Installation, EachIconStandsInTheThemeAtEverySizeAsTheBuildDrewIt) {
    for (const Program& p : kPrograms) {
        for (const int size : kThemeSizes) {
            SCOPED_TRACE(p.name + " at " + std::to_string(size));
            const std::string icon =
                installed("share/icons/hicolor/" + iconFolder(size) + p.name + ".png");
            gdi::Surface read;
            ASSERT_TRUE(gdi::readPng(icon, read).ok);
            EXPECT_EQ(read.width(), size);
            EXPECT_EQ(read.height(), size);
            const std::string built = std::string(FIELDVIEW_BINARY_DIR) +
                                      "/install/icons/hicolor/" + iconFolder(size) + p.name +
                                      ".png";
            EXPECT_TRUE(readFile(icon) == readFile(built));
        }
    }
}

TEST_F(Installation, EachManualPageRendersWithoutWarningsWithOptionsFileFormatAndExitStatus) {
    // A fixed width, a plain pager and a fixed locale keep the page's layout the same on every
    // machine; the searches below depend on line breaks and indents.
    const std::vector<EnvChange> env = {
        {"MANWIDTH", "80"}, {"MANPAGER", "cat"}, {"PAGER", "cat"}, {"LC_ALL", "C.UTF-8"}};
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        // -l makes man read the given file instead of searching for a page by name. --warnings
        // sends the formatter's complaints to standard error, which must stay empty.
        const ProgramResult page = shell("exec man -l --warnings \"$1\"",
                                         {installed("share/man/man1/" + p.name + ".1")}, env);
        EXPECT_EQ(page.status, 0);
        EXPECT_EQ(page.err, "");
        // The newlines on both sides demand a line that holds the heading alone and starts in the
        // first column, so the same words in the text do not count.
        for (const char* heading : {"NAME", "SYNOPSIS", "OPTIONS", "FILE FORMAT", "EXIT STATUS"})
            EXPECT_NE(page.out.find(std::string("\n") + heading + "\n"), std::string::npos)
                << heading;
        EXPECT_NE(page.out.find("--export"), std::string::npos);
        EXPECT_NE(page.out.find("       2      "), std::string::npos) << "no exit status 2";
    }
}

// The relative paths of everything under root.
std::set<std::string> contentsOf(const fs::path& root) {
    // Folders are listed as well as files, so an empty folder left behind shows up in a
    // comparison.
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        found.insert(fs::relative(entry.path(), root).string());
    return found;
}

// The first case shows that folders made by the install go away again; the second that folders and
// files which were there before stay.
TEST(Uninstall, RemovesExactlyWhatWasInstalledAndOnlyTheFoldersItCreated) {
    struct Case {
        const char* prefix;
        std::vector<std::string> othersFiles;  // there before installing
    };
    const Case cases[] = {
        {"an empty prefix", {}},
        {"a prefix in use",
         {"bin/other", "share/applications/other.desktop", "share/man/man1/other.1",
          "share/icons/hicolor/48x48/apps/other.png", "share/doc/other/README"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        TempDir prefix;
        std::set<std::string> before;
        for (const std::string& file : c.othersFiles) {
            fs::create_directories((prefix.path() / file).parent_path());
            prefix.write(file, "not ours");
            // Adds the file and each folder above it, in the form contentsOf gives: "bin/other"
            // adds "bin/other" and then "bin", whose parent is empty and ends the loop.
            for (fs::path p = file; !p.empty(); p = p.parent_path()) before.insert(p.string());
        }
        ASSERT_EQ(install(prefix.path()).status, 0);
        // The manifest lies under the prefix and is not in before, so the uninstall has to remove
        // it too.
        ASSERT_TRUE(fs::exists(prefix.path() / kDocs / "install_manifest.txt"));

        const ProgramResult removed = runProgram(
            std::string(FIELDVIEW_SOURCE_DIR) + "/scripts/uninstall", {prefix.path().string()});
        EXPECT_EQ(removed.status, 0) << removed.err;
        // Equality works both ways: a leftover path fails, and so does a missing one that was
        // there before. For the empty prefix nothing at all may remain.
        EXPECT_EQ(contentsOf(prefix.path()), before);
        // The sets compare only names; this catches a file of someone else's that was overwritten.
        for (const std::string& file : c.othersFiles)
            EXPECT_EQ(readFile(prefix.file(file)), "not ours") << file;
    }
}

}  // namespace
