/*
 * Checks the language tables against the list of selectable languages, the English table and the
 * glyphs of the two game fonts. The fixture loads the tables before a test body runs and clears
 * them afterwards, because Localization keeps them in state that outlives a single test. English
 * is the reference: other languages must offer the same terms with the same named values. The last
 * two tests pin down how missing glyphs and broken UTF-8 are reported.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "TestSupport.h"
#include "data/LanguageResources.h"
#include "engine/locale/Localization.h"
#include "engine/render/FontCoverage.h"
#include "engine/render/TextStyle.h"

using namespace Ombrix::Engine;

namespace {

// Collects names into a set, so a translation may reorder or repeat them: "{A} of {B}" and "{B}:
// {A}" compare equal. Names with digits or lower-case letters do not match the pattern and go
// unnoticed.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex name(R"(\{[A-Z_]+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

std::string Shown(const std::vector<char32_t>& codes) {
    std::string out;
    for (char32_t c : codes) out += "U+" + std::to_string(uint32_t(c)) + " ";
    return out;
}

class LanguageTablesTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Localization::Load());
    }
    void TearDown() override {
        Localization::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(LanguageTablesTest, EverySelectableLanguageHasATableAndEveryTableIsSelectable) {
    const LanguageResources resources = LanguageResources::Load();
    std::vector<std::string> selectable;
    for (const LanguageInfo& info : resources.listLanguage) selectable.push_back(info.language);
    // Vectors are compared, so the order must agree as well as the names.
    EXPECT_EQ(Localization::Languages(), selectable);
    EXPECT_EQ(Localization::Languages().front(), "English");
}

TEST_F(LanguageTablesTest, EveryLanguageTranslatesEveryTermKeepingItsNamedValues) {
    const std::vector<std::string> english = Localization::Terms("English");
    ASSERT_FALSE(english.empty());
    for (const std::string& language : Localization::Languages()) {
        EXPECT_EQ(Localization::Terms(language), english) << language << " has other terms than English";
        for (const std::string& term : english) {
            // A term absent here has already failed the comparison above; skipping it avoids more
            // failures for the same cause.
            if (!Localization::HasTerm(language, term)) continue;
            const std::string text = Localization::TranslateIn(language, term);
            EXPECT_FALSE(text.empty()) << language << ": " << term;
            EXPECT_EQ(Placeholders(text), Placeholders(Localization::TranslateIn("English", term)))
                << language << ": " << term;
        }
    }
}

TEST_F(LanguageTablesTest, TheGameFontsDrawEveryText) {
    for (const char* font : {TextStyle::kDefaultFont, TextStyle::kBoldFont}) {
        for (const std::string& language : Localization::Languages()) {
            for (const std::string& term : Localization::Terms(language)) {
                const auto missing = MissingGlyphs(font, Localization::TranslateIn(language, term));
                EXPECT_TRUE(missing.empty())
                    << font << ", " << language << ", " << term << ": " << Shown(missing);
            }
        }
    }
}

TEST_F(LanguageTablesTest, AFontReportsTheCharactersItCannotDraw) {
    // The repeated character is reported once.
    EXPECT_EQ(MissingGlyphs(TextStyle::kDefaultFont, "aЖé中中"), (std::vector<char32_t>{U'中'}));
    EXPECT_EQ(MissingGlyphs("fonts/none.ttf", "ab"), (std::vector<char32_t>{U'a', U'b'}));
}

TEST(FontCoverageTest, DecodesUtf8AndMarksBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("Aé€😀"), (std::vector<char32_t>{U'A', U'é', U'€', U'😀'}));
    EXPECT_EQ(DecodeUtf8("\xC3"), (std::vector<char32_t>{0xFFFD}));
    // E2 82 starts a three-byte sequence that Z cannot complete. Both bytes become their own
    // U+FFFD, and Z is still decoded.
    EXPECT_EQ(DecodeUtf8("\xE2\x82Z"), (std::vector<char32_t>{0xFFFD, 0xFFFD, U'Z'}));
}

}  // namespace
