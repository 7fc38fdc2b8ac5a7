// Where the table's sounds come from: a coin landing, the cannon, the wall,
// the collection batch and a new level, with the game's real sound set-up
// over the machine scene.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "game/audio/AudioManager.h"
#include "game/content/GameAudio.h"
#include "game/economy/GameEvents.h"
#include "game/play/GameItemBatchHandler.h"
#include "tests/game/machine/Machine3Fixture.h"

namespace {

using namespace TavrelGame::GameShuvel;
using Audio::SfxName;
using TavrelGame::EntityName;

// The fixture lays a real sound set-up over the machine scene. Its helpers read the audio system's
// records, in which a posted event counts whether or not it is heard, so call sites can be checked
// apart from loudness.
class SoundCallSitesTest : public machine_test::Machine3Fixture {
protected:
    void SetUp() override {
        // The base comes first, because the sound set-up below needs the machine's root node and
        // camera from parts.
        Machine3Fixture::SetUp();
        audio = std::make_unique<engine::AudioSystem>(true);
        engine->AddSystem(audio.get());
        {
            // The scope closes before the frame below, so the sound manager and the batch handler
            // are both in place when the engine first steps them.
            engine::BuildScope scope;
            manager = GameAudio::Build(parts.root, parts.camera->GetNode());
            batch = MakeNode("Batch")->AddComponent<GameItemBatchHandler>();
        }
        Frames(1);
        // Clearing here lets the tests count from zero and index PlayedSounds() directly.
        audio->ClearRecords();  // the music's start
    }
    void TearDown() override {
        // The audio system leaves the engine first, then the scenes go, and only then is the
        // object freed. The engine therefore never holds a dangling pointer, and the scene's
        // sounds go while the object still exists.
        engine->RemoveSystem(audio.get());
        engine->DestroyAllScenes();
        audio.reset();
        Machine3Fixture::TearDown();
    }

    size_t Posted(SfxName name) const {
        return audio->CountPosted(Audio::AudioManager::SfxSoundTypeToEventName(name));
    }
    // A landing may play either of two variants, so the tests add both counts and expect one clink
    // per coin whichever was picked.
    size_t Clinks() const { return Posted(SfxName::Coin_Collide1) + Posted(SfxName::Coin_Collide2); }
    std::vector<engine::AudioEventRecord> Events(SfxName name) const {
        std::vector<engine::AudioEventRecord> out;
        for (const auto& e : audio->PostedEvents())
            if (e.name == Audio::AudioManager::SfxSoundTypeToEventName(name)) out.push_back(e);
        return out;
    }
    GameItem* Drop(const engine::Vector3& at) {
        auto* coin = dynamic_cast<GameItem*>(TavrelGame::EntityFactory::CreateEntity(EntityName::GoldCoin));
        parts.itemManager->DropItem(coin, at, ItemManager::KEEP_TILT, SpawnSourceType::User);
        return coin;
    }
    // Steps until nothing falls any more (at most `limit` frames); false if something still does.
    bool Settle(int limit = 300) {
        // The list is looked at before each step, so an already empty list costs no frames, and
        // the return looks once more after the last step.
        for (int i = 0; i < limit && !parts.itemManager->m_droppingList().empty(); ++i)
            Frames(1);
        return parts.itemManager->m_droppingList().empty();
    }
    // Only a front item is given a collect site. Without one the batch handler takes it as lost
    // over a side. The item only joins the queue here; its sound comes with a later frame, so a
    // test can queue several items into one batch.
    GameItem* Collected(EntityName name, float x, bool front) {
        GameItem* item = Place(name, {x, 0.06f, 0});
        if (front) item->SetCollectSite(GameItem::CollectSiteType::Front);
        item->OnCollected();
        batch->AddToQueue(item);
        return item;
    }

    std::unique_ptr<engine::AudioSystem> audio;
    Audio::AudioManager* manager = nullptr;
    GameItemBatchHandler* batch = nullptr;
};

}  // namespace

TEST_F(SoundCallSitesTest, ADroppedCoinClinksOnceAsItLandsFromItsOwnNode) {
    GameItem* coin = Drop({0, 2, -1});
    std::string path = coin->GetNode()->GetPath();
    Frames(2);
    EXPECT_EQ(Clinks(), 0u);  // still falling
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(coin->m_isOnBoard());
    EXPECT_EQ(Clinks(), 1u);
    const auto& landing = audio->PostedEvents().back();
    EXPECT_TRUE(landing.name == "Coin_Collide1" || landing.name == "Coin_Collide2") << landing.name;
    EXPECT_EQ(landing.emitter, path);
    // rfind with position 0 matches only at the start, so this asks whether the clip name begins
    // with "Clink".
    EXPECT_EQ(audio->PlayedSounds().back().clip.rfind("Clink", 0), 0u);
    EXPECT_TRUE(audio->PlayedSounds().back().audible);

    coin->OnBoard();  // told again: it lies there already
    Frames(30);
    EXPECT_EQ(Clinks(), 1u);
}

TEST_F(SoundCallSitesTest, ACoinPutOnTheTableDirectlyMakesNoSound) {
    Place(EntityName::GoldCoin, {0, 0.06f, -1});
    Place(EntityName::ExpCoin, {1, 0.06f, -1});
    Frames(30);
    EXPECT_EQ(Clinks(), 0u);
}

TEST_F(SoundCallSitesTest, ABurstOfTheCannonBoomsOnceWhenItFiresAndEachCoinClinksAsItLands) {
    parts.cannon->Shoot(4);
    Frames(2);
    EXPECT_EQ(Posted(SfxName::CannonShoot), 0u);  // it turns to aim first
    // The wait ends with the first coin in the air, at most 300 frames on. By then the boom must
    // already have been posted, exactly once.
    for (int i = 0; i < 300 && parts.itemManager->m_droppingList().empty(); ++i)
        Frames(1);
    ASSERT_FALSE(parts.itemManager->m_droppingList().empty()) << "the cannon never fired";
    auto booms = Events(SfxName::CannonShoot);
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_EQ(booms[0].emitter, parts.cannon->_muzzleTr->GetPath());
    // These frames let the rest of the burst leave the cannon. Settle() stops as soon as nothing
    // is falling, which could otherwise happen between two shots and leave fewer than four clinks.
    Frames(20);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Posted(SfxName::CannonShoot), 1u);
    EXPECT_EQ(Clinks(), 4u);
}

TEST_F(SoundCallSitesTest, TheWallSoundsAsItRisesButNotWhenItsTimeIsOnlyExtended) {
    parts.wall->OpenWall(1);
    EXPECT_EQ(Posted(SfxName::WallUp), 1u);
    parts.wall->OpenWall(1);  // rising already: more time, no second rise
    EXPECT_EQ(Posted(SfxName::WallUp), 1u);
    // At 60 frames a second this allows 30 seconds for the wall to close again. Only from the
    // closed state does opening it count as a new rise, which brings the total to 2.
    for (int i = 0; i < 60 * 30 && parts.wall->m_state() != TavrelGame::PanelState::Closed; ++i)
        Frames(1);
    ASSERT_EQ(parts.wall->m_state(), TavrelGame::PanelState::Closed);
    parts.wall->OpenWall(1);
    EXPECT_EQ(Posted(SfxName::WallUp), 2u);
    EXPECT_EQ(Events(SfxName::WallUp).back().emitter, "");
}

TEST_F(SoundCallSitesTest, ABatchPlaysOneCoinSoundAndOnePrizeSoundHoweverManyItHolds) {
    // The x positions run from -5 to 4.9 in steps of 1.1, so the ten coins stand side by side.
    for (int i = 0; i < 10; ++i)
        Collected(EntityName::GoldCoin, i * 1.1f - 5, true);
    Frames(1);
    EXPECT_EQ(Posted(SfxName::CoinCollected), 1u);
    EXPECT_EQ(Posted(SfxName::PrizeCollected), 0u);
    EXPECT_EQ(Posted(SfxName::Splash), 0u);  // over the front: a collect, no splash

    // A mixed batch has both kinds of sound. Two coins add one coin sound (1 to 2) and two boxes
    // add one prize sound (0 to 1).
    Collected(EntityName::BonusBox, 0, true);
    Collected(EntityName::GoldCoin, 1, true);
    Collected(EntityName::BonusBox, 2, true);
    Collected(EntityName::GemCoin, 3, true);
    Frames(1);
    EXPECT_EQ(Posted(SfxName::CoinCollected), 2u);
    EXPECT_EQ(Posted(SfxName::PrizeCollected), 1u);
    EXPECT_EQ(Events(SfxName::CoinCollected).back().emitter, "");

    Frames(3);  // nothing collected, nothing played
    EXPECT_EQ(Posted(SfxName::CoinCollected), 2u);
    EXPECT_EQ(Posted(SfxName::PrizeCollected), 1u);
}

TEST_F(SoundCallSitesTest, AnItemLostOverASideSplashesWhereItFellAndPlaysNoCollectSound) {
    GameItem* left = Collected(EntityName::GoldCoin, -4, false);
    GameItem* right = Collected(EntityName::BonusBox, 4, false);
    // The paths are read before the frame that handles the batch, so the comparison does not
    // depend on what becomes of the items afterwards.
    std::string leftPath = left->GetNode()->GetPath(), rightPath = right->GetNode()->GetPath();
    Frames(1);
    auto splashes = Events(SfxName::Splash);
    ASSERT_EQ(splashes.size(), 2u);
    EXPECT_EQ(splashes[0].emitter, leftPath);
    EXPECT_EQ(splashes[1].emitter, rightPath);
    EXPECT_EQ(Posted(SfxName::CoinCollected), 0u);
    EXPECT_EQ(Posted(SfxName::PrizeCollected), 0u);
    // Heard from the table's camera: each from its own side.
    ASSERT_EQ(audio->PlayedSounds().size(), 2u);
    // Negative pan is left and positive is right. The items lie at x -4 and 4, and the listener is
    // the camera node given to Build().
    EXPECT_LT(audio->PlayedSounds()[0].pan, -0.2f);
    EXPECT_GT(audio->PlayedSounds()[1].pan, 0.2f);
}

TEST_F(SoundCallSitesTest, ANewLevelPlaysTheFanfare) {
    // No frame is stepped between the call and the check, so the fanfare has to be posted within
    // the event itself.
    GameEvents::OnPlayerLevelUp(0, 1);
    EXPECT_EQ(Posted(SfxName::LevelUp), 1u);
    GameEvents::OnPlayerLevelUp(1, 2);
    EXPECT_EQ(Posted(SfxName::LevelUp), 2u);
    EXPECT_EQ(audio->CountAudible("LevelUp"), 2u);
}

TEST_F(SoundCallSitesTest, WithSoundsOffTheTableStillAsksForItsSoundsButNoneIsHeard) {
    // Muting must not stop the events from being posted. It shows only in the audible flag of each
    // played sound, which the loop at the end looks at.
    manager->SetSfxMute(true);
    Drop({0, 2, -1});
    ASSERT_TRUE(Settle());
    Collected(EntityName::GoldCoin, 0, true);
    Frames(1);
    GameEvents::OnPlayerLevelUp(0, 1);
    EXPECT_EQ(Clinks(), 1u);
    EXPECT_EQ(Posted(SfxName::CoinCollected), 1u);
    EXPECT_EQ(Posted(SfxName::LevelUp), 1u);
    for (const auto& played : audio->PlayedSounds())
        EXPECT_FALSE(played.audible) << played.eventName;
}
