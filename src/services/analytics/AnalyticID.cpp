/*
 * Turns the analytics enums into the text used in reports, with one Name overload per enum, chosen
 * by the argument's type. Each overload is a plain switch that returns the enumerator's own
 * spelling, capitals and underscores included, and falls back to the decimal number for a value
 * without a case. The functions keep no state and can be called in any order. Because the texts
 * are written out by hand, renaming an enumerator leaves its reported name alone, while editing a
 * string changes what reports contain. A new enumerator needs its own case here, or it is reported
 * as a number.
 */
#include "services/analytics/AnalyticID.h"

namespace Ombrix::Analytics {

// The kinds of ad. The mediation manager reports under interstitial and rewarded and the native
// loader under native, so these texts keep their figures apart.
std::string AnalyticID::Name(AdsType value) {
    switch (value) {
        case AdsType::none:
            return "none";
        case AdsType::banner:
            return "banner";
        case AdsType::interstitial:
            return "interstitial";
        case AdsType::rewarded:
            return "rewarded";
        case AdsType::app_open:
            return "app_open";
        case AdsType::native:
            return "native";
    }
    // Reached only by a value without a case, for instance one cast from a number: AdsType(42)
    // gives "42". The cast is needed because a scoped enum does not convert to an integer by
    // itself. With no default label in the switch, GCC and Clang can also warn about an enumerator
    // that was left out.
    return std::to_string(int32_t(value));
}

// The steps in the life of an ad. In the code that reports them, request stands for a load asked
// of the service and show_request for a wish to show an ad, which is sent even when none is ready.
std::string AnalyticID::Name(MonetizationState value) {
    switch (value) {
        case MonetizationState::none:
            return "none";
        case MonetizationState::click:
            return "click";
        case MonetizationState::loaded:
            return "loaded";
        case MonetizationState::completed:
            return "completed";
        case MonetizationState::pending:
            return "pending";
        // The failure texts are distinct: load_failed is what the native loader sends when no ad
        // arrives, while show_failed and the plain failed further down are separate values.
        // Merging any of them would mix the counts.
        case MonetizationState::load_failed:
            return "load_failed";
        case MonetizationState::show_failed:
            return "show_failed";
        case MonetizationState::deny:
            return "deny";
        case MonetizationState::show_success:
            return "show_success";
        case MonetizationState::close:
            return "close";
        case MonetizationState::failed:
            return "failed";
        case MonetizationState::request:
            return "request";
        case MonetizationState::show_request:
            return "show_request";
    }
    // An unlisted state still yields some text, so a report is never left with an empty state
    // name.
    return std::to_string(int32_t(value));
}

// These names carry the game_ prefix, so "game_playing" here stays different from the "playing" of
// GamePlayState.
std::string AnalyticID::Name(GamePlayEvent value) {
    switch (value) {
        case GamePlayEvent::none:
            return "none";
        case GamePlayEvent::game_start:
            return "game_start";
        case GamePlayEvent::game_playing:
            return "game_playing";
        case GamePlayEvent::game_end:
            return "game_end";
    }
    return std::to_string(int32_t(value));
}

// These read as parameter keys and not as values. Changing one would put later data under a
// different key from the data already collected.
std::string AnalyticID::Name(GamePlayParam value) {
    switch (value) {
        case GamePlayParam::none:
            return "none";
        // "level" is lower case here, while GameModeName::Level gives "Level". The two differ only
        // in the capital, so a comparison of the texts must respect case.
        case GamePlayParam::level:
            return "level";
        case GamePlayParam::mode:
            return "mode";
        case GamePlayParam::map:
            return "map";
        case GamePlayParam::location:
            return "location";
        case GamePlayParam::state:
            return "state";
    }
    return std::to_string(int32_t(value));
}

// How a round stands or ended. Several texts, such as "victory", "lose", "revive" and "pause", are
// also returned for ScreenID, so the text alone does not tell which enum it came from.
std::string AnalyticID::Name(GamePlayState value) {
    switch (value) {
        case GamePlayState::none:
            return "none";
        case GamePlayState::victory:
            return "victory";
        case GamePlayState::lose:
            return "lose";
        case GamePlayState::die:
            return "die";
        case GamePlayState::revive:
            return "revive";
        case GamePlayState::quit:
            return "quit";
        case GamePlayState::skip:
            return "skip";
        case GamePlayState::pause:
            return "pause";
        case GamePlayState::playing:
            return "playing";
        case GamePlayState::replay:
            return "replay";
        // The only capitalised text in this overload. ScreenID::home and ButtonID::home give
        // "home", so a case-sensitive filter treats this one as a separate value.
        case GamePlayState::Home:
            return "Home";
    }
    return std::to_string(int32_t(value));
}

// Both "spend" and "earn" are also returned for GameItemState; a report that uses them needs its
// event or key to tell currency from items.
std::string AnalyticID::Name(GameEconomyState value) {
    switch (value) {
        case GameEconomyState::none:
            return "none";
        case GameEconomyState::spend:
            return "spend";
        case GameEconomyState::earn:
            return "earn";
    }
    return std::to_string(int32_t(value));
}

// What happened to an item. It shares "spend" and "earn" with the economy states and adds steps
// such as preview, select and unlock.
std::string AnalyticID::Name(GameItemState value) {
    switch (value) {
        case GameItemState::none:
            return "none";
        case GameItemState::unlock:
            return "unlock";
        // The word try is reserved in C++ and cannot be an enumerator, so the reported text is
        // "trying" as well; ButtonID has the same entry.
        case GameItemState::trying:
            return "trying";
        case GameItemState::select:
            return "select";
        case GameItemState::preview:
            return "preview";
        case GameItemState::use:
            return "use";
        case GameItemState::spend:
            return "spend";
        case GameItemState::earn:
            return "earn";
        case GameItemState::unlimited:
            return "unlimited";
    }
    return std::to_string(int32_t(value));
}

// The texts are full words joined by an underscore, such as "app_quit", and must match exactly
// wherever they are looked up.
std::string AnalyticID::Name(UseBehaviourState value) {
    switch (value) {
        case UseBehaviourState::none:
            return "none";
        case UseBehaviourState::app_quit:
            return "app_quit";
        case UseBehaviourState::uninstall:
            return "uninstall";
    }
    return std::to_string(int32_t(value));
}

// The mode names start with a capital, except for none.
std::string AnalyticID::Name(GameModeName value) {
    switch (value) {
        case GameModeName::none:
            return "none";
        case GameModeName::Endless:
            return "Endless";
        // The revenue event in MediationAdsManager writes the same text "Level" as a literal for
        // its level_mode parameter. If this string changes, that literal has to change with it, or
        // one mode appears under two names.
        case GameModeName::Level:
            return "Level";
    }
    return std::to_string(int32_t(value));
}

// There is no none case here, unlike the other overloads, so an unset value cannot be recognised
// by the text "none". The four texts are also returned for the ButtonID entries of the same names.
std::string AnalyticID::Name(GameCurrency value) {
    switch (value) {
        case GameCurrency::Knife:
            return "Knife";
        case GameCurrency::Fork:
            return "Fork";
        case GameCurrency::Shuffle:
            return "Shuffle";
        case GameCurrency::DestroyBaseFruit:
            return "DestroyBaseFruit";
    }
    return std::to_string(int32_t(value));
}

// With a single real kind besides none, this mostly tells whether a skin type was given at all.
std::string AnalyticID::Name(SkinType value) {
    switch (value) {
        case SkinType::none:
            return "none";
        case SkinType::skin:
            return "skin";
    }
    return std::to_string(int32_t(value));
}

// The spelling is mixed, with both camel case and underscores, and each text is kept exactly as
// the enumerator has it. Tidying the style would split a screen's history into an old and a new
// name.
std::string AnalyticID::Name(ScreenID value) {
    switch (value) {
        case ScreenID::none:
            return "none";
        case ScreenID::home:
            return "home";
        case ScreenID::gameplay:
            return "gameplay";
        case ScreenID::setting:
            return "setting";
        case ScreenID::shop:
            return "shop";
        case ScreenID::skin_shop:
            return "skin_shop";
        case ScreenID::spin:
            return "spin";
        case ScreenID::daily_reward:
            return "daily_reward";
        case ScreenID::victory:
            return "victory";
        case ScreenID::lose:
            return "lose";
        case ScreenID::revive:
            return "revive";
        case ScreenID::pause:
            return "pause";
        case ScreenID::newSkinPopup:
            return "newSkinPopup";
        // Differs from the later selectmode only in the capital M. They are two enumerators with
        // two texts, and a tool that ignores case would merge them.
        case ScreenID::selectMode:
            return "selectMode";
        case ScreenID::boosterBattle:
            return "boosterBattle";
        // Not the same as newSkinPopup above: these are separate values, so a caller has to pick
        // the one its screen already reports under.
        case ScreenID::newskin:
            return "newskin";
        case ScreenID::skill:
            return "skill";
        case ScreenID::special:
            return "special";
        case ScreenID::selectmode:
            return "selectmode";
        case ScreenID::more_diamond:
            return "more_diamond";
        case ScreenID::more_coin:
            return "more_coin";
        case ScreenID::more_time:
            return "more_time";
        case ScreenID::win_mode_run:
            return "win_mode_run";
        case ScreenID::editProfile:
            return "editProfile";
        // The three booster texts share a beginning: booster, boosterBattle and boosterRunMode. A
        // search by prefix for "booster" therefore finds all of them, and only an exact match
        // gives this one.
        case ScreenID::booster:
            return "booster";
        case ScreenID::boosterRunMode:
            return "boosterRunMode";
        // Like gameplayRglMode below, this also begins with "gameplay". Reports on the plain
        // gameplay screen need an exact match to leave the two modes out.
        case ScreenID::gameplayRunMode:
            return "gameplayRunMode";
        case ScreenID::gameplayRglMode:
            return "gameplayRglMode";
        case ScreenID::newFruit:
            return "newFruit";
        case ScreenID::rank:
            return "rank";
        case ScreenID::rate:
            return "rate";
        case ScreenID::new_mode:
            return "new_mode";
        case ScreenID::customer_need:
            return "customer_need";
        case ScreenID::confirm_back_setting:
            return "confirm_back_setting";
        case ScreenID::confirm_continue_home:
            return "confirm_continue_home";
        case ScreenID::new_version:
            return "new_version";
    }
    // An unlisted screen shows up in reports as a bare number, which is a sign that a case is
    // absent above.
    return std::to_string(int32_t(value));
}

// The buttons a player can press. Many actions come in pairs that tell how they were paid for,
// such as revive_free and revive_ads or spin_free and spin_ads, so choosing the wrong one of a
// pair shifts the count between free and ad-funded use.
std::string AnalyticID::Name(ButtonID value) {
    switch (value) {
        case ButtonID::none:
            return "none";
        case ButtonID::play:
            return "play";
        case ButtonID::home:
            return "home";
        case ButtonID::close:
            return "close";
        case ButtonID::setting:
            return "setting";
        case ButtonID::sound:
            return "sound";
        case ButtonID::music:
            return "music";
        case ButtonID::vibration:
            return "vibration";
        // A separate value from morecoin further down, and more_diamond is likewise separate from
        // morediamond. The underscore is the only difference, so check which one a button already
        // uses.
        case ButtonID::more_coin:
            return "more_coin";
        case ButtonID::more_diamond:
            return "more_diamond";
        case ButtonID::no_thanks:
            return "no_thanks";
        case ButtonID::get:
            return "get";
        case ButtonID::trying:
            return "trying";
        case ButtonID::select:
            return "select";
        case ButtonID::pause:
            return "pause";
        case ButtonID::replay:
            return "replay";
        case ButtonID::resume:
            return "resume";
        case ButtonID::buy_free:
            return "buy_free";
        case ButtonID::buy_by_diamond:
            return "buy_by_diamond";
        case ButtonID::buy_by_coin:
            return "buy_by_coin";
        case ButtonID::open_free:
            return "open_free";
        case ButtonID::open_by_ads:
            return "open_by_ads";
        case ButtonID::open_by_coin:
            return "open_by_coin";
        case ButtonID::open_by_diamond:
            return "open_by_diamond";
        case ButtonID::x2_reward_free:
            return "x2_reward_free";
        case ButtonID::x2_reward_ads:
            return "x2_reward_ads";
        case ButtonID::get_it:
            return "get_it";
        // As continue is a C++ keyword, the enumerator is continues and the report says so too.
        case ButtonID::continues:
            return "continues";
        case ButtonID::revive_free:
            return "revive_free";
        case ButtonID::revive_ads:
            return "revive_ads";
        case ButtonID::rewards_free:
            return "rewards_free";
        case ButtonID::rewards_ads:
            return "rewards_ads";
        case ButtonID::open_spin:
            return "open_spin";
        case ButtonID::spin_free:
            return "spin_free";
        case ButtonID::spin_ads:
            return "spin_ads";
        case ButtonID::shop_skin:
            return "shop_skin";
        case ButtonID::special:
            return "special";
        case ButtonID::morecoin:
            return "morecoin";
        case ButtonID::morediamond:
            return "morediamond";
        case ButtonID::selectMode1:
            return "selectMode1";
        case ButtonID::selectMode2:
            return "selectMode2";
        case ButtonID::selectMode3:
            return "selectMode3";
        case ButtonID::selectMode4:
            return "selectMode4";
        // Stands between selectMode4 and selectMode5. The order of the cases has no effect on the
        // result, so new ones can be added anywhere in the switch.
        case ButtonID::moregame:
            return "moregame";
        case ButtonID::selectMode5:
            return "selectMode5";
        case ButtonID::selectMode6:
            return "selectMode6";
        case ButtonID::selectMode7:
            return "selectMode7";
        case ButtonID::randomByCoin:
            return "randomByCoin";
        case ButtonID::randomByDiamond:
            return "randomByDiamond";
        case ButtonID::open:
            return "open";
        case ButtonID::next_language:
            return "next_language";
        case ButtonID::previous_language:
            return "previous_language";
        case ButtonID::rank:
            return "rank";
        case ButtonID::fruit_infor:
            return "fruit_infor";
        case ButtonID::retry:
            return "retry";
        case ButtonID::today_rank:
            return "today_rank";
        case ButtonID::week_rank:
            return "week_rank";
        case ButtonID::total_rank:
            return "total_rank";
        case ButtonID::continue_new_fruit:
            return "continue_new_fruit";
        case ButtonID::select_language:
            return "select_language";
        case ButtonID::new_fruit_ads:
            return "new_fruit_ads";
        case ButtonID::go_home:
            return "go_home";
        case ButtonID::rate:
            return "rate";
        case ButtonID::share:
            return "share";
        case ButtonID::Knife:
            return "Knife";
        case ButtonID::Fork:
            return "Fork";
        case ButtonID::Shuffle:
            return "Shuffle";
        case ButtonID::DestroyBaseFruit:
            return "DestroyBaseFruit";
        case ButtonID::buyWithCoin:
            return "buyWithCoin";
        case ButtonID::buyWithAd:
            return "buyWithAd";
        case ButtonID::yes:
            return "yes";
        // Separate from the plain retry above, so a total of retries has to add both.
        case ButtonID::retry_level:
            return "retry_level";
        // The same text is used as a parameter key in the revenue event, where it names the mode
        // being played and not a button.
        case ButtonID::level_mode:
            return "level_mode";
        case ButtonID::coin_ads_shop:
            return "coin_ads_shop";
        case ButtonID::update:
            return "update";
        case ButtonID::close_info_evolution:
            return "close_info_evolution";
        case ButtonID::classic_mode:
            return "classic_mode";
    }
    return std::to_string(int32_t(value));
}

// Where in the game an ad or reward was asked for. Besides tracking, MediationAdsManager passes
// this text to the ad service as the placement when it shows an interstitial or a rewarded video.
// Changing a string here therefore also changes the placement name the service receives, which has
// to match any placement set up there.
std::string AnalyticID::Name(LocationTracking value) {
    switch (value) {
        case LocationTracking::none:
            return "none";
        // The place of the native loader's first request, made as soon as the ads are ready.
        case LocationTracking::main_menu:
            return "main_menu";
        case LocationTracking::gameplay:
            return "gameplay";
        case LocationTracking::spin_popup:
            return "spin_popup";
        case LocationTracking::daily_reward_popup:
            return "daily_reward_popup";
        case LocationTracking::skin_popup:
            return "skin_popup";
        case LocationTracking::shop_popup:
            return "shop_popup";
        // Also returned for ButtonID::coin_ads_shop, and coin_ads_shop_skin below begins with the
        // same words, so match the whole text together with its key.
        case LocationTracking::coin_ads_shop:
            return "coin_ads_shop";
        case LocationTracking::diamond_ads_shop:
            return "diamond_ads_shop";
        case LocationTracking::lose_popup:
            return "lose_popup";
        case LocationTracking::victory_popup:
            return "victory_popup";
        case LocationTracking::x2_reward_victory:
            return "x2_reward_victory";
        case LocationTracking::revive_popup:
            return "revive_popup";
        case LocationTracking::x2_reward_spin:
            return "x2_reward_spin";
        case LocationTracking::unlock_by_diamond_skin_popup:
            return "unlock_by_diamond_skin_popup";
        case LocationTracking::unlock_by_coin_skin_popup:
            return "unlock_by_coin_skin_popup";
        case LocationTracking::random_skin_coin:
            return "random_skin_coin";
        case LocationTracking::random_skin_diamond:
            return "random_skin_diamond";
        case LocationTracking::more_coin_skin_popup:
            return "more_coin_skin_popup";
        case LocationTracking::unlock_by_ads_skin_popup:
            return "unlock_by_ads_skin_popup";
        case LocationTracking::new_skin_popup:
            return "new_skin_popup";
        case LocationTracking::more_time_popup:
            return "more_time_popup";
        case LocationTracking::booster_popup:
            return "booster_popup";
        // Several places have a counterpart with the prefix bonus_, such as spin_ads and
        // bonus_spin_ads or revive_popup and bonus_revive_popup. Each is reported on its own, so
        // the total for a place needs both.
        case LocationTracking::bonus_diamond_ads_shop:
            return "bonus_diamond_ads_shop";
        case LocationTracking::x2_daily_reward:
            return "x2_daily_reward";
        case LocationTracking::bonus_x2_daily_reward:
            return "bonus_x2_daily_reward";
        case LocationTracking::bonus_more_time:
            return "bonus_more_time";
        case LocationTracking::bonus_revive_popup:
            return "bonus_revive_popup";
        case LocationTracking::bonus_try_skill:
            return "bonus_try_skill";
        case LocationTracking::skill_popup:
            return "skill_popup";
        case LocationTracking::coin_ads_shop_skin:
            return "coin_ads_shop_skin";
        case LocationTracking::bonus_skin_popup:
            return "bonus_skin_popup";
        case LocationTracking::bonus_coin_ads_skin_popup:
            return "bonus_coin_ads_skin_popup";
        case LocationTracking::bonus_skin_ads_skin_popup:
            return "bonus_skin_ads_skin_popup";
        case LocationTracking::unlock_skin_ads_skin_popup:
            return "unlock_skin_ads_skin_popup";
        case LocationTracking::bonus_x2_reward_victory:
            return "bonus_x2_reward_victory";
        case LocationTracking::close_victory_popup:
            return "close_victory_popup";
        case LocationTracking::bonus_get_new_skin:
            return "bonus_get_new_skin";
        case LocationTracking::get_new_skin:
            return "get_new_skin";
        case LocationTracking::get_diamond_new_skin:
            return "get_diamond_new_skin";
        case LocationTracking::spin_ads:
            return "spin_ads";
        case LocationTracking::bonus_spin_ads:
            return "bonus_spin_ads";
        case LocationTracking::bonus_x2_reward_spin:
            return "bonus_x2_reward_spin";
        case LocationTracking::setting_replay:
            return "setting_replay";
        case LocationTracking::setting_back_home:
            return "setting_back_home";
        case LocationTracking::splash:
            return "splash";
        case LocationTracking::ranking:
            return "ranking";
        case LocationTracking::setting_retry:
            return "setting_retry";
        case LocationTracking::continue_new_fruit:
            return "continue_new_fruit";
        case LocationTracking::lose_retry:
            return "lose_retry";
        case LocationTracking::new_fruit_popup:
            return "new_fruit_popup";
        case LocationTracking::buy_skin_shop:
            return "buy_skin_shop";
        case LocationTracking::lose_back_home:
            return "lose_back_home";
        case LocationTracking::win_next_level:
            return "win_next_level";
        case LocationTracking::win_back_home:
            return "win_back_home";
        case LocationTracking::coin_reward_new_skin:
            return "coin_reward_new_skin";
        case LocationTracking::skin_reward_new_skin:
            return "skin_reward_new_skin";
        case LocationTracking::buy_with_coin_booster_popup:
            return "buy_with_coin_booster_popup";
        case LocationTracking::reward_ads_booster_popup:
            return "reward_ads_booster_popup";
        // Places inside level mode have their own texts: lose_back_home and
        // lose_level_mode_back_home are two entries, and the same holds for the retry and settings
        // places. A caller must choose by the mode being played, or the figures of the modes run
        // together.
        case LocationTracking::lose_level_mode_back_home:
            return "lose_level_mode_back_home";
        case LocationTracking::lose_level_mode_retry:
            return "lose_level_mode_retry";
        case LocationTracking::setting_level_mode_retry:
            return "setting_level_mode_retry";
        case LocationTracking::setting_level_mode_back_home:
            return "setting_level_mode_back_home";
        case LocationTracking::win_classic_mode_click:
            return "win_classic_mode_click";
        case LocationTracking::lose_level_mode_click:
            return "lose_level_mode_click";
        case LocationTracking::lose_classic_mode_click:
            return "lose_classic_mode_click";
    }
    // An unlisted place gives its number. That number would also be sent to the ad service as the
    // placement, so a new place needs its case before it is used to show an ad.
    return std::to_string(int32_t(value));
}

}  // namespace Ombrix::Analytics
