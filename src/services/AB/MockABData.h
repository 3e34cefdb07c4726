// MockABData: the development tools' design asset that describes A/B test answers by hand;
// nothing in the running game reads it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/services/ABParameters.h"

class MockABData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "MockABData";

    enum class MockABParameterType { String = 0, Int = 1, Float = 2, Bool = 3 };

    struct MockABParameter {
        std::string Name;
        MockABParameterType Type = MockABParameterType::String;
        std::string Value;

        // The typed value; std::invalid_argument naming the parameter when Value does not
        // parse as its Type or the Type is unknown.
        ABValue GetValue() const;

        ENGINE_JSON_RECORD(MockABParameter, Name, Type, Value)
    };

    struct MockABParameters {
        bool IsEnabled = false;
        std::vector<MockABParameter> Parameters;

        // Throws as GetValue does, and std::invalid_argument for a name given twice.
        ::ABParameters ConvertToParameters() const;

        ENGINE_JSON_RECORD(MockABParameters, IsEnabled, Parameters)
    };

    struct MockAB {
        std::string Name;
        bool EnableMock = false;
        MockABParameters ABParameters;

        ENGINE_JSON_RECORD(MockAB, Name, EnableMock, ABParameters)
    };

    std::vector<MockAB> MockData;

    // Every enabled mock by test name, in order; two enabled mocks of one name raise
    // std::invalid_argument naming it.
    std::map<std::string, ::ABParameters, std::less<>> GetAllMocks() const;

    static void RegisterType();

    ENGINE_JSON_RECORD(MockABData, MockData)
};
