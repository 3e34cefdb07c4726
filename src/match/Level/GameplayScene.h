// The gameplay scene (scene 2): assembled from its authored template, the match controller
// with its scene-set values, the two sides' enemy parents and the camera.
#pragma once

#include <string_view>

namespace GameplayScene {

inline constexpr int BuildIndex = 2;
inline constexpr std::string_view Name = "Gameplay";
inline constexpr std::string_view TemplatePath = "Templates/Gameplay/Gameplay";

// Registers scene 2 with the engine's scene list.
void Register();

}  // namespace GameplayScene
