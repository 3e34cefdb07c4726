// A playing match for the popup tests: the enemy tests' controller, a recording analytics
// provider, a device clock that moves only when told, and popups built on the interface.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UI.h"
#include "src/match/Popups/NetworkReachability.h"
#include "src/services/AnalyticsManager.h"
#include "tests/match/Enemies/EnemiesWorld.h"
#include "tests/support/FakeAnalyticsProvider.h"
#include "tests/support/FakeClock.h"

namespace popuptests {

class PopupsWorld : public enemytests::EnemiesWorld {
protected:
    ~PopupsWorld() override {
        AnalyticsManager::ResetForTests();
    }

    void SetUp() override {
        EnemiesWorld::SetUp();
        AnalyticsManager::ResetForTests();
        AnalyticsManager::RegisterProvider(analytics);
        AnalyticsManager::Init();
        NetworkReachability::SetSource([this] { return reachable; });
        // The controller's own frame (its wave flow) is held: the tests step the popups alone
        // against a match that stays as it was set up.
        level->SetEnabled(false);
    }

    // A fresh match and world for the next case of a table.
    void Restart() {
        TearDown();
        engine::Runtime::Reset();
        testsupport::ResetMatchGlobals();
        SetUp();
    }

    // A closed popup on its own interface element; its effect time is given (0 opens and closes
    // at once).
    template <class P>
    P* MakePopup(const std::string& name, float effectTime = 0.0f) {
        engine::SceneObject* object = engine::UI::CreateElement(name);
        object->SetActive(false);
        P* popup = object->AddComponent<P>();
        popup->SetOverrideValues(true);
        popup->OwnEffectSettings().EffectTime = effectTime;
        return popup;
    }

    // The pause status of every custom event of that name, in order.
    std::vector<bool> PauseStatuses(std::string_view eventName) const {
        std::vector<bool> statuses;
        for (const auto& event : analytics->Events()) {
            if (event.name != "Custom" || event.args.find(eventName) == std::string::npos) continue;
            const auto it = event.parameters.find("Falkrim_PauseStatus");
            if (it != event.parameters.end()) statuses.push_back(std::get<bool>(it->second));
        }
        return statuses;
    }

    bool reachable = true;
    std::shared_ptr<testsupport::FakeAnalyticsProvider> analytics =
        std::make_shared<testsupport::FakeAnalyticsProvider>("fake");
    testsupport::FakeClock clock{engine::DateTime(2026, 3, 1, 12, 0, 0)};
};

}  // namespace popuptests
