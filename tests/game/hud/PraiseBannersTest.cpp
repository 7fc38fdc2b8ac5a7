// The praise banners as built over the table: which pictures each banner
// shows for what, their sounds, how long they stay, and where they lie on
// the screen (clear of the drop area and the HUD, taking no touch).
#include "game/hud/PraisePopupManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/AutomationServer.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/CanvasUpdater.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Camera.h"
#include "game/economy/GameEvents.h"
#include "game/framework/EntityFactory.h"
#include "game/hud/MiddlePraisePopup.h"
#include "game/hud/PraisePicture.h"
#include "game/hud/SidePraisePopup.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "tests/game/effects/EffectsFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using effects_test::EffectsFixture;

// Each test drives the banners through the same events the game raises, then reads the popups' own
// fields or the automation state. The popups are plain pointers into the scene that the base
// fixture builds, so they are valid between SetUp and TearDown and are not deleted here.
class PraiseBannersTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        // The base SetUp fills parts, so it has to run before this line. A fatal assertion in
        // SetUp makes gtest skip the test body, which is why the tests use the four pointers
        // without checking them again.
        praise = parts.praise;
        ASSERT_NE(praise, nullptr);
        left = praise->_leftPopup.Get();
        right = praise->_rightPopup.Get();
        middle = praise->m_middlePopup.Get();
        ASSERT_TRUE(left && right && middle);
    }
    void TearDown() override {
        // The items were created on top of the base fixture's world, so they are destroyed before
        // it is taken down.
        for (GameItem* item : made)
            EntityFactory::DestroyEntity(item);
        EffectsFixture::TearDown();
    }
    // An item of the catalogue `name` paid (over the front) or lost, handed to the hub as the payout does.
    void Collect(const std::string& name, bool paid = true) {
        auto* item = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(name));
        // An unknown name and an entity that is not a GameItem both end here as null. The
        // assertion returns from Collect alone, so the calling test goes on and its own checks
        // fail too.
        ASSERT_NE(item, nullptr) << name;
        made.push_back(item);
        // The site is what tells a paid item from a lost one: a lost item keeps the site it was
        // created with. It is set before the event goes out, because the listeners judge the item
        // during that call.
        if (paid) item->SetCollectSite(GameItem::CollectSiteType::Front);
        item->OnCollected();
        GameEvents::OnGameItemCollected(item);
    }
    // Gives the name of the picture in the upper line, which the tests compare with the expected
    // one. An empty name means that the line shows no picture, as for a combo of 1.
    static std::string Up(const SidePraisePopup* p) {
        return PraisePicture::NameOf(p->m_upSpriteRenderer.Get());
    }
    static std::string Down(const SidePraisePopup* p) {
        return PraisePicture::NameOf(p->m_downSpriteRenderer.Get());
    }
    // The banner's plate on the screen, in pixels from the top-left.
    static engine::Rect OnScreen(const PraisePopup* popup, const char* plate) {
        // The banner's moving parts hang under its Content node. A missing plate is recorded as a
        // failure and gives an empty rectangle, since a function that returns a value cannot use
        // the ASSERT macros.
        engine::Node* node = popup->GetNode()->Find(std::string("Content/") + plate);
        EXPECT_NE(node, nullptr) << plate;
        return node ? engine::RectTransform::Of(node)->GetScreenRect() : engine::Rect{};
    }
    // Where a tap drops a coin, on the screen: the drop region's floor seen through the table's camera.
    engine::Rect DropArea() const {
        // The region gives the extent in x and z, while the height comes from the surface that
        // takes the tap. Seen through the camera, the four floor corners need not form an upright
        // rectangle, so the result is the box around them, which can be larger than the true area
        // but not smaller.
        const engine::Bounds& region = parts.dropRegion->m_inputDropRegionBounds();
        float y = parts.tapSurface->GetPosition().y;
        // The limits start inside out, so the first corner replaces all four of them.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float x : {region.Min().x, region.Max().x})
            for (float z : {region.Min().z, region.Max().z}) {
                engine::Vector3 s = parts.camera->WorldToScreenPoint({x, y, z});
                x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y),
                y1 = std::max(y1, s.y);
            }
        return engine::Rect::MinMax(x0, y0, x1, y1);
    }

    PraisePopupManager* praise = nullptr;
    SidePraisePopup* left = nullptr;
    SidePraisePopup* right = nullptr;
    MiddlePraisePopup* middle = nullptr;
    // Items made by Collect, kept until TearDown so that a popup or effect can still refer to them
    // during the test.
    std::vector<GameItem*> made;
};

// Follows one run from its first coin to its end. This banner has no time at rest of its own: a
// combo above zero brings it up or changes its pictures, and a combo of zero sends it away.
TEST_F(PraiseBannersTest, TheLeftBannerShowsTheRunningComboUntilItEnds) {
    EXPECT_FALSE(left->m_isPlaying()) << "hidden until there is news";
    struct Case {
        int combo;
        const char* up;
        const char* down;
    };
    // The first coin has a picture of its own and leaves the upper line empty. Combos of 2 and 3
    // are named, and from 4 on the pictures stay the same, which the jump to 9 checks.
    const Case cases[] = {{1, "", "Praise_CoinOne"},
                          {2, "Praise_Double", "Praise_Coin"},
                          {3, "Praise_Triple", "Praise_Coin"},
                          {4, "Praise_Coin", "Praise_Attack"},
                          {9, "Praise_Coin", "Praise_Attack"}};
    // The event takes the old and the new count, so last carries the previous row over: 0 to 1, 1
    // to 2, 2 to 3, 3 to 4, then 4 to 9.
    int last = 0;
    size_t sounds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        GameEvents::OnComboChange(last, c.combo);
        last = c.combo;
        EXPECT_TRUE(left->m_isPlaying());
        EXPECT_EQ(Up(left), c.up);
        EXPECT_EQ(Down(left), c.down);
        // The count of posted sounds is a running total, so one sound per change makes it 1, 2, 3,
        // 4 and 5 over the rows.
        EXPECT_EQ(Posted(SfxName::Praise2), ++sounds);
        // It stays up however long the run waits for its next coin.
        Seconds(4);
        EXPECT_TRUE(left->m_isPlaying());
        EXPECT_FALSE(left->m_isLeaving());
    }
    GameEvents::OnComboChange(last, 0);
    // The banner starts to leave within the event call, before a frame has passed, but it still
    // counts as playing until its way out is over.
    EXPECT_TRUE(left->m_isLeaving());
    Seconds(0.5);
    EXPECT_FALSE(left->m_isPlaying());
    EXPECT_EQ(Posted(SfxName::Praise2), sounds) << "the end of a run is silent";
}

TEST_F(PraiseBannersTest, TheRightBannerNamesTheSpecialCoinJustPaid) {
    struct Case {
        const char* item;
        bool paid;
        const char* up;  // nullptr: no banner
        const char* down;
    };
    // The first eight rows are coins with a banner. The rest must stay quiet: ordinary coins, a
    // special coin that was lost, and items that are not special coins.
    const Case cases[] = {
        {"WallCoin", true, "Praise_Coin", "Praise_Walls"},
        {"GiftCoin", true, "Praise_Gift", "Praise_Coin"},
        {"RainCoin", true, "Praise_Rain", "Praise_Coin"},
        {"GemCoin", true, "Praise_Gem", "Praise_Collected"},
        {"ExpCoin", true, "Praise_Bonus", "Praise_Xp"},
        {"SilverBurstCoin", true, "Praise_Silver", "Praise_Burst"},
        {"DrawCoin", true, "Praise_Spin", "Praise_Chip"},
        {"RedCoin", true, "Praise_Giant", "Praise_Coin"},
        {"GoldCoin", true, nullptr, nullptr},
        {"GiantGoldCoin", true, nullptr, nullptr},
        {"SilverCoin", true, nullptr, nullptr},
        {"WallCoin", false, nullptr, nullptr},
        {"PuzzleItem_1_1", true, nullptr, nullptr},
        {"BonusBox", true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << (c.paid ? " paid" : " lost"));
        // Sampled afresh for each row, so a quiet row is checked to add no sound and a banner row
        // to add exactly one.
        size_t sounds = Posted(SfxName::Praise1);
        Collect(c.item, c.paid);
        EXPECT_EQ(right->m_isPlaying(), c.up != nullptr);
        if (c.up) {
            EXPECT_EQ(Up(right), c.up);
            EXPECT_EQ(Down(right), c.down);
        }
        EXPECT_EQ(Posted(SfxName::Praise1), sounds + (c.up ? 1 : 0));
        EXPECT_FALSE(middle->m_isPlaying());
        // The banner is sent away and given time to go, so that the next row cannot pass or fail
        // on what this one left showing. The assertion ends the test if it is still up, since the
        // later rows would mean nothing.
        right->StopAnim();
        Seconds(0.5);
        ASSERT_FALSE(right->m_isPlaying());
    }
}

TEST_F(PraiseBannersTest, TheMiddleBannerCelebratesAPrizeAndALevelUp) {
    // The state is asked for again at each use, so each check sees the banner as it is at that
    // moment.
    auto middleState = [this]() { return engine::AutomationServer::State()["praise"]["middle"]; };
    Collect("Prize_3");
    EXPECT_TRUE(middle->m_isPlaying());
    EXPECT_EQ(middleState()["centre"], "Praise_Prize");
    EXPECT_EQ(middleState()["up"], "");
    EXPECT_EQ(middleState()["down"], "");
    EXPECT_EQ(Posted(SfxName::Praise3), 1u);
    EXPECT_EQ(Live(EntityName::PrizeCollectedEffect), 1) << "with the prize's burst";
    EXPECT_FALSE(right->m_isPlaying());

    // A level-up while it shows keeps it up with the level's lines.
    GameEvents::OnPlayerLevelUp(2, 3);
    // The new lines replace the old picture: the centre is emptied as the upper and lower lines
    // are filled, so the two pieces of news do not overlap.
    EXPECT_EQ(middleState()["up"], "Praise_Level");
    EXPECT_EQ(middleState()["down"], "Praise_Up");
    EXPECT_EQ(middleState()["centre"], "");
    EXPECT_EQ(Posted(SfxName::Praise3), 2u);

    // A lost prize is no news.
    Seconds(3);
    // The banner has to be gone before the lost prize is collected, or the check after it would
    // see the level-up still showing.
    ASSERT_FALSE(middle->m_isPlaying());
    Collect("Prize_3", false);
    EXPECT_FALSE(middle->m_isPlaying());
    EXPECT_EQ(Posted(SfxName::Praise3), 2u);
}

TEST_F(PraiseBannersTest, ABannerLeavesByItselfAfterItsTimeAtRestAndANewShowRestartsIt) {
    // The right banner: in for 0.45 s, at rest for 1.5 s, out in 0.3 s.
    Collect("GemCoin");
    // Way in and rest end 0.45 + 1.5 = 1.95 s after the show, and the way out ends at 2.25 s. The
    // three looks fall at 1.8 s (at rest), 2.1 s (leaving) and 2.4 s (gone).
    Seconds(1.8);
    EXPECT_TRUE(right->m_isPlaying());
    EXPECT_FALSE(right->m_isLeaving());
    Seconds(0.3);
    EXPECT_TRUE(right->m_isLeaving());
    Seconds(0.3);
    EXPECT_FALSE(right->m_isPlaying());

    // Shown again while at rest it stays, and its time at rest starts again.
    Collect("GemCoin");
    // The first show alone would start leaving at 1.95 s. Shown again at 1.0 s, the banner rests
    // until 2.5 s, so it is still up at 2.4 s and leaving at 2.65 s.
    Seconds(1.0);
    Collect("RainCoin");
    EXPECT_EQ(Up(right), "Praise_Rain");
    Seconds(1.4);
    EXPECT_TRUE(right->m_isPlaying());
    EXPECT_FALSE(right->m_isLeaving()) << "1.4 s after the second show";
    Seconds(0.25);
    EXPECT_TRUE(right->m_isLeaving());

    // Caught leaving, it comes back from the start of its way in.
    Collect("WallCoin");
    EXPECT_TRUE(right->m_isPlaying());
    EXPECT_FALSE(right->m_isLeaving());
    // A full cycle runs again from this show: 1.8 s is still before the 1.95 s at which it leaves,
    // and 2.6 s is past its end at 2.25 s.
    Seconds(1.8);
    EXPECT_TRUE(right->m_isPlaying());
    Seconds(0.8);
    EXPECT_FALSE(right->m_isPlaying());
}

TEST_F(PraiseBannersTest, TheBannersLieClearOfTheDropAreaAndTheHudAndTakeNoTouch) {
    struct Screen {
        float width, height;
    };
    // A 16:9 phone and a taller 19.5:9 one.
    for (Screen screen : {Screen{540, 960}, Screen{1080, 2340}}) {
        SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height);
        engine::Input::SetScreenSize({screen.width, screen.height});
        // One event for each banner: a combo of 4 for the left, a gem coin for the right and a
        // level-up for the middle, so that all three are up together.
        GameEvents::OnComboChange(0, 4);
        Collect("GemCoin");
        GameEvents::OnPlayerLevelUp(1, 2);
        Seconds(0.6);  // all of them at rest
        // The rectangles read below come from the layout, which has to be worked out for the new
        // screen size first.
        engine::CanvasUpdater::LayoutAll();
        ASSERT_TRUE(left->m_isPlaying() && right->m_isPlaying() && middle->m_isPlaying());
        engine::Rect drop = DropArea();
        // An empty drop area would overlap nothing and let the checks below pass without testing
        // anything.
        ASSERT_GT(drop.width, 0);
        std::vector<engine::Rect> hud;
        for (const char* path :
             {"HudCanvas/Hud/TopBar/ExpBar", "HudCanvas/Hud/TopBar/LevelBadge",
              "HudCanvas/Hud/TopBar/LevelBonus", "HudCanvas/Hud/TopBar/Coins", "HudCanvas/Hud/TopBar/Gems",
              "HudCanvas/Hud/LeftColumn/FreeCoin", "HudCanvas/Hud/LeftColumn/FreeGem",
              "HudCanvas/Hud/RightColumn/Spin", "HudCanvas/Hud/RightColumn/Prizes",
              "HudCanvas/Hud/RightColumn/Boosts", "HudCanvas/Hud/RightColumn/Shop"}) {
            engine::Node* node = engine::Engine::Get().Scenes().FindNode(path);
            // A renamed or moved HUD element fails here instead of dropping out of the comparison
            // unnoticed.
            ASSERT_NE(node, nullptr) << path;
            hud.push_back(engine::RectTransform::Of(node)->GetScreenRect());
        }
        struct Plate {
            const PraisePopup* popup;
            const char* plate;
        };
        for (Plate p : {Plate{left, "Rim"}, Plate{right, "Rim"}, Plate{middle, "Rim"}}) {
            engine::Rect at = OnScreen(p.popup, p.plate);
            SCOPED_TRACE(p.popup->GetNode()->GetName());
            EXPECT_FALSE(at.Overlaps(drop))
                << "banner " << at.x << "," << at.y << " " << at.width << "x" << at.height << " drop "
                << drop.x << "," << drop.y << " " << drop.width << "x" << drop.height;
            for (const engine::Rect& h : hud)
                EXPECT_FALSE(at.Overlaps(h));
            // Inside the screen, and readable: a banner at least three tenths of the screen wide.
            EXPECT_GE(at.x, 0);
            EXPECT_LE(at.XMax(), screen.width);
            // On the 540 pixel screen a banner must be wider than 162 pixels, on the 1080 pixel
            // one wider than 324.
            EXPECT_GT(at.width, screen.width * 0.3f);
            auto* group = p.popup->GetNode()->GetComponent<engine::CanvasGroup>();
            ASSERT_NE(group, nullptr);
            EXPECT_FALSE(group->GetBlocksRaycasts());
        }
        // The left banner stays as long as the combo runs, so the run is ended by hand. The wait
        // then lets all three go before the next screen size.
        GameEvents::OnComboChange(4, 0);
        Seconds(3);
    }
}

TEST_F(PraiseBannersTest, TheStateTellsTheBannersShowing) {
    using Json = engine::AutomationServer::Json;
    // With no banner up the list is present and empty, so a reader need not handle a missing
    // entry.
    EXPECT_EQ(engine::AutomationServer::State()["praise"]["showing"], Json::array());
    GameEvents::OnComboChange(0, 2);
    Collect("DrawCoin");
    Json state = engine::AutomationServer::State()["praise"];
    // The left banner is listed before the right one, and the comparison depends on that order.
    // The middle banner is left out of the list but still has its own entry, with showing false.
    EXPECT_EQ(state["showing"], Json::array({"left", "right"}));
    EXPECT_EQ(state["left"]["up"], "Praise_Double");
    EXPECT_EQ(state["right"]["down"], "Praise_Chip");
    EXPECT_EQ(state["middle"]["showing"], false);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
