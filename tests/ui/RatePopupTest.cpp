/*
 * Checks the rate popup from choosing a star to leaving with the rate or later button, and then
 * the link check of UrlOpener by itself. The engine runs headless, so an opened store shows up as
 * a log line instead of a browser. Open therefore clears the log, and each test reads only what
 * its own popup wrote. The stored rated flag is followed separately from the link, since rating
 * sets it even when no store opens.
 */
#include "SettingScreensFixture.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "ui/settings/RatePopup.h"
#include "ui/settings/StarSlotRateController.h"

using namespace SettingScreensTesting;

namespace {
class RatePopupTest : public SettingScreensTest {
protected:
    // Replaces the store link after the push and before any tap, so the rate button reads the link
    // given here. The lambda holds its own copy of the string, because it is called after this
    // function has returned.
    RatePopup* Open(const std::string& link = "https://play.google.com/store/apps/details?id=orchard") {
        auto* popup = Push<RatePopup>(eUIName::RatePopup);
        popup->storeLink = [link] { return link; };
        logs.clear();
        return popup;
    }
    int LitStars(RatePopup* popup) {
        int lit = 0;
        for (const auto& s : popup->listStarSlotRateControl) lit += s->isActive ? 1 : 0;
        return lit;
    }
};
}  // namespace

TEST_F(RatePopupTest, OnlyFourOrFiveStarsOpenTheStoreAndEveryRatingMarksTheGameRated) {
    for (int star = 0; star < 5; ++star) {
        SCOPED_TRACE(star + 1);
        data->SetRated(false);
        RatePopup* popup = Open();
        // Star numbers count from 0, so -1 stands for no choice and a choice of n lights n + 1
        // stars.
        EXPECT_EQ(popup->starRateCount, -1);
        EXPECT_EQ(LitStars(popup), 0);
        Tap(popup->listStarSlotRateControl[size_t(star)].Get());
        EXPECT_EQ(popup->starRateCount, star);
        EXPECT_EQ(LitStars(popup), star + 1);
        TapAndSettle(popup->rateBtn.Get());
        // Index 3 is the fourth star, so star > 2 holds for four and five stars only. With three
        // stars (index 2) no opening may be logged.
        EXPECT_EQ(Logged("UrlOpener: headless, not opening https://play.google.com"), star > 2);
        EXPECT_TRUE(data->Rated());
        EXPECT_FALSE(popup->IsShowing());
    }
}

TEST_F(RatePopupTest, RatingWaitsForAStarAndLaterLeavesTheGameUnrated) {
    RatePopup* popup = Open();
    EXPECT_FALSE(popup->rateBtn->interactable);
    EXPECT_TRUE(popup->rateBtnImage->grayscale);
    // A tap on the disabled button must change nothing; the popup staying open shows that.
    Tap(popup->rateBtn.Get());
    EXPECT_TRUE(popup->IsShowing());

    // Choosing a lower star after a higher one dims the stars above it.
    Tap(popup->listStarSlotRateControl[4].Get());
    Tap(popup->listStarSlotRateControl[1].Get());
    EXPECT_EQ(LitStars(popup), 2);
    EXPECT_TRUE(popup->rateBtn->interactable);
    EXPECT_FALSE(popup->rateBtnImage->grayscale);
    // Gives the star animations time to end, as the scales are then compared with their final 1
    // and 0.
    Frames(30);
    EXPECT_FLOAT_EQ(popup->listStarSlotRateControl[1]->selectedImage->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(popup->listStarSlotRateControl[4]->selectedImage->transform()->localScale().x, 0.0f);

    TapAndSettle(popup->laterBtn.Get());
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(data->Rated());
    // Shown again, nothing is chosen.
    popup = Open();
    EXPECT_EQ(LitStars(popup), 0);
    EXPECT_FALSE(popup->rateBtn->interactable);
}

TEST_F(RatePopupTest, AStoreLinkThatIsNotHttpsIsRefused) {
    for (const char* link :
         {"http://play.google.com/store", "market://details?id=orchard", "file:///etc/passwd", "https://",
          "https:// space.example", "javascript:alert(1)", ""}) {
        SCOPED_TRACE(link);
        RatePopup* popup = Open(link);
        Tap(popup->listStarSlotRateControl[4].Get());
        TapAndSettle(popup->rateBtn.Get());
        EXPECT_FALSE(Logged("not opening"));
        // The first character of an empty string is its terminator, so "" expects the missing link
        // message and the other links expect a refusal.
        EXPECT_TRUE(Logged(*link ? "refused" : "no store link"));
        EXPECT_TRUE(data->Rated());
    }
}

TEST(UrlOpenerTest, OnlyHttpsLinksWithAHostAreAccepted) {
    using Ombrix::Engine::UrlOpener;
    EXPECT_TRUE(UrlOpener::IsHttpsLink("https://play.google.com/store/apps/details?id=a.b"));
    EXPECT_TRUE(UrlOpener::IsHttpsLink("HTTPS://Example.org"));
    for (const char* bad :
         {"http://example.org", "https://", "https:///path", "https://a b", "https://a\nb",
          " https://example.org", "ftp://example.org", "https:example.org", "https://@evil"})
        EXPECT_FALSE(UrlOpener::IsHttpsLink(bad)) << bad;
    // The prefix has 20 characters, so 2020 in total is accepted and 3020 is refused; the length
    // limit lies between them.
    EXPECT_TRUE(UrlOpener::IsHttpsLink("https://example.org/" + std::string(2000, 'p')));
    EXPECT_FALSE(UrlOpener::IsHttpsLink("https://example.org/" + std::string(3000, 'p')));
}
