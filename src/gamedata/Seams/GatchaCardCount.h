// GatchaCardCount: the cards a player holds of one tower, as card costs read them. Filled by the
// progress store later (GameData::GetGatchaCards); until then every tower counts 0 cards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace GatchaCardCount {

using Source = std::function<std::int32_t(const std::string& towerId)>;

// The installed source's count; 0 without one.
std::int32_t Get(const std::string& towerId);
// Replaces the source; an empty function puts the neutral 0 back.
void SetSource(Source source);

}  // namespace GatchaCardCount
