// The settings popup in the whole game: the two switches, kept in the
// key-value store, the page that tells how the game works, and the links to
// the rating page and the leaderboard through the plugin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioAutomation.h"
#include "engine/gui/Toggle.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/JavaBridge.h"
#include "game/audio/AudioManager.h"
#include "game/hud/UISettingsPopup.h"
#include "game/ui/UIInOutAnimation.h"
#include "tests/game/content/ScreensFixture.h"
#include "tests/game/platform/RecordingBridge.h"

namespace TavrelGame::GameShuvel {
namespace {

using UI::UIPopupNameType;

// Plays the whole game and works the settings popup through clicks on node paths. A switch is
// looked at from three sides: the toggle on the screen, the mute value in the key-value store and
// the state the audio reports. The game has to be started before the popup can be opened or asked
// for its toggles, while stored values and the recording bridge are put in place before the start,
// so that the game meets them as it comes up.
class SettingsPopupTest : public screens_test::ScreensTest {
protected:
    void TearDown() override {
        ScreensTest::TearDown();
        // Comes after the base teardown, which destroys the game: calls made while it goes down
        // still reach the installed bridge, and the next test starts without it.
        engine::JavaBridge::Install(nullptr);
    }
    void OpenSettings() {
        UI::UIManager::Instance()->ShowPopup(UIPopupNameType::Settings);
        Seconds(0.8);
        ASSERT_TRUE(IsOpen(UIPopupNameType::Settings));
    }
    static Popup::UISettingsPopup* Settings() {
        // Popup followed by a bracket is the fixture's function, Popup followed by :: the
        // namespace; lookup before :: passes over functions, so both fit in one line. The result
        // is used without a null check, so the popup must exist by then.
        return Popup(UIPopupNameType::Settings)->GetNode()->GetComponent<Popup::UISettingsPopup>();
    }
    static bool MusicOn() { return Settings()->m_musicToggle->IsOn(); }
    static bool SoundOn() { return Settings()->m_soundToggle->IsOn(); }
    static engine::AutomationServer::Json Audio() { return engine::AudioAutomation::State(); }
};

TEST_F(SettingsPopupTest, TheSwitchesShowWhatIsStoredAndStoreWhatThePlayerChooses) {
    StartGame();
    OpenSettings();
    EXPECT_TRUE(MusicOn());
    EXPECT_TRUE(SoundOn());

    ASSERT_TRUE(Click("SettingsPopup/Panel/Music/Switch"));
    EXPECT_FALSE(MusicOn());
    // The store keeps the mute, the opposite of the switch: off is written as 1, on as 0.
    EXPECT_EQ(engine::KeyValueStore::Default().GetInt(Audio::AudioManager::MUSIC_MUTE_KEY), 1);
    EXPECT_EQ(Audio()["musicMute"], true) << "the music stops at once";
    EXPECT_EQ(Audio()["sfxMute"], false);

    ASSERT_TRUE(Click("SettingsPopup/Panel/Sound/Switch"));
    EXPECT_FALSE(SoundOn());
    EXPECT_EQ(engine::KeyValueStore::Default().GetInt(Audio::AudioManager::SFX_MUTE_KEY), 1);
    EXPECT_EQ(Audio()["sfxMute"], true);

    // Closed and opened again, it shows them off; switched back, the store says so.
    ASSERT_TRUE(Click("SettingsPopup/Panel/Close"));
    Seconds(0.8);
    EXPECT_FALSE(IsOpen(UIPopupNameType::Settings));
    OpenSettings();
    EXPECT_FALSE(MusicOn());
    EXPECT_FALSE(SoundOn());
    ASSERT_TRUE(Click("SettingsPopup/Panel/Music/Switch"));
    // The fallback of 1 makes a missing key fail: only a 0 really written passes.
    EXPECT_EQ(engine::KeyValueStore::Default().GetInt(Audio::AudioManager::MUSIC_MUTE_KEY, 1), 0);
    EXPECT_EQ(Audio()["musicMute"], false);
    EXPECT_EQ(Audio()["sfxMute"], true);
}

TEST_F(SettingsPopupTest, ASwitchStoredOffBeforeTheStartShowsOff) {
    engine::KeyValueStore::Default().SetInt(Audio::AudioManager::SFX_MUTE_KEY, 1);
    StartGame();
    OpenSettings();
    EXPECT_TRUE(MusicOn());
    EXPECT_FALSE(SoundOn());
}

TEST_F(SettingsPopupTest, TheHowToPlayButtonClosesTheSettingsBeforeThePageOpens) {
    StartGame();
    OpenSettings();
    std::vector<std::string> seen;
    // The handler holds seen by reference, so it has to be unsubscribed before this test returns.
    UI::UIManager::Instance()->m_onPopupShowEvent.Subscribe(this, [&seen](UI::UIPopup* shown) {
        UI::UIPopup* settings = Popup(UIPopupNameType::Settings);
        // A popup on its way out still has an active node, so IsOpen could not tell closing from
        // open here; the running out animation can.
        bool closing = settings->m_mainAnimation->IsAnimating(UI::InOut::UIAnimationType::Out);
        seen.push_back(shown->GetNode()->GetName() +
                       (closing ? " over closing settings" : " over open settings"));
    });
    ASSERT_TRUE(Click("SettingsPopup/Panel/HowToPlay"));
    // No frame runs between the click and this check, so the settings must start closing and the
    // page must show within the click itself.
    EXPECT_EQ(seen, std::vector<std::string>{"GameInfoPopup over closing settings"});
    Seconds(0.8);
    EXPECT_FALSE(IsOpen(UIPopupNameType::Settings));
    EXPECT_TRUE(IsOpen(UIPopupNameType::GameInfo));
    // Done before the loop below, whose ShowPopup calls would otherwise go on adding to seen.
    UI::UIManager::Instance()->m_onPopupShowEvent.Unsubscribe(this);
    // Both its buttons close it.
    for (const char* button : {"GameInfoPopup/Panel/Close", "GameInfoPopup/Panel/Ok"}) {
        SCOPED_TRACE(button);
        // On the first turn the page is still open from the click above; on the second this call
        // brings it back after the first button closed it.
        UI::UIManager::Instance()->ShowPopup(UIPopupNameType::GameInfo);
        Seconds(0.8);
        ASSERT_TRUE(Click(button));
        Seconds(1);
        EXPECT_FALSE(IsOpen(UIPopupNameType::GameInfo));
    }
}

TEST_F(SettingsPopupTest, RatingAndTheLeaderboardAskThePluginAndKeepTheResumeAdAway) {
    platform_test::RecordingBridge* bridge = platform_test::RecordingBridge::InstallNew();
    StartGame();
    OpenSettings();
    // Drops what the start of the game and the opening of the popup may have recorded, leaving
    // only the calls of the click.
    bridge->calls.clear();
    ASSERT_TRUE(Click("SettingsPopup/Panel/Rate"));
    // The whole list is compared, so order and number count: the resume ad is put off before the
    // rating is asked for, and one further call would fail.
    EXPECT_EQ(bridge->Names(), (std::vector<std::string>{"setResumeAdOffNextTime", "showRate"}));
    bridge->calls.clear();
    ASSERT_TRUE(Click("SettingsPopup/Panel/Leaderboard"));
    EXPECT_EQ(bridge->Names(),
              (std::vector<std::string>{"setResumeAdOffNextTime", "onShowLeaderboardsRequested"}));
    EXPECT_TRUE(IsOpen(UIPopupNameType::Settings)) << "the links leave the settings open";
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
