// Tests of the asset type table: registration by name, conflicts, and making instances.
#include "engine/assets/AssetTypes.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"

namespace {

class FirstData : public engine::Asset {
public:
    int Count = 0;
    ENGINE_JSON_RECORD(FirstData, Count)
};

class SecondData : public engine::Asset {
public:
    ENGINE_JSON_RECORD(SecondData)
};

TEST(AssetTypes, RegistersOnceAndRefusesASecondClassUnderATakenName) {
    EXPECT_FALSE(engine::AssetTypes::IsRegistered("AssetTypesTestFirst"));
    EXPECT_TRUE(engine::AssetTypes::Register<FirstData>("AssetTypesTestFirst"));
    EXPECT_TRUE(engine::AssetTypes::Register<FirstData>("AssetTypesTestFirst"));
    EXPECT_TRUE(engine::AssetTypes::IsRegistered("AssetTypesTestFirst"));
    EXPECT_THROW(engine::AssetTypes::Register<SecondData>("AssetTypesTestFirst"), engine::AssetError);

    auto asset = engine::AssetTypes::Create("AssetTypesTestFirst", engine::Json::Parse(R"({"Count":3})"), "data");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Type(), std::type_index(typeid(FirstData)));
    EXPECT_EQ(static_cast<FirstData&>(*asset).Count, 3);
    EXPECT_EQ(engine::AssetTypes::Create("AssetTypesTestUnknown", engine::Json::Value::object(), "data"), nullptr);
    EXPECT_THROW(engine::AssetTypes::Create("AssetTypesTestFirst", engine::Json::Parse(R"({"Count":"x"})"), "data"),
                 engine::JsonError);
}

}  // namespace
