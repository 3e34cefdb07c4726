// TimeVaultSettings: the lookup of the time-vault settings.
#include "src/gamedata/Design/Meta/TimeVaultSettings.h"

#include "src/core/ResourceHandler.h"

std::shared_ptr<TimeVaultSettings> TimeVaultSettings::GetFile() { return ResourceHandler<TimeVaultSettings>::GetItem(); }
