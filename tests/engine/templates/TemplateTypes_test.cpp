// The registry of template component types: one entry per class, found by name and by class,
// and the registrations that would make a name or a field mean two things refused.
#include "engine/templates/TemplateTypes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Lamp : engine::Component {
    float brightness = 1.0f;
};
struct Torch : engine::Component {};

void LampFields(engine::TemplateFields<Lamp>& fields) { fields.Add("brightness", &Lamp::brightness); }
void NoFields(engine::TemplateFields<Torch>&) {}
void TwiceFields(engine::TemplateFields<Torch>& fields) {
    fields.AddSetter("Enabled", &engine::Component::SetEnabled).AddSetter("Enabled", &engine::Component::SetEnabled);
}

TEST(TemplateTypes, AClassHasOneEntryFoundByNameAndByClass) {
    EXPECT_TRUE(engine::TemplateTypes::Register<Lamp>("test.Lamp", &LampFields));
    EXPECT_TRUE(engine::TemplateTypes::Register<Lamp>("test.Lamp", &LampFields));  // again: harmless
    const engine::TemplateType* byName = engine::TemplateTypes::Find("test.Lamp");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName, engine::TemplateTypes::Find(typeid(Lamp)));
    EXPECT_EQ(byName->fields.size(), 1u);
    EXPECT_NE(byName->FindField("brightness"), nullptr);
    EXPECT_EQ(byName->FindField("Brightness"), nullptr);
    EXPECT_EQ(engine::TemplateTypes::Find("test.Missing"), nullptr);
}

TEST(TemplateTypes, ANameOrAFieldCannotMeanTwoThings) {
    ASSERT_TRUE(engine::TemplateTypes::Register<Lamp>("test.Lamp", &LampFields));
    EXPECT_THROW(engine::TemplateTypes::Register<Torch>("test.Lamp", &NoFields), std::logic_error);
    EXPECT_THROW(engine::TemplateTypes::Register<Lamp>("test.OtherLamp", &LampFields), std::logic_error);
    EXPECT_THROW(engine::TemplateTypes::Register<Torch>("test.Torch", &TwiceFields), std::logic_error);
    EXPECT_EQ(engine::TemplateTypes::Find("test.Torch"), nullptr);  // nothing half-registered
}

}  // namespace
