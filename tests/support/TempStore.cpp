// The temporary player-prefs store fixture.
#include "tests/support/TempStore.h"

#include "engine/store/ProfileStore.h"

namespace testsupport {

TempStore::TempStore() : _file(_dir / FileName) { engine::ProfileStore::Open(_file); }

// Closing before the folder goes lets SQLite release the file first.
TempStore::~TempStore() { engine::ProfileStore::Close(); }

void TempStore::Reopen() {
    engine::ProfileStore::Close();
    engine::ProfileStore::Open(_file);
}

RefusedWrites::RefusedWrites(std::string reason) {
    engine::ProfileStore::Store().SetWriteFailureForTests(std::move(reason));
}

RefusedWrites::~RefusedWrites() { engine::ProfileStore::Store().SetWriteFailureForTests(std::nullopt); }

}  // namespace testsupport
