// IconsData: the lookup of the shared icons.
#include "src/gamedata/Design/Meta/IconsData.h"

#include "src/core/ResourceHandler.h"

std::shared_ptr<IconsData> IconsData::GetFile() { return ResourceHandler<IconsData>::GetItem(); }
