// Scopes that set the current culture, the device clock or locale variables for one test
// and put the previous state back when it ends.
#pragma once

#include "engine/text/CultureInfo.h"
#include "engine/text/DateTime.h"

#include <cstdlib>
#include <string_view>
#include <utility>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

class CurrentCultureScope {
public:
    explicit CurrentCultureScope(std::string_view name) { CultureInfo::SetCurrent(CultureInfo::Get(name)); }
    ~CurrentCultureScope() { CultureInfo::ResetCurrent(); }
    CurrentCultureScope(const CurrentCultureScope&) = delete;
    CurrentCultureScope& operator=(const CurrentCultureScope&) = delete;
};

// A device clock that stands still until the test moves it.
class ManualClockScope {
public:
    explicit ManualClockScope(DateTime utc, TimeSpan localOffset = TimeSpan::Zero()) : _utc(utc) {
        DateTime::SetClockForTests([this] { return _utc; }, localOffset);
    }
    ~ManualClockScope() { DateTime::ResetClock(); }
    ManualClockScope(const ManualClockScope&) = delete;
    ManualClockScope& operator=(const ManualClockScope&) = delete;

    void Advance(TimeSpan span) { _utc = _utc + span; }
    void Set(DateTime utc) { _utc = utc; }

private:
    DateTime _utc;
};

// Sets or clears environment variables and restores their earlier values.
class EnvironmentScope {
public:
    EnvironmentScope() = default;
    ~EnvironmentScope() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

    // nullptr removes the variable.
    void Set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

}  // namespace engine::testing
