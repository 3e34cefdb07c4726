// Authored event lists in scene templates: a template names the calls of a component's event
// (a target of the same template, a method registered by name, an optional fixed argument);
// each copy's event calls that copy's components, and a bad call is refused by file and path.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/core/EventList.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"

namespace templateevents {

// Writes scene templates as JSON assets, loads them, and checks which component methods run when
// an authored event is raised. Tree wraps a call list in a Turret whose Gun owns the onFire event
// and whose Meter child holds the Counter being called. A good list is loaded once and cloned
// twice, so calls reaching the wrong copy would show in the counters. A bad list has to make the
// load itself throw, before there is anything to clone.
class Gun : public engine::Component {
public:
    engine::EventList<> onFire{"onFire"};
};

class Counter : public engine::Component {
public:
    int hits = 0;
    int lastAmount = 0;
    void Hit() { ++hits; }
    void Add(int amount) { lastAmount = amount; }
    // A call's Method text is matched against the names added here, so renaming "Hit" or "Add"
    // also means changing the JSON in the tests.
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("Hit", &Counter::Hit);
        table.Add("Add", &Counter::Add);
    }
};

}  // namespace templateevents

ENGINE_TEMPLATE_FIELDS(templateevents::Gun, fields) { fields.AddEvent("onFire", &templateevents::Gun::onFire); }
// Counter has no authored fields, but the template still names it as a component type, so it is
// registered with an empty list.
ENGINE_TEMPLATE_FIELDS(templateevents::Counter, fields) { (void)fields; }

namespace {

using templateevents::Counter;
using templateevents::Gun;

class TemplateEvents : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::SceneTemplate::RegisterType();
    }

    // The text in calls is spliced in unquoted, so it must be a complete JSON value; this lets one
    // case pass an object where a list belongs.
    static std::string Tree(const std::string& calls) {
        return R"({"Name":"Turret","Components":[{"Type":"templateevents::Gun","Fields":{"onFire":)" + calls +
               R"(}}],"Children":[{"Name":"Meter","Id":"meter","Components":[{"Type":"templateevents::Counter"}]}]})";
    }

    testsupport::TempContent content;
};

TEST_F(TemplateEvents, EachCopysEventCallsThatCopysComponentsWithTheFixedArgument) {
    content.WriteAsset("Turret", "SceneTemplate",
                       Tree(R"([{"Target":"meter","Method":"Hit"},{"Target":"meter","Method":"Add","Argument":5}])"));
    const auto turret = engine::Assets::Load<engine::SceneTemplate>("Turret");
    ASSERT_NE(turret, nullptr);
    engine::SceneObject* first = turret->Clone();
    engine::SceneObject* second = turret->Clone();
    auto* firstCounter = first->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<Counter>();
    auto* secondCounter = second->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<Counter>();

    first->GetComponent<Gun>()->onFire.Raise();
    first->GetComponent<Gun>()->onFire.Raise();
    EXPECT_EQ(firstCounter->hits, 2);
    EXPECT_EQ(firstCounter->lastAmount, 5);
    // Checked before the second copy is raised: two raises have reached the first counter, so a
    // shared target would show 2 here.
    EXPECT_EQ(secondCounter->hits, 0) << "the second copy's event calls its own counter";
    second->GetComponent<Gun>()->onFire.Raise();
    EXPECT_EQ(secondCounter->hits, 1);
}

TEST_F(TemplateEvents, ABadCallIsRefusedNamingTheFileAndTheCall) {
    struct Case {
        const char* calls;
        // Text the error message must contain; onFire[0] is the first call in the list, counted
        // from zero.
        const char* says;
    };
    const Case cases[] = {
        {R"([{"Target":"meter","Method":"Explode"}])", "onFire[0].Method"},
        {R"([{"Target":"nobody","Method":"Hit"}])", "onFire[0].Target"},
        {R"([{"Target":"meter"}])", "onFire[0].Method"},
        {R"([{"Target":"meter","Method":"Hit","Argumnet":1}])", "Argumnet"},
        {R"([{"Target":"meter","Method":"Add","Argument":[1]}])", "onFire[0].Argument"},
        {R"({"Target":"meter"})", "onFire"},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        const std::string path = "Bad" + std::to_string(file++);
        content.WriteAsset(path, "SceneTemplate", Tree(c.calls));
        try {
            engine::Assets::Load<engine::SceneTemplate>(path);
            // Reached only when the load did not throw. The failure is non-fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

}  // namespace
