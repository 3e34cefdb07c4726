// Conversion of the hand-written A/B mocks into the facade's records.
#include "src/services/AB/MockABData.h"

#include <stdexcept>

#include "engine/assets/AssetTypes.h"

// Turns mock A/B tests written as text into ABParameters records, and registers the asset type
// that holds them. GetAllMocks converts each enabled mock through ConvertToParameters, which has
// GetValue parse each parameter by its declared type. Any bad value or repeated name throws, so a
// caller gets the complete map or nothing.
void MockABData::RegisterType() { engine::AssetTypes::Register<MockABData>(std::string(TypeName)); }

namespace {
// The comma expression runs the registration during static initialisation and leaves true as the
// value.
[[maybe_unused]] const bool registered = (MockABData::RegisterType(), true);

[[noreturn]] void BadValue(const MockABData::MockABParameter& parameter, std::string_view kind) {
    throw std::invalid_argument("Mock parameter '" + parameter.Name + "': '" + parameter.Value + "' is not " +
                                std::string(kind));
}
}  // namespace

ABValue MockABData::MockABParameter::GetValue() const {
    switch (Type) {
        case MockABParameterType::String:
            return Value;
        case MockABParameterType::Int:
            if (auto value = ::ABParameters::ParseInt(Value)) return *value;
            // BadValue does not return, so a failed parse cannot fall through into the next case.
            BadValue(*this, "an integer");
        case MockABParameterType::Float:
            if (auto value = ::ABParameters::ParseFloat(Value)) return *value;
            BadValue(*this, "a float");
        case MockABParameterType::Bool:
            if (auto value = ::ABParameters::ParseBool(Value)) return *value;
            BadValue(*this, "a bool");
    }
    // Reached when Type holds a number outside the enum, which a cast integer can do.
    throw std::invalid_argument("Mock parameter '" + Name + "': unknown type " +
                                std::to_string(static_cast<int>(Type)));
}

::ABParameters MockABData::MockABParameters::ConvertToParameters() const {
    ::ABParameters result;
    result.IsEnabled = IsEnabled;
    // Creates the map up front, so a mock without parameters yields an empty map rather than an
    // absent one.
    result.Parameters.emplace();
    for (const MockABParameter& parameter : Parameters) {
        if (!result.Parameters->emplace(parameter.Name, parameter.GetValue()).second) {
            throw std::invalid_argument("Mock parameter '" + parameter.Name + "' is given twice");
        }
    }
    return result;
}

std::map<std::string, ::ABParameters, std::less<>> MockABData::GetAllMocks() const {
    std::map<std::string, ::ABParameters, std::less<>> mocks;
    for (const MockAB& mock : MockData) {
        // Skipped before conversion, so a disabled mock may hold bad values or share a name with
        // an enabled one.
        if (!mock.EnableMock) continue;
        if (!mocks.emplace(mock.Name, mock.ABParameters.ConvertToParameters()).second) {
            throw std::invalid_argument("Mock test '" + mock.Name + "' is enabled twice");
        }
    }
    return mocks;
}
