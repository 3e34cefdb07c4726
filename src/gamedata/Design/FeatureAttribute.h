// The pick-list marks of design-data text fields (a feature id, a stage, a quest of one
// kind); the design-data editor reads them, the game never does.
#pragma once

#include <cstdint>

struct FeatureAttribute {
    bool FullName = false;
    bool AllowNone = false;
    FeatureAttribute(bool fullName = false, bool allowNone = false) : FullName(fullName), AllowNone(allowNone) {}
};

struct StageAttribute {
    bool FullName = false;
    bool AllowNone = false;
    StageAttribute(bool fullName = false, bool allowNone = false) : FullName(fullName), AllowNone(allowNone) {}
};

struct QuestAttribute {
    enum class QuestType : std::int32_t { Daily = 0, Weekly = 1, Achievement = 2 };

    QuestType Type = QuestType::Daily;
    explicit QuestAttribute(QuestType type) : Type(type) {}
};
