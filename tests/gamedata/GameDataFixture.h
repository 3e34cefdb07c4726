// The fixture of the progress-store tests: a fresh store, a clock that stands still, and a
// GameData whose collections and in-memory set-up start anew with every test.
#pragma once

#include <gtest/gtest.h>

#include "engine/text/DateTime.h"
#include "src/gamedata/Progress/GameData.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempStore.h"

namespace testsupport {

class GameDataTest : public ::testing::Test {
protected:
    // A Friday afternoon, so that the clock's 12-hour form shows "PM".
    static engine::DateTime Noon() { return engine::DateTime(2024, 3, 15, 14, 30, 45, 123, engine::DateTimeKind::Local); }

    GameDataTest() { GameData::ResetForTests(); }
    ~GameDataTest() override { GameData::ResetForTests(); }

    // The next reads come from disk, through collections bound anew, as in a new run.
    void Restart() {
        store.Reopen();
        GameData::ResetForTests();
    }

    TempStore store;
    FakeClock clock{Noon()};
};

}  // namespace testsupport
