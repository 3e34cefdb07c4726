// DiamondEnemy: its registration for the enemy templates.
#include "src/match/Bodies/DiamondEnemy.h"

#include "engine/templates/TemplateTypes.h"

ENGINE_TEMPLATE_FIELDS(DiamondEnemy, fields) { fields.Inherit<EnemyBase>(); }
