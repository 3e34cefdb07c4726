// The design editor's markers: the numbers their choices are stored as, and which
// constructors say that a field is compared with a value.
#include "src/core/EditorMarkers/PropertyMarkers.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertyMarkers, StoredNumbersAndDefaults) {
    using Comparison = ShowIfAttribute::ComparisonType;
    EXPECT_EQ(static_cast<int>(Comparison::LessOrEqual), 5);
    EXPECT_EQ(static_cast<int>(ShowIfAttribute::LogicalOperator::Or), 1);
    EXPECT_EQ(static_cast<int>(ButtonAttribute::ButtonMode::Runtime), 2);

    const ShowIfAttribute plain("_enabled");
    EXPECT_FALSE(plain.HasCompareValue);
    EXPECT_EQ(plain.Comparison, Comparison::Equals);
    EXPECT_EQ(plain.Operator, ShowIfAttribute::LogicalOperator::And);
    const ShowIfAttribute compared("_count", 3, Comparison::GreaterThan, ShowIfAttribute::LogicalOperator::Or);
    EXPECT_TRUE(compared.HasCompareValue);
    EXPECT_EQ(std::get<int>(compared.CompareValue), 3);

    const ValueHeaderAttribute header("GetTotal");
    EXPECT_EQ(header.Prefix, "");
    EXPECT_FALSE(header.IsBold);
    EXPECT_EQ(ButtonAttribute().Mode, ButtonAttribute::ButtonMode::All);
    EXPECT_EQ(GradientSamplerAttribute(12).NumberOfSamples, 12);
}

}  // namespace
