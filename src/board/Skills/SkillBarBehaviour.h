// SkillBarBehaviour: the match interface of the current hero's gadget, a one-shot skill with
// charges. A press on its item arms a drag of the skill's icon; a release on a valid point of a
// path (or a board cell, for grid skills) spends one charge and places the skill there through
// the player's skill placement. Charges also arrive from wave rewards and upgrade cards.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Level/MatchLinks.h"

class SkillData;
class SkillItemEffects;
class SkillItemUI;
class SkillObject;
class SkillsPlacementSystem;
namespace engine {
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class SkillBarBehaviour : public engine::Component, public MatchLinks::ISkillBar {
public:
    static constexpr std::string_view QuestUsedSkill = GameplayQuestsUpdater::UsedSkill;

    // Filled by the in-match tutorials: whether the skills lesson holds the skill bar.
    struct Hooks {
        static inline bool (*BlockForSkillTutorial)() = nullptr;
    };

    SkillBarBehaviour() = default;
    // A copy keeps the authored values; set-up state and items start afresh.
    SkillBarBehaviour(const SkillBarBehaviour& other);

    // ---- the match's questions ----
    int GetSkillAmount() const override;
    void ResetSkillSelection() override;
    void AddAmountToSkill(int amount) override;
    // Adds to the item of that skill, or adds an item for the skill asset of that id at level 1
    // with exactly amount charges; nothing for an unknown id.
    void AddAmountToSkill(const std::string& skillId, int amount);

    // ---- operations ----
    // Starts aiming the item's skill.
    void UseSkillButton(SkillItemUI* item);
    // Charges flying from the origin to the first item; they arrive through the match's skill
    // change as the icons land. Without a flight pool they arrive at once.
    void TriggerSkillEffect(int amount, engine::Transform* originPosition);
    bool IsActionBlocked() const;

    // ---- queries ----
    // The skill id of the last item, "" without items.
    std::string GetSkillId() const;
    const std::vector<engine::Ref<SkillItemUI>>& GetSkillItems() const { return _skillItems; }
    const std::shared_ptr<SkillData>& GetCurrentSkill() const { return _currentSkill; }
    bool WasSetup() const { return _wasSetup; }
    SkillsPlacementSystem* GetPlacementSystem() const;

    // Sets the bar up once the game is loaded and the player's skill placement exists.
    void TrySetup();
    void Update() override;
    void OnDestroy() override;

    // ---- scene values ----
    engine::Ref<SkillItemUI> _skillItemTemplate;
    engine::Ref<engine::Transform> _skillLayoutNode;
    engine::Ref<SkillItemEffects> _skillItemEffects;

private:
    friend struct engine::TemplateFieldsOf<SkillBarBehaviour>;

    SkillItemUI* _AddItem(const std::shared_ptr<SkillData>& skill, int level);
    void _DragStarted();
    void _DragCanceled();
    void _PlaceSkill();
    void _DropDragSubscriptions();
    // Creates the skill's template object under the skills parent; none without a usable one.
    SkillObject* _CreateSkillObject(const SkillData& skill) const;

    engine::Ref<SkillsPlacementSystem> _placementSystem;
    engine::Ref<engine::Transform> _skillsParent;
    std::vector<engine::Ref<SkillItemUI>> _skillItems;
    std::shared_ptr<SkillData> _currentSkill;
    engine::Ref<SkillItemUI> _currentSkillButton;
    bool _gameManager = false;
    bool _wasSetup = false;
    engine::AtomicEvent<>::SubscriptionId _startSubscription = 0;
    engine::AtomicEvent<>::SubscriptionId _cancelSubscription = 0;
    engine::AtomicEvent<>::SubscriptionId _finishSubscription = 0;
};
