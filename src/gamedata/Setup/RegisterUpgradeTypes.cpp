// The asset-type registrations of the upgrade cards and the player parameters; card templates
// are checked as they load.
#include "src/gamedata/Setup/RegisterUpgradeTypes.h"

#include <memory>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/json/JsonError.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/ContentCheck/UpgradeChecks.h"
#include "src/gamedata/Balance/PlayerParametersData.h"
#include "src/gamedata/Balance/SolverData.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "src/gamedata/Design/Upgrades/UpgradeTemplateData.h"

namespace {

constexpr std::string_view ContentCheckName = "upgrade cards and player parameters";

// Reads the templates and rejects a list on which a template choice could never end; the
// message names the member as the JSON reader does ("member 'data._claimAllTemplateDatas[2]...'").
std::shared_ptr<engine::Asset> ReadTemplates(const engine::Json::Value& data, std::string_view context) {
    auto asset = std::make_shared<UpgradeTemplateData>();
    engine::Json::ReadInto(data, *asset, context);
    const auto errors = asset->Validate();
    if (!errors.empty()) {
        std::string message = "member '" + std::string(context) + "." + errors.front();
        // The first error names its member; the colon after it closes the quoted path.
        const auto colon = message.find(": ");
        message.insert(colon == std::string::npos ? message.size() : colon, "'");
        if (errors.size() > 1) message += " (and " + std::to_string(errors.size() - 1) + " more)";
        throw engine::JsonError(message);
    }
    return asset;
}

}  // namespace

void RegisterUpgradeAndParameterTypes() {
    using engine::AssetTypes;
    AssetTypes::Register<UpgradeData>(std::string(UpgradeData::TypeName));
    AssetTypes::Register<UpgradeSolverData>(std::string(UpgradeSolverData::TypeName));
    AssetTypes::Register(std::string(UpgradeTemplateData::TypeName), typeid(UpgradeTemplateData), &ReadTemplates);
    AssetTypes::Register<PlayerParametersData>(std::string(PlayerParametersData::TypeName));
    AssetTypes::Register<SolverData>(std::string(SolverData::TypeName));

    ContentCheck::AddCheck(std::string(ContentCheckName), &CheckUpgradeAndParameterContent);
}
