/*
 * Turns a data folder path into a store the game can use, falling back step by step instead of
 * giving up. The SQLite file is tried first; the kind of failure then decides between an empty
 * memory store, a memory copy of the readable entries, and moving the file aside to start afresh.
 * Each outcome carries its origin, and those that live in memory end their log text with the same
 * suffix. The aside name must be chosen before the move, which renames onto it without looking.
 */
#include "platform/core/OpenPreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/SqlitePreferenceStore.h"

#include <array>
#include <ctime>
#include <string>
#include <system_error>

namespace pm::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotKept = "; preferences will not be kept after this run";

// Both paths in the result stay empty, which tells the caller that no file backs this store.
OpenedPreferenceStore inMemory(std::string_view message) {
    log().error(std::string(message) + std::string(kNotKept));
    return {std::make_unique<MemoryPreferenceStore>(), PreferenceStoreOrigin::memoryOnly, {}, {}};
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const std::size_t size = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    // strftime returns the length without the terminator, so the string takes just the written
    // characters, 16 for a four-digit year.
    return std::string(text.data(), size);
}

// Counts a dangling link as taken too: renaming over it would lose it.
bool anythingAt(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// A name that no file has yet, so moving aside twice in one second overwrites nothing.
fs::path freeAsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    fs::path candidate = base;
    // The companion names are tested too because the move would rename onto them; the tries run
    // base, base-1, base-2 and so on.
    for (int n = 1; anythingAt(candidate) || anythingAt(candidate.string() + "-wal") ||
                    anythingAt(candidate.string() + "-shm");
         ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Moves the file and its WAL companions, keeping SQLite's pairing of names so the moved
// copy can still be opened and read as it was.
std::error_code moveAside(const fs::path& file, const fs::path& aside) {
    std::error_code error;
    // The main file goes first: if this fails, nothing has moved and the set is still whole under
    // its old name.
    fs::rename(file, aside, error);
    if (error) {
        return error;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = file.string() + suffix;
        if (anythingAt(companion)) {
            fs::rename(companion, aside.string() + suffix, error);
            if (error) {
                return error;
            }
        }
    }
    return {};
}

}  // namespace

OpenedPreferenceStore openPreferenceStore(const fs::path& dataDir) {
    if (dataDir.empty()) {
        return inMemory("No data folder is known for the preference store");
    }
    std::error_code error;
    fs::create_directories(dataDir, error);
    if (error) {
        return inMemory("Could not create the data folder '" + dataDir.string() + "' (" +
                        error.message() + ")");
    }

    const fs::path file = dataDir / kPreferenceFileName;
    auto opened = SqlitePreferenceStore::open(file);
    if (opened.store) {
        return {std::move(opened.store), PreferenceStoreOrigin::file, file, {}};
    }
    using Failure = SqlitePreferenceStore::OpenFailure;
    // Checked before the branches that copy or move, so whatever stands at the path is left alone.
    if (opened.failure == Failure::notAFile) {
        return inMemory("The preference store '" + file.string() +
                        "' cannot be used: " + opened.reason);
    }
    // An unavailable file that exists may still be readable, so it gets the same try as a
    // read-only one; with no file there is nothing to copy and the later branch goes to memory.
    if (opened.failure == Failure::readOnly ||
        (opened.failure == Failure::unavailable && fs::exists(file, error))) {
        // Progress that cannot be saved can still be played on.
        auto copy = SqlitePreferenceStore::readOnlyCopy(file);
        if (copy.entries) {
            log().error("The preference store '" + file.string() +
                        "' can be read but not written (" + opened.reason +
                        "); playing on from what it holds" + std::string(kNotKept));
            auto memory = std::make_unique<MemoryPreferenceStore>();
            for (const auto& [key, value] : *copy.entries) {
                memory->write(key, value);
            }
            return {std::move(memory), PreferenceStoreOrigin::readOnlyFile, file, {}};
        }
        // Damage found while copying falls through to the move below, with the copy's reason
        // replacing the first one; any other failure leaves the file in place.
        if (copy.failure != Failure::damaged) {
            return inMemory("Could not open the preference store '" + file.string() + "' (" +
                            opened.reason + "; reading it failed too: " + copy.reason + ")");
        }
        opened.reason = std::move(copy.reason);
    } else if (opened.failure == Failure::unavailable) {
        return inMemory("Could not open the preference store '" + file.string() + "' (" +
                        opened.reason + ")");
    }

    const fs::path aside = freeAsideName(file);
    if (const std::error_code moveError = moveAside(file, aside)) {
        return inMemory("The preference store '" + file.string() + "' is damaged (" +
                        opened.reason + ") and could not be moved to '" + aside.string() + "' (" +
                        moveError.message() + ")");
    }
    log().error("The preference store '" + file.string() + "' was damaged (" + opened.reason +
                "); moved it to '" + aside.string() + "' and started a fresh one");

    // The old name is free now, so this open starts a new file; a second failure is not retried.
    auto fresh = SqlitePreferenceStore::open(file);
    if (!fresh.store) {
        return inMemory("Could not start a fresh preference store '" + file.string() + "' (" +
                        fresh.reason + ")");
    }
    return {std::move(fresh.store), PreferenceStoreOrigin::replacedFile, file, aside};
}

}  // namespace pm::platform
