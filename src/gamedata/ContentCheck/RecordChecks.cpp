// The checks of every record: each asset's data as written in its file against the record as
// its type writes it back, and the ids and sprite names the records hold.
#include "src/gamedata/ContentCheck/RecordChecks.h"

#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/assets/AssetTypes.h"
#include "engine/json/JsonError.h"
#include "engine/render/Renderers.h"

namespace {

using engine::Json::Value;
using Report = ContentReport;

// What stays the same while Compare recurses through one asset. It holds references only, so
// CheckRecordContent builds a new one for each asset, while the sprite set behind it is shared by
// all of them.
struct Walk {
    const engine::Asset& asset;
    const std::set<std::string, std::less<>>& sprites;
    ContentReport& report;
};

// The sprite prefix counts under whatever member it stands, the icon prefix only where the
// member's name contains "Icon", with that capital. So "Icons/a" names a sprite under "HeroIcon"
// but is plain text under "Title".
bool NamesSprite(std::string_view member, std::string_view text) {
    if (text.starts_with(ContentRecordRules::SpritePrefix)) return true;
    return member.find(ContentRecordRules::IconMember) != std::string_view::npos &&
           text.starts_with(ContentRecordRules::IconPrefix);
}

// record is the record's own form of the value at field, file the value the file gave there
// (none where it gave nothing); member is the name of the nearest member.
void Compare(const Value* file, const Value& record, const std::string& field, std::string_view member, Walk& walk) {
    // The walk follows the record, not the file, so values the file left out are still searched
    // for sprite names. Without a matching file object, only the two member checks are skipped.
    if (record.is_object()) {
        const bool given = file && file->is_object();
        if (given) {
            for (const auto& item : file->items()) {
                if (!record.contains(item.key())) {
                    walk.report.Add(walk.asset, Report::Member(field, item.key()),
                                    "unknown member: the game does not read it (a misspelt name?)");
                }
            }
            // Asked only of objects the file itself gives: one that is there merely because the
            // record writes it back has no file entry to correct.
            const std::string required(ContentRecordRules::RequiredMember);
            if (record.contains(required) && !file->contains(required))
                walk.report.Add(walk.asset, Report::Member(field, required), "required member is missing");
        }
        for (const auto& item : record.items()) {
            const Value* child = nullptr;
            if (given) {
                auto found = file->find(item.key());
                if (found != file->end()) child = &*found;
            }
            Compare(child, item.value(), Report::Member(field, item.key()), item.key(), walk);
        }
    } else if (record.is_array()) {
        const bool given = file && file->is_array();
        for (std::size_t i = 0; i < record.size(); ++i) {
            // An entry the file does not have is compared with none: with two entries in the file
            // and three in the record, the third still gets its sprite check.
            const Value* child = given && i < file->size() ? &(*file)[i] : nullptr;
            // The list's own member name is passed down, so a text in a list called "Icons" is
            // judged as an icon member's.
            Compare(child, record[i], Report::Index(field, i), member, walk);
        }
    } else if (record.is_string()) {
        const std::string& text = record.get_ref<const std::string&>();
        if (!NamesSprite(member, text)) return;
        // Both spellings end up as a full asset path, the form the set holds: "Icons/coin" becomes
        // "Sprites/Icons/coin".
        std::string path = text.starts_with(ContentRecordRules::SpritePrefix)
                               ? text
                               : std::string(ContentRecordRules::SpritePrefix) + text;
        if (!walk.sprites.contains(path)) walk.report.Add(walk.asset, field, "no sprite " + path + " in the content");
    }
}

}  // namespace

void CheckRecordContent(const ContentPack& pack, ContentReport& report) {
    // Gathered in a pass of its own, since a record may name a sprite that comes later in the
    // pack.
    std::set<std::string, std::less<>> sprites;
    for (const auto& asset : pack.Assets()) {
        if (asset->Type() == typeid(engine::VectorSprite)) sprites.insert(asset->Path());
    }
    // The first file of each type and id.
    std::map<std::pair<std::type_index, std::string>, std::string> ids;
    const std::string required(ContentRecordRules::RequiredMember);

    for (const auto& asset : pack.Assets()) {
        std::optional<Value> record;
        try {
            record = engine::AssetTypes::ToValue(*asset);
        } catch (const engine::JsonError& error) {
            // Without a record there is nothing to compare or take an id from, so this asset ends
            // here and the others go on.
            report.Add(*asset, "", std::string("cannot be written back: ") + error.what());
            continue;
        }
        if (!record) continue;
        Walk walk{*asset, sprites, report};
        Compare(pack.DataOf(*asset), *record, "", "", walk);

        auto id = record->find(required);
        if (id == record->end() || !id->is_string() || id->get_ref<const std::string&>().empty()) continue;
        // The type is part of the key, so a tower and a skill may share an id. emplace keeps the
        // first file, so a third file with the same id is also reported against the first.
        auto [first, added] = ids.emplace(std::pair{asset->Type(), id->get<std::string>()}, asset->Path());
        if (!added) {
            report.Add(*asset, required, "\"" + first->first.second + "\" is also the id of " + first->second + ".json");
        }
    }
}
