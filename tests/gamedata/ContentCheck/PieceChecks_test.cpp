// Tests of the content checks of towers, heroes, skills, music, flags and card packs: a sound
// small pack passes, each kind of broken data is named by file and field, and the real
// content pack passes with every reference of these types resolving.
#include "src/gamedata/ContentCheck/PieceChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/json/Json.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/gamedata/Balance/PlayerParametersData.h"
#include "src/gamedata/Setup/RegisterUpgradeTypes.h"
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "tests/gamedata/PieceContentFixture.h"

namespace {

using Json = engine::Json::Value;
using testsupport::PieceContentTest;

// One asset of a test pack held in memory: its type name, its JSON, and whether it gets the
// auto-load label when written. In a Pack it is keyed by its path without the extension, so a test
// can change one field or drop one file before CheckPack writes the whole set to disk and runs the
// checks on what loads.
struct File {
    std::string type;
    Json data;
    // The default lets most entries of SoundPack leave the flag out.
    bool autoLoad = true;
};
using Pack = std::map<std::string, File>;

// The smallest sound row: it waits between shots, fires at least one and has no ticks, so a broken
// case has to change a single value.
Json Row() { return engine::Json::Parse(R"({"Damage":2,"Range":3,"FireRate":1,"ShotsAmount":1,"ProjectileSpeed":8})"); }

// Builds a tower that passes the checks, with one ultimate form nested inside. The rows, sprites
// and form are kept minimal so that taking one away is already an error.
Json Tower(const std::string& id, int unlockStage) {
    Json tower = Json::object();
    tower["Id"] = id;
    tower["UnlockStage"] = unlockStage;
    tower["GamePieceObject"] = "Pieces/" + id;
    tower["Stats"] = Json::array({Row(), Row()});
    // There are as many sprites as stats rows; the "too few level sprites" case cuts this list to
    // one against two rows.
    tower["LevelSprites"] = Json::array({"a", "b"});
    // The rate of 1.25 makes prices climb with the level; the case that sets it to 0.5 halves them
    // step by step until they reach 0.
    tower["LevelUpPriceFormula"] = engine::Json::Parse(R"({"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":1.25}})");
    Json form = Json::object();
    form["Id"] = id + ".ultimate";
    // The form points back at the base tower's id instead of carrying a level of its own; clearing
    // this is one of the broken cases.
    form["MetaIdOverride"] = id;
    form["UltimateTower"] = true;
    form["UnlockStage"] = 10;
    form["GamePieceObject"] = "Pieces/" + id + ".ultimate";
    form["Stats"] = Json::array({Row()});
    tower["UltimateUpgrades"] = Json::array({form});
    return tower;
}

// Four towers (three open at once), a hero with every kind of perk, the two skills it names,
// the parameters its perks name, music with its variant, flags and card-pack settings.
Pack SoundPack() {
    // The broken cases lean on these exact contents, such as ids, list positions and counts, so a
    // change here has to be checked against the table below.
    Pack pack;
    pack["GamePieces/weapons.ball"] = {"GamePieceData", Tower("weapons.ball", 0)};
    pack["GamePieces/weapons.kunai"] = {"GamePieceData", Tower("weapons.kunai", 0)};
    pack["GamePieces/weapons.poison"] = {"GamePieceData", Tower("weapons.poison", 0)};
    // This is the fourth tower, and the one that opens later. Removing it, or giving it the ball's
    // id, leaves three distinct towers, which two of the broken cases rely on.
    pack["GamePieces/weapons.freeze"] = {"GamePieceData", Tower("weapons.freeze", 3)};

    // A hero shares the fields of a tower, so it starts from one and sheds the ultimate forms.
    Json hero = Tower("characters.sniper", 5);
    hero.erase("UltimateUpgrades");
    hero["SpecialWeaponStats"] = Row();
    // Unlock levels rise from 1 to 10 within the list; the "perks out of order" case sets the
    // second to 0.
    hero["Towers"] = engine::Json::Parse(R"([{"_UnlockLevel":1,"Modifier":"modifier.tower-damage-percent","Value":5},
                                             {"_UnlockLevel":10,"Modifier":"modifier.tower-range-percent","Value":5}])");
    hero["Skills"] = engine::Json::Parse(R"([{"_UnlockLevel":3,"Modifier":"modifier.skill-amount","Value":1}])");
    hero["Heroes"] = engine::Json::Parse(R"([{"_UnlockLevel":1,"Modifier":"modifier.hero-tower-damage-percent","Value":10}])");
    // Both gadgets name skills that are added to the pack just below.
    hero["Gadgets"] = engine::Json::Parse(R"([{"_UnlockLevel":1,"SkillData":"items.mine"},{"_UnlockLevel":8,"SkillData":"items.airstrike"}])");
    hero["Ultimate"] = engine::Json::Parse(R"({"_UnlockLevel":5})");
    pack["Characters/characters.sniper"] = {"CharacterData", hero};

    pack["Skills/items.mine"] = {"SkillData", engine::Json::Parse(
        R"({"Id":"items.mine","SkillObject":"Skills/Mine","Stats":{"Damage":40,"BaseAmount":2,"BlastRadius":1.5}})")};
    // This skill deals tick damage, so it needs a tick rate above 0; the case that sets the rate
    // to 0 works on it.
    pack["Skills/items.airstrike"] = {"SkillData", engine::Json::Parse(
        R"({"Id":"items.airstrike","SkillObject":"Skills/Airstrike","Stats":{"Damage":25,"BaseAmount":1,"TickDamage":2,"TickRate":0.5}})")};

    // Lists the four modifiers that the hero's perks name. Leaving one out would make the sound
    // pack itself fail.
    pack["PlayerParametersData"] = {"PlayerParametersData", engine::Json::Parse(R"({"Modifiers":[
        {"Id":"modifier.tower-damage-percent"},{"Id":"modifier.tower-range-percent"},
        {"Id":"modifier.skill-amount"},{"Id":"modifier.hero-tower-damage-percent"}]})")};

    // ABData holds the path of the variant, which must equal the key of the next entry.
    pack["BackgroundMusicData"] = {"BackgroundMusicData",
                                   engine::Json::Parse(R"({"ABData":"Music/BackgroundMusicData.B","Menu":"m"})")};
    // The variant goes without the auto-load label; that label is what tells the base from its
    // variant in the swapped case below.
    pack["Music/BackgroundMusicData.B"] = {"BackgroundMusicData", engine::Json::Parse(R"({"Menu":"m2"})"), false};
    // The codes are in mixed case on purpose of the test data: one case writes "fr" beside "FR"
    // and expects it to count as a repeat.
    pack["CountryIconsData"] = {"CountryIconsData", engine::Json::Parse(
        R"({"Default":"Flags/world","Icons":[{"CountryCode":"FR","Icon":"Flags/fr"},{"CountryCode":"de","Icon":"Flags/de"}]})")};
    pack["GatchaSettings/GatchaSettings"] = {"GatchaSettings", engine::Json::Parse(R"({
        "Packs":[{"Id":"pack.normal","Cost":100,"Amount":5,"Rolls":1,"Options":[{"Id":"Common","Weight":80},{"Id":"Rare","Weight":20}]}],
        "LevelUp":[{"Id":"Common","CardsBaseValue":2,"CashBaseValue":100}],"InitialGold":200})")};
    return pack;
}

// Adds to the piece fixture the steps the tests below share: writing a Pack to disk, loading it,
// running the piece checks, and searching the problems for a file and field.
class ContentCheckPiecesTest : public PieceContentTest {
protected:
    // The sound pack also holds player parameters and other types beyond pieces, so their types
    // are registered before a test loads anything.
    ContentCheckPiecesTest() {
        RegisterUpgradeAndParameterTypes();
        RegisterLevelRewardAndRivalTypes();
    }

    // Writes the pack into a fresh content root and checks what loads from it.
    static std::vector<ContentProblem> CheckPack(const Pack& pack) {
        // Each call has its own root, so files from an earlier case cannot be picked up by the
        // next.
        testsupport::TempContent root;
        for (const auto& [path, file] : pack) {
            // An initializer_list does not own its elements, and a copy still points at the same
            // array. The label therefore sits in a named local that lasts until WriteAsset has
            // returned.
            std::initializer_list<std::string_view> autoLoad{DesignAssetRegistry::AutoLoadLabel};
            root.WriteAsset(path, file.type, engine::Json::Dump(file.data),
                            file.autoLoad ? autoLoad : std::initializer_list<std::string_view>{});
        }
        ContentReport report;
        // Calls the piece checks directly, not through ContentCheck::Run, so the report holds
        // problems from them alone.
        ContentCheckPieces::Check(ContentPack::LoadAll(), report);
        return report.Problems();
    }

    // File and field must both match exactly, while the message text and any further problems are
    // ignored. One fault may therefore cause several reports without failing a case.
    static bool Names(const std::vector<ContentProblem>& problems, const std::string& file, const std::string& field) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const ContentProblem& p) { return p.File == file && p.Field == field; });
    }
};

// This is the baseline for the cases below: were the untouched pack unsound, a problem found there
// could not be put down to the change made.
TEST_F(ContentCheckPiecesTest, ASoundPackPasses) {
    const auto problems = CheckPack(SoundPack());
    EXPECT_TRUE(problems.empty()) << ContentCheck::Describe(problems);
}

// One way of spoiling the sound pack, with the file and field the report must name. A problem of a
// whole folder is given as the folder, such as "GamePieces", with an empty field unless one field
// is at fault across it.
struct BrokenCase {
    const char* name;
    std::function<void(Pack&)> breakIt;
    const char* file;
    const char* field;
};

// Uses at(), which throws on an unknown path; operator[] would quietly add an empty file and the
// case would test something else.
Json& Data(Pack& pack, const char* path) { return pack.at(path).data; }

// Table-driven: each entry changes a fresh sound pack in one respect and expects a problem at the
// given place.
TEST_F(ContentCheckPiecesTest, BrokenDataIsNamedByFileAndField) {
    const BrokenCase cases[] = {
        {"no stats rows", [](Pack& p) { Data(p, "GamePieces/weapons.ball")["Stats"] = Json::array(); },
         "GamePieces/weapons.ball.json", "Stats"},
        {"fires every frame", [](Pack& p) { Data(p, "GamePieces/weapons.ball")["Stats"][1]["FireRate"] = 0; },
         "GamePieces/weapons.ball.json", "Stats[1].FireRate"},
        {"empty burst", [](Pack& p) { Data(p, "GamePieces/weapons.kunai")["Stats"][0]["ShotsAmount"] = 0; },
         "GamePieces/weapons.kunai.json", "Stats[0].ShotsAmount"},
        {"ticks without a rate", [](Pack& p) { Data(p, "GamePieces/weapons.poison")["Stats"][0]["TickDamage"] = 2; },
         "GamePieces/weapons.poison.json", "Stats[0].TickRate"},
        {"negative range", [](Pack& p) { Data(p, "GamePieces/weapons.poison")["Stats"][1]["Range"] = -1; },
         "GamePieces/weapons.poison.json", "Stats[1].Range"},
        {"too few level sprites", [](Pack& p) { Data(p, "GamePieces/weapons.ball")["LevelSprites"] = Json::array({"a"}); },
         "GamePieces/weapons.ball.json", "LevelSprites"},
        {"no template", [](Pack& p) { Data(p, "GamePieces/weapons.ball")["GamePieceObject"] = ""; },
         "GamePieces/weapons.ball.json", "GamePieceObject"},
        {"free upgrades", [](Pack& p) { Data(p, "GamePieces/weapons.ball")["BaseUpgradeCost"] = 0; },
         "GamePieces/weapons.ball.json", "BaseUpgradeCost"},
        {"price formula falls to 0",
         [](Pack& p) { Data(p, "GamePieces/weapons.ball")["LevelUpPriceFormula"]["ExponentialGrowthParameters"]["GrowthRate"] = 0.5; },
         "GamePieces/weapons.ball.json", "LevelUpPriceFormula"},
        {"unknown formula", [](Pack& p) { Data(p, "GamePieces/weapons.ball")["DamageFormula"]["Formula"] = 9; },
         "GamePieces/weapons.ball.json", "DamageFormula.Formula"},
        {"unknown footprint bits", [](Pack& p) { Data(p, "GamePieces/weapons.ball")["Layout"] = 256; },
         "GamePieces/weapons.ball.json", "Layout"},
        {"league past the tiers", [](Pack& p) { Data(p, "GamePieces/weapons.freeze")["UnlockLeague"] = 7; },
         "GamePieces/weapons.freeze.json", "UnlockLeague"},
        {"ultimate with its own level",
         [](Pack& p) { Data(p, "GamePieces/weapons.ball")["UltimateUpgrades"][0]["MetaIdOverride"] = ""; },
         "GamePieces/weapons.ball.json", "UltimateUpgrades[0].MetaIdOverride"},
        {"ultimate not marked",
         [](Pack& p) { Data(p, "GamePieces/weapons.ball")["UltimateUpgrades"][0]["UltimateTower"] = false; },
         "GamePieces/weapons.ball.json", "UltimateUpgrades[0].UltimateTower"},
        {"ultimate without rows",
         [](Pack& p) { Data(p, "GamePieces/weapons.ball")["UltimateUpgrades"][0]["Stats"] = Json::array(); },
         "GamePieces/weapons.ball.json", "UltimateUpgrades[0].Stats"},
        {"two towers, one id", [](Pack& p) { Data(p, "GamePieces/weapons.kunai")["Id"] = "weapons.ball"; },
         "GamePieces/weapons.kunai.json", "Id"},
        {"loadout of three", [](Pack& p) { p.erase("GamePieces/weapons.freeze"); }, "GamePieces", ""},
        {"loadout of three distinct", [](Pack& p) { Data(p, "GamePieces/weapons.freeze")["Id"] = "weapons.ball"; },
         "GamePieces", ""},
        {"no tower at the start",
         [](Pack& p) {
             // All three towers open at stage 0 have to move; if one stayed, the pack would still
             // have a tower to start with.
             for (const char* path : {"GamePieces/weapons.ball", "GamePieces/weapons.kunai", "GamePieces/weapons.poison"})
                 Data(p, path)["UnlockStage"] = 1;
         },
         "GamePieces", "UnlockStage"},
        {"perks out of order", [](Pack& p) { Data(p, "Characters/characters.sniper")["Towers"][1]["_UnlockLevel"] = 0; },
         "Characters/characters.sniper.json", "Towers[1]._UnlockLevel"},
        {"gadget names no skill",
         [](Pack& p) { Data(p, "Characters/characters.sniper")["Gadgets"][1]["SkillData"] = "items.none"; },
         "Characters/characters.sniper.json", "Gadgets[1].SkillData"},
        {"perk names no modifier",
         [](Pack& p) { Data(p, "Characters/characters.sniper")["Heroes"][0]["Modifier"] = "modifier.none"; },
         "Characters/characters.sniper.json", "Heroes[0].Modifier"},
        {"special weapon never waits",
         [](Pack& p) { Data(p, "Characters/characters.sniper")["SpecialWeaponStats"]["FireRate"] = 0; },
         "Characters/characters.sniper.json", "SpecialWeaponStats.FireRate"},
        {"hero with a tower's id", [](Pack& p) { Data(p, "Characters/characters.sniper")["Id"] = "weapons.kunai"; },
         "Characters/characters.sniper.json", "Id"},
        {"skill without charges", [](Pack& p) { Data(p, "Skills/items.airstrike")["Stats"]["BaseAmount"] = 0; },
         "Skills/items.airstrike.json", "Stats.BaseAmount"},
        {"skill ticks without a rate", [](Pack& p) { Data(p, "Skills/items.airstrike")["Stats"]["TickRate"] = 0; },
         "Skills/items.airstrike.json", "Stats.TickRate"},
        {"no default skill", [](Pack& p) { Data(p, "Skills/items.mine")["Id"] = "items.bomb"; }, "Skills", ""},
        {"music variant missing", [](Pack& p) { p.erase("Music/BackgroundMusicData.B"); }, "BackgroundMusicData.json",
         "ABData"},
        {"music variant taken for the base",
         [](Pack& p) {
             // Swaps the labels of the two music files, so the variant is the one loaded by label
             // and the base is not. Both files still exist, which sets this apart from the
             // missing-variant case.
             p.at("Music/BackgroundMusicData.B").autoLoad = true;
             p.at("BackgroundMusicData").autoLoad = false;
         },
         "BackgroundMusicData.json", "ABData"},
        {"flag code of three letters",
         [](Pack& p) { Data(p, "CountryIconsData")["Icons"][0]["CountryCode"] = "FRA"; }, "CountryIconsData.json",
         "Icons[0].CountryCode"},
        {"flag code twice", [](Pack& p) { Data(p, "CountryIconsData")["Icons"][1]["CountryCode"] = "fr"; },
         "CountryIconsData.json", "Icons[1].CountryCode"},
        {"pack weighing nothing",
         [](Pack& p) {
             auto& options = Data(p, "GatchaSettings/GatchaSettings")["Packs"][0]["Options"];
             // Takes the weights from 80 and 20 down to a sum of 0, which leaves no share to draw
             // by. The loop needs a reference to change the pack and not a copy.
             for (auto& option : options) option["Weight"] = 0;
         },
         "GatchaSettings/GatchaSettings.json", "Packs[0].Options"},
        {"free card-pack level-up",
         [](Pack& p) { Data(p, "GatchaSettings/GatchaSettings")["LevelUp"][0]["CashBaseValue"] = 0; },
         "GatchaSettings/GatchaSettings.json", "LevelUp[0].CashBaseValue"},
    };
    for (const BrokenCase& c : cases) {
        // A new pack for each case keeps one case's damage out of the next.
        Pack pack = SoundPack();
        c.breakIt(pack);
        const auto problems = CheckPack(pack);
        // EXPECT lets the remaining cases run after a failure, and the output adds the case name
        // and the problems that were found.
        EXPECT_TRUE(Names(problems, c.file, c.field))
            << c.name << ": expected " << c.file << ": " << c.field << "\n" << ContentCheck::Describe(problems);
    }
}

// Goes through ContentCheck::Run to show that registering the piece types also hooks their checks
// into the common run.
TEST_F(ContentCheckPiecesTest, TheChecksRunWithTheOthersOnceRegistered) {
    RegisterPieceSkillAndHeroTypes();
    RegisterPieceSkillAndHeroTypes();  // registering twice runs the check once
    Pack pack = SoundPack();
    Data(pack, "GamePieces/weapons.ball")["Stats"][0]["FireRate"] = 0;
    testsupport::TempContent root;
    // Writes with WriteAsset's default labels and ignores autoLoad; that is enough here, since
    // only the one spoilt row is counted afterwards.
    for (const auto& [path, file] : pack) root.WriteAsset(path, file.type, engine::Json::Dump(file.data));
    const auto problems = ContentCheck::Run(ContentPack::LoadAll());
    // Counts instead of searching: 0 would mean the check was not hooked in, and 2 that the second
    // registration had added it again.
    const auto count = std::count_if(problems.begin(), problems.end(), [](const ContentProblem& p) {
        return p.File == "GamePieces/weapons.ball.json" && p.Field == "Stats[0].FireRate";
    });
    EXPECT_EQ(count, 1) << ContentCheck::Describe(problems);
}

// The real pack: sound, a loadout of four with "weapons.ball" among three open towers, and
// every name the hero data give resolving.
class RealContentPiecesTest : public ContentCheckPiecesTest {
protected:
    // Runs after the base constructors, so the root set here is the one in force when the tests
    // load. The wider registration comes on top of the types registered by the base.
    RealContentPiecesTest() {
        GameDataSetup::RegisterAssetTypes();  // the real pack holds every type of the game
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
    }
};

TEST_F(RealContentPiecesTest, PassesTheChecksOfItsPiecesHeroesAndSkills) {
    const ContentPack pack = ContentPack::LoadAll(ContentScope::DesignData);
    ContentReport report;
    ContentCheckPieces::Check(pack, report);
    EXPECT_TRUE(report.Problems().empty()) << ContentCheck::Describe(report.Problems());
}

// Inspects the real data in four steps: the towers and how they grow, the heroes' perks and
// gadgets, how the skills spread over the stages, and which hero opens with the hero feature.
TEST_F(RealContentPiecesTest, HoldsTheLoadoutTheHeroAndTheSkills) {
    const ContentPack pack = ContentPack::LoadAll(ContentScope::DesignData);
    const auto towers = pack.OfType<GamePieceData>();
    // The loadout's four towers open by the fourth stage; the arsenal's towers open later.
    constexpr int ArsenalFirstStage = 4;
    ASSERT_GE(towers.size(), 4u);
    int openAtStart = 0;
    int loadout = 0;
    bool ball = false;
    for (const auto& tower : towers) {
        EXPECT_TRUE(tower->HasLabel(DesignAssetRegistry::AutoLoadLabel)) << tower->Id;
        // The comparison adds 1 when true and 0 when false.
        openAtStart += tower->UnlockStage == 0;
        ball = ball || tower->Id == "weapons.ball";
        // At least two rows means the tower can be raised at least once within a match.
        EXPECT_GE(tower->Stats.size(), 2u) << tower->Id;
        if (tower->UnlockStage < ArsenalFirstStage) {
            ++loadout;
            EXPECT_FALSE(tower->UltimateUpgrades.empty()) << tower->Id;
        }
        // Later stages ask for upgrades: each level costs more than the one before.
        EXPECT_LT(tower->GetUpgradeCost(1), tower->GetUpgradeCost(5)) << tower->Id;
        if (tower->UnlockStage < ArsenalFirstStage) {
            EXPECT_LT(tower->GetDamage(1, 0), tower->GetDamage(5, 0) + tower->GetTickDamage(5, 0)) << tower->Id;
        } else {
            // A rocket hurts by its blast alone, a disc by its ticks: every value of a row grows.
            const auto all = [&](int level) {
                // Adds up the three kinds of damage in the first row, so a tower that deals just
                // one of them can still show growth between meta levels 1 and 5.
                return tower->GetDamage(level, 0) + tower->GetTickDamage(level, 0) + tower->GetBlastDamage(level, 0);
            };
            EXPECT_LT(all(1), all(5)) << tower->Id;
        }
    }
    // Four towers open below stage 4 and three of those at stage 0, so exactly one of the four
    // opens at stage 1, 2 or 3.
    EXPECT_EQ(loadout, 4);
    EXPECT_EQ(openAtStart, 3);
    EXPECT_TRUE(ball);

    const auto heroes = pack.OfType<CharacterData>();
    // Every hero of the pack carries the whole loadout of perks, on modifiers of the player
    // parameters.
    const auto parameters = pack.First<PlayerParametersData>();
    // The modifiers are read through this pointer on the lines below.
    ASSERT_TRUE(parameters) << "the pack holds no player parameters";
    std::vector<std::string> modifiers;
    for (const auto& modifier : parameters->Modifiers) modifiers.push_back(modifier.Id);
    // Captures the list by reference, so the list must be filled before the first call and outlive
    // the last.
    const auto known = [&](const std::string& id) { return std::find(modifiers.begin(), modifiers.end(), id) != modifiers.end(); };
    ASSERT_GE(heroes.size(), 1u);
    for (const auto& each : heroes) {
        const auto& hero = *each;
        SCOPED_TRACE(hero.Id);
        ASSERT_FALSE(hero.Gadgets.empty());
        // The gadget's id is used as a file name: "items.mine" must exist as "Skills/items.mine",
        // not merely as the Id of some skill.
        for (const auto& gadget : hero.Gadgets) EXPECT_TRUE(pack.ByPath<SkillData>("Skills/" + gadget.SkillData)) << gadget.SkillData;
        EXPECT_FALSE(hero.Towers.empty());
        EXPECT_FALSE(hero.Skills.empty());
        EXPECT_FALSE(hero.Heroes.empty());
        // An unlock level of 0 fails, which also catches a hero whose data leave the ultimate's
        // level at 0.
        EXPECT_GT(hero.Ultimate._UnlockLevel, 0);
        for (const auto& perk : hero.Towers) EXPECT_TRUE(known(perk.Modifier)) << perk.Modifier;
        for (const auto& perk : hero.Skills) EXPECT_TRUE(known(perk.Modifier)) << perk.Modifier;
        for (const auto& perk : hero.Heroes) EXPECT_TRUE(known(perk.Modifier)) << perk.Modifier;
    }

    bool mine = false;
    // Compares with the constant the checks themselves use, so test and check cannot drift apart
    // over the id.
    for (const auto& skill : pack.OfType<SkillData>()) mine = mine || skill->Id == ContentCheckPieces::DefaultSkillId;
    EXPECT_TRUE(mine);

    // Every skill reaches the player as some hero's gadget, and the campaign hands them out a
    // few at a time: no stage brings more than two skills with the heroes unlocked there.
    std::map<std::string, int> firstStage;
    for (const auto& hero : heroes) {
        for (const auto& gadget : hero->Gadgets) {
            // emplace leaves an existing entry alone and reports it through added. A skill carried
            // by heroes of stages 5 and 2 is first stored with 5 and then lowered to 2.
            auto [at, added] = firstStage.emplace(gadget.SkillData, hero->UnlockStage);
            if (!added) at->second = std::min(at->second, hero->UnlockStage);
        }
    }
    std::map<int, int> skillsAtStage;
    for (const auto& skill : pack.OfType<SkillData>()) {
        const auto found = firstStage.find(skill->Id);
        if (found == firstStage.end()) {
            // Reports the skill and moves on, because found is the end iterator here and must not
            // be dereferenced below.
            ADD_FAILURE() << skill->Id << " is no hero's gadget";
            continue;
        }
        // A stage not seen before starts at 0, so the first skill brings it to 1.
        ++skillsAtStage[found->second];
    }
    // Stages without a new skill are absent from the map. Three skills whose earliest heroes all
    // unlock at stage 5 would fail here.
    for (const auto& [stage, count] : skillsAtStage) EXPECT_LE(count, 2) << "skills arriving at stage " << stage;

    // One hero becomes the current hero by itself: its unlock stage is the stage the hero
    // feature opens at (the fixed table makes other heroes wait for the hero screen).
    ASSERT_TRUE(ABRef::HeroHCUnlock().IsEnabled);
    // The rule tested below belongs to the enabled state of this test setting, so the test stops
    // if it is off.
    const auto features = pack.First<FeaturesSettings>();
    ASSERT_TRUE(features) << "the pack holds no feature list";
    const auto entry = std::find_if(features->Settings.begin(), features->Settings.end(),
                                    [](const auto& f) { return f.Id == FeaturesSettings::Characters; });
    // The iterator is dereferenced next, so a list without this feature must end the test.
    ASSERT_NE(entry, features->Settings.end());
    // Value can be compared with a hero's unlock stage only while the gate counts stages.
    EXPECT_EQ(entry->GateType, FeaturesSettings::GateType::Stage);
    const bool opensByItself = std::any_of(heroes.begin(), heroes.end(), [&](const auto& hero) {
        // With the feature opening at stage 5, a hero of stage 0 or 5 satisfies this, while heroes
        // of stages 3 and 6 do not.
        return hero->UnlockStage <= 0 || hero->UnlockStage == entry->Value;
    });
    EXPECT_TRUE(opensByItself);
}

// Follows the references in the real pack: from the music file to its variant by path, and to the
// card-pack settings by the path the type itself declares.
TEST_F(RealContentPiecesTest, TheMusicVariantAndTheCardPackSettingsResolve) {
    const ContentPack pack = ContentPack::LoadAll(ContentScope::DesignData);
    const auto music = pack.ByPath<BackgroundMusicData>("BackgroundMusicData");
    ASSERT_TRUE(music);
    // ABData is used as it stands as a pack path, so it must be written without the ".json"
    // ending, just like the keys of the test pack above.
    EXPECT_TRUE(pack.ByPath<BackgroundMusicData>(music->ABData));
    const auto settings = pack.ByPath<GatchaSettings>(GatchaSettings::ResourcePath);
    ASSERT_TRUE(settings);
    // One level-up entry per rarity from Common to Epic.
    EXPECT_EQ(settings->LevelUp.size(), 3u);
    EXPECT_TRUE(pack.First<CountryIconsData>());
}

}  // namespace
