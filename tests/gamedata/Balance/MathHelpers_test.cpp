// Tests of the growth formulas against worked values.
#include "src/gamedata/Balance/MathHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/json/Json.h"
#include "src/core/TextHelpers.h"

namespace {

using Formula = MathHelpers::FormulaParameters;
using Type = Formula::FormulaType;

// Takes the number of steps per increment, the size of an increment and the growth factor, in the
// order of the parameter struct.
Formula Linear(int steps, float size, float factor) {
    Formula f;
    f.Formula = Type::LinearGrowth;
    f.LinearGrowthParameters = {steps, size, factor};
    return f;
}

// Puts the same number into the parameters of each kind but the linear one, so a case needs to
// name just its type. The second number is the growth rate of diminishing returns and is unused by
// the others.
Formula OfType(Type type, float parameter, float second = 0.0f) {
    Formula f;
    f.Formula = type;
    f.DiminishingReturnsParameters = {parameter, second};
    f.ExponentialGrowthParameters.GrowthRate = parameter;
    f.PowerFunctionParameters.Exponent = parameter;
    f.IncrementalPowerFunctionParameters.Exponent = parameter;
    return f;
}

// Linear growth counts whole increments: step 12 with 5 steps each gives 2, so 100 + 2 x 10. Its
// factor is raised to the step, so factor 2 at step 5 gives 32. The power kinds use the step plus
// one: 10 x 3 x 3 = 90 at step 2, and 1 + 2 + 3 + 4 = 10 at step 3. At step -1 that sum is empty
// and gives 0.
TEST(MathHelpers, CalculateWorkedValues) {
    struct Case {
        const char* name;
        Formula formula;
        float base;
        int step;
        float expected;
    } cases[] = {
        {"linear step 0", Linear(5, 10, 1), 100, 0, 100},
        {"linear step 4", Linear(5, 10, 1), 100, 4, 100},
        {"linear step 5", Linear(5, 10, 1), 100, 5, 110},
        {"linear step 12", Linear(5, 10, 1), 100, 12, 120},
        {"linear factor 2 at step 5", Linear(5, 10, 2), 100, 5, 100 + 32 * 10},
        {"linear without steps", Linear(0, 10, 1), 100, 7, 100},
        {"exponential 1.5 step 2", OfType(Type::ExponentialGrowth, 1.5f), 100, 2, 225},
        {"power 2 step 0", OfType(Type::PowerFunction, 2), 10, 0, 10},
        {"power 2 step 2", OfType(Type::PowerFunction, 2), 10, 2, 90},
        {"incremental power 1 step 3", OfType(Type::IncrementalPowerFunction, 1), 1, 3, 10},
        {"incremental power 2 step 2", OfType(Type::IncrementalPowerFunction, 2), 2, 2, 2 * (1 + 4 + 9)},
        {"incremental power at step -1", OfType(Type::IncrementalPowerFunction, 1), 5, -1, 0},
        {"diminishing max 3 rate 0.5 step 2", OfType(Type::DiminishingReturns, 3, 0.5f), 10, 2,
         10 * (2 * (1 - std::exp(-1.0f)) + 1)},
        {"diminishing at step 0", OfType(Type::DiminishingReturns, 3, 0.5f), 10, 0, 10},
        {"none", OfType(Type::None, 4), 7.5f, 9, 7.5f},
        {"unknown kind", OfType(static_cast<Type>(17), 4), 7.5f, 9, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The float comparison allows for rounding in the last places, which the exponential cases
        // need.
        EXPECT_FLOAT_EQ(c.formula.Calculate(c.base, c.step), c.expected);
    }
}

// These functions return the bare growth, without a base and without adding one to the step.
// IncrementalPowerFunction(3, 1) is 1 + 2 + 3 = 6, where Calculate at step 3 reached 10.
TEST(MathHelpers, StandaloneFormsTakeTheStepAsItIs) {
    EXPECT_FLOAT_EQ(MathHelpers::PowerFunction(0, 2), 0);
    EXPECT_FLOAT_EQ(MathHelpers::PowerFunction(3, 2), 9);
    EXPECT_FLOAT_EQ(MathHelpers::IncrementalPowerFunction(3, 1), 6);
    EXPECT_FLOAT_EQ(MathHelpers::IncrementalPowerFunction(0, 1), 0);
    EXPECT_FLOAT_EQ(MathHelpers::LinearGrowth(12, 5, 10, 1), 20);
    // Zero steps per increment must give no growth instead of dividing by zero.
    EXPECT_FLOAT_EQ(MathHelpers::LinearGrowth(12, 0, 10, 1), 0);
    EXPECT_FLOAT_EQ(MathHelpers::ExponentialGrowth(3, 2), 8);
    EXPECT_FLOAT_EQ(MathHelpers::DiminishingReturns(0, 3, 0.5f), 1);
    EXPECT_FLOAT_EQ(MathHelpers::DiminishingReturns(2, 3, 0.5f), 2 * (1 - std::exp(-1.0f)) + 1);
}

TEST(MathHelpers, DumpResultsListsStepsZeroToTen) {
    const std::string two = TextHelpers::NumberToText(2.0f, 2);
    std::string expected = two;
    // Step 0 is already in the text, so ten more entries make the eleven steps 0 to 10.
    for (int i = 0; i < 10; ++i) expected += " | " + two;
    EXPECT_EQ(OfType(Type::None, 0).DumpResults(2.0f), expected);

    const std::string linear = Linear(5, 10, 1).DumpResults(100.0f);
    // Cuts out the text after the last separator; the 3 is the length of " | ". Two whole
    // increments at step 10 give 120.
    EXPECT_EQ(linear.substr(linear.rfind(" | ") + 3), TextHelpers::NumberToText(120.0f, 2));  // step 10
}

// The file names one parameter block. Blocks it leaves out stay at zero and are still written
// back, with the kind as a number. The exact text also pins the names and order of the keys.
TEST(MathHelpers, FormulaFileForm) {
    const auto formula = engine::Json::FromJson<Formula>(
        R"({"Formula": 1, "LinearGrowthParameters": {"IncrementSteps": 5, "IncrementSize": 10.0, "IncrementFactor": 1.0}})");
    EXPECT_EQ(formula.Formula, Type::LinearGrowth);
    EXPECT_FLOAT_EQ(formula.Calculate(100, 5), 110);
    EXPECT_EQ(engine::Json::ToJson(formula),
              R"({"Formula":1,"LinearGrowthParameters":{"IncrementSteps":5,"IncrementSize":10.0,"IncrementFactor":1.0},)"
              R"("DiminishingReturnsParameters":{"MaxFactor":0.0,"GrowthRate":0.0},"ExponentialGrowthParameters":{"GrowthRate":0.0},)"
              R"("PowerFunctionParameters":{"Exponent":0.0},"IncrementalPowerFunctionParameters":{"Exponent":0.0}})");
}

}  // namespace
