// TutorialSource and its board markers: scene objects on the board a lesson points at (where the
// first and second towers go, the cell a tower is moved to, where the first skill is cast), and
// the scene data that puts them on the cells of the stage's board.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/json/JsonRecord.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class TutorialSource : public engine::Component {
protected:
    TutorialSource() = default;
};

// A marker kind keeps its live marker, so that the targets following it need not walk the
// scene each frame while there is none (every stage after the first few).
template <class Self>
class TutorialSourceOf : public TutorialSource {
public:
    // The marker of this kind enabled last, or none.
    static Self* Current() { return _current.Get(); }
    void OnEnable() override { _current = static_cast<Self*>(this); }
    void OnDisable() override {
        if (_current.Get() == this) _current = nullptr;
    }

private:
    static inline engine::Ref<Self> _current;
};

class FirstTowerTutorialSource : public TutorialSourceOf<FirstTowerTutorialSource> {};
class SecondTowerTutorialSource : public TutorialSourceOf<SecondTowerTutorialSource> {};
class ThirdTowerTutorialSource : public TutorialSourceOf<ThirdTowerTutorialSource> {};
class FirstSkillTutorialSource : public TutorialSourceOf<FirstSkillTutorialSource> {};

// The boards are shared by every mode, so the gameplay scene says which object of which stage's
// board carries which marker: a cell (the marker goes on the cell itself, so a tower dropped
// there lies below it) or a path's waypoint (where a skill is cast).
class TutorialSourcePlacement : public engine::Component {
public:
    struct Entry {
        int Stage = -1;      // the selected stage index; below 0 for every stage
        std::string Source;  // one of the source kinds below
        std::string Object;  // the name of a cell or waypoint object of the player's board
        ENGINE_JSON_RECORD(Entry, Stage, Source, Object)
    };

    static constexpr const char* FirstTower = "FirstTower";
    static constexpr const char* SecondTower = "SecondTower";
    static constexpr const char* ThirdTower = "ThirdTower";
    static constexpr const char* FirstSkill = "FirstSkill";
    static constexpr const char* UnknownSourceMessage = "TutorialSourcePlacement: unknown source kind '{0}'";
    static constexpr const char* MissingObjectMessage = "TutorialSourcePlacement: the board has no object '{0}'";

    // Waits for the player's board, then marks its cells once.
    void Update() override;
    bool IsPlaced() const { return _placed; }

    std::vector<Entry> _entries;

private:
    friend struct engine::TemplateFieldsOf<TutorialSourcePlacement>;
    bool _placed = false;
};
