// TutorialsManager: the choice of the due runner.
#include "src/gamedata/Tutorials/TutorialsManager.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/gamedata/Tutorials/TutorialRunner.h"

// Gathers the overlay and the runners below this object once, then answers from that list which
// tutorial is due. CheckAndRun starts the first due runner, and a runner that completes calls it
// again, so tutorials follow one another in list order. Runners that become active after the
// gathering are not added.
void TutorialsManager::_Collect() {
    if (_collected) return;
    _collected = true;
    _tutorialManager = engine::FindAnyOf<Tutorials::TutorialManager>();
    // Own object and active descendants, depth first; inactive objects keep their runners out.
    engine::SceneObject* object = GetSceneObject();
    std::vector<TutorialRunner*> runners = object->GetComponents<TutorialRunner>();
    for (engine::Transform* child : object->GetTransform()->Children()) {
        auto below = child->GetSceneObject()->ComponentsInChildren<TutorialRunner>(false);
        runners.insert(runners.end(), below.begin(), below.end());
    }
    _tutorialRunners.assign(runners.begin(), runners.end());
}

void TutorialsManager::CheckAndRun() {
    _Collect();
    // By index: a runner that completes while starting comes back here.
    for (std::size_t i = 0; i < _tutorialRunners.size(); ++i) {
        TutorialRunner* runner = _tutorialRunners[i].Get();
        // The step test comes first because ShouldRun may mark a tutorial as done, which must not
        // happen to a runner without steps.
        if (runner && runner->HasSteps() && runner->ShouldRun()) {
            runner->Run(_tutorialManager.Get());
            // Stops even if the runner completed at once: its completion has then already called
            // this method again, and going on would start a second tutorial.
            return;
        }
    }
    if (Tutorials::TutorialManager* overlay = _tutorialManager.Get()) overlay->TurnOff(true);
}

bool TutorialsManager::ShouldRun() {
    _Collect();
    for (const auto& handle : _tutorialRunners) {
        if (TutorialRunner* runner = handle.Get(); runner && runner->HasSteps() && runner->ShouldRun()) return true;
    }
    return false;
}

bool TutorialsManager::IsRunning() const {
    const Tutorials::TutorialManager* overlay = _tutorialManager.Get();
    return overlay && overlay->IsRunning();
}

ENGINE_TEMPLATE_FIELDS(TutorialsManager, fields) { (void)fields; }
