/*
 * Paints the present, its lid and a pointing hand into sprites, writes the box's animation clips
 * in code, and puts the popup's node tree together. Build adds the sprites first, then makes the
 * stage with the box and the award on it, the hint and the button, and last adds the popup
 * component and gives it pointers to those parts. The clips find what they move by child name
 * (Lid, Body, Lock, Hand), so those strings must match the names given where the nodes are made.
 * Both sets of clips are made once per process and shared as const data.
 */
#include "game/content/screens/FreeGiftPopupScreen.h"

#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIParticles.h"
#include "engine/render/ImageCanvas.h"
#include "engine/tween/Tweens.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"
#include "game/hud/UIFreeGiftAwardProp.h"
#include "game/hud/UIFreeGiftBoxRewardItem.h"
#include "game/hud/UIFreeGiftPopup.h"
#include "game/hud/UIGiftboxAnimControler.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::Ease;
using engine::ImageCanvas;
using engine::Keyframe;
using engine::Node;
using engine::Paint;
using engine::SpriteSet;
using engine::Vector2;
using engine::Vector4;

constexpr Vector2 PANEL_SIZE{640, 860};
constexpr Color RIBBON = Color::FromHex(0xff4f8b);
constexpr Color RIBBON_INK = Color::FromHex(0x8a1240);
constexpr const char* BOX_BODY = "GiftboxBody";
constexpr const char* BOX_LID = "GiftboxLid";
constexpr const char* FINGER = "GiftboxFinger";
// The parts' centres inside the box node. Giftbox places the parts with them and the clips use
// them as base positions, so a change here moves both together. The body is 176 high around -46
// and so tops out at 42, while the lid's picture reaches down to 62 - 80 = -18: the lid overlaps
// the body, and no gap shows at rest.
constexpr Vector2 LID_AT{0, 62};
constexpr Vector2 BODY_AT{0, -46};
constexpr Vector2 LOCK_AT{0, -40};

const Color GOLD_LIGHT = Color::FromHex(0xffe27a), GOLD_DARK = Color::FromHex(0xd99a00);

// Paints back to front, so the order of the fills matters: shadow, red face, shade at the top,
// ribbon, shine. The face ends at row 166 of 176, which leaves ten rows below it for the shadow.
// Giftbox shows the picture at this same 256 by 176, one pixel to a unit.
engine::Image DrawBody() {
    ImageCanvas c(256, 176);
    c.FillRoundedRect({6, 10}, {244, 166}, 18, Color(0, 0, 0, 0.22f));
    c.FillRoundedRect({4, 0}, {248, 166}, 18,
                      Paint::Linear({0, 0}, Color::FromHex(0xff5a5f), {0, 166}, Color::FromHex(0xc21f3a)));
    c.FillRect({4, 0}, {248, 18}, Color(0, 0, 0, 0.18f));  // the lid's shadow on it
    // The ribbon runs from 106 to 150, centred on 128, the middle of the picture. The lid's ribbon
    // is centred on 144, the middle of its own 288, and is as wide, so the two line up when both
    // pictures sit at x 0. Move one and the other must follow.
    c.FillRect({106, 0}, {44, 166}, Paint::Linear({106, 0}, GOLD_LIGHT, {150, 0}, GOLD_DARK));
    c.FillRect({114, 0}, {8, 166}, Color(1, 1, 1, 0.35f));
    c.FillRoundedRect({22, 32}, {16, 110}, 8, Color(1, 1, 1, 0.18f));
    return c.TakeImage();
}

engine::Image DrawLid() {
    ImageCanvas c(288, 160);
    Color ink = Color::FromHex(0xb0892a);
    // The bow: two loops and their tails above the lid.
    c.FillPolygon({{144, 78}, {70, 10}, {44, 40}, {70, 80}},
                  Paint::Linear({0, 10}, GOLD_LIGHT, {0, 80}, GOLD_DARK));
    // The right loop mirrors the left one about x 144: each x becomes 288 - x, so 70 turns into
    // 218 and 44 into 244. The two shaded folds below are paired the same way.
    c.FillPolygon({{144, 78}, {218, 10}, {244, 40}, {218, 80}},
                  Paint::Linear({0, 10}, GOLD_LIGHT, {0, 80}, GOLD_DARK));
    c.FillPolygon({{144, 78}, {84, 34}, {78, 60}}, Color(0, 0, 0, 0.15f));
    c.FillPolygon({{144, 78}, {204, 34}, {210, 60}}, Color(0, 0, 0, 0.15f));
    c.FillCircle({144, 74}, 18, ink);
    c.FillCircle({144, 72}, 14, GOLD_LIGHT);
    // The lid itself.
    c.FillRoundedRect({0, 80}, {288, 74}, 16,
                      Paint::Linear({0, 80}, Color::FromHex(0xff7276), {0, 154}, Color::FromHex(0xd62840)));
    c.FillRect({122, 80}, {44, 74}, Paint::Linear({122, 0}, GOLD_LIGHT, {166, 0}, GOLD_DARK));
    c.FillRoundedRect({14, 88}, {260, 10}, 5, Color(1, 1, 1, 0.3f));
    return c.TakeImage();
}

// A white-gloved pointing hand, the finger up-left towards the box.
engine::Image DrawFinger() {
    ImageCanvas c(128, 128);
    Color skin = Color::FromHex(0xffe0c2), outline = Color::FromHex(0x5b3a29);
    // Paints the finger, the palm and two folded knuckles, each widened by `grow` on all four
    // sides, with the corner radius raised by as much to keep the curve even. The finger, for
    // example, is 26 wide at 0 and 36 wide at 5.
    auto hand = [&](float grow, const Paint& paint) {
        c.FillRoundedRect({40 - grow, 8 - grow}, {26 + 2 * grow, 70 + 2 * grow}, 13 + grow, paint);
        c.FillRoundedRect({38 - grow, 56 - grow}, {70 + 2 * grow, 62 + 2 * grow}, 22 + grow, paint);
        c.FillRoundedRect({64 - grow, 46 - grow}, {20 + 2 * grow, 30 + 2 * grow}, 10 + grow, paint);
        c.FillRoundedRect({82 - grow, 50 - grow}, {20 + 2 * grow, 28 + 2 * grow}, 10 + grow, paint);
    };
    // The widened hand goes first and the skin on top of it. The skin covers the outline where the
    // shapes overlap, so a rim of 5 pixels is left around the whole hand and no lines cross its
    // inside.
    hand(5, outline);
    hand(0, skin);
    c.FillRoundedRect({46, 14}, {8, 30}, 4, Color(1, 1, 1, 0.55f));
    return c.TakeImage();
}

// Adds the three sprites to the default set under the names the pictures in Giftbox ask for, so it
// has to run before them. The checks keep a second Build from painting and adding the same
// pictures again.
void AddPictures() {
    SpriteSet& set = SpriteSet::Default();
    if (!set.Has(BOX_BODY)) set.Add(BOX_BODY, SpriteSet::FromImage(BOX_BODY, DrawBody()));
    if (!set.Has(BOX_LID)) set.Add(BOX_LID, SpriteSet::FromImage(BOX_LID, DrawLid()));
    if (!set.Has(FINGER)) set.Add(FINGER, SpriteSet::FromImage(FINGER, DrawFinger()));
}

// A key holds four numbers whatever property it drives. A position uses the first two, a scale the
// first two with 1 for depth, and a turn puts its degrees in the third, the axis out of the
// screen, so that a part spins flat in the picture.
Vector4 At(Vector2 p) {
    return {p.x, p.y, 0, 0};
}
Vector4 Scale(float x, float y) {
    return {x, y, 1, 0};
}
Vector4 Turn(float degrees) {
    return {0, 0, degrees, 0};
}

// The parts' rest poses, keyed at `t`, so that each animation starts from a whole box.
void Rest(AnimationClip& clip, float t, bool lockShown) {
    // The empty path is the box node itself. The clips call Rest before adding tracks of their
    // own, some of which name the same part and property again. The reset is needed because a clip
    // may leave parts changed: Open ends with the lid hidden, shrunk and far from its place, and
    // an Idle after it would otherwise have no lid to show.
    clip.AddTrack("", "localScale", {{t, Scale(1, 1)}});
    clip.AddTrack("", "localEulerAngles", {{t, Turn(0)}});
    clip.AddTrack("Lid", "localPosition", {{t, At(LID_AT)}});
    clip.AddTrack("Lid", "localEulerAngles", {{t, Turn(0)}});
    clip.AddTrack("Lid", "localScale", {{t, Scale(1, 1)}});
    clip.AddTrack("Lid", "active", {{t, {1, 0, 0, 0}}});
    clip.AddTrack("Body", "localScale", {{t, Scale(1, 1)}});
    // On and off are keyed as a number in the first component, 1 for shown and 0 for hidden.
    clip.AddTrack("Lock", "active", {{t, {lockShown ? 1.0f : 0.0f, 0, 0, 0}}});
    clip.AddTrack("Lock", "localPosition", {{t, At(LOCK_AT)}});
    clip.AddTrack("Lock", "localEulerAngles", {{t, Turn(0)}});
    clip.AddTrack("Lock", "localScale", {{t, Scale(1, 1)}});
}

AnimationClip IdleClip() {
    AnimationClip clip(1.6f, true);
    Rest(clip, 0, false);
    clip.AddTrack("", "localScale",
                  {{0, Scale(1, 1), Ease::InOutSine},
                   {0.3f, Scale(1.06f, 0.94f), Ease::OutBack},
                   {0.55f, Scale(0.96f, 1.05f), Ease::InOutSine},
                   {0.8f, Scale(1, 1)},
                   {1.6f, Scale(1, 1)}});
    // The hop peaks at 0.55 seconds, together with the box's tallest stretch and the lid's tilt,
    // so the three read as one push from inside. Shift one of these keys and the others should go
    // with it.
    clip.AddTrack("Lid", "localPosition",
                  {{0, At(LID_AT)},
                   {0.35f, At(LID_AT), Ease::OutQuad},
                   {0.55f, At(LID_AT + Vector2{0, 16}), Ease::InQuad},
                   {0.75f, At(LID_AT)},
                   {1.6f, At(LID_AT)}});
    clip.AddTrack("Lid", "localEulerAngles",
                  {{0, Turn(0)}, {0.4f, Turn(0)}, {0.55f, Turn(-5)}, {0.7f, Turn(3)}, {0.85f, Turn(0)}});
    return clip;
}

AnimationClip EntryLockedClip() {
    AnimationClip clip(0.6f);
    Rest(clip, 0, true);
    // OutBack overshoots its target, so the box swells a little past full size before it settles
    // at 1.
    clip.AddTrack("", "localScale", {{0, Scale(0.3f, 0.3f), Ease::OutBack}, {0.6f, Scale(1, 1)}});
    return clip;
}

AnimationClip LockedClip() {
    AnimationClip clip(1.2f, true);
    Rest(clip, 0, true);
    // The padlock rattles for 0.3 seconds and hangs still for the other 0.9. It starts and ends at
    // 0 degrees, which keeps the loop smooth.
    clip.AddTrack("Lock", "localEulerAngles",
                  {{0, Turn(0)}, {0.1f, Turn(8)}, {0.2f, Turn(-8)}, {0.3f, Turn(0)}, {1.2f, Turn(0)}});
    return clip;
}

AnimationClip UnlockClip() {
    AnimationClip clip(1.1f);
    Rest(clip, 0, true);
    // Seven keys 0.08 seconds apart swing the padlock between -14 and 14 degrees. The last of
    // them, at 0.48, is 0, so the lock hangs straight just before it comes off at 0.5; the extra
    // key then spins it to 120 degrees while it flies.
    std::vector<Keyframe> shake;
    for (int i = 0; i <= 6; ++i)
        shake.push_back({i * 0.08f, Turn(i == 6 ? 0.0f : (i % 2 ? 14.0f : -14.0f))});
    shake.push_back({0.9f, Turn(120)});
    clip.AddTrack("Lock", "localEulerAngles", shake);
    clip.AddTrack("Lock", "localPosition",
                  {{0.5f, At(LOCK_AT), Ease::OutQuad}, {0.9f, At(LOCK_AT + Vector2{150, 260})}});
    clip.AddTrack("Lock", "localScale", {{0.5f, Scale(1.2f, 1.2f), Ease::InQuad}, {0.9f, Scale(0.2f, 0.2f)}});
    // The padlock is switched off at 0.9, the moment its flight, spin and shrinking end.
    clip.AddTrack("Lock", "active", {{0, {1, 0, 0, 0}}, {0.9f, {0, 0, 0, 0}}});
    clip.AddTrack("", "localScale",
                  {{0.5f, Scale(1, 1), Ease::OutQuad},
                   {0.62f, Scale(1.12f, 0.88f), Ease::OutBack},
                   {0.85f, Scale(1, 1)}});
    // Sent as the padlock starts to fly, not at the end of the clip, which runs for another 0.6
    // seconds. Keep it in step with the first keys of the flight.
    clip.AddEvent(0.5f, "unlock");
    return clip;
}

AnimationClip OpenClip() {
    AnimationClip clip(0.95f);
    Rest(clip, 0, false);
    // It shakes harder and harder, swells, and the lid flies off.
    std::vector<Keyframe> shake;
    // Eleven keys 0.05 seconds apart with alternating sign and growing strength: -2 degrees at the
    // start, 2.9 next, and 10.1 for the tenth. The eleventh, at 0.5, is 0, so the box stands
    // straight when the lid leaves.
    for (int i = 0; i <= 10; ++i) {
        float strength = 2.0f + i * 0.9f;
        shake.push_back({i * 0.05f, Turn(i == 10 ? 0.0f : (i % 2 ? strength : -strength))});
    }
    clip.AddTrack("", "localEulerAngles", shake);
    // The box draws in until 0.45, then bursts out past its full size around the time the lid
    // goes. It stops at 1.05 rather than 1, and the next clip's rest pose brings it back.
    clip.AddTrack("", "localScale",
                  {{0, Scale(1, 1), Ease::InQuad},
                   {0.45f, Scale(0.92f, 0.86f), Ease::OutBack},
                   {0.6f, Scale(1.16f, 1.12f), Ease::OutQuad},
                   {0.95f, Scale(1.05f, 1.05f)}});
    clip.AddTrack("Lid", "localPosition",
                  {{0.5f, At(LID_AT), Ease::OutCubic}, {0.9f, At(LID_AT + Vector2{-120, 300})}});
    clip.AddTrack("Lid", "localEulerAngles", {{0.5f, Turn(0), Ease::OutCubic}, {0.9f, Turn(40)}});
    clip.AddTrack("Lid", "localScale", {{0.5f, Scale(1, 1)}, {0.9f, Scale(0.6f, 0.6f)}});
    clip.AddTrack("Lid", "active", {{0, {1, 0, 0, 0}}, {0.9f, {0, 0, 0, 0}}});
    // The same moment as the first keys of the lid's flight, so whatever waits for this event acts
    // while the lid is leaving, 0.45 seconds before the clip ends. Change the two together.
    clip.AddEvent(0.5f, "open");
    return clip;
}

// A tap by the hand: it moves up and left towards the box and shrinks to 0.9 by 0.25 seconds, as
// if pressing, is back in place by 0.5, and waits 0.4 before the next tap.
AnimationClip TapClip() {
    AnimationClip clip(0.9f, true);
    clip.AddTrack("Hand", "localPosition",
                  {{0, At({0, 0}), Ease::InQuad},
                   {0.25f, At({-18, 22}), Ease::OutQuad},
                   {0.5f, At({0, 0})},
                   {0.9f, At({0, 0})}});
    clip.AddTrack("Hand", "localScale",
                  {{0, Scale(1, 1)}, {0.25f, Scale(0.9f, 0.9f)}, {0.4f, Scale(1, 1)}, {0.9f, Scale(1, 1)}});
    return clip;
}

// The static is filled by the first call and returned by later ones, so popups share one copy. It
// is const to its users because a change would show in each of them.
std::shared_ptr<const engine::SkeletonData> FingerAnimations() {
    static std::shared_ptr<const engine::SkeletonData> data = [] {
        auto made = std::make_shared<engine::SkeletonData>();
        made->Add("Tap", TapClip());
        return made;
    }();
    return data;
}

// Makes the box and the finger on the stage and joins them through the controller on the box node.
// The parts are added back to front, body, lid, padlock, since later children are drawn over
// earlier ones.
Popup::UIGiftboxAnimControler* Giftbox(Node* stage) {
    Node* box = engine::UIFactory::MakeRect(stage, "Giftbox", {320, 320}, {0, 10})->GetNode();
    // The whole box takes the tap, through a clear image over its rectangle.
    engine::UIImage* hit = engine::UIFactory::MakeImage(box, "Hit", "", {320, 320}, Color(1, 1, 1, 0));
    auto* button = box->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    // The button's graphic is the clear image, so a tint on press would have nothing visible to
    // work on.
    button->SetTransition(engine::Selectable::Transition::None);
    ScreenLook::Picture(box, "Body", BOX_BODY, {256, 176}, Color::White(), BODY_AT);
    ScreenLook::Picture(box, "Lid", BOX_LID, {288, 160}, Color::White(), LID_AT);
    engine::UIImage* lock =
        ScreenLook::Picture(box, "Lock", SpriteSet::LOCK, {96, 96}, Color::White(), LOCK_AT);
    // Hidden until a clip shows it: each box clip keys the padlock on or off at its start.
    lock->GetNode()->SetActive(false);
    auto* animation = box->AddComponent<engine::SkeletonAnimation>();
    animation->SetSkeletonData(FreeGiftPopupScreen::GiftboxAnimations());
    // Runs on real time, so the box keeps moving if the game's time is slowed or stopped behind
    // the popup.
    animation->SetUnscaledTime(true);

    // The finger is a sibling of the box, not a child, so the box's shaking and scaling do not
    // carry it along. The picture is a child of its own because the tap clip moves it around {0,
    // 0}, which leaves the finger node's place on the stage alone.
    Node* fingerNode = engine::UIFactory::MakeRect(stage, "Finger", {120, 120}, {130, -110})->GetNode();
    ScreenLook::Picture(fingerNode, "Hand", FINGER, {120, 120}, Color::White(), {0, 0});
    auto* finger = fingerNode->AddComponent<engine::SkeletonAnimation>();
    finger->SetSkeletonData(FingerAnimations());
    finger->SetUnscaledTime(true);
    fingerNode->SetActive(false);

    auto* controller = box->AddComponent<Popup::UIGiftboxAnimControler>();
    controller->m_animation = animation;
    controller->m_giftboxBtn = button;
    controller->m_fingerAnim = finger;
    return controller;
}

// Makes the gift that comes out of the box, at the same spot on the stage as the box. The sparkles
// sit beside the item and not inside it, so hiding the item does not hide them, and as the later
// child they are drawn over it.
Popup::UIFreeGiftAwardProp* Award(Node* stage) {
    Node* awardNode = engine::UIFactory::MakeRect(stage, "Award", {360, 360}, {0, 10})->GetNode();
    Node* itemNode = engine::UIFactory::MakeRect(awardNode, "Item", {360, 360}, {})->GetNode();
    engine::UIImage* glow =
        ScreenLook::Picture(itemNode, "Glow", SpriteSet::GLOW, {340, 340}, ScreenLook::GOLD, {0, 20});
    // Grows the glow to 1.1 in 0.7 seconds and back in as many, without end and on real time.
    engine::Tweens::Scale(glow->GetNode(), 1.1f, 0.7f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
    // The star and the empty name are only what the item starts with; it receives pointers to both
    // fields below.
    engine::UIImage* icon = ScreenLook::Picture(
        itemNode, "Icon", SpriteSet::STAR_ON,
        {Popup::UIFreeGiftBoxRewardItem::ICON_SIZE, Popup::UIFreeGiftBoxRewardItem::ICON_SIZE},
        Color::White(), {0, 30});
    engine::Text* name = PopupFrame::Label(itemNode, "Name", "", 44, {520, 64}, {0, -130}, Color::White());
    name->SetOutline(RIBBON_INK, 4);
    name->SetShadow(Color(0, 0, 0, 0.35f), {0, -4});
    auto* item = itemNode->AddComponent<Popup::UIFreeGiftBoxRewardItem>();
    item->m_image = icon;
    item->m_name = name;
    item->m_rectTransform = engine::RectTransform::Of(itemNode);
    itemNode->SetActive(false);

    auto* sparkles = engine::UIFactory::MakeRect(awardNode, "Sparkles", {360, 360}, {0, 20})
                         ->GetNode()
                         ->AddComponent<engine::UIParticles>();
    sparkles->SetSprite(SpriteSet::Default().Get(SpriteSet::SPARKLE));
    auto& look = sparkles->GetSettings();
    look.radius = 60;
    look.speed = 170;
    // At 40 a second, each living 1.1 seconds, about 44 sparkles are alive at once, under the
    // limit of 60. Raise the limit too if the rate or the lifetime grows much.
    look.rate = 40;
    look.lifetime = 1.1f;
    look.startSize = 18;
    look.peakSize = 44;
    look.maxParticles = 60;
    look.startColor = Color::FromHex(0xfff3b0);
    // The end colour has alpha 0, so a sparkle fades out rather than vanishing.
    look.endColor = Color::FromHex(0xff7ab0, 0);
    auto* prop = awardNode->AddComponent<Popup::UIFreeGiftAwardProp>();
    prop->m_propItem = item;
    prop->m_giftboxEffect = sparkles;
    return prop;
}

}  // namespace

// Works like FingerAnimations: five clips made at the first call, then shared. The strings are the
// keys the clips are played by, so renaming one here means renaming it where it is played.
std::shared_ptr<const engine::SkeletonData> FreeGiftPopupScreen::GiftboxAnimations() {
    static std::shared_ptr<const engine::SkeletonData> data = [] {
        auto made = std::make_shared<engine::SkeletonData>();
        made->Add("Idle", IdleClip());
        made->Add("EntryLocked", EntryLockedClip());
        made->Add("Locked", LockedClip());
        made->Add("Unlock", UnlockClip());
        made->Add("Open", OpenClip());
        return made;
    }();
    return data;
}

Popup::UIFreeGiftPopup* FreeGiftPopupScreen::Build() {
    AddPictures();
    Node* root = Node::Create(NAME);
    PopupFrame::Parts parts = PopupFrame::Begin(*root, SORT_ORDER, PANEL_SIZE, {0, 10});
    Node* panel = parts.panel;
    // "Stage", "Giftbox" and "GetGift" are also written into BOX_PATH and GET_GIFT_PATH in the
    // header; rename a node and its path together. On the stage the order is back to front: well,
    // light, box with finger, award.
    Node* stage = engine::UIFactory::MakeRect(panel, "Stage", {560, 520}, {0, 60})->GetNode();
    ScreenLook::Picture(stage, "Well", SpriteSet::PANEL_INSET, {560, 520}, Color::FromHex(0xffd9e6), {});
    PopupFrame::LightBurst(stage, {480, 480}, Color::FromHex(0xffc2d9), {0, 20});
    Popup::UIGiftboxAnimControler* box = Giftbox(stage);
    Popup::UIFreeGiftAwardProp* award = Award(stage);
    engine::Text* hint = PopupFrame::Label(panel, "Hint", Popup::UIFreeGiftPopup::HINT_TEXT, 30, {560, 44},
                                           {0, -240}, PopupFrame::TEXT_INK);
    engine::Button* getGift = PopupFrame::PunchButton(panel, "GetGift", Popup::UIFreeGiftPopup::OPEN_TEXT,
                                                      {340, 110}, PopupFrame::GREEN, {0, -330});
    PopupFrame::Finish(parts, "FREE GIFT", false, RIBBON, RIBBON_INK);
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::FreeGiftbox);
    auto* popup = root->AddComponent<Popup::UIFreeGiftPopup>();
    popup->m_buttonQuit = parts.close;
    popup->m_buttonGetGift = getGift;
    // The button's text is a child found by name. If there is none, the popup gets a null label.
    Node* label = getGift->GetNode()->Find("Label");
    popup->m_getGiftLabel = label ? label->GetComponent<engine::Text>() : nullptr;
    popup->m_hintLabel = hint;
    popup->m_giftboxAnimCtr = box;
    popup->m_awardProp = award;
    return popup;
}

}  // namespace TavrelGame::GameShuvel
