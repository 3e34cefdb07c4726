// MathHelpers: the growth formulas, in single precision.
#include "src/gamedata/Balance/MathHelpers.h"

#include <cmath>

#include "src/core/TextHelpers.h"

namespace {

// std::pow(float, int) computes in double; the tables expect powf.
float PowF(float base, float exponent) { return std::pow(base, exponent); }

// The integer quotient toward zero, 0 for a zero divisor, so that data without steps adds nothing.
int StepQuotient(int step, int steps) { return steps == 0 ? 0 : step / steps; }

}  // namespace

// Only the settings of the chosen Formula are read. With finite settings, step 0 gives baseValue
// back in every branch.
float MathHelpers::FormulaParameters::Calculate(float baseValue, int currentStep) const {
    const float s = static_cast<float>(currentStep);
    switch (Formula) {
        case FormulaType::LinearGrowth: {
            const auto& p = LinearGrowthParameters;
            // The integer quotient drops the remainder, so with IncrementFactor 1 the value climbs
            // in stairs: base 10, IncrementSize 5, IncrementSteps 3 and step 7 give 10 + 5 x 2 =
            // 20. An IncrementFactor left at 0 cancels the growth at every positive step.
            return baseValue + PowF(p.IncrementFactor, s) * p.IncrementSize *
                                   static_cast<float>(StepQuotient(currentStep, p.IncrementSteps));
        }
        case FormulaType::DiminishingReturns: {
            const auto& p = DiminishingReturnsParameters;
            // With a positive GrowthRate the multiplier starts at 1 and nears MaxFactor: base 100,
            // MaxFactor 3, GrowthRate 0.5 and step 2 give about 226.4.
            return baseValue * ((p.MaxFactor - 1.0f) * (1.0f - std::exp(-p.GrowthRate * s)) + 1.0f);
        }
        case FormulaType::ExponentialGrowth:
            return baseValue * PowF(ExponentialGrowthParameters.GrowthRate, s);
        case FormulaType::PowerFunction:
            // The added 1 makes step 0 multiply by 1; without it a positive exponent would turn
            // the base into 0 there.
            return baseValue * PowF(s + 1.0f, PowerFunctionParameters.Exponent);
        case FormulaType::IncrementalPowerFunction:
            // The sum includes its last term, so exponent 2 at step 2 multiplies by 1 + 4 + 9 =
            // 14.
            return baseValue * IncrementalPowerFunction(currentStep + 1, IncrementalPowerFunctionParameters.Exponent);
        case FormulaType::None:
        default:
            return baseValue;
    }
}

std::string MathHelpers::FormulaParameters::DumpResults(float baseValue) const {
    std::string text;
    for (int step = 0; step <= DumpLastStep; ++step) {
        if (step > 0) text += DumpSeparator;
        text += TextHelpers::NumberToText(Calculate(baseValue, step), DumpDecimals);
    }
    return text;
}

// The growth alone, without a base value. The factors are multiplied in another order than in
// Calculate, so the last bits of the two results can differ.
float MathHelpers::LinearGrowth(int currentStep, int incrementSteps, float incrementSize, float incrementFactor) {
    return PowF(incrementFactor, static_cast<float>(currentStep)) *
           static_cast<float>(StepQuotient(currentStep, incrementSteps)) * incrementSize;
}

float MathHelpers::DiminishingReturns(int currentStep, float maxFactor, float growthRate) {
    return (maxFactor - 1.0f) * (1.0f - std::exp(-growthRate * static_cast<float>(currentStep))) + 1.0f;
}

float MathHelpers::ExponentialGrowth(int currentStep, float growthRate) {
    return PowF(growthRate, static_cast<float>(currentStep));
}

float MathHelpers::PowerFunction(int currentStep, float exponent) {
    return PowF(static_cast<float>(currentStep), exponent);
}

float MathHelpers::IncrementalPowerFunction(int currentStep, float exponent) {
    float sum = 0.0f;
    for (int i = 1; i <= currentStep; ++i) sum += PowF(static_cast<float>(i), exponent);
    return sum;
}
