// The authoring marks of design-data fields (a min/max range, a two-option slider, a relative
// group); the authoring tools read them, the game never does.
#pragma once

#include <string>
#include <utility>

struct MinMaxAttribute {
    float Min = 0.0f;
    float Max = 0.0f;

    MinMaxAttribute(float min, float max) : Min(min), Max(max) {}
};

struct OptionsSliderAttribute {
    std::string OptionA;
    std::string OptionB;
    float Min = 0.0f;
    float Max = 0.0f;

    OptionsSliderAttribute(std::string optionA, std::string optionB, float min, float max)
        : OptionA(std::move(optionA)), OptionB(std::move(optionB)), Min(min), Max(max) {}
};

struct RelativeGroupAttribute {
    std::string GroupName;
    float Min = 0.0f;
    float Max = 0.0f;

    RelativeGroupAttribute(std::string groupName, float min, float max)
        : GroupName(std::move(groupName)), Min(min), Max(max) {}
};
