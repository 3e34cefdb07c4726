// The temporary player-prefs store fixture.
#include "tests/support/TempStore.h"

#include "engine/store/PlayerPrefs.h"

namespace testsupport {

TempStore::TempStore() : _file(_dir / FileName) { engine::PlayerPrefs::Open(_file); }

// Closing before the folder goes lets SQLite release the file first.
TempStore::~TempStore() { engine::PlayerPrefs::Close(); }

void TempStore::Reopen() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(_file);
}

}  // namespace testsupport
