// The one rule for symbolic links in every output: the bytes go to the file at the end
// of the links and the link stays; a dangling link's target is made a new file, unless
// the link was planted by another user in a shared folder; a replaced file is replaced
// in one step, and a folder, a device or a refused write leaves no temporary file.

#include "platform/base/file_target.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace base {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(FileTarget, ALinkNamesTheFileAtTheEndOfItsLinks) {
    TempDir folder;
    const std::string file = folder.write("file.txt", "old");
    fs::create_directory(folder.path() / "sub");
    fs::create_symlink("file.txt", folder.file("near"));
    fs::create_symlink("../near", folder.file("sub/chain"));
    fs::create_symlink(folder.file("sub/new.txt"), folder.file("dangling"));
    fs::create_symlink("loop", folder.file("loop"));
    const struct {
        std::string name;
        bool ok;
        std::string path;
        bool exists;
    } cases[] = {
        {file, true, file, true},
        {folder.file("none.txt"), true, folder.file("none.txt"), false},
        {folder.file("near"), true, folder.file("file.txt"), true},
        {folder.file("sub/chain"), true, folder.file("file.txt"), true},
        {folder.file("dangling"), true, folder.file("sub/new.txt"), false},
        {folder.file("loop"), false, "", false},
    };
    for (const auto& c : cases) {
        const FileTarget target = fileTarget(c.name);
        EXPECT_EQ(target.ok, c.ok) << c.name << ": " << target.why;
        if (!c.ok) continue;
        EXPECT_EQ(fs::weakly_canonical(target.path), fs::weakly_canonical(c.path)) << c.name;
        EXPECT_EQ(target.exists, c.exists) << c.name;
    }
}

TEST(FileTarget, ReplacingWritesThroughLinksAndTheLinksStay) {
    TempDir folder;
    const std::string file = folder.write("file.txt", "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    fs::create_symlink("file.txt", folder.file("link"));
    fs::create_symlink("new.txt", folder.file("dangling"));

    EXPECT_EQ(replaceFile(folder.file("link"), "through"), "");
    EXPECT_TRUE(fs::is_symlink(folder.file("link")));
    EXPECT_EQ(readFile(file), "through");
    EXPECT_EQ(modeOf(file), 0640u) << "the replaced file's permissions";

    EXPECT_EQ(replaceFile(folder.file("dangling"), "new", 0600), "");
    EXPECT_TRUE(fs::is_symlink(folder.file("dangling")));
    EXPECT_EQ(readFile(folder.file("new.txt")), "new");
    EXPECT_EQ(modeOf(folder.file("new.txt")), 0600u);

    EXPECT_EQ(replaceFile(folder.file("link"), "owner only", 0600), "");
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(namesIn(folder.path()),
              (std::vector<std::string>{"dangling", "file.txt", "link", "new.txt"}));
}

TEST(FileTarget, WhatCannotBeReplacedIsLeftAloneWithNoTemporaryFile) {
    TempDir folder;
    fs::create_directory(folder.path() / "a folder");
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    fs::create_symlink("a folder", folder.file("to folder"));
    const std::vector<std::string> before = namesIn(folder.path());
    for (const char* name : {"a folder", "pipe", "to folder"}) {
        EXPECT_NE(replaceFile(folder.file(name), "text"), "") << name;
        EXPECT_EQ(namesIn(folder.path()), before) << name;
    }
    EXPECT_TRUE(fs::is_directory(folder.file("a folder")));
    EXPECT_NE(replaceFile(folder.file("missing/file.txt"), "text"), "");

    if (::geteuid() != 0) {  // the superuser writes any file
        const std::string readOnly = folder.write("read-only.txt", "kept");
        ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
        EXPECT_EQ(replaceFile(readOnly, "text"), "Permission denied");
        EXPECT_EQ(readFile(readOnly), "kept");
    }
}

// A dangling link in a folder anyone may write to and only owners may delete from, made
// by another user: following it would let that user choose the file written.
TEST(FileTarget, ALinkPlantedInASharedFolderIsNotFollowedToANewFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs the superuser";
    TempDir folder;
    const fs::path shared = folder.path() / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string victim = folder.file("victim.txt");
    const std::string planted = (shared / "planted").string();
    fs::create_symlink(victim, planted);
    ASSERT_EQ(::lchown(planted.c_str(), 12345, 12345), 0);
    const FileTarget target = fileTarget(planted);
    EXPECT_FALSE(target.ok);
    EXPECT_NE(target.why.find("made by another user in a shared folder"), std::string::npos)
        << target.why;
    EXPECT_NE(replaceFile(planted, "text"), "");
    EXPECT_FALSE(fs::exists(victim));
    // The same link made by this user is followed.
    ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);
    EXPECT_TRUE(fileTarget(planted).ok);
}

}  // namespace
}  // namespace base
