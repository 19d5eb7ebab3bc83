/*
 * Checks how the recent file list travels between wxFileHistory, a SettingsStore and the file on
 * disk, and how the store treats that file. Lists written through config() reach the disk only
 * with flush(), so the tests flush and then open a second reader on the same path. A file the
 * store refuses shows in problem() and in a flush() that fails.
 */
#include "platform/app/recent_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/settings_store.h"
#include "tests/support/temp_dir.h"

namespace {

using Files = std::vector<wxString>;

// Keys count from 1, and a slot without a path has no key at all. The ampersand is stored as it
// is; only menu labels double it.
TEST(RecentFiles, WrittenUnderTheGroupAndKeysTheProgramsShare) {
    TempDir dir;
    const wxString path = dir.file("store.conf");
    {
        app::SettingsStore store("Viewer", path);
        app::writeRecentFiles({"/d/one.txt", "/d/two & more.txt"}, store.config());
        ASSERT_TRUE(store.flush());
    }
    // Read back by a plain wxFileConfig, as any other reader of the store would.
    wxFileConfig plain("Viewer", "", path, "", wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(plain.Read("Recent File List/File1", ""), "/d/one.txt");
    EXPECT_EQ(plain.Read("Recent File List/File2", ""), "/d/two & more.txt");
    EXPECT_FALSE(plain.HasEntry("Recent File List/File3"));
    // The recent list is the only top-level group, so the store adds nothing of its own to the
    // file.
    EXPECT_EQ(plain.GetNumberOfGroups(), 1u);
}

TEST(RecentFiles, ReadBackAfterReopeningTheStore) {
    TempDir dir;
    const wxString path = dir.file("store.conf");
    // As many paths as the list can hold, so every key from File1 to File4 is in use before the
    // shorter list is written.
    const Files four{"/a", "/b", "/c", "/d"};
    {
        app::SettingsStore store("Viewer", path);
        app::writeRecentFiles(four, store.config());
        ASSERT_TRUE(store.flush());
    }
    app::SettingsStore again("Viewer", path);
    EXPECT_EQ(app::readRecentFiles(again.config()), four);

    // A shorter list removes the keys it no longer uses.
    app::writeRecentFiles({"/x"}, again.config());
    ASSERT_TRUE(again.flush());
    app::SettingsStore third("Viewer", path);
    // If the old keys stayed, /b, /c and /d would read back behind /x.
    EXPECT_EQ(app::readRecentFiles(third.config()), Files{"/x"});
    EXPECT_FALSE(third.config().HasEntry("Recent File List/File2"));
}

// File1 gives /a, the empty File2 is skipped, File3 repeats /a, and File4 gives /d. File5 is left
// out although only two paths were found: the limit is on the key number, not on the paths
// collected.
TEST(RecentFiles, ReadingSkipsGapsRepeatsAndKeysPastTheFourth) {
    TempDir dir;
    const wxString path = dir.file("store.conf");
    {
        // The block closes the stream, so the text is on disk before the store opens the file.
        std::ofstream out(path.ToStdString());
        out << "[Recent File List]\nFile1=/a\nFile2=\nFile3=/a\nFile4=/d\nFile5=/e\n";
    }
    app::SettingsStore store("Viewer", path);
    EXPECT_EQ(app::readRecentFiles(store.config()), (Files{"/a", "/d"}));
}

// The damaged file has a group header without its closing bracket and lines without a usable key.
// For the missing one not even the folder exists.
TEST(RecentFiles, ADamagedOrMissingStoreReadsAsEmpty) {
    TempDir dir;
    const wxString path = dir.file("store.conf");
    {
        std::ofstream out(path.ToStdString());
        out << "[Recent File List\n\x01\x02garbage=\n=\n";
    }
    app::SettingsStore damaged("Viewer", path);
    EXPECT_TRUE(app::readRecentFiles(damaged.config()).empty());
    app::SettingsStore missing("Viewer", dir.file("none/at/all.conf"));
    EXPECT_TRUE(app::readRecentFiles(missing.config()).empty());
}

TEST(RecentFiles, FlushCreatesTheFolderAndLeavesNoFileUntilThen) {
    TempDir dir;
    const wxString path = dir.file("deep/er/store.conf");
    {
        app::SettingsStore store("Viewer", path);
        app::writeRecentFiles({"/a"}, store.config());
    }  // destroyed without flush: nothing is written
    EXPECT_FALSE(std::filesystem::exists(path.ToStdString()));
    app::SettingsStore store("Viewer", path);
    app::writeRecentFiles({"/a"}, store.config());
    // Both missing folder levels, deep and er, are made by this call.
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(std::filesystem::exists(path.ToStdString()));
}

TEST(RecentFiles, SettingsPathFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied, because a later setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg-home", 1);
    EXPECT_EQ(app::settingsFilePath("Terrava"), "/tmp/cfg-home/fieldviewers/Terrava.conf");
    EXPECT_EQ(app::legacySettingsFilePath("Terrava"),
              "/tmp/cfg-home/Local AppWizard-Generated Applications/Terrava.conf");
    // A relative value is ignored, and the path falls back to .config.
    setenv("XDG_CONFIG_HOME", "relative/not/used", 1);
    const wxString fallback = app::settingsFilePath("Terrava");
    // Only the end is compared, since the home folder differs from one machine to the next.
    EXPECT_TRUE(fallback.EndsWith("/.config/fieldviewers/Terrava.conf")) << fallback;
    // Later tests run in the same process, so the variable is put back, and unset rather than left
    // empty if it was not set before. The checks above are EXPECT and not ASSERT so that a
    // mismatch still gets here.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// A store with no file of its own yet reads the one earlier versions kept, and writes
// its own; the earlier file stays as it was.
TEST(RecentFiles, TheEarlierSettingsFileIsReadOnce) {
    TempDir folder;
    const wxString earlier = folder.file("old/Viewer.conf");
    const wxString now = folder.file("new/Viewer.conf");
    {
        app::SettingsStore old("Viewer", earlier);
        app::writeRecentFiles({"/a", "/b"}, old.config());
        // An entry outside the recent list shows that the other settings are carried over too.
        old.config().Write("/Settings/PreviewPages", 2);
        ASSERT_TRUE(old.flush());
    }
    app::SettingsStore store("Viewer", now, earlier);
    EXPECT_EQ(app::readRecentFiles(store.config()), (std::vector<wxString>{"/a", "/b"}));
    EXPECT_EQ(store.config().ReadLong("/Settings/PreviewPages", 1), 2);
    ASSERT_TRUE(store.flush());
    // Opened without the earlier path, so what it reads can only come from the new file.
    app::SettingsStore reread("Viewer", now);
    EXPECT_EQ(app::readRecentFiles(reread.config()), (std::vector<wxString>{"/a", "/b"}));
    EXPECT_TRUE(std::filesystem::exists(earlier.ToStdString()));
}

// A linked settings file stays a link: its target is written, owner-readable only.
TEST(SettingsFile, ALinkStaysALinkAndItsTargetIsTheOwnersOnly) {
    TempDir dir;
    const std::string target = dir.file("elsewhere.conf");
    // The link is relative to its own folder, and its target does not exist until the first flush.
    std::filesystem::create_symlink("elsewhere.conf", dir.file("store.conf"));
    for (int round = 0; round < 2; ++round) {  // made new, then replaced
        app::SettingsStore store("Viewer", dir.file("store.conf"));
        EXPECT_TRUE(store.problem().empty());
        app::writeRecentFiles({round == 0 ? "/a" : "/b"}, store.config());
        ASSERT_TRUE(store.flush());
        // A store that put a new file in place of the given path would turn the link into a plain
        // file.
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("store.conf")));
        struct stat status {};
        ASSERT_EQ(::stat(target.c_str(), &status), 0);
        // The mask drops the file type and keeps the permission bits together with the set-ID and
        // sticky bits.
        EXPECT_EQ(status.st_mode & 07777, 0600u);
    }
    app::SettingsStore reread("Viewer", dir.file("store.conf"));
    EXPECT_EQ(app::readRecentFiles(reread.config()), (std::vector<wxString>{"/b"}));
}

// A settings file that is too large, not a file or cannot be read is refused with a
// reason: the store starts with the defaults and never writes over it, and nothing is
// left beside it.
TEST(SettingsFile, WhatCannotBeReadIsRefusedAndLeftAsItIs) {
    TempDir dir;
    std::string big = "[Recent File List]\nFile1=/a\n";
    // One byte over the limit. The text starts with a valid entry, so a store that read the file
    // anyway would return /a instead of an empty list.
    big.resize(app::kMaxSettingsBytes + 1, '#');
    dir.write("big.conf", big);
    std::filesystem::create_directory(dir.file("folder.conf"));
    // A plain open of a pipe for reading waits for a writer, and this one has none, so the store
    // must notice the file type without blocking.
    ASSERT_EQ(::mkfifo(dir.file("pipe.conf").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"big.conf", "it is larger than 1 MB (1048577 bytes)"},
        {"folder.conf", "it is a folder"},
        {"pipe.conf", "it is not a regular file"},
    };
    // In sorted order, because the folder is listed in no fixed order and the names found are
    // sorted before the comparison.
    const std::vector<std::string> before = {"big.conf", "folder.conf", "pipe.conf"};
    for (const auto& c : cases) {
        app::SettingsStore store("Viewer", dir.file(c.name));
        EXPECT_EQ(store.problem(), dir.file(c.name) + ": not read as the settings file: " + c.why +
                                       ". The program goes on with its default settings and "
                                       "leaves the file as it is.");
        EXPECT_TRUE(app::readRecentFiles(store.config()).empty());
        app::writeRecentFiles({"/new"}, store.config());
        EXPECT_FALSE(store.flush()) << c.name;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        // A temporary file left behind by the refused flush would show up here.
        EXPECT_EQ(names, before) << c.name;
    }
    EXPECT_EQ(readFile(dir.file("big.conf")), big);
    if (::geteuid() != 0) {  // the superuser reads any file
        const std::string locked = dir.write("locked.conf", "[Recent File List]\nFile1=/a\n");
        ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
        app::SettingsStore store("Viewer", locked);
        // Only the reason is searched for, not the whole message.
        EXPECT_NE(store.problem().find("it cannot be read: Permission denied"), wxString::npos);
        EXPECT_FALSE(store.flush());
    }
}

// After /c, /d and /e the list is /e, /d, /c, /b, and /a has dropped off the end. Adding /a again
// puts it in front and pushes out /b.
TEST(RecentFiles, HistoryKeepsTheLastFourMostRecentFirst) {
    wxFileHistory history(app::kRecentFileCount, app::kRecentFileFirstId);
    app::setRecentFiles(history, {"/b", "/a"});
    EXPECT_EQ(app::recentFilesOf(history), (Files{"/b", "/a"}));
    for (const char* f : {"/c", "/d", "/e", "/a"}) history.AddFileToHistory(f);
    EXPECT_EQ(app::recentFilesOf(history), (Files{"/a", "/e", "/d", "/c"}));
}

// The index counts from 0 and the label from 1, with the digit as the menu mnemonic. An ampersand
// in the path is doubled, or the menu would take it as a mnemonic mark.
TEST(RecentFiles, MenuLabelsNumberTheEntriesAndKeepAmpersands) {
    EXPECT_EQ(app::recentFileLabel(0, "/x/a.txt"), "&1 /x/a.txt");
    EXPECT_EQ(app::recentFileLabel(3, "/x/R&D.txt"), "&4 /x/R&&D.txt");
}

}  // namespace
