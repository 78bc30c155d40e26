/*
 * Places a thin layer between SQLite and its default VFS. SQLite calls open() for a file, which
 * opens the real one through the base VFS and installs kMethods on the wrapper. Later calls on
 * that file arrive at the static functions here, which look up the real handle and pass the call
 * on, except for a write while the disk counts as full. Those functions get no instance pointer,
 * so they find the switches through active_.
 */
#pragma once

#include <sqlite3.h>

#include <stdexcept>

namespace pm::platform::testing {

// SQLite's own file layer with faults switched on at will, made the default while it lives,
// so the store meets them exactly as it would meet the system's: every write refused as on a
// full disk, or every database file opened for reading only, as the system does for a file
// the user may not write. Unlike a file mode, this holds whoever runs the tests, root too.
// One at a time; connections must be closed before it goes.
class FaultyVfs {
  public:
    FaultyVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        // Throwing before anything is registered leaves SQLite and active_ as they were.
        if (!base_ || active_) {
            throw std::logic_error("FaultyVfs needs the system's VFS and only one at a time");
        }
        vfs_ = *base_;  // the base's own calls and their data, for all but opening
        vfs_.zName = "pastamill-faulty";
        // SQLite allocates szOsFile bytes for each file it opens. Asking for both sizes makes room
        // for the wrapper and the base's own file object behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = &open;
        vfs_.pNext = nullptr;
        // Set before registering, because from then on SQLite may call open(), which dereferences
        // active_.
        active_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        // SQLite keeps a pointer to vfs_, so it must let go before the member is destroyed;
        // registering the base again with 1 makes it the default once more.
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
        active_ = nullptr;
    }
    // SQLite and active_ hold the address of this very object, which a copy would not share.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void setDiskFull(bool full) { diskFull_ = full; }
    void setDatabasesReadOnly(bool readOnly) { databasesReadOnly_ = readOnly; }
    int refusedWrites() const { return refusedWrites_; }

  private:
    // base must come first, since SQLite handles a File through a sqlite3_file pointer.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* wrapped = reinterpret_cast<File*>(file);
        // The real file object starts right behind the wrapper in the same block, at byte 16 where
        // pointers take eight bytes.
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        // SQLite calls xClose after an open, even a failed one, exactly when pMethods is set. It
        // therefore starts null and is set below just when the base has set its own.
        wrapped->base.pMethods = nullptr;
        // Journals and logs keep their flags. For a main database, READWRITE | CREATE | MAIN_DB
        // (0x106) becomes READONLY | MAIN_DB (0x101); CREATE has to go too, as it is valid only
        // together with READWRITE.
        if (active_->databasesReadOnly_ && (flags & SQLITE_OPEN_MAIN_DB) &&
            (flags & SQLITE_OPEN_READWRITE)) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int code =
            active_->base_->xOpen(active_->base_, name, wrapped->real, flags, outFlags);
        if (wrapped->real->pMethods) {
            wrapped->base.pMethods = &kMethods;
        }
        return code;
    }

    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return real(f)->pMethods->xRead(real(f), data, amount, offset);
    }
    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        // The refusal comes before the real file is touched, so its content stays as it was. The
        // count goes on growing across switches of the fault.
        if (active_->diskFull_) {
            ++active_->refusedWrites_;
            return SQLITE_FULL;
        }
        return real(f)->pMethods->xWrite(real(f), data, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) {
        return real(f)->pMethods->xUnlock(real(f), level);
    }
    static int checkReservedLock(sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    }
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) {
        return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
    }
    static int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return real(f)->pMethods->xFetch(real(f), offset, amount, out);
    }
    static int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return real(f)->pMethods->xUnfetch(real(f), offset, page);
    }

    // Version 3 tells SQLite that the shared-memory and fetch entries are present, so the base's
    // files must offer them as well. The entries are positional and must keep the order of
    // sqlite3_io_methods.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        &close,
        &read,
        &write,
        &truncate,
        &sync,
        &fileSize,
        &lock,
        &unlock,
        &checkReservedLock,
        &fileControl,
        &sectorSize,
        &deviceCharacteristics,
        &shmMap,
        &shmLock,
        &shmBarrier,
        &shmUnmap,
        &fetch,
        &unfetch,
    };

    static inline FaultyVfs* active_ = nullptr;
    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    bool diskFull_ = false;
    bool databasesReadOnly_ = false;
    int refusedWrites_ = 0;
};

}  // namespace pm::platform::testing
