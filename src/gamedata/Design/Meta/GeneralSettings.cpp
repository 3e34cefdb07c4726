// GeneralSettings: the lookup of the general interface settings.
#include "src/gamedata/Design/Meta/GeneralSettings.h"

#include "src/core/ResourceHandler.h"

std::shared_ptr<GeneralSettings> GeneralSettings::GetFile() { return ResourceHandler<GeneralSettings>::GetItem(); }
