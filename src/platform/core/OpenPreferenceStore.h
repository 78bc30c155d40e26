#pragma once

#include "platform/core/PreferenceStore.h"

#include <filesystem>
#include <memory>

namespace pm::platform {

enum class PreferenceStoreOrigin {
    file,          // the store file in the data folder, created if it was missing
    replacedFile,  // the old file was damaged: it was moved aside and a fresh one started
    memoryOnly,    // no file could be used: the game plays on and keeps nothing
    readOnlyFile,  // the file can be read but not written: the game plays on from a copy of
                   // its entries in memory and keeps nothing after this run
};

struct OpenedPreferenceStore {
    std::unique_ptr<PreferenceStore> store;  // never null
    PreferenceStoreOrigin origin = PreferenceStoreOrigin::memoryOnly;
    std::filesystem::path file;        // the store file; empty when memory only
    std::filesystem::path movedAside;  // where a damaged file went; empty otherwise
};

// The store file's name inside the data folder.
inline constexpr const char* kPreferenceFileName = "prefs.sqlite3";

// Opens <dataDir>/prefs.sqlite3, creating the folder when missing. A file that is not a
// database or fails its integrity check is renamed to prefs.sqlite3.corrupt-<UTC time>
// (with its -wal and -shm) and a fresh one started; nothing is ever deleted. A file that
// can be read but not written is copied into memory and left exactly as it is. When the
// folder cannot be made or written, or something other than a regular file stands where the
// store would be, the store lives in memory. Each of these is logged as an error.
OpenedPreferenceStore openPreferenceStore(const std::filesystem::path& dataDir);

}  // namespace pm::platform
