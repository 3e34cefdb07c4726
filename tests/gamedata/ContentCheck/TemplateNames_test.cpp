// Design data that name a board or scene by template path: the content check accepts a path
// only when it names a file of the content folder whose type is a scene template.
#include <gtest/gtest.h>

#include <string>

#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/ContentCheck/LevelAndMetaChecks.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "tests/support/TempContent.h"

namespace {

TEST(TemplateNames, OnlyAnExistingSceneTemplateIsAcceptedAndTheLevelNamesTheMissingOne) {
    GameDataSetup::RegisterAssetTypes();
    testsupport::TempContent content;
    content.WriteAsset("Boards/a", "SceneTemplate", R"({"Name":"a"})");
    content.WriteAsset("Levels/notABoard", "LevelData", "{}");
    content.WriteFile("Boards/broken", R"({"type":"SceneTemplate","data":)");

    struct Case {
        const char* path;
        bool accepted;
    };
    for (const Case c : {Case{"Boards/a", true}, Case{"Boards/none", false}, Case{"Levels/notABoard", false},
                         Case{"Boards/broken", false}, Case{"", false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(NamesSceneTemplate(c.path), c.accepted);
    }

    LevelData level;
    level.LevelTemplate = "Boards/Campaign/stage_99";
    ContentReport report;
    CheckSceneTemplateName(level, "LevelTemplate", level.LevelTemplate, report);
    ASSERT_EQ(report.Problems().size(), 1u);
    EXPECT_NE(ContentCheck::Describe(report.Problems()).find("LevelTemplate"), std::string::npos);
    EXPECT_NE(ContentCheck::Describe(report.Problems()).find("Boards/Campaign/stage_99"), std::string::npos);

    ContentReport none;
    CheckSceneTemplateName(level, "LevelTemplate", "", none);
    EXPECT_TRUE(none.Problems().empty()) << "a level without a board plays the scene's fallback";
}

}  // namespace
