// A store whose file stops taking writes (a full disk) or never took them (a read-only file).
#include "platform/core/FaultyVfs.h"
#include "platform/core/OpenPreferenceStore.h"
#include "platform/core/ScopedLogCapture.h"
#include "platform/core/SqlitePreferenceStore.h"
#include "platform/core/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace pm::platform {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that bytes can be compared exactly. A file that cannot be opened gives an
// empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns a set, so comparing two listings does not depend on the order in which the folder is
// walked.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Gives a test a database in its own folder, behind a file layer whose faults can be switched on
// and off. Faults are set through vfs, changes go through a store, and inTheFile tells what really
// arrived.
class StoreFileFaultsTest : public ::testing::Test {
  protected:
    fs::path file() const { return folder_.path() / "prefs.sqlite3"; }
    const fs::path& folder() const { return folder_.path(); }

    std::unique_ptr<SqlitePreferenceStore> open() {
        auto opened = SqlitePreferenceStore::open(file());
        EXPECT_NE(opened.store, nullptr) << opened.reason;
        return std::move(opened.store);
    }

    // What a fresh run would find in the file.
    std::vector<PreferenceEntry> inTheFile() {
        // A second connection, usually opened while the tested store is still open. It sees only
        // committed data, not the changes the other store keeps in memory.
        auto reader = open();
        return reader ? reader->entries() : std::vector<PreferenceEntry>{};
    }

    // Being a member, it exists before the test body opens a store and outlives the stores local
    // to that body.
    testing::FaultyVfs vfs;

  private:
    testing::TempDir folder_;
};

TEST_F(StoreFileFaultsTest, ChangesTheFileRefusesAreReadBackAndReachTheFileWhenItTakesWritesAgain) {
    auto store = open();
    store->setInt("CurrentLevel", 3);
    store->setInt("Sounds", 1);
    store->setInt("gone", 5);
    int commits = 0;
    // Set after the starting writes, so only commits from here on count.
    store->setCommitObserver([&] { ++commits; });

    vfs.setDiskFull(true);
    ScopedLogCapture capture;
    store->setInt("CurrentLevel", 4);
    store->setString("StoredData", "{}");
    store->deleteKey("gone");
    store->setInt("CurrentLevel", 5);

    // Proves that the fault was really met; without it the checks below could pass on a disk that
    // worked.
    EXPECT_GT(vfs.refusedWrites(), 0);
    EXPECT_TRUE(store->keepingChanges());
    EXPECT_EQ(commits, 0);
    // The next scene reads what this one wrote.
    EXPECT_EQ(store->getInt("CurrentLevel"), 5);
    EXPECT_EQ(store->getString("StoredData"), "{}");
    EXPECT_FALSE(store->hasKey("gone"));
    // The listing merges both sources: Sounds comes from the file, the other two from the kept
    // changes, and the deleted key is left out.
    const std::vector<PreferenceEntry> kept = {
        {"CurrentLevel", PreferenceType::integer, "5"},
        {"Sounds", PreferenceType::integer, "1"},
        {"StoredData", PreferenceType::string, "{}"},
    };
    EXPECT_EQ(store->entries(), kept);
    // Said once, naming the file, however many writes fail.
    const auto errors = capture.texts(LogLevel::error);
    // Four changes failed but only one error was logged, and it names the key of the first,
    // CurrentLevel.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'CurrentLevel'"), std::string::npos) << errors[0];
    // The file still holds what it held before the disk filled up.
    vfs.setDiskFull(false);
    // The store answers 5 for CurrentLevel while the file still has 3. Space alone writes nothing;
    // it takes another change to trigger that.
    EXPECT_EQ(inTheFile(), (std::vector<PreferenceEntry>{
                               {"CurrentLevel", PreferenceType::integer, "3"},
                               {"Sounds", PreferenceType::integer, "1"},
                               {"gone", PreferenceType::integer, "5"},
                           }));

    // Space again: the next change takes everything kept with it.
    store->setInt("Vibration", 0);
    EXPECT_FALSE(store->keepingChanges());
    // The kept changes and Vibration share one commit, so the file never holds only some of them.
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(capture.count(LogLevel::error), 1u);
    std::vector<PreferenceEntry> all = kept;
    // Vibration sorts after StoredData, so adding it at the end keeps the expected list in order.
    all.push_back({"Vibration", PreferenceType::integer, "0"});
    EXPECT_EQ(store->entries(), all);
    EXPECT_EQ(inTheFile(), all);
}

TEST_F(StoreFileFaultsTest, ChangesWrittenTogetherReachTheFileTogetherOrAreKeptTogether) {
    auto store = open();
    store->setInt("CurrentLevel", 3);
    store->setString("PlayerPicture", "one");
    int commits = 0;
    store->setCommitObserver([&] { ++commits; });

    // The empty value deletes PlayerPicture in the same commit that raises the level.
    const PreferenceChange win[] = {{"CurrentLevel", 4}, {"PlayerPicture", std::nullopt}};
    store->writeTogether(win);
    EXPECT_EQ(commits, 1);
    const std::vector<PreferenceEntry> won = {{"CurrentLevel", PreferenceType::integer, "4"}};
    EXPECT_EQ(inTheFile(), won);

    vfs.setDiskFull(true);
    ScopedLogCapture capture;
    const PreferenceChange next[] = {{"CurrentLevel", 5}, {"PlayerPicture", std::string("two")}};
    store->writeTogether(next);
    // Still 1 from the first batch: the refused one must not report a commit.
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(capture.count(LogLevel::error), 1u);
    EXPECT_EQ(store->getInt("CurrentLevel"), 5);
    EXPECT_EQ(store->getString("PlayerPicture"), "two");
    vfs.setDiskFull(false);
    // Neither half of the refused batch is in the file: the level is still 4 and there is no
    // picture.
    EXPECT_EQ(inTheFile(), won);

    store->setInt("Sounds", 0);
    // One more commit carries the kept batch together with Sounds.
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(inTheFile(), (std::vector<PreferenceEntry>{
                               {"CurrentLevel", PreferenceType::integer, "5"},
                               {"PlayerPicture", PreferenceType::string, "two"},
                               {"Sounds", PreferenceType::integer, "0"},
                           }));
}

TEST_F(StoreFileFaultsTest, AWipeTheFileRefusesHidesEveryOldEntryUntilItIsWritten) {
    auto store = open();
    store->setInt("CurrentLevel", 8);
    store->setInt("Diamonds", 450);

    vfs.setDiskFull(true);
    ScopedLogCapture capture;
    store->deleteAll();
    // Written after the wipe, so it must survive it. The order has to be kept until both reach the
    // file.
    store->setInt("CurrentLevel", 1);
    EXPECT_EQ(store->entries(),
              (std::vector<PreferenceEntry>{{"CurrentLevel", PreferenceType::integer, "1"}}));
    // Diamonds is still in the file with 450, so a lookup that fell through to the file would
    // wrongly find it.
    EXPECT_FALSE(store->hasKey("Diamonds"));

    vfs.setDiskFull(false);
    // This write brings the wipe and the kept level along. Had the wipe been forgotten, Diamonds
    // would come back in the file.
    store->setInt("Sounds", 0);
    const std::vector<PreferenceEntry> expected = {
        {"CurrentLevel", PreferenceType::integer, "1"},
        {"Sounds", PreferenceType::integer, "0"},
    };
    EXPECT_EQ(store->entries(), expected);
    EXPECT_EQ(inTheFile(), expected);
}

TEST_F(StoreFileFaultsTest, AFileThatNeverTakesWritesAgainStaysAsItWasAndHealthy) {
    {
        auto store = open();
        store->setInt("CurrentLevel", 3);
        vfs.setDiskFull(true);
        ScopedLogCapture capture;
        // 50 values of 2000 characters make 100000 bytes, far more than a single database page,
        // all of it refused by the disk.
        for (int i = 0; i < 50; ++i) {
            store->setString("key" + std::to_string(i), std::string(2000, 'x'));
        }
        store->setInt("CurrentLevel", 9);
        EXPECT_EQ(store->getInt("CurrentLevel"), 9);
        // The 50 new keys and CurrentLevel.
        EXPECT_EQ(store->entries().size(), 51u);
    }
    // The disk recovers only after the store is closed, so what it kept in memory is gone.
    vfs.setDiskFull(false);
    ScopedLogCapture capture;
    // Goes through the opener that picks a fallback, so the origin shows whether the file was
    // accepted as it is.
    auto reopened = openPreferenceStore(folder());
    EXPECT_EQ(reopened.origin, PreferenceStoreOrigin::file);
    EXPECT_EQ(reopened.store->getInt("CurrentLevel"), 3);
    // Only CurrentLevel with its old 3 remains; none of the 50 refused keys left a trace.
    EXPECT_EQ(reopened.store->entries().size(), 1u);
    EXPECT_EQ(capture.count(LogLevel::error), 0u);
}

TEST_F(StoreFileFaultsTest, AReadOnlyFileIsPlayedOnFromMemoryAndLeftExactlyAsItWas) {
    {
        auto store = open();
        store->setInt("CurrentLevel", 7);
        store->setInt("Diamonds", 450);
        store->setString("StoredData", "{}");
    }
    const auto before = filesIn(folder());
    // Closing the last connection removes SQLite's -wal and -shm files. The later comparison
    // relies on starting from the main file alone.
    ASSERT_EQ(before, std::set<std::string>{"prefs.sqlite3"});
    const std::string bytes = readFile(file());

    vfs.setDatabasesReadOnly(true);
    {
        ScopedLogCapture capture;
        auto opened = openPreferenceStore(folder());
        EXPECT_EQ(opened.origin, PreferenceStoreOrigin::readOnlyFile);
        EXPECT_EQ(opened.file, file());
        PreferenceStore& store = *opened.store;
        EXPECT_EQ(store.getInt("CurrentLevel"), 7);
        EXPECT_EQ(store.getInt("Diamonds"), 450);
        EXPECT_EQ(store.getString("StoredData"), "{}");
        // The change is accepted and read back for this run, although it can never reach the file.
        store.setInt("CurrentLevel", 8);
        EXPECT_EQ(store.getInt("CurrentLevel"), 8);

        const auto errors = capture.texts(LogLevel::error);
        // One error covers the whole run; the later write does not add another.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("can be read but not written"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("will not be kept"), std::string::npos) << errors[0];
    }
    // No side file was left behind, and the next line shows that not one byte of the database
    // changed.
    EXPECT_EQ(filesIn(folder()), before);
    EXPECT_EQ(readFile(file()), bytes);
}

TEST_F(StoreFileFaultsTest, AReadOnlyFileWithALogLeftByAKilledRunIsReadWithTheLog) {
    // A run killed with changes still in the write-ahead log, before the file became
    // read-only: the log holds the latest level.
    {
        auto store = open();
        store->setInt("CurrentLevel", 7);
        // Both files are copied while the store is open, because closing it would move the log
        // into the main file and delete it.
        const std::string mainFile = readFile(file());
        const std::string log = readFile(file().string() + "-wal");
        store.reset();
        // Puts back the state a killed run leaves: the main file as it was, with its log beside
        // it.
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << mainFile;
        std::ofstream(file().string() + "-wal", std::ios::binary | std::ios::trunc) << log;
    }
    vfs.setDatabasesReadOnly(true);
    ScopedLogCapture capture;
    auto opened = openPreferenceStore(folder());
    EXPECT_EQ(opened.origin, PreferenceStoreOrigin::readOnlyFile);
    // The 7 may exist only in the log, so a reader that skipped the log could miss it.
    EXPECT_EQ(opened.store->getInt("CurrentLevel"), 7);
}

TEST_F(StoreFileFaultsTest, ADamagedReadOnlyFileIsMovedAsideLikeAnyDamagedFile) {
    // 3000 bytes of one value, with no SQLite header.
    const std::string garbage(3000, '\x7f');
    std::ofstream(file(), std::ios::binary) << garbage;
    vfs.setDatabasesReadOnly(true);
    ScopedLogCapture capture;
    auto opened = openPreferenceStore(folder());
    // No fresh file can be started either, in this world where no database can be written.
    EXPECT_EQ(opened.origin, PreferenceStoreOrigin::memoryOnly);
    bool kept = false;
    for (const std::string& name : filesIn(folder())) {
        // rfind with position 0 tests for the prefix alone. The contents are compared too, so a
        // renamed file with altered bytes does not count.
        kept = kept || (name.rfind("prefs.sqlite3.corrupt-", 0) == 0 &&
                        readFile(folder() / name) == garbage);
    }
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace pm::platform
