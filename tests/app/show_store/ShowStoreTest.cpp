/*
 * Runs the application with its show-store option against a store file in a temporary folder, and
 * checks the printed text, the exit code and the logged errors. Each test first puts something at
 * the store's path, then calls showStore, which leaves the output in a member for the checks.
 * Listing the folder afterwards shows whether the run left extra files behind.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/Application.h"
#include "platform/core/FaultyVfs.h"
#include "platform/core/ScopedLogCapture.h"
#include "platform/core/SqlitePreferenceStore.h"
#include "platform/core/TempDir.h"

namespace {

namespace fs = std::filesystem;
using pm::platform::LogLevel;
using pm::platform::ScopedLogCapture;

class ShowStoreTest : public ::testing::Test {
  protected:
    fs::path file() const { return folder_.path() / "prefs.sqlite3"; }

    // Runs `pastamill --data-dir <folder> --show-store` and keeps what it printed.
    int showStore() {
        // Calls the application directly with filled options, so the command line parser isn't
        // involved. Each call replaces the text kept from the one before.
        pm::app::Options options;
        options.dataDir = folder_.path().string();
        options.showStore = true;
        ::testing::internal::CaptureStdout();
        const int code = pm::app::Application(options).run();
        printed = ::testing::internal::GetCapturedStdout();
        return code;
    }

    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::string printed;
    ScopedLogCapture capture;

  private:
    pm::platform::testing::TempDir folder_;
};

TEST_F(ShowStoreTest, ListsOneEscapedEntryALine) {
    {
        // The inner block closes the store before the application opens the same file.
        auto store = pm::platform::SqlitePreferenceStore::open(file()).store;
        ASSERT_NE(store, nullptr);
        store->setInt("CurrentLevel", 9);
        store->setString("\x1b]0;owned\x07", "x");
        store->setString("StoredData", "two\nlines \x1b[2J");
    }
    EXPECT_EQ(showStore(), 0);
    // Control bytes come out as visible escapes, so they can't steer the terminal, and an escaped
    // newline keeps each entry on one line. The key starting with byte 1b is listed before the
    // letters.
    EXPECT_EQ(printed,
              "\\x1b]0;owned\\x07 = x\n"
              "CurrentLevel = 9\n"
              "StoredData = two\\nlines \\x1b[2J\n");
}

TEST_F(ShowStoreTest, AStoreThatIsNoFileIsReportedWithAFailingExit) {
    for (const char* kind : {"pipe", "folder"}) {
        SCOPED_TRACE(kind);
        std::error_code ignored;
        // Clears the pipe from the first pass, so that the folder can take its name.
        fs::remove_all(file(), ignored);
        if (std::string(kind) == "pipe") {
            // Opening a pipe for reading normally blocks until a writer comes, so the store must
            // be refused without waiting on it.
            ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
        } else {
            fs::create_directory(file());
        }
        // Drops the previous pass's error, or the count of one below would fail.
        capture.clear();
        EXPECT_EQ(showStore(), 1);
        EXPECT_EQ(printed, "");
        const auto errors = capture.texts(LogLevel::error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
        EXPECT_EQ(files(), std::set<std::string>{"prefs.sqlite3"});
    }
}

TEST_F(ShowStoreTest, AReadOnlyStoreIsListedAndLeftAsItWas) {
    {
        auto store = pm::platform::SqlitePreferenceStore::open(file()).store;
        ASSERT_NE(store, nullptr);
        store->setInt("CurrentLevel", 4);
    }
    // Made only after the entry is written, since the store has to be writable until then.
    pm::platform::testing::FaultyVfs vfs;
    vfs.setDatabasesReadOnly(true);
    EXPECT_EQ(showStore(), 0);
    EXPECT_EQ(printed, "CurrentLevel = 4\n");
    // The store file is still alone: listing it left no journal or other side file.
    EXPECT_EQ(files(), std::set<std::string>{"prefs.sqlite3"});
}

}  // namespace
