/*
 * Builds the lucky wheel's full screen and wires it together. Build makes the root with its fade
 * and animator, then the stage with the rim, wheel, hub, pointer and spin button, then the top bar
 * and the win reveal over it all, and last passes these parts to the roll, the panel and the
 * machine. The open and close motions and the gift box's motion are timelines written in code,
 * which find the nodes they move by name. The machine's open flag drives the first and clip events
 * mark the moments of the second. Order of creation matters, because later siblings are drawn over
 * earlier ones.
 */
#include "game/content/screens/SpinMachineScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GuiTweens.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "game/audio/ButtonSound.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"
#include "game/content/screens/WheelPointer.h"
#include "game/content/screens/WheelSprites.h"
#include "game/features/LuckyItem.h"
#include "game/features/LuckyRoll.h"
#include "game/features/LuckyRollPanel.h"
#include "game/features/SpinAnim.h"
#include "game/features/SpinDataDef.h"
#include "game/features/SpinMachine.h"
#include "game/features/UIRandGiftboxAnimControler.h"
#include "game/features/WrapItem.h"
#include "game/hud/MainHud.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::SpriteSet;
using engine::UIFactory;
using engine::UIImage;
using engine::Vector2;
using engine::Vector3;

constexpr float OPEN_SECONDS = 0.45f;
constexpr float CLOSE_SECONDS = 0.3f;
// The rim is 70 wider than the wheel, so it shows 35 units all round; the button, the hint and the
// bulbs are placed from it.
constexpr float RIM = SpinMachineScreen::WHEEL + 70;
constexpr int BULBS = 16;
// A share of the diameter, so the slots' centres sit about two thirds of the way from the hub to
// the wheel's edge.
constexpr float SLOT_RADIUS = SpinMachineScreen::WHEEL * 0.33f;
constexpr float SLOT_STEP = 360.0f / WheelSprites::SLOT_COUNT;
// The slots' angle ranges leave a peg's width on each side, so a wheel never rests on a line.
constexpr float SLOT_MARGIN = 4;
constexpr Vector2 WHEEL_AT{0, 40};

// The clip's events and the gift box's controller must use the same names, so both take them from
// here.
const char* OPEN_EVENT = "open";
const char* CLOSE_EVENT = "close";
const char* OPEN_ANIMATION = "Open";
// Times are in seconds. The box starts to shrink at 2.25 and needs 0.3, so it is gone by 2.55,
// just before the clip ends; a later GIFT_CLOSES needs a longer duration too.
constexpr float GIFT_DURATION = 2.6f;
constexpr float GIFT_OPENS = 0.95f;
constexpr float GIFT_CLOSES = 2.25f;

// The time share is clamped to 0 to 1, but the result is not clamped: the Back eases go past their
// ends on purpose, which gives the small overshoot.
float Ease(engine::Ease ease, float from, float to, float t) {
    return from + (to - from) * engine::Easing::Evaluate(ease, engine::Mathf::Clamp01(t));
}

// The machine comes in growing from the middle and fading in, and leaves shrinking and fading out.
engine::AnimationClip StageClip(float seconds, float fromAlpha, float toAlpha, float fromScale, float toScale,
                                engine::Ease ease) {
    engine::AnimationClip clip(seconds);
    // Captures by value, because the clip outlives this call. The same clips serve whichever root
    // the animator passes in, so nothing here may hold on to a node.
    clip.SetTimeline([=](Node& root, float time) {
        // A clip of zero length goes straight to its end values; the Closed and Opened states use
        // this to hold a still pose.
        float t = seconds > 0 ? time / seconds : 1.0f;
        if (auto* group = root.GetComponent<engine::CanvasGroup>())
            group->SetAlpha(Ease(engine::Ease::OutQuad, fromAlpha, toAlpha, t));
        // Just the child named Stage is scaled. The backdrop, the top bar and the reveal are its
        // siblings and only fade with the root, so the screen's edges are never uncovered.
        if (Node* stage = root.Find("Stage")) {
            float s = Ease(ease, fromScale, toScale, t);
            stage->SetLocalScale({s, s, 1});
        }
    });
    return clip;
}

std::shared_ptr<const engine::AnimatorController> MachineController() {
    // Built on the first call and shared afterwards, which works because the clips hold numbers
    // and no nodes.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddBool(Spin::SpinMachine::OPEN, false);
        c->AddState(engine::AnimatorState("Closed", StageClip(0, 0, 0, 0.7f, 0.7f, engine::Ease::Linear)));
        c->AddState(
            engine::AnimatorState("Opening", StageClip(OPEN_SECONDS, 0, 1, 0.7f, 1, engine::Ease::OutBack)));
        c->AddState(engine::AnimatorState("Opened", StageClip(0, 1, 1, 1, 1, engine::Ease::Linear)));
        c->AddState(
            engine::AnimatorState("Closing", StageClip(CLOSE_SECONDS, 1, 0, 1, 0.8f, engine::Ease::InBack)));
        // The flag is looked at in the two resting states. If it turns false during Opening, that
        // clip plays to its end, passes through Opened and then closes; turning it true during
        // Closing waits for Closed in the same way.
        c->AddTransition(engine::AnimatorTransition("Closed", "Opening").When(Spin::SpinMachine::OPEN, true));
        c->AddTransition(engine::AnimatorTransition("Opening", "Opened").AfterExitTime());
        c->AddTransition(
            engine::AnimatorTransition("Opened", "Closing").When(Spin::SpinMachine::OPEN, false));
        c->AddTransition(engine::AnimatorTransition("Closing", "Closed").AfterExitTime());
        return c;
    }();
    return controller;
}

// The gift box pops up, shakes, throws its lid off as the win shows, then shrinks away.
std::shared_ptr<const engine::SkeletonData> GiftboxSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        engine::AnimationClip open(GIFT_DURATION);
        open.AddEvent(GIFT_OPENS, OPEN_EVENT);
        open.AddEvent(GIFT_CLOSES, CLOSE_EVENT);
        // Everything is worked out from t alone and written on each call, so playing the clip
        // again restores the scale, the lid's place and its opacity without a separate reset.
        open.SetTimeline([](Node& root, float t) {
            float pop = t < 0.35f ? Ease(engine::Ease::OutBack, 0, 1, t / 0.35f) : 1;
            float leave = t > GIFT_CLOSES ? Ease(engine::Ease::InBack, 1, 0, (t - GIFT_CLOSES) / 0.3f) : 1;
            float s = pop * leave;
            root.SetLocalScale({s, s, 1});
            // Swings between 0.35 and 0.95 seconds, and the swing grows with time: the factor (t -
            // 0.35) / 0.6 runs from 0 to 1, so the angle reaches up to 9 degrees just before the
            // lid goes.
            float shake =
                t > 0.35f && t < GIFT_OPENS ? std::sin((t - 0.35f) * 45) * 9 * (t - 0.35f) / 0.6f : 0;
            if (Node* body = root.Find("Body")) body->SetLocalEulerAngles({0, 0, shake});
            if (Node* lid = root.Find("Lid")) {
                float off = t > GIFT_OPENS ? engine::Mathf::Clamp01((t - GIFT_OPENS) / 0.4f) : 0;
                // Over 0.4 seconds the lid moves to the right and up while slowing its climb:
                // halfway it is at (60, 110), at the end at (120, 180), turned by -35 degrees and
                // fully faded.
                lid->SetLocalPosition({off * 120, off * 260 - off * off * 80, 0});
                lid->SetLocalEulerAngles({0, 0, shake - off * 35});
                if (auto* image = lid->GetComponent<UIImage>()) image->SetColor(Color(1, 1, 1, 1 - off));
            }
        });
        auto d = std::make_shared<engine::SkeletonData>();
        d->Add(OPEN_ANIMATION, std::move(open));
        return d;
    }();
    return data;
}

engine::Text* Bold(Node* parent, const std::string& name, const std::string& text, float size, Vector2 box,
                   Vector2 at, Color outline) {
    engine::Text* t = PopupFrame::Label(parent, name, text, size, box, at, Color::White());
    t->SetOutline(outline, 3);
    t->SetShadow(Color(0, 0, 0, 0.5f), {0, -3});
    return t;
}

void BuildBackdrop(Node* root) {
    // The room is a child of the root and stretched, outside the stage, so it fills the screen
    // while the machine grows in.
    UIImage* room = UIFactory::MakeImage(root, "Backdrop", SpriteSet::GRADIENT, {}, Color::FromHex(0x3a1f7a));
    room->GetRectTransform()->Stretch();
    room->SetType(UIImage::Type::Simple);
    room->SetPreserveAspect(false);
    ScreenLook::Picture(room->GetNode(), "GlowTop", SpriteSet::GLOW, {1000, 1000},
                        Color::FromHex(0xff7ad9, 0.35f), {0, 520});
    ScreenLook::Picture(room->GetNode(), "GlowWheel", SpriteSet::GLOW, {1100, 1100},
                        Color::FromHex(0xffd75a, 0.3f), WHEEL_AT);
}

// The rim of bulbs round the wheel; every other bulb glows while its neighbours dim, and back.
void BuildRim(Node* stage) {
    Node* rim = UIFactory::MakeRect(stage, "Rim", {RIM, RIM}, WHEEL_AT)->GetNode();
    ScreenLook::Picture(rim, "Shadow", SpriteSet::CIRCLE, {RIM + 30, RIM + 30}, Color(0, 0, 0, 0.35f),
                        {0, -14});
    ScreenLook::Picture(rim, "Gold", SpriteSet::CIRCLE, {RIM, RIM}, ScreenLook::GOLD, {});
    ScreenLook::Picture(rim, "Band", SpriteSet::CIRCLE, {RIM - 18, RIM - 18}, Color::FromHex(0xc0392b), {});
    ScreenLook::Picture(rim, "Inner", SpriteSet::CIRCLE,
                        {SpinMachineScreen::WHEEL + 8, SpinMachineScreen::WHEEL + 8},
                        Color::FromHex(0xc07a12), {});
    for (int i = 0; i < BULBS; ++i) {
        // Sine for x and cosine for y start the circle at the top and run it clockwise. With 16
        // bulbs the step is 22.5 degrees, so bulb 4 stands at the right.
        float a = static_cast<float>(i) * 360.0f / BULBS * engine::Mathf::DEG2RAD;
        // This comes to half the wheel plus 19, which lies on the red band between the inner disc
        // at plus 4 and the band's edge at plus 26.
        float r = (RIM - 36) / 2 + 2;
        UIImage* bulb = ScreenLook::Picture(rim, "Bulb" + std::to_string(i), WheelSprites::BULB, {46, 46},
                                            Color::White(), {std::sin(a) * r, std::cos(a) * r});
        bulb->SetColor(Color(1, 1, 1, i % 2 ? 0.35f : 1));
        // Each bulb fades towards the brightness its neighbours start at, so the two sets trade
        // places every 0.45 seconds. BULBS has to be even, or two neighbours would glow together
        // where the circle closes.
        engine::GuiTweens::Fade(bulb, i % 2 ? 1.0f : 0.35f, 0.45f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
    }
}

Spin::LuckyItem* MakeLuckyItem(Node* parent, const std::string& name, Vector2 size, float iconSize,
                               float fontSize, Vector2 at) {
    Node* n = UIFactory::MakeRect(parent, name, size, at)->GetNode();
    auto* item = n->AddComponent<Spin::LuckyItem>();
    // The icon touches the top of the box and the text sits near its bottom. For a slot 150 high
    // with an icon of 92, the icon spans -17 to 75 and the text is centred at -54.6.
    item->luckyItemIcon = ScreenLook::Picture(n, "Icon", SpriteSet::PLACEHOLDER, {iconSize, iconSize},
                                              Color::White(), {0, size.y / 2 - iconSize / 2});
    item->mText = Bold(n, "Count", "", fontSize, {size.x, fontSize * 1.3f},
                       {0, -size.y / 2 + fontSize * 0.6f}, Color::FromHex(0x3a1f5a));
    return item;
}

// The turning wheel: its face and one slot per wheel reward, each at its wedge, its top outwards.
Spin::LuckyRoll* BuildWheel(Node* stage) {
    UIImage* face =
        ScreenLook::Picture(stage, "Wheel", WheelSprites::FACE,
                            {SpinMachineScreen::WHEEL, SpinMachineScreen::WHEEL}, Color::White(), WHEEL_AT);
    Node* wheel = face->GetNode();
    // The angles come from SLOT_COUNT but the loop runs over the reward list, so the list needs
    // SLOT_COUNT entries for the slots to go round the face exactly once.
    const std::vector<RewardData>& rewards = Spin::DataDef::Instance().m_spinsDataList;
    for (size_t i = 0; i < rewards.size(); ++i) {
        float mid = static_cast<float>(i) * SLOT_STEP;
        float a = mid * engine::Mathf::DEG2RAD;
        Spin::LuckyItem* picture = MakeLuckyItem(wheel, "Slot" + std::to_string(i), {130, 150}, 92, 34,
                                                 {std::sin(a) * SLOT_RADIUS, std::cos(a) * SLOT_RADIUS});
        // A negative turn is clockwise, so the slot's top points away from the hub. A slot at 90
        // degrees lies to the right of the centre and is turned by -90.
        picture->GetNode()->SetLocalEulerAngles({0, 0, -mid});
        const RewardData& reward = rewards[i];
        picture->updateImage(reward.m_object.m_icon);
        if (reward.m_object.m_rewardType == RewardType::ThankYou)
            picture->updateTextStr("AGAIN");
        else if (reward.m_object.m_rewardType == RewardType::RandomGiftbox)
            picture->updateTextStr("GIFT");
        else
            picture->updateText(std::max(1, reward.m_numOfReward));
        // The slot carries a copy of the reward's kinds beside its angles, so a landed slot tells
        // what was won without going back to the list.
        auto* slot = picture->GetNode()->AddComponent<Spin::WrapItem>();
        slot->m_rewardType = reward.m_object.m_rewardType;
        slot->m_coinType = reward.m_object.m_coinType;
        slot->m_expType = reward.m_object.m_expType;
        // The wheel's resting angle that brings this wedge under the pointer is its own clockwise angle.
        slot->MinAngle = mid - SLOT_STEP / 2 + SLOT_MARGIN;
        // With eight slots, for example, the step is 45: slot 2 has its middle at 90 and accepts
        // 71.5 to 108.5. Slot 0 would run from -18.5 to 18.5, so a range can begin below zero, and
        // an angle near 360 must be brought into the same terms before it is compared.
        slot->MaxAngle = mid + SLOT_STEP / 2 - SLOT_MARGIN;
        slot->luckyItem = picture;
    }
    return wheel->AddComponent<Spin::LuckyRoll>();
}

// The hub in the middle and the pointer at the top, which ticks as the pegs pass.
void BuildHubAndPointer(Node* stage, Node* wheel) {
    // Hub and pointer belong to the stage and not to the wheel, so they stand still while it turns
    // beneath them.
    UIImage* hub =
        ScreenLook::Picture(stage, "Hub", SpriteSet::CIRCLE, {120, 120}, ScreenLook::GOLD, WHEEL_AT);
    ScreenLook::Picture(hub->GetNode(), "Cap", SpriteSet::CIRCLE, {92, 92}, Color::FromHex(0xff8a2a), {});
    ScreenLook::Picture(hub->GetNode(), "Star", SpriteSet::STAR_ON, {70, 70}, Color::White(), {0, 2});
    UIImage* pointer = ScreenLook::Picture(stage, "Pointer", WheelSprites::POINTER, {96, 120}, Color::White(),
                                           {WHEEL_AT.x, WHEEL_AT.y + SpinMachineScreen::WHEEL / 2 + 22});
    // The pivot near the pointer's top end makes it swing from there, with the tip moving most.
    pointer->GetRectTransform()->SetPivot({0.5f, 0.85f});
    pointer->GetNode()->AddComponent<WheelPointer>()->m_wheel = wheel;
}

// The parts BuildReveal makes, carried back to Build, which hands them to the roll. The pointers
// do not own the nodes; those live under the root.
struct Reveal {
    Node* shade = nullptr;
    Node* sparkle = nullptr;
    Spin::UIRandGiftboxAnimControler* box = nullptr;
    Spin::LuckyItem* display = nullptr;
};

// What shows a win over the wheel: the shade, the turning burst of light, the gift box and the win itself.
Reveal BuildReveal(Node* root) {
    Reveal r;
    UIImage* shade = UIFactory::MakeImage(root, "Shade", "", {}, Color::FromHex(0x140a2e, 0.7f));
    shade->GetRectTransform()->Stretch();
    r.shade = shade->GetNode();
    // The shade, the rays, the box and the win all start inactive, and the roll receives them to
    // show them in turn.
    r.shade->SetActive(false);

    UIImage* rays = ScreenLook::Picture(root, "Sparkle", WheelSprites::RAYS, {760, 760},
                                        ScreenLook::GOLD.WithAlpha(0.75f), WHEEL_AT);
    rays->GetNode()->AddComponent<Spin::SpinAnim>();
    r.sparkle = rays->GetNode();
    r.sparkle->SetActive(false);

    Node* box = UIFactory::MakeRect(root, "Giftbox", {320, 320}, {WHEEL_AT.x, WHEEL_AT.y - 90})->GetNode();
    ScreenLook::Picture(box, "Body", WheelSprites::GIFT_BODY, {320, 320}, Color::White(), {});
    ScreenLook::Picture(box, "Lid", WheelSprites::GIFT_LID, {320, 320}, Color::White(), {});
    auto* skeleton = box->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(GiftboxSkeleton());
    skeleton->SetUnscaledTime(true);
    r.box = box->AddComponent<Spin::UIRandGiftboxAnimControler>();
    // The controller is told which animation to start and which event names to expect; these are
    // the constants the clip was built with.
    r.box->m_animation = skeleton;
    r.box->m_openEventName = OPEN_EVENT;
    r.box->m_closeEventName = CLOSE_EVENT;
    r.box->m_startOpenAnimationName = OPEN_ANIMATION;
    box->SetActive(false);

    // The win rises out of the open box, under its banner.
    r.display = MakeLuckyItem(root, "Win", {300, 300}, 220, 64, {WHEEL_AT.x, WHEEL_AT.y + 150});
    UIImage* banner = ScreenLook::Picture(r.display->GetNode(), "Banner", SpriteSet::RIBBON, {380, 100},
                                          PopupFrame::PURPLE, {0, 210});
    Bold(banner->GetNode(), "Title", "YOU WIN!", 42, {320, 64}, {0, 10}, Color::FromHex(0x4a2390));
    // The pulse is on the icon's node alone, so the count and the banner keep their size.
    engine::Tweens::Scale(r.display->luckyItemIcon->GetNode(), 1.08f, 0.4f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
    r.display->GetNode()->SetActive(false);
    return r;
}

}  // namespace

Spin::SpinMachine* SpinMachineScreen::Build(MainHud* hud) {
    // Comes before any picture that asks for one of the wheel's own sprites by name.
    WheelSprites::Ensure();
    engine::Canvas* canvas = engine::Canvas::Create(CANVAS, SORT_ORDER);
    Node* root = UIFactory::MakeRect(canvas->GetNode(), "SpinMachine", {})->GetNode();
    RectTransform::Of(root)->Stretch();
    // Starts at alpha 0, the same as the Closed state, so the screen does not flash when the root
    // is first made active. StageClip looks for this group on the root.
    root->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(MachineController());
    // Unscaled time here and on the gift box keeps both running when the game's time is slowed or
    // stopped.
    animator->SetUnscaledTime(true);
    BuildBackdrop(root);

    // The name must stay Stage, since the opening and closing clips search for it.
    Node* stage = UIFactory::MakeRect(root, "Stage", {720, 1280})->GetNode();
    UIImage* rays =
        ScreenLook::Picture(stage, "Rays", WheelSprites::RAYS, {900, 900}, Color(1, 1, 1, 0.16f), WHEEL_AT);
    auto* light = rays->GetNode()->AddComponent<Spin::SpinAnim>();
    light->rotationSpeed = 60;
    BuildRim(stage);
    Spin::LuckyRoll* roll = BuildWheel(stage);
    BuildHubAndPointer(stage, roll->GetNode());
    // The centre is 100 below the rim's lower edge and the button is 116 high, so 42 units stay
    // free between them.
    engine::Button* start = PopupFrame::PunchButton(stage, "Spin", "SPIN", {320, 116}, PopupFrame::GREEN,
                                                    {0, WHEEL_AT.y - RIM / 2 - 100}, SpriteSet::SPIN);
    Bold(stage, "Hint", "Each spin uses one spin ticket", 26, {600, 40}, {0, WHEEL_AT.y - RIM / 2 - 190},
         Color(0, 0, 0, 0.35f));

    PopupFrame::TopBar bar = PopupFrame::PanelTopBar(root, 170, "LUCKY WHEEL", 420, "Spins", SpriteSet::SPIN);
    // Built after the stage and the top bar, so that its shade covers both while a win is shown.
    Reveal reveal = BuildReveal(root);

    // The roll sits on the wheel, but the things it shows on a win hang from the root, so they can
    // be connected only now that both exist.
    roll->LotteryItem = reveal.display;
    roll->m_spinAnim = light;
    roll->gifboxAnimControler = reveal.box;
    roll->particleSys = reveal.sparkle;
    roll->shadeView = reveal.shade;
    auto* panel = stage->AddComponent<Spin::LuckyRollPanel>();
    panel->m_startRollBtn = start;
    panel->m_luckyRoll = roll;

    auto* machine = root->AddComponent<Spin::SpinMachine>();
    machine->m_backButton = bar.back;
    machine->m_spinCountText = bar.amount;
    machine->m_luckRollUI = panel;
    machine->m_animator = animator;
    // The root is switched off once everything is wired; opening the machine has to make it active
    // again.
    root->SetActive(false);
    // While open it holds the pusher, the drop queue and the back key, as a popup does.
    MainHud::RegisterUIInFront(root);
    if (hud) hud->m_spinMachine = machine;
    return machine;
}

}  // namespace TavrelGame::GameShuvel
