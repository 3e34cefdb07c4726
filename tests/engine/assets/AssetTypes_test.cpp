// Tests of the asset type table: registration by name, conflicts, making instances, and the
// reset that lets a test run repeat in one process.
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

class StartData : public engine::Asset {
public:
    ENGINE_JSON_RECORD(StartData)
};
ENGINE_REGISTER_ASSET_NAMED(StartData, "AssetTypesTestStart")

// Each test starts from the table as the program started it, also when the run is repeated.
class AssetTypes : public ::testing::Test {
protected:
    void SetUp() override { engine::AssetTypes::ResetForTests(); }
    void TearDown() override { engine::AssetTypes::ResetForTests(); }
};

TEST_F(AssetTypes, RegistersOnceAndRefusesASecondClassUnderATakenName) {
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

TEST_F(AssetTypes, ResetKeepsOnlyWhatTheProgramRegisteredAtStart) {
    ASSERT_TRUE(engine::AssetTypes::IsRegistered("AssetTypesTestStart"));
    engine::AssetTypes::Register<FirstData>("AssetTypesTestFirst");
    engine::AssetTypes::ResetForTests();
    EXPECT_FALSE(engine::AssetTypes::IsRegistered("AssetTypesTestFirst"));
    EXPECT_TRUE(engine::AssetTypes::IsRegistered("AssetTypesTestStart"));
    // The freed name takes another class now.
    EXPECT_NO_THROW(engine::AssetTypes::Register<SecondData>("AssetTypesTestFirst"));

    EXPECT_TRUE(engine::AssetTypes::Unregister("AssetTypesTestFirst"));
    EXPECT_FALSE(engine::AssetTypes::Unregister("AssetTypesTestFirst"));
    EXPECT_FALSE(engine::AssetTypes::IsRegistered("AssetTypesTestFirst"));
}

}  // namespace
