/*
 * Tests text lookup by language, from tables listed in a JSON file and written to a temporary
 * content folder. A term is looked up in the current language, then in the first one listed, and
 * at last stands for itself; parameters fill the placeholders of the text found. The final test
 * ties this to a scene label that rewrites its text when the language changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/locale/Localization.h"
#include "engine/platform/Content.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"

using namespace Ombrix::Engine;

namespace {

class LocalizationTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() / ("orchard_locale_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "languages");
        Write("languages/list.json", R"(["languages/en.json", "languages/fr.json", "languages/bad.json"])");
        Write("languages/en.json",
              R"({"language": "English", "terms": {"READY": "READY", "LEVEL VALUE": "LEVEL {VALUE}"}})");
        Write("languages/fr.json", R"({"language": "French", "terms": {"READY": "PRÊT"}})");
        // Broken JSON on purpose: the load in SetUp still has to succeed and yield the other two
        // languages.
        Write("languages/bad.json", R"({"terms": 3)");
        // Read before SetRoot replaces it, so that TearDown can put it back.
        previousRoot_ = Content::Root();
        Content::SetRoot(folder_.string());
        ASSERT_TRUE(Localization::Load("languages/list.json"));
    }
    void TearDown() override {
        Localization::Clear();
        Content::SetRoot(previousRoot_);
        std::filesystem::remove_all(folder_);
        EngineTest::TearDown();
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(folder_ / path) << text; }

    std::filesystem::path folder_;
    std::string previousRoot_;
};

TEST_F(LocalizationTest, ReadsTheListedTablesAndSkipsABrokenOne) {
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "French"}));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_TRUE(Logged("bad.json"));
}

TEST_F(LocalizationTest, MissingTermsFallBackToTheFirstLanguageThenToTheTerm) {
    ASSERT_TRUE(Localization::SetCurrentLanguage("French"));
    EXPECT_EQ(Localization::Translate("READY"), "PRÊT");
    // The French table lacks this term, so the English "LEVEL {VALUE}" is used, logged, and filled
    // with 7.
    EXPECT_EQ(Localization::Translate("LEVEL VALUE", {{"VALUE", "7"}}), "LEVEL 7");
    EXPECT_EQ(Localization::Translate("Nowhere"), "Nowhere");
    EXPECT_TRUE(Logged("\"LEVEL VALUE\" has no French text"));
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
}

TEST_F(LocalizationTest, ParametersReplaceEveryPlaceholderAndLeaveUnknownOnes) {
    // Inserted text is not scanned again; otherwise the {A} inside A's own value would be replaced
    // without end.
    EXPECT_EQ(Localization::ApplyParams("{A}+{A}={B}", {{"A", "{A}1"}}), "{A}1+{A}1={B}");
}

TEST_F(LocalizationTest, ALocalizedTextRedrawsOnALanguageChangeUntilDestroyed) {
    SceneObject* label = SceneObject::Create("Label");
    auto* text = label->AddComponent<UI::Text>();
    auto* localize = label->AddComponent<UI::Localize>();
    localize->SetTerm("READY");
    EXPECT_EQ(text->text, "READY");
    Localization::SetCurrentLanguage("French");
    EXPECT_EQ(text->text, "PRÊT");
    SceneObject::Destroy(label);
    // The frame lets the destruction finish before the language changes.
    Frames(1);
    Localization::SetCurrentLanguage("English");  // must not reach the destroyed label
}

}  // namespace
