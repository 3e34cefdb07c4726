// SkillTreeSettings: the lookup of the skill-tree settings.
#include "src/gamedata/Design/Meta/SkillTreeSettings.h"

#include "src/core/ResourceHandler.h"

std::shared_ptr<SkillTreeSettings> SkillTreeSettings::GetFile() { return ResourceHandler<SkillTreeSettings>::GetItem(); }
