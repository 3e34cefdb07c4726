// Scopes for tests of real-time features: a device clock that stands still until the test
// moves it (what DateHelpers::Now reads), and the current display culture.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Clock.h"

#include "engine/text/CultureInfo.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

namespace testsupport {

// Local time is the set UTC time plus a fixed offset, so tests do not depend on the time
// zone of the machine. The previous clock (the real one) is put back when the scope ends.
class FakeClock {
public:
    // localNow is the local time the device shows.
    explicit FakeClock(engine::DateTime localNow, engine::TimeSpan localOffset = engine::TimeSpan::Zero())
        : _offset(localOffset), _utc(localNow - localOffset) {
        engine::DateTime::SetClockForTests([this] { return _utc; }, _offset);
    }
    ~FakeClock() { engine::DateTime::ResetClock(); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void SetLocal(engine::DateTime localNow) { _utc = localNow - _offset; }
    void Advance(engine::TimeSpan span) { _utc = _utc + span; }

private:
    engine::TimeSpan _offset;
    engine::DateTime _utc;
};

// A real clock (what Clock::RealSeconds reads) that moves only when the test says;
// installed for the scope, after which the clock it replaced is back. Make it after the
// headless runner, which installs a clock of its own that moves with the frames.
class ManualRealClock {
public:
    ManualRealClock() : _clock(std::make_shared<engine::ManualClock>()) {
        _previous = engine::Clock::SetRealClock(_clock);
    }
    ~ManualRealClock() { engine::Clock::SetRealClock(_previous); }
    ManualRealClock(const ManualRealClock&) = delete;
    ManualRealClock& operator=(const ManualRealClock&) = delete;

    void Advance(double seconds) { _clock->Advance(seconds); }

private:
    std::shared_ptr<engine::ManualClock> _clock;
    std::shared_ptr<engine::IRealClock> _previous;
};

class CultureScope {
public:
    explicit CultureScope(std::string_view name) { engine::CultureInfo::SetCurrent(engine::CultureInfo::Get(name)); }
    ~CultureScope() { engine::CultureInfo::ResetCurrent(); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;
};

}  // namespace testsupport
