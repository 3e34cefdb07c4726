// EnemyType: hash and text form.
#include "src/gamedata/Design/Levels/EnemyType.h"

std::size_t EnemyType::GetHashCode() const {
    const std::size_t a = std::hash<std::string>{}(Type);
    const std::size_t b = std::hash<std::string>{}(Variation);
    // Order matters, so ("A", "B") and ("B", "A") differ.
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

std::string EnemyType::ToString() const { return "Type: " + Type + ", Variation: " + Variation; }
