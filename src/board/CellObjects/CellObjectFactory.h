// CellObjectFactory: creates the cell object of a board cell at the cell's set-up (through the
// board's hook): the template of the cell's type from the template map, under the cell's content
// node, its health from the match controller, then the set-up of its type with the cell's
// parameters. The bomb barrels live in the towers' library, which registers their set-ups.
#pragma once

#include <string_view>

class CellBehaviour;
class IHealthOwner;
class InteractableBase;

namespace CellObjectFactory {

// The set-up of one type with the values authored on the cell.
using TypeSetup = void (*)(InteractableBase& object, const CellBehaviour& cell);
// A later registration of a type replaces the earlier one.
void RegisterTypeSetup(std::string_view type, TypeSetup setup);

// None when the type has no template, the template no cell object, or no controller runs.
IHealthOwner* Create(CellBehaviour& cell);

// Puts Create into the board's hook (done when the program starts; again by tests whose
// fixtures clear the hook).
void Install();

}  // namespace CellObjectFactory
