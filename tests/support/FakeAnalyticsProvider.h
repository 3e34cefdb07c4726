// A recording analytics provider for tests: every event it receives, in order, with its
// arguments as text and its own copy of the extra parameters; its Init task is finished by the
// test (at once, later, or failed). Safe to receive from several threads.
#pragma once

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "src/services/IAnalyticsProvider.h"

namespace testsupport {

// Turns each analytics call into one Event and appends it to a shared list that tests read back.
// The overrides only format their arguments as text and pass them to _Record, which stores the
// event under the mutex and then runs the test's hook, if one is set. Events, Names and Lines work
// on a copy of the list, so they can be called while other threads are still delivering. Init
// either finishes at once or stays pending until the test settles it.
class FakeAnalyticsProvider : public IAnalyticsProvider {
public:
    // Immediate makes Init return an already completed task, which CompleteInit and FailInit do
    // not touch. With Manual the task comes from _init and stays pending until one of them is
    // called.
    enum class InitMode { Immediate, Manual };

    struct Event {
        std::string name;  // the operation, e.g. "LevelStarted"
        std::string args;  // its arguments joined by "|", booleans as "True"/"False"
        // Copied before the hook runs, so it holds what was received even when the hook then
        // changes its copy.
        AnalyticsParameters parameters;
        // The thread the call arrived on, taken inside _Record, so a test can check where delivery
        // happened.
        std::thread::id thread;
    };

    explicit FakeAnalyticsProvider(std::string key, InitMode mode = InitMode::Immediate)
        : _key(std::move(key)), _mode(mode) {}

    std::string ProviderKey() const override { return _key; }

    engine::Task<> Init() override {
        std::lock_guard lock(_mutex);
        ++_initCalls;
        if (_mode == InitMode::Immediate) return engine::Task<>::Completed();
        return _init.GetTask();
    }
    // Finishes a Manual Init task, as a provider does once its back end is ready.
    void CompleteInit() { _init.TrySetResult(); }
    // The message is what a handler reads from what() on the std::runtime_error that the Manual
    // task carries.
    void FailInit(const std::string& message) {
        _init.TrySetException(std::make_exception_ptr(std::runtime_error(message)));
    }
    int InitCalls() const {
        std::lock_guard lock(_mutex);
        return _initCalls;
    }

    // Called inside every delivery, with the provider's own copy (which it may change).
    void SetOnEvent(std::function<void(const std::string& name, AnalyticsParameters&)> onEvent) {
        // Replaces any earlier hook; an empty function switches it off. A delivery that has
        // already taken its copy still runs the old one.
        std::lock_guard lock(_mutex);
        _onEvent = std::move(onEvent);
    }

    std::vector<Event> Events() const {
        std::lock_guard lock(_mutex);
        return _events;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Events() takes the lock itself and returns a copy, so this method must not hold the
        // non-recursive mutex when calling it.
        for (const Event& event : Events()) names.push_back(event.name);
        return names;
    }
    // "Name(args)" of every event, the form most tests compare.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        // LevelFailed(3, "time") gives "LevelFailed(3|time)" and GameLoaded gives "GameLoaded()";
        // the extra parameters do not appear, so compare them through Events().
        for (const Event& event : Events()) lines.push_back(event.name + "(" + event.args + ")");
        return lines;
    }
    // Forgets the recorded events only; the Init count and the hook stay as they were.
    void Clear() {
        std::lock_guard lock(_mutex);
        _events.clear();
    }

    // This call carries no extra parameters, so the event gets an empty set.
    void SetUserId(const std::string& userId) override { _Record("SetUserId", userId, {}); }
    void GameLoaded(AnalyticsParameters extra) override { _Record("GameLoaded", "", std::move(extra)); }
    void ChangedSettings(const std::string& type, const std::string& value, AnalyticsParameters extra) override {
        _Record("ChangedSettings", type + "|" + value, std::move(extra));
    }
    void OpenedFromNotification(AnalyticsParameters extra) override {
        _Record("OpenedFromNotification", "", std::move(extra));
    }
    void OnNotification(const std::string& id, AnalyticsParameters extra) override {
        _Record("OnNotification", id, std::move(extra));
    }
    // An opened "shop" screen is recorded as "shop|True".
    void ScreenView(const std::string& id, bool isOpen, AnalyticsParameters extra) override {
        _Record("ScreenView", id + "|" + _Bool(isOpen), std::move(extra));
    }
    void LevelStarted(std::int32_t level, AnalyticsParameters extra) override {
        _Record("LevelStarted", std::to_string(level), std::move(extra));
    }
    void LevelFailed(std::int32_t level, const std::string& reason, AnalyticsParameters extra) override {
        _Record("LevelFailed", std::to_string(level) + "|" + reason, std::move(extra));
    }
    void LevelCompleted(std::int32_t level, const std::string& reason, AnalyticsParameters extra) override {
        _Record("LevelCompleted", std::to_string(level) + "|" + reason, std::move(extra));
    }
    void StageStarted(std::int32_t level, std::int32_t stage, AnalyticsParameters extra) override {
        _Record("StageStarted", std::to_string(level) + "|" + std::to_string(stage), std::move(extra));
    }
    // Level 2, stage 1, reason "lives" is recorded as "2|1|lives".
    void StageFailed(std::int32_t level, std::int32_t stage, const std::string& reason,
                     AnalyticsParameters extra) override {
        _Record("StageFailed", std::to_string(level) + "|" + std::to_string(stage) + "|" + reason, std::move(extra));
    }
    void StageCompleted(std::int32_t level, std::int32_t stage, const std::string& reason,
                        AnalyticsParameters extra) override {
        _Record("StageCompleted", std::to_string(level) + "|" + std::to_string(stage) + "|" + reason,
                std::move(extra));
    }
    void ChallengeCompleted(const std::string& id, AnalyticsParameters extra) override {
        _Record("ChallengeCompleted", id, std::move(extra));
    }
    // The amount keeps its sign: spending 5 gold in the shop, passed as -5, reads "gold|-5|shop".
    void ResourceChanged(const std::string& resource, std::int32_t amount, const std::string& context,
                         AnalyticsParameters extra) override {
        _Record("ResourceChanged", resource + "|" + std::to_string(amount) + "|" + context, std::move(extra));
    }
    void ItemChanged(const std::string& item, std::int32_t amount, const std::string& context,
                     AnalyticsParameters extra) override {
        _Record("ItemChanged", item + "|" + std::to_string(amount) + "|" + context, std::move(extra));
    }
    void RewardedOffered(const std::string& id, AnalyticsParameters extra) override {
        _Record("RewardedOffered", id, std::move(extra));
    }
    void RewardedTriggered(const std::string& id, AnalyticsParameters extra) override {
        _Record("RewardedTriggered", id, std::move(extra));
    }
    void RewardedFinished(const std::string& id, bool result, AnalyticsParameters extra) override {
        _Record("RewardedFinished", id + "|" + _Bool(result), std::move(extra));
    }
    void InterstitialTriggered(const std::string& id, AnalyticsParameters extra) override {
        _Record("InterstitialTriggered", id, std::move(extra));
    }
    // The event's name stays "Custom"; the caller's own name goes into args and its data into
    // parameters.
    void Custom(const std::string& name, AnalyticsParameters data) override {
        _Record("Custom", name, std::move(data));
    }

private:
    static std::string _Bool(bool value) { return value ? "True" : "False"; }

    void _Record(const std::string& name, std::string args, AnalyticsParameters parameters) {
        std::function<void(const std::string&, AnalyticsParameters&)> onEvent;
        {
            std::lock_guard lock(_mutex);
            // parameters is copied, not moved, because the hook below still needs it. Appending
            // under the lock gives calls from several threads a single order.
            _events.push_back({name, std::move(args), parameters, std::this_thread::get_id()});
            // Taken under the lock so that a SetOnEvent on another thread cannot change the
            // function while it is being copied or called.
            onEvent = _onEvent;
        }
        // Outside the lock, after recording: the hook may raise further events that come back
        // here, and may change this provider's own copy.
        if (onEvent) onEvent(name, parameters);
    }

    std::string _key;
    InitMode _mode;
    // Every Manual Init call returns this one source's task, so a single CompleteInit finishes
    // them all.
    engine::TaskSource<> _init;
    // Guards _initCalls, _onEvent and _events; mutable so that the const readers can lock it.
    mutable std::mutex _mutex;
    int _initCalls = 0;
    std::function<void(const std::string&, AnalyticsParameters&)> _onEvent;
    std::vector<Event> _events;
};

}  // namespace testsupport
