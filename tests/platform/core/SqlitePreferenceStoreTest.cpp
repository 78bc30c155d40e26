/*
 * Checks what the SQLite store adds to the common contract: values outlive the connection and even
 * a killed process, writes that change nothing are not committed, odd rows are read with care, and
 * a failed open says why. The fixture gives a test one database path in its own folder. Tests
 * write through one connection, close or kill it, and read through another, so the answers come
 * from the file and not from memory.
 */
#include "platform/core/ScopedLogCapture.h"
#include "platform/core/SqlitePreferenceStore.h"
#include "platform/core/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace pm::platform {
namespace {

class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return folder_.path() / "prefs.sqlite3"; }

    std::unique_ptr<SqlitePreferenceStore> open() {
        // Opening returns a result, not a bare store; its reason is printed when the store is
        // null.
        auto opened = SqlitePreferenceStore::open(file());
        EXPECT_NE(opened.store, nullptr) << opened.reason;
        // The move is needed because a member of a local object is not moved implicitly, and a
        // unique_ptr cannot be copied.
        return std::move(opened.store);
    }

  private:
    testing::TempDir folder_;
};

TEST_F(SqlitePreferenceStoreTest, ValuesAreThereAfterReopening) {
    {
        // The block closes the first connection before the second opens.
        auto store = open();
        store->setInt("CurrentLevel", 12);
        store->setFloat("volume", 0.25f);
        store->setString("StoredData", "{}");
        store->setInt("gone", 1);
        store->deleteKey("gone");
    }
    auto store = open();
    EXPECT_EQ(store->getInt("CurrentLevel"), 12);
    EXPECT_EQ(store->getFloat("volume"), 0.25f);
    EXPECT_EQ(store->getString("StoredData"), "{}");
    EXPECT_FALSE(store->hasKey("gone"));
}

TEST_F(SqlitePreferenceStoreTest, RunsInWalWithFullSync) {
    auto store = open();
    EXPECT_EQ(store->journalMode(), "wal");
    // 2 is SQLite's number for synchronous=FULL, which in WAL mode syncs the log after each
    // commit.
    EXPECT_EQ(store->synchronousLevel(), 2);
}

// Each write must be on disk when it returns: a game killed right after losing nothing.
TEST_F(SqlitePreferenceStoreTest, WritesSurviveAProcessKilledRightAfterThem) {
    // The child uses this pipe to tell the parent that all its writes have returned.
    int written[2];
    ASSERT_EQ(pipe(written), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only by _exit or by being killed, so it never runs the destructors or the
    // test framework's code it inherited from the parent.
    if (child == 0) {
        close(written[0]);
        auto opened = SqlitePreferenceStore::open(file());
        if (!opened.store) {
            _exit(1);
        }
        for (int i = 0; i < 50; ++i) {
            opened.store->setInt("key" + std::to_string(i), i);
        }
        opened.store->setString("StoredData", "last");
        // Sent only after the last write, so the kill cannot come before the writes are done.
        const char done = 'w';
        if (write(written[1], &done, 1) != 1) {
            _exit(1);
        }
        for (;;) {
            pause();  // until the parent kills us, with the connection still open
        }
    }
    // With the parent's copy of the write end closed, read returns 0 if the child exits early;
    // otherwise it would block forever.
    close(written[1]);
    char signal = 0;
    const ssize_t got = read(written[0], &signal, 1);
    close(written[0]);
    // The child is killed and reaped before any assertion below, so a failure cannot leave it
    // behind, and its locks are gone before the file is reopened.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the child could not open or write the store";
    // Shows that the child died from the kill and did not close its connection in an orderly way.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = open();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(store->getInt("key" + std::to_string(i), -1), i);
    }
    EXPECT_EQ(store->getString("StoredData"), "last");
}

// Rows another program (or an older game) wrote with a value of another kind than the tag
// says, or with a tag we do not know, read as ints only when they hold exactly one.
// A commit waits for the disk, so one that would change nothing is not made; any real change
// still is, and reaches the file.
TEST_F(SqlitePreferenceStoreTest, OnlyWritesThatChangeSomethingCommit) {
    auto store = open();
    store->setInt("CurrentLevel", 3);
    store->setFloat("volume", 0.0f);
    store->setString("StoredData", "{}");
    int commits = 0;
    // Set after the three starting writes, so those are not counted.
    store->setCommitObserver([&] { ++commits; });
    struct Step {
        const char* what;
        std::function<void()> write;
        // The number of commits this step alone must cause.
        int commits;
    };
    // An empty value asks for a deletion; here the key does not exist, so nothing in the batch is
    // a change.
    const PreferenceChange same[] = {{"CurrentLevel", 3}, {"StoredData", std::string("{}")},
                                     {"never", std::nullopt}};
    const PreferenceChange one[] = {{"CurrentLevel", 4.0f}, {"StoredData", std::string("{\"a\":1}")}};
    // The steps build on each other, so their order matters. CurrentLevel goes from 3 to 4 to
    // 4.0f, and by the last batch 4.0f is already there, which leaves StoredData as its one
    // change. A new type or a new sign of zero counts as a change although the numbers compare
    // equal.
    const Step steps[] = {
        {"the same int", [&] { store->setInt("CurrentLevel", 3); }, 0},
        {"the same string", [&] { store->setString("StoredData", "{}"); }, 0},
        {"the same float", [&] { store->setFloat("volume", 0.0f); }, 0},
        {"a missing key deleted", [&] { store->deleteKey("never"); }, 0},
        {"a batch of what is there", [&] { store->writeTogether(same); }, 0},
        {"another int", [&] { store->setInt("CurrentLevel", 4); }, 1},
        {"the same number as a float", [&] { store->setFloat("CurrentLevel", 4.0f); }, 1},
        {"minus zero over zero", [&] { store->setFloat("volume", -0.0f); }, 1},
        {"a batch with one change", [&] { store->writeTogether(one); }, 1},
        {"a key there deleted", [&] { store->deleteKey("volume"); }, 1},
    };
    for (const Step& step : steps) {
        commits = 0;
        step.write();
        EXPECT_EQ(commits, step.commits) << step.what;
    }
    // Closes the connection so that the checks below read what reached the file.
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getFloat("CurrentLevel"), 4.0f);
    EXPECT_EQ(reopened->getString("StoredData"), "{\"a\":1}");
    EXPECT_FALSE(reopened->hasKey("volume"));
}

TEST_F(SqlitePreferenceStoreTest, RowsOfAnotherKindReadAsIntsOnlyWhenTheyHoldOneExactly) {
    // Opening once creates the prefs table; closing it leaves the file free for the raw
    // connection.
    open().reset();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        // Written with plain SQL because the store's own setters cannot produce a tag that
        // disagrees with its value.
        const char* rows =
            "INSERT INTO prefs (key, type, value) VALUES "
            "('textInIntRow', 'int', 'abc'), ('wholeTextInIntRow', 'int', '7'), "
            "('realInIntRow', 'int', 5.0), ('fractionInIntRow', 'int', 5.5), "
            "('hugeInIntRow', 'int', 3000000000), ('nullInIntRow', 'int', NULL), "
            "('blobInIntRow', 'int', x'00ff'), ('wholeFloatTag', 'float', 6.0), "
            "('wholeStringTag', 'string', '8'), ('unknownTagInt', 'mystery', 9), "
            "('unknownTagText', 'mystery', 'x'), ('intInStringRow', 'string', 10)";
        ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    auto store = open();
    const std::pair<const char*, std::optional<int>> expected[] = {
        {"textInIntRow", std::nullopt},
        {"wholeTextInIntRow", 7},
        {"realInIntRow", 5},
        {"fractionInIntRow", std::nullopt},
        {"hugeInIntRow", std::nullopt},
        {"nullInIntRow", std::nullopt},
        {"blobInIntRow", std::nullopt},
        {"wholeFloatTag", 6},
        {"wholeStringTag", 8},
        {"unknownTagInt", 9},
        {"unknownTagText", std::nullopt},
        {"intInStringRow", 10},
    };
    ScopedLogCapture capture;
    for (const auto& [key, read] : expected) {
        // A row that cannot be read as an int still exists.
        EXPECT_TRUE(store->hasKey(key)) << key;
        EXPECT_EQ(store->findInt(key), read) << key;
    }
    // Six of the twelve rows hold no exact int, and each is read once, so there are six warnings.
    EXPECT_EQ(capture.count(LogLevel::warning), 6u);
    // The value is the number 10 under a string tag, and it reads as its text.
    EXPECT_EQ(store->getString("intInStringRow"), "10");
    // Rows with unknown tags or a NULL value are listed too.
    EXPECT_EQ(store->entries().size(), std::size(expected));
}

TEST_F(SqlitePreferenceStoreTest, GarbageFileIsReportedAsDamaged) {
    {
        std::FILE* out = std::fopen(file().c_str(), "wb");
        ASSERT_NE(out, nullptr);
        // A full 4096 bytes without SQLite's file header, so it cannot pass for a new, empty
        // database.
        const std::string garbage(4096, '\x5a');
        std::fwrite(garbage.data(), 1, garbage.size(), out);
        std::fclose(out);
    }
    const auto opened = SqlitePreferenceStore::open(file());
    EXPECT_EQ(opened.store, nullptr);
    // The kind of failure matters to callers: a damaged file and one that cannot be reached are
    // told apart.
    EXPECT_EQ(opened.failure, SqlitePreferenceStore::OpenFailure::damaged);
    EXPECT_FALSE(opened.reason.empty());
}

TEST_F(SqlitePreferenceStoreTest, MissingFolderIsUnavailableNotDamaged) {
    // SQLite creates a missing file but not a missing folder, so this open has to fail without any
    // file being at fault.
    const auto opened =
        SqlitePreferenceStore::open(file().parent_path() / "no such folder" / "prefs.sqlite3");
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_EQ(opened.failure, SqlitePreferenceStore::OpenFailure::unavailable);
}

}  // namespace
}  // namespace pm::platform
