// A SQLite file layer for the store tests that passes everything to the platform's own layer,
// except reads of one chosen file, which fail with an I/O error, as a failing disk would.
#pragma once

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace storetest {

// While it lives it is SQLite's default file layer. Connections opened meanwhile must be closed
// before it goes.
class FailingReadsVfs {
public:
    // Copies the platform's layer, swaps in its own name, file size and xOpen, and registers the
    // result as default. Suffix and platform layer are stored first because Open needs them. They
    // are static, so one instance at a time can be in use.
    explicit FailingReadsVfs(std::string fileNameSuffix) {
        _suffix() = std::move(fileNameSuffix);
        _real() = sqlite3_vfs_find(nullptr);
        // Copying the whole struct keeps the platform's other functions, such as delete and path
        // handling, working unchanged.
        _vfs = *_real();
        _vfs.zName = "hexguard-failing-reads";
        // SQLite allocates this many bytes per open file, so it must cover our part and the
        // platform's together.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real()->szOsFile;
        // The copied link belongs to SQLite's list of layers; registering sets it anew.
        _vfs.pNext = nullptr;
        _vfs.xOpen = &Open;
        // The 1 makes it the default, so connections that name no layer come through here.
        if (sqlite3_vfs_register(&_vfs, 1) != SQLITE_OK) throw std::runtime_error("cannot register the file layer");
    }
    // Once this layer is off SQLite's list, the platform's one is the default again.
    ~FailingReadsVfs() { sqlite3_vfs_unregister(&_vfs); }
    // SQLite keeps the address of the member _vfs, so the object must neither be copied nor moved.
    FailingReadsVfs(const FailingReadsVfs&) = delete;
    FailingReadsVfs& operator=(const FailingReadsVfs&) = delete;

private:
    // Our part first, the platform's file right behind it in the same allocation.
    struct File {
        // Must stay first: SQLite hands over a pointer to this part, and the casts take it for the
        // whole File.
        sqlite3_file base;
        sqlite3_file* real;
        bool failReads;
    };

    // SQLite calls Open as a plain function without an object, so what it needs is held in static
    // storage.
    static std::string& _suffix() {
        static std::string suffix;
        return suffix;
    }
    static sqlite3_vfs*& _real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* ours = reinterpret_cast<File*>(file);
        // The first byte after our part, matching the size announced in szOsFile.
        ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
        const std::string& suffix = _suffix();
        const std::size_t length = name ? std::strlen(name) : 0;
        // Temporary files come with a null name and count as length 0. With the suffix
        // "/profile.db" the main file matches, while "profile.db-wal" ends differently and stays
        // readable.
        ours->failReads = length >= suffix.size() && std::strcmp(name + length - suffix.size(), suffix.c_str()) == 0;
        int rc = _real()->xOpen(_real(), name, ours->real, flags, outFlags);
        // Null methods tell SQLite that there is nothing to close after a failed open.
        ours->base.pMethods = rc == SQLITE_OK ? &Methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        // Version 3 of the table has the shared-memory calls that WAL mode uses and the mapping
        // calls at the end. Each forwarding entry passes on the platform's own file object, never
        // ours.
        static const sqlite3_io_methods methods = {
            3,
            [](sqlite3_file* f) {
                int rc = Real(f)->pMethods->xClose(Real(f));
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
                // Reads alone fail; size, locks and writes of the chosen file still work, so the
                // error appears when content is first read.
                if (reinterpret_cast<File*>(f)->failReads) return SQLITE_IOERR_READ;
                return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
            },
            [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
                return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
            },
            [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
            [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
            [](sqlite3_file* f, int* reserved) { return Real(f)->pMethods->xCheckReservedLock(Real(f), reserved); },
            [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
            [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
            // No memory-mapped reads: they would bypass the failing xRead.
            [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;
                // Success with a null pointer means that no mapping is available, and SQLite falls
                // back to xRead.
                return SQLITE_OK;
            },
            [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
        };
        return methods;
    }

    sqlite3_vfs _vfs{};
};

}  // namespace storetest
