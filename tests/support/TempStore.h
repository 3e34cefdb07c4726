// A temporary player-prefs store for one test: a fresh store file in a temp folder, bound as
// the process-wide ProfileStore store, which Reopen() closes and opens again to prove persistence.
#pragma once

#include <filesystem>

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

}  // namespace testsupport
