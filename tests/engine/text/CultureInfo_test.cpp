// The device culture from the locale variables, the built-in table and the current culture.
#include "engine/text/CultureInfo.h"
#include "tests/engine/text/TextTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// CultureNameFromLocale() cuts the name at the first "." or "@", turns "_" into "-" and writes the
// region in upper case. So "pt_BR.ISO-8859-1" becomes "pt-BR" and "sv-se" becomes "sv-SE", while
// "de" passes without a region being made up for it.
TEST(CultureInfo, LocaleNamesBecomeCultureNames) {
    struct Case {
        const char* locale;
        const char* culture;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"en_GB", "en-GB"},     {"fr_FR@euro", "fr-FR"}, {"pt_BR.ISO-8859-1", "pt-BR"},
        {"sv-se", "sv-SE"},       {"de", "de"},           {"C", ""},               {"POSIX", ""},
        {"C.UTF-8", ""},          {"", ""},               {".UTF-8", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CultureInfo::CultureNameFromLocale(c.locale), c.culture) << c.locale;
    }
}

// LANG is consulted when LC_ALL is absent. A locale that names no language, such as "C" or
// "POSIX", ends at en-US; with LC_ALL set to "POSIX" the German LANG is not tried. A bare "de" is
// completed to de-DE, and a well-formed but unknown "xx_YY" keeps its own name.
TEST(CultureInfo, DeviceCultureComesFromLcAllThenLang) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* name;
        const char* region;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "de-DE", "DE"},
        {"", "fr_FR.UTF-8", "fr-FR", "FR"},
        {nullptr, "ja_JP.UTF-8", "ja-JP", "JP"},
        {nullptr, nullptr, "en-US", "US"},
        {nullptr, "C", "en-US", "US"},
        {"POSIX", "de_DE.UTF-8", "en-US", "US"},  // LC_ALL decides when it is set
        {nullptr, "de", "de-DE", "DE"},
        {nullptr, "xx_YY.UTF-8", "xx-YY", "YY"},
    };
    for (const Case& c : cases) {
        // Built inside the loop so that its destructor restores both variables before the next row
        // starts. A nullptr in a row removes the variable, which also hides whatever the machine
        // running the test has set.
        testing::EnvironmentScope environment;
        environment.Set("LC_ALL", c.lcAll);
        environment.Set("LANG", c.lang);
        const CultureInfo culture = CultureInfo::FromEnvironment();
        EXPECT_EQ(culture.Name(), c.name) << (c.lcAll ? c.lcAll : "-") << " / " << (c.lang ? c.lang : "-");
        EXPECT_EQ(culture.TwoLetterRegion(), c.region) << c.name;
    }
}

// Get() does not fail on a culture that the table lacks. The name and the region taken from it
// survive, so region checks still work, and the symbols come from the invariant culture.
TEST(CultureInfo, UnknownCulturesKeepTheirRegionButUseInvariantSymbols) {
    const CultureInfo unknown = CultureInfo::Get("xx-YY");
    const CultureInfo& invariant = CultureInfo::Invariant();
    EXPECT_EQ(unknown.Name(), "xx-YY");
    EXPECT_EQ(unknown.TwoLetterRegion(), "YY");
    EXPECT_EQ(unknown.GroupSeparator(), invariant.GroupSeparator());
    EXPECT_EQ(unknown.DecimalSeparator(), invariant.DecimalSeparator());
    EXPECT_EQ(unknown.AMDesignator(), "AM");
    EXPECT_EQ(unknown.ShortDatePattern(), invariant.ShortDatePattern());
    EXPECT_EQ(CultureInfo::Get("de-AT").TwoLetterRegion(), "AT");
    EXPECT_TRUE(CultureInfo::Get("").IsInvariant());
}

TEST(CultureInfo, TheTableKnowsSymbolsAndRegionOfEachCulture) {
    const std::vector<std::string> names = CultureInfo::KnownNames();
    // Adding a culture to the table or removing one means changing this count.
    EXPECT_EQ(names.size(), 15u);
    for (const std::string& name : names) {
        const CultureInfo culture = CultureInfo::Get(name);
        EXPECT_EQ(culture.Name(), name);
        // Skips a two-letter language and the hyphen, "de-DE" giving "DE"; a table name with a
        // three-letter language would break this check.
        EXPECT_EQ(culture.TwoLetterRegion(), name.substr(3));
        // With equal separators a text such as "1.234" could be read two ways.
        EXPECT_NE(culture.GroupSeparator(), culture.DecimalSeparator()) << name;
        EXPECT_FALSE(culture.ShortDatePattern().empty()) << name;
        EXPECT_FALSE(culture.AMDesignator().empty()) << name;
        // The 12-hour forms tell morning from afternoon by the designator alone, so equal ones
        // could not be parsed back.
        EXPECT_NE(culture.AMDesignator(), culture.PMDesignator()) << name;
    }
    // Lookup accepts the underscore and lower case, and the culture reports the normalized name.
    const CultureInfo de = CultureInfo::Get("de_de");
    EXPECT_EQ(de.Name(), "de-DE");
    EXPECT_EQ(de.GroupSeparator(), ".");
    EXPECT_EQ(de.DecimalSeparator(), ",");
    EXPECT_EQ(CultureInfo::Get("fr-FR").GroupSeparator(), "\xE2\x80\xAF");
    EXPECT_EQ(CultureInfo::Get("en-US").DecimalSeparator(), ".");
}

TEST(CultureInfo, CurrentFollowsTheDeviceUntilATestSetsIt) {
    testing::EnvironmentScope environment;
    environment.Set("LC_ALL", "pl_PL.UTF-8");
    // Reset after the variable is set, so that a culture settled earlier cannot answer for
    // Current().
    CultureInfo::ResetCurrent();
    EXPECT_EQ(CultureInfo::Current().Name(), "pl-PL");
    {
        testing::CurrentCultureScope culture("tr-TR");
        EXPECT_EQ(CultureInfo::Current().Name(), "tr-TR");
    }
    // The scope's destructor calls ResetCurrent(), so the culture is derived from LC_ALL again,
    // which still holds pl_PL.
    EXPECT_EQ(CultureInfo::Current().Name(), "pl-PL");
    // The scope now holds two saved values for LC_ALL. Its destructor walks them backwards, first
    // pl_PL.UTF-8 and then the value from before the test, so the oldest one wins.
    environment.Set("LC_ALL", nullptr);
    CultureInfo::ResetCurrent();
}

}  // namespace
}  // namespace engine
