// Tests of the flag data: matching a country code without regard to case, the default flag,
// and the device's country from its culture or, failing that, its own locale.
#include "src/gamedata/Design/Meta/CountryIconsData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/gamedata/PieceContentFixture.h"

namespace {

using testsupport::PieceContentTest;

// Sets an environment variable for one test and puts the old value back.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value, 1);
    }
    ~EnvScope() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

class CountryIconsDataTest : public PieceContentTest {
protected:
    void WriteFlags() {
        content.WriteAsset("CountryIconsData", "CountryIconsData",
                           R"({"Default":"Flags/World","Icons":[{"CountryCode":"FR","Icon":"Flags/FR"},
                               {"CountryCode":"de","Icon":"Flags/DE"},{"CountryCode":"FR","Icon":"Flags/FR2"}]})");
    }
};

TEST_F(CountryIconsDataTest, FlagsMatchTheCodeWithoutRegardToCase) {
    WriteFlags();
    struct Case {
        const char* country;
        const char* icon;
    };
    const Case cases[] = {
        {"fr", "Flags/FR"},  // the first matching entry
        {"FR", "Flags/FR"},
        {"DE", "Flags/DE"},
        {"it", "Flags/World"},
        {"", "Flags/World"},
    };
    for (const Case& c : cases) EXPECT_EQ(CountryIconsData::GetIcon(c.country), c.icon) << c.country;
}

TEST_F(CountryIconsDataTest, NoAssetNoFlag) { EXPECT_EQ(CountryIconsData::GetIcon("fr"), ""); }

TEST_F(CountryIconsDataTest, TheCountryComesFromTheCultureThenFromTheDevice) {
    WriteFlags();
    EnvScope device("LC_ALL", "fr_CA.UTF-8");
    {
        testsupport::CultureScope german("de-DE");
        EXPECT_EQ(CountryIconsData::GetUserCountry(), "DE");
        EXPECT_EQ(CountryIconsData::GetIcon(), "Flags/DE");
    }
    {
        // A language without a region (Esperanto is in no culture table): the device's own locale answers.
        testsupport::CultureScope neutral("eo");
        EXPECT_EQ(CountryIconsData::GetUserCountry(), "CA");
        EXPECT_EQ(CountryIconsData::GetIcon(), "Flags/World");
    }
}

}  // namespace
