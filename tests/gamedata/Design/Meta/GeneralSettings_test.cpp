// Tests of the general settings' popup effect: its defaults and its file form with curves.
#include "src/gamedata/Design/Meta/GeneralSettings.h"

#include <gtest/gtest.h>

#include "engine/json/Json.h"

namespace {

// Pins the popup effect's default timings and curves, then shows that a partial JSON object
// replaces just the fields it names. Curves are checked both by evaluating them and by their keys,
// and a write followed by a read must give an equal value.
TEST(GeneralSettings, PopupEffectDefaults) {
    const GeneralSettings settings;
    const auto& effect = settings.PopupEffect;
    EXPECT_FLOAT_EQ(effect.EffectTime, 0.2f);
    EXPECT_FLOAT_EQ(effect.ExtraEffectTime, 0.1f);
    EXPECT_FLOAT_EQ(effect.ExtraEffectTimeGap, 0.05f);
    // An ease-in-out time curve and a straight scale curve, both from (0, 0) to (1, 1).
    EXPECT_FLOAT_EQ(effect.TimeCurve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(effect.TimeCurve.Evaluate(0.5f), 0.5f);
    // An ease-in start lies below the straight line, which tells this curve from a linear one; the
    // value at 0.5 alone would not.
    EXPECT_LT(effect.TimeCurve.Evaluate(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(effect.TimeCurve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(effect.ScaleCurve.Evaluate(0.3f), 0.3f);
}

TEST(GeneralSettings, PartialFileKeepsTheOtherDefaultsAndCurvesRoundTrip) {
    auto settings = engine::Json::FromJson<GeneralSettings::PopupEffectSettings>(
        R"({"EffectTime": 0.35, "ScaleCurve": {"Keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 4},
                                                        {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}})");
    EXPECT_FLOAT_EQ(settings.EffectTime, 0.35f);
    // TimeCurve is not in the JSON and must stay at its default, while ScaleCurve is replaced with
    // exactly the two keys given.
    EXPECT_EQ(settings.TimeCurve, GeneralSettings::PopupEffectSettings().TimeCurve);
    ASSERT_EQ(settings.ScaleCurve.Length(), 2);
    EXPECT_FLOAT_EQ(settings.ScaleCurve[0].outTangent, 4.0f);
    // EffectTime and ScaleCurve differ from their defaults here, so a field lost in writing would
    // come back as its default and break the equality.
    EXPECT_EQ(engine::Json::FromJson<GeneralSettings::PopupEffectSettings>(engine::Json::ToJson(settings)), settings);
}

}  // namespace
