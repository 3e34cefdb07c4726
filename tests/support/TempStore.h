// A temporary player-prefs store for one test: a fresh store file in a temp folder, bound as
// the process-wide ProfileStore store, which Reopen() closes and opens again to prove persistence;
// and RefusedWrites, which makes the bound store refuse writes for a while.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace testsupport {

class TempStore {
public:
    static constexpr const char* FileName = "prefs.db";

    TempStore();
    ~TempStore();
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Closes the store and opens the same file again, so that later reads come from disk.
    void Reopen();
    const std::filesystem::path& File() const { return _file; }

private:
    TempDir _dir;
    std::filesystem::path _file;
};

// While it lives, every write and delete of the bound ProfileStore store fails with StoreError
// carrying the reason, as a full disk or a failing device would make it; nothing is stored.
class RefusedWrites {
public:
    static constexpr const char* DefaultReason = "disk I/O error";

    explicit RefusedWrites(std::string reason = DefaultReason);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;
};

}  // namespace testsupport
