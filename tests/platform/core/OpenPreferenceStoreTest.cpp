/*
 * Checks how opening the preference store copes with what it finds on disk. A healthy or missing
 * file gives a store that persists, a damaged one is moved aside and replaced, and a place that
 * cannot be used gives a store in memory, with one logged error in the latter two cases. Each test
 * prepares a temporary folder, calls openPreferenceStore() and compares the reported origin, the
 * files and the captured log. Two parameterised fixtures run the same checks over several kinds of
 * damage and of wrong file types.
 */
#include "platform/core/OpenPreferenceStore.h"
#include "platform/core/ScopedLogCapture.h"
#include "platform/core/SqlitePreferenceStore.h"
#include "platform/core/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace pm::platform {
namespace {

namespace fs = std::filesystem;

// The stream closes on return, so the bytes are in the file before a store is opened on it.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

bool mentions(const std::string& text, const fs::path& path) {
    return text.find(path.string()) != std::string::npos;
}

// Each test gets a new fixture and with it a folder of its own, so files left by one cannot affect
// another.
class OpenPreferenceStoreTest : public ::testing::Test {
  protected:
    const fs::path& folder() const { return temp_.path(); }
    fs::path storeFile() const { return folder() / "prefs.sqlite3"; }

  private:
    testing::TempDir temp_;
};

TEST_F(OpenPreferenceStoreTest, CreatesMissingFoldersAndAFileThatPersists) {
    const fs::path dataDir = folder() / "deeper" / "pastamill";
    ScopedLogCapture capture;
    {
        // The block ends the first store before the second is opened, so the 3 read below has to
        // come from the file.
        auto opened = openPreferenceStore(dataDir);
        EXPECT_EQ(opened.origin, PreferenceStoreOrigin::file);
        EXPECT_EQ(opened.file, dataDir / "prefs.sqlite3");
        EXPECT_TRUE(opened.movedAside.empty());
        opened.store->setInt("CurrentLevel", 3);
    }
    auto reopened = openPreferenceStore(dataDir);
    EXPECT_EQ(reopened.origin, PreferenceStoreOrigin::file);
    EXPECT_EQ(reopened.store->getInt("CurrentLevel"), 3);
    EXPECT_EQ(capture.count(LogLevel::error), 0u);
}

// Damage of both kinds: a file that is no database at all, and a real store with a
// page overwritten.
struct Damage {
    std::string name;
    std::function<void(const fs::path& file)> inflict;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the
// object's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedStoreTest : public OpenPreferenceStoreTest,
                         public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideKeptByteForByteAndReplacedByAFreshStore) {
    GetParam().inflict(storeFile());
    writeFile(folder() / "prefs.sqlite3-wal", "stale wal bytes");
    // Read before opening, since the store will have been moved by the time the bytes are
    // compared.
    const std::string original = readFile(storeFile());

    ScopedLogCapture capture;
    auto opened = openPreferenceStore(folder());

    EXPECT_EQ(opened.origin, PreferenceStoreOrigin::replacedFile);
    // The checks below read through this path, so a wrong folder ends the test here.
    ASSERT_EQ(opened.movedAside.parent_path(), folder());
    // rfind() with position 0 can match only at the start, so this tests for a prefix; what
    // follows it is left open.
    EXPECT_EQ(opened.movedAside.filename().string().rfind("prefs.sqlite3.corrupt-", 0), 0u);
    EXPECT_EQ(readFile(opened.movedAside), original);
    // The log moves along under the same new name. Left behind, it would lie beside a fresh
    // database it does not belong to.
    EXPECT_EQ(readFile(opened.movedAside.string() + "-wal"), "stale wal bytes");

    opened.store->setInt("CurrentLevel", 1);
    EXPECT_EQ(opened.store->getInt("CurrentLevel"), 1);

    const auto errors = capture.texts(LogLevel::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(mentions(errors[0], storeFile())) << errors[0];
    EXPECT_TRUE(mentions(errors[0], opened.movedAside)) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStoreTest,
    ::testing::Values(
        Damage{"Garbage",
               [](const fs::path& file) {
                   writeFile(file, std::string(3000, '\x7f') + "not a database");
               }},
        Damage{"EmptyBesideItsWal", [](const fs::path& file) { writeFile(file, ""); }},
        Damage{"ForeignTable",
               [](const fs::path& file) {
                   // The result is a valid SQLite database whose prefs table has unexpected
                   // columns, so the damage lies in the schema and not in the bytes.
                   sqlite3* db = nullptr;
                   sqlite3_open(file.c_str(), &db);
                   sqlite3_exec(db, "CREATE TABLE prefs (name, score)", nullptr, nullptr, nullptr);
                   sqlite3_close(db);
               }},
        Damage{"OverwrittenPage",
               [](const fs::path& file) {
                   {
                       // The values alone take 300 * 200 = 60000 bytes, more than 14 pages of
                       // 4096, so the offset written below lies well inside the file. The block
                       // closes the store before its file is altered.
                       auto store = SqlitePreferenceStore::open(file).store;
                       for (int i = 0; i < 300; ++i) {
                           store->setString("key" + std::to_string(i), std::string(200, 'v'));
                       }
                   }
                   // Opening with in as well as out keeps the content; out alone would truncate
                   // the file.
                   std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
                   // With 4096-byte pages this is offset 12352, 64 bytes into the fourth page, and
                   // the 2048 bytes end before that page does.
                   io.seekp(3 * 4096 + 64);
                   io << std::string(2048, '\xff');
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(OpenPreferenceStoreTest, SecondDamageInTheSameMomentKeepsTheFirstMovedFile) {
    ScopedLogCapture capture;
    writeFile(storeFile(), std::string(500, 'A'));
    // The opened result is a temporary that ends with this statement, before the file is
    // overwritten again.
    const auto first = openPreferenceStore(folder()).movedAside;
    writeFile(storeFile(), std::string(500, 'B'));
    const auto second = openPreferenceStore(folder()).movedAside;

    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // Two moves in quick succession must get different names, or the second would replace the
    // first file.
    EXPECT_NE(first, second);
    EXPECT_EQ(readFile(first), std::string(500, 'A'));
    EXPECT_EQ(readFile(second), std::string(500, 'B'));
}

TEST_F(OpenPreferenceStoreTest, UnwritableFolderGivesAMemoryStoreAndAnError) {
    // A regular file as a parent makes creating the folder fail for root too, which permission
    // bits would not.
    const fs::path regularFile = folder() / "a file";
    writeFile(regularFile, "in the way");
    const fs::path dataDir = regularFile / "pastamill";

    ScopedLogCapture capture;
    auto opened = openPreferenceStore(dataDir);

    EXPECT_EQ(opened.origin, PreferenceStoreOrigin::memoryOnly);
    EXPECT_TRUE(opened.file.empty());
    opened.store->setInt("CurrentLevel", 2);
    EXPECT_EQ(opened.store->getInt("CurrentLevel"), 2);
    const auto errors = capture.texts(LogLevel::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(mentions(errors[0], dataDir)) << errors[0];
    EXPECT_EQ(readFile(regularFile), "in the way");
}

// Anything but a regular file where the store or its journal would be is refused at once,
// naming the path and what stands there: a named pipe would hang start-up in open(), a
// folder gives "disk I/O error".
struct NotAFile {
    std::string name;
    std::string at;  // the store file or a companion, in the data folder
    // Creates the obstacle at the given path, along with a link's target where the case needs one.
    std::function<void(const fs::path& path)> make;
    std::string described;
};

void PrintTo(const NotAFile& c, std::ostream* out) {
    *out << c.name;
}

class NotAFileTest : public OpenPreferenceStoreTest,
                     public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFileTest, IsRefusedAtOnceNamingWhatWasFoundAndWhere) {
    const NotAFile& c = GetParam();
    const fs::path path = folder() / c.at;
    c.make(path);
    // Taken after make(), which may add a second entry such as the pipe behind a link.
    const auto before = namesIn(folder());

    ScopedLogCapture capture;
    auto opened = openPreferenceStore(folder());

    EXPECT_EQ(opened.origin, PreferenceStoreOrigin::memoryOnly);
    opened.store->setInt("CurrentLevel", 2);
    EXPECT_EQ(opened.store->getInt("CurrentLevel"), 2);
    const auto errors = capture.texts(LogLevel::error);
    ASSERT_EQ(errors.size(), 1u);
    // For a link, the path to be named is the link's own place in the data folder, while the
    // description tells what it leads to.
    EXPECT_TRUE(mentions(errors[0], path)) << errors[0];
    EXPECT_NE(errors[0].find(c.described), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("not be kept"), std::string::npos) << errors[0];
    EXPECT_EQ(namesIn(folder()), before);  // nothing made or moved beside it
}

void makeFifo(const fs::path& path) {
    // ASSERT needs a function returning void and leaves only this one; the calling test carries on
    // after a failure.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    ::testing::Values(
        NotAFile{"NamedPipe", "prefs.sqlite3", makeFifo, "a named pipe (FIFO)"},
        NotAFile{"Folder", "prefs.sqlite3",
                 [](const fs::path& path) { fs::create_directory(path); }, "a folder"},
        NotAFile{"LinkToANamedPipe", "prefs.sqlite3",
                 [](const fs::path& path) {
                     makeFifo(path.string() + ".pipe");
                     fs::create_symlink(path.string() + ".pipe", path);
                 },
                 "a named pipe (FIFO)"},
        NotAFile{"LinkToNothing", "prefs.sqlite3",
                 [](const fs::path& path) {
                     // The target is never created. A check that follows links would report that
                     // nothing is there, although the name is taken.
                     fs::create_symlink(path.parent_path() / "elsewhere", path);
                 },
                 "which does not exist"},
        NotAFile{"NamedPipeForTheLog", "prefs.sqlite3-wal", makeFifo, "a named pipe (FIFO)"},
        NotAFile{"FolderForTheSharedMemory", "prefs.sqlite3-shm",
                 [](const fs::path& path) { fs::create_directory(path); }, "a folder"}),
    [](const ::testing::TestParamInfo<NotAFile>& info) { return info.param.name; });

TEST_F(OpenPreferenceStoreTest, NoDataFolderGivesAMemoryStoreAndAnError) {
    ScopedLogCapture capture;
    // The braces make an empty path, which stands for having no data folder at all.
    auto opened = openPreferenceStore({});
    EXPECT_EQ(opened.origin, PreferenceStoreOrigin::memoryOnly);
    EXPECT_NE(opened.store, nullptr);
    EXPECT_EQ(capture.count(LogLevel::error), 1u);
}

}  // namespace
}  // namespace pm::platform
