// SkillTreeSettings: the lookup of the skill-tree settings.
#include "src/gamedata/SkillTreeSettings.h"

#include "src/core/ResourceHandler.h"

std::shared_ptr<SkillTreeSettings> SkillTreeSettings::GetFile() { return ResourceHandler<SkillTreeSettings>::GetItem(); }
