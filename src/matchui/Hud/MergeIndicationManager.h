// MergeIndicationManager: merge hints on the player's towers. Once the board has been left
// alone for a while, every group of two or more towers of the same piece and level that could
// merge shows its hint for a while, then the hints hide and the search waits again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "src/core/PrivateSingleton.h"

class TowerBase;
namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class MergeIndicationManager : public PrivateSingleton<MergeIndicationManager> {
public:
    static constexpr const char* KeySeparator = "||";

    // A tower was added or removed: hints hide and the wait starts again.
    static void BoardChanged();
    // -1 while idle (nothing to hint until the board changes).
    static float GetTimer();
    // Whether the tower may be counted: no design override of its id, and below level 2 unless
    // an ultimate form is open for it.
    static bool CanHint(const TowerBase& tower);

    bool HintsShown() const { return _checked; }

    void OnWake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Design values ----
    float _showDelay = 5.0f;
    float _showTime = 5.0f;

private:
    friend struct engine::TemplateFieldsOf<MergeIndicationManager>;

    static std::vector<TowerBase*> _PlayerTowers();
    void _HideAll();
    bool _Search();

    std::map<std::string, int> _counts;  // reused from search to search
    float _timer = -1.0f;
    bool _checked = false;
};
