// RewardSchedule: the lookup of the reward calendars.
#include "src/gamedata/Design/Meta/RewardSchedule.h"

#include "src/core/ResourceHandler.h"

std::shared_ptr<RewardSchedule> RewardSchedule::GetFile() { return ResourceHandler<RewardSchedule>::GetItem(); }
