// MathHelpers: the growth formulas that design data use for costs, damage, range and
// experience, and FormulaParameters, the record that picks one of them inside an asset.
#pragma once

#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// All arithmetic is in single-precision floats, as the balance tables were tuned with it.
class MathHelpers {
public:
    struct FormulaParameters {
        enum class FormulaType : std::int32_t {
            None = 0,
            LinearGrowth = 1,
            DiminishingReturns = 2,
            ExponentialGrowth = 3,
            PowerFunction = 4,
            IncrementalPowerFunction = 5,
        };

        struct LinearGrowthSettings {
            std::int32_t IncrementSteps = 0;
            float IncrementSize = 0.0f;
            float IncrementFactor = 0.0f;
            ENGINE_JSON_RECORD(LinearGrowthSettings, IncrementSteps, IncrementSize, IncrementFactor)
        };
        struct DiminishingReturnsSettings {
            float MaxFactor = 0.0f;
            float GrowthRate = 0.0f;
            ENGINE_JSON_RECORD(DiminishingReturnsSettings, MaxFactor, GrowthRate)
        };
        struct ExponentialGrowthSettings {
            float GrowthRate = 0.0f;
            ENGINE_JSON_RECORD(ExponentialGrowthSettings, GrowthRate)
        };
        struct PowerFunctionSettings {
            float Exponent = 0.0f;
            ENGINE_JSON_RECORD(PowerFunctionSettings, Exponent)
        };

        FormulaType Formula = FormulaType::None;
        LinearGrowthSettings LinearGrowthParameters;
        DiminishingReturnsSettings DiminishingReturnsParameters;
        ExponentialGrowthSettings ExponentialGrowthParameters;
        PowerFunctionSettings PowerFunctionParameters;
        PowerFunctionSettings IncrementalPowerFunctionParameters;

        // baseValue grown to currentStep by the chosen formula; baseValue itself for None or
        // a value outside the enumeration.
        float Calculate(float baseValue, int currentStep) const;
        // Calculate for steps 0 to 10 with 2 decimals, joined with " | ", for the designers.
        std::string DumpResults(float baseValue) const;

        static constexpr const char* DumpSeparator = " | ";
        static constexpr int DumpLastStep = 10;
        static constexpr int DumpDecimals = 2;

        ENGINE_JSON_RECORD(FormulaParameters, Formula, LinearGrowthParameters, DiminishingReturnsParameters,
                           ExponentialGrowthParameters, PowerFunctionParameters, IncrementalPowerFunctionParameters)
    };

    // The standalone forms take the step as it is (Calculate passes step + 1 to the power forms).
    // incrementFactor^step x (step div incrementSteps) x incrementSize; 0 when incrementSteps is 0.
    static float LinearGrowth(int currentStep, int incrementSteps, float incrementSize, float incrementFactor);
    // (maxFactor - 1) x (1 - e^(-growthRate x step)) + 1.
    static float DiminishingReturns(int currentStep, float maxFactor, float growthRate);
    // growthRate^step.
    static float ExponentialGrowth(int currentStep, float growthRate);
    // step^exponent.
    static float PowerFunction(int currentStep, float exponent);
    // 1^exponent + ... + step^exponent; 0 when step < 1.
    static float IncrementalPowerFunction(int currentStep, float exponent);
};
