// IABProvider: the interface of the one remote A/B back end behind ABManager.
#pragma once

#include <string>

#include "engine/core/Task.h"
#include "src/services/ABParameters.h"

class IABProvider {
public:
    virtual ~IABProvider() = default;

    // Completes when the provider's values are ready, or fails; may finish on any thread.
    virtual engine::Task<> Init() = 0;
    // The named test's answer; the provider decides what an unknown name gives.
    virtual ABParameters GetParameters(const std::string& abName) = 0;
};
