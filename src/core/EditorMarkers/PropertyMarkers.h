// Markers that carry data for the design editor's property drawers (how many gradient samples
// to show, when to show a field, a value header, a printed value, a button that calls an
// operation). They have no behaviour at run time.
#pragma once

#include <string>
#include <utility>
#include <variant>

struct GradientSamplerAttribute {
    int NumberOfSamples = 0;

    explicit GradientSamplerAttribute(int numberOfSamples) : NumberOfSamples(numberOfSamples) {}
};

struct ShowIfAttribute {
    enum class ComparisonType { Equals = 0, NotEquals = 1, GreaterThan = 2, GreaterOrEqual = 3, LessThan = 4, LessOrEqual = 5 };
    enum class LogicalOperator { And = 0, Or = 1 };
    using Value = std::variant<std::monostate, bool, int, float, std::string>;

    std::string ConditionField;
    Value CompareValue;
    bool HasCompareValue = false;
    ComparisonType Comparison = ComparisonType::Equals;
    LogicalOperator Operator = LogicalOperator::And;

    // Shown while the condition field is true.
    explicit ShowIfAttribute(std::string conditionField, LogicalOperator op = LogicalOperator::And)
        : ConditionField(std::move(conditionField)), Operator(op) {}
    // Shown while the condition field compares so with the value.
    ShowIfAttribute(std::string conditionField, Value compareValue, ComparisonType comparison = ComparisonType::Equals,
                    LogicalOperator op = LogicalOperator::And)
        : ConditionField(std::move(conditionField)), CompareValue(std::move(compareValue)), HasCompareValue(true),
          Comparison(comparison), Operator(op) {}
};

struct ValueHeaderAttribute {
    std::string Prefix;
    std::string FunctionName;
    bool IsBold = false;

    explicit ValueHeaderAttribute(std::string functionName, std::string prefix = "", bool isBold = false)
        : Prefix(std::move(prefix)), FunctionName(std::move(functionName)), IsBold(isBold) {}
};

struct ValuePrintAttribute {};

struct ButtonAttribute {
    enum class ButtonMode { All = 0, Editor = 1, Runtime = 2 };

    std::string ButtonLabel;
    ButtonMode Mode = ButtonMode::All;

    explicit ButtonAttribute(std::string buttonLabel = "", ButtonMode mode = ButtonMode::All)
        : ButtonLabel(std::move(buttonLabel)), Mode(mode) {}
};
