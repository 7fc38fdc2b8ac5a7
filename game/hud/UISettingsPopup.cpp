/*
 * Connects the settings popup's switches and buttons to the audio, advertisement, rank and popup
 * managers. Awake attaches the listeners, subscribes to the end of the popup's opening animation
 * and loads the switches; each showing of the popup loads them again. From then on the toggles
 * write to the audio manager, while the end of the opening animation asks the advertisement policy
 * for a full ad. OnDestroy undoes the button, toggle and animation hooks, using the references and
 * listener ids kept in Awake.
 */
#include "game/hud/UISettingsPopup.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/framework/Finder.h"
#include "game/platform/AdvertisementManager.h"
#include "game/platform/AdvertisementPolicy.h"
#include "game/platform/GameRankManger.h"
#include "game/ui/UIInOutAnimation.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel::Popup {

namespace {

Audio::AudioManager* TheAudio() {
    return Finder::FindObjectInCached<Audio::AudioManager>();
}

}  // namespace

void UISettingsPopup::Awake() {
    // Whoever opens the popup, it shows the switches as they are stored.
    OnMessage(UI::UIPopup::SHOW_POPUP_ANIMATION, [this](const std::any&) { UpdateFromSettings(); });
    engine::Ref<UISettingsPopup> self(this);
    // Adds one click handler and remembers the button and its listener id at the same index of two
    // vectors. A missing button adds to neither, so the pairs stay aligned: without a rate button,
    // the rank button simply takes index 2 in both.
    auto bind = [this, self](const engine::Ref<engine::Button>& ref, void (UISettingsPopup::*handler)()) {
        engine::Button* button = ref.Get();
        if (!button) return;
        m_boundButtons.emplace_back(button);
        m_buttonListeners.push_back(button->OnClick().AddListener([self, handler] {
            if (UISettingsPopup* popup = self.Get()) (popup->*handler)();
        }));
    };
    bind(m_quitButton, &UISettingsPopup::OnQuitClick);
    bind(m_specificationButton, &UISettingsPopup::OnSpecificationClick);
    bind(m_rateButton, &UISettingsPopup::OnRateClick);
    bind(m_rankButton, &UISettingsPopup::OnRankClick);
    if (engine::Toggle* music = m_musicToggle.Get())
        m_musicListener = music->OnValueChanged().AddListener([self](bool on) {
            if (UISettingsPopup* popup = self.Get()) popup->OnMusicToggle(on);
        });
    if (engine::Toggle* sound = m_soundToggle.Get())
        m_soundListener = sound->OnValueChanged().AddListener([self](bool on) {
            if (UISettingsPopup* popup = self.Get()) popup->OnSoundToggle(on);
        });
    if (auto* popup = GetNode()->GetComponent<UI::UIPopup>())
        if (UI::InOut::UIInOutAnimation* main = popup->m_mainAnimation.Get()) {
            // Only the In set is watched, so the closing animation does not reach
            // OnMainInComplete.
            main->GetAnimationSet(UI::InOut::UIAnimationType::In)
                .m_onAnimtionCompleteEvent.Subscribe(this, &UISettingsPopup::OnMainInComplete);
            // Kept so that OnDestroy can unsubscribe without finding the UIPopup on the node
            // again.
            m_mainIn = main;
        }
    // Gives the switches their stored state right away, before any show message arrives.
    UpdateFromSettings();
}

void UISettingsPopup::OnDestroy() {
    // The two vectors grow together in Awake, so index i pairs a button with its own listener id.
    // A button that is already gone is skipped.
    for (size_t i = 0; i < m_boundButtons.size(); ++i)
        if (engine::Button* button = m_boundButtons[i].Get())
            button->OnClick().RemoveListener(m_buttonListeners[i]);
    if (engine::Toggle* music = m_musicToggle.Get()) music->OnValueChanged().RemoveListener(m_musicListener);
    if (engine::Toggle* sound = m_soundToggle.Get()) sound->OnValueChanged().RemoveListener(m_soundListener);
    if (UI::InOut::UIInOutAnimation* main = m_mainIn.Get())
        main->GetAnimationSet(UI::InOut::UIAnimationType::In)
            .m_onAnimtionCompleteEvent.Unsubscribe(this, &UISettingsPopup::OnMainInComplete);
}

// Prefs store mute while the toggles show on, so the value is inverted here and again in the two
// toggle handlers: a stored mute of true shows the switch off. Changing one side alone would make
// the switch show the reverse of what it sets.
void UISettingsPopup::UpdateFromSettings() {
    // Without notifying: showing the stored choice is no new choice.
    if (engine::Toggle* music = m_musicToggle.Get())
        music->SetIsOnWithoutNotify(!Audio::AudioManager::IsPrefsMusicMute());
    if (engine::Toggle* sound = m_soundToggle.Get())
        sound->SetIsOnWithoutNotify(!Audio::AudioManager::IsPrefsSfxMute());
}

void UISettingsPopup::OnMainInComplete(UI::InOut::InOutAnimationSetInfo&, bool) {
    if (auto* policy = Advertisement::AdvertisementPolicy::Instance()) policy->ShowOnceGameFullAds(0);
}

void UISettingsPopup::OnQuitClick() {
    if (UI::UIManager* popups = UI::UIManager::Instance()) popups->HidePopup(UI::UIPopupNameType::Settings);
}

void UISettingsPopup::OnMusicToggle(bool on) {
    if (Audio::AudioManager* audio = TheAudio()) audio->SetMusicMute(!on);
}

void UISettingsPopup::OnSoundToggle(bool on) {
    if (Audio::AudioManager* audio = TheAudio()) audio->SetSfxMute(!on);
}

void UISettingsPopup::OnSpecificationClick() {
    // Settings is hidden before GameInfo is shown, so the page replaces this popup instead of
    // opening over it.
    OnQuitClick();
    if (UI::UIManager* popups = UI::UIManager::Instance()) popups->ShowPopup(UI::UIPopupNameType::GameInfo);
}

void UISettingsPopup::OnRateClick() {
    if (auto* ads = Advertisement::AdvertisementManager::Instance()) {
        // Set before the rating page opens, so that it is already in place when the player comes
        // back. Without the advertisement manager there is no rating page either, as the same
        // object shows it.
        ads->SetResumeAdOffNextTime();
        ads->ShowRate();
    }
}

void UISettingsPopup::OnRankClick() {
    if (auto* ads = Advertisement::AdvertisementManager::Instance()) ads->SetResumeAdOffNextTime();
    // Looked up apart from the advertisement manager, so the leaderboard opens even when that one
    // is missing.
    if (auto* rank = Rank::GameRankManger::Instance()) rank->ShowLeaderboard();
}

}  // namespace TavrelGame::GameShuvel::Popup
