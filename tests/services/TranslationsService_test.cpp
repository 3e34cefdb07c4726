// Tests of the translation service: lookups through the installed provider and the filling
// of "[Parameter]" placeholders.
#include "src/services/TranslationsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/FakeLocalizationProvider.h"

namespace {

// The tests install a fake provider with English and German texts, look keys up through the static
// service and compare the filled results. A lookup takes the text from the provider in its current
// language and then replaces the placeholders from the given pairs. The filling step is also
// tested alone, without any provider. The installed provider is state shared by all callers, so
// each fixture test sets it and takes it out again.
class TranslationsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        provider = std::make_shared<testsupport::FakeLocalizationProvider>();
        provider->Add("en", "reward", "You got [Amount] [Currency]!");
        // A key that exists with an empty text, as opposed to one that is missing; both lookups
        // give an empty string.
        provider->Add("en", "empty", "");
        provider->Add("de", "reward", "Du bekommst [Amount] [Currency]!");
        TranslationsService::SetProvider(provider);
    }
    void TearDown() override { TranslationsService::SetProvider(nullptr); }

    std::shared_ptr<testsupport::FakeLocalizationProvider> provider;
};

TEST_F(TranslationsServiceTest, WithoutProviderEverythingIsEmpty) {
    TranslationsService::SetProvider(nullptr);
    const ParameterPair amount{"Amount", "50"};
    EXPECT_EQ(TranslationsService::GetValue("reward"), "");
    // The pointer and the count 1 form a view of the single pair, so no container is needed.
    EXPECT_EQ(TranslationsService::GetValue("reward", {&amount, 1}), "");
    TranslationsService::ChangeLanguage("de");  // nothing to forward to
    // The fixture still holds the provider after its removal, so the test can see that its
    // language did not change.
    EXPECT_EQ(provider->Language(), "en");
}

TEST_F(TranslationsServiceTest, LooksUpTheKeyInTheCurrentLanguage) {
    const std::vector<ParameterPair> pairs{{"Amount", "50"}, {"Currency", "gems"}};
    EXPECT_EQ(TranslationsService::GetValue("reward", pairs), "You got 50 gems!");
    EXPECT_EQ(TranslationsService::GetValue("reward"), "You got [Amount] [Currency]!");
    TranslationsService::ChangeLanguage("de");
    EXPECT_EQ(TranslationsService::GetValue("reward", pairs), "Du bekommst 50 gems!");
    EXPECT_EQ(TranslationsService::GetValue("missing", pairs), "");
    EXPECT_EQ(TranslationsService::GetValue("empty", pairs), "") << "an empty text is not filled";
}

TEST_F(TranslationsServiceTest, ReplacingAProviderUsesTheNewOne) {
    auto other = std::make_shared<testsupport::FakeLocalizationProvider>("fr");
    other->Add("fr", "reward", "Gagné !");
    TranslationsService::SetProvider(other);
    EXPECT_EQ(TranslationsService::GetValue("reward"), "Gagné !");
    // A count of zero shows that the replaced provider was not asked, not even as a fallback.
    EXPECT_EQ(provider->translateCalls, 0);
}

TEST(TranslationsServiceProcessValue, FillsPlaceholders) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<ParameterPair> pairs;
        const char* expected;
    };
    // Pairs are applied in order, each over the whole text. With A = "[B][B]" and then B = "x",
    // "[A]!" becomes "[B][B]!" and then "xx!". A pair does not scan its own inserted value again,
    // so "[A]" with A = "[A][A]" ends after one replacement instead of growing without end.
    const Case cases[] = {
        {"two placeholders", "[Amount] [Currency]", {{"Amount", "50"}, {"Currency", "gems"}}, "50 gems"},
        {"twice", "[N] of [N]", {{"N", "3"}}, "3 of 3"},
        {"later pair sees earlier value", "[A]!", {{"A", "[B][B]"}, {"B", "x"}}, "xx!"},
        {"earlier pair does not see later value", "[B]!", {{"B", "x"}, {"A", "[B]"}}, "x!"},
        {"own value not rescanned", "[A]", {{"A", "[A][A]"}}, "[A][A]"},
        {"case-sensitive", "[amount]", {{"Amount", "50"}}, "[amount]"},
        {"no matching pair", "[Missing] left", {{"Other", "1"}}, "[Missing] left"},
        {"empty value removes", "a[X]b", {{"X", ""}}, "ab"},
        {"no brackets, no match", "Amount", {{"Amount", "50"}}, "Amount"},
        {"no pairs", "[A]", {}, "[A]"},
        {"empty text", "", {{"A", "1"}}, ""},
        {"adjacent", "[A][A][A]", {{"A", "1"}}, "111"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslationsService::ProcessValue(c.text, c.pairs), c.expected) << c.name;
    }
}

}  // namespace
