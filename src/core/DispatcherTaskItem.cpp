// Ordering of dispatcher work items.
#include "src/core/DispatcherTaskItem.h"

#include <cmath>

int TaskItemBase::CompareTo(const TaskItemBase* other) const {
    if (!other) return 1;
    const bool thisNan = std::isnan(_executeAt);
    const bool otherNan = std::isnan(other->_executeAt);
    if (thisNan != otherNan) return thisNan ? -1 : 1;
    if (!thisNan && _executeAt != other->_executeAt) return _executeAt < other->_executeAt ? -1 : 1;
    if (_priority != other->_priority) return _priority > other->_priority ? -1 : 1;
    return 0;
}
