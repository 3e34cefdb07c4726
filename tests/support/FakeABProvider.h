// A scripted A/B provider for tests: answers from a table of tests set by the test, with an
// Init task that finishes at once, later or with a failure, as the test decides.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "src/services/IABProvider.h"

namespace testsupport {

class FakeABProvider : public IABProvider {
public:
    enum class InitMode { Immediate, Manual };

    explicit FakeABProvider(InitMode mode = InitMode::Immediate) : _mode(mode) {}

    engine::Task<> Init() override {
        ++_initCalls;
        if (_mode == InitMode::Immediate) return engine::Task<>::Completed();
        return _init.GetTask();
    }
    void CompleteInit() { _init.TrySetResult(); }
    void FailInit(const std::string& message) {
        _init.TrySetException(std::make_exception_ptr(std::runtime_error(message)));
    }
    void CancelInit() { _init.TrySetCanceled(); }
    int InitCalls() const { return _initCalls; }

    ABParameters GetParameters(const std::string& abName) override {
        _asked.push_back(abName);
        auto found = _tests.find(abName);
        return found == _tests.end() ? ABParameters{} : found->second;
    }
    void Set(const std::string& abName, ABParameters parameters) { _tests[abName] = std::move(parameters); }
    const std::vector<std::string>& Asked() const { return _asked; }

private:
    InitMode _mode;
    engine::TaskSource<> _init;
    int _initCalls = 0;
    std::map<std::string, ABParameters> _tests;
    std::vector<std::string> _asked;
};

}  // namespace testsupport
