/*
 * Tests the settings store from loading through changes to its background save. A change marks the
 * store dirty, Save clears the mark and hands the table over for writing, and WaitSave blocks
 * until the write has landed. The tests therefore wait before they look at the file, and they read
 * it back separately from the store's own memory.
 */
#include "game/storage/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/framework/Constants.h"
#include "game/storage/FileIoUtility.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

class GameDataTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the component is added, because the settings path is built from it.
        Constants::PersistentDataPath = dataDir;
        data = MakeNode("GameData")->AddComponent<GameData>();
    }
    void TearDown() override {
        // A write still running must finish before the path is cleared and the engine is torn
        // down.
        data->WaitSave();
        Constants::PersistentDataPath.clear();
        EngineTest::TearDown();
    }
    // Reads the file, not the store, so call WaitSave first. A missing or unreadable file gives an
    // empty table.
    Hashtable OnDisk() const {
        auto table = FileIoUtility::ReadFile(GameData::GetFilePath());
        return table ? *table : Hashtable();
    }
    GameData* data = nullptr;
};

TEST_F(GameDataTest, TheFileIsSavedataInTheDataFolder) {
    EXPECT_EQ(GameData::GetFilePath(), dataDir + "/savedata.bin");
}

TEST_F(GameDataTest, LoadingWithoutAFileGivesAnEmptyLoadedStore) {
    EXPECT_FALSE(data->m_isLoaded());
    data->Load();
    EXPECT_TRUE(data->m_isLoaded());
    EXPECT_FALSE(data->m_isDirty());
    EXPECT_EQ(data->GetValueCount(), 0);
    EXPECT_TRUE(data->GetValue("PUZZLE_LEFT_TIME").IsNone());
}

TEST_F(GameDataTest, ChangesMarkTheStoreDirtyAndSaveWritesThemInTheBackground) {
    data->Load();
    data->SetValue(Constants::Puzzle_Left_Time, 42.5f).SetValue(Constants::Current_Episode_Name, "Episode_2");
    (*data)["Unlock_Episode_2"] = true;
    EXPECT_TRUE(data->m_isDirty());
    EXPECT_EQ(data->GetValueCount(), 3);
    // The cast reads the entry, where the plain subscript above assigns it.
    EXPECT_EQ(static_cast<const SettingValue&>((*data)["Unlock_Episode_2"]), SettingValue(true));
    Seconds(2.0);
    data->Save();
    // The mark is cleared as soon as Save returns, before the write is known to have landed.
    EXPECT_FALSE(data->m_isDirty());
    EXPECT_NEAR(data->m_lastSaveTime(), 2.0f, 1e-3f);
    data->WaitSave();
    Hashtable disk = OnDisk();
    EXPECT_EQ(disk.Get("PUZZLE_LEFT_TIME"), SettingValue(42.5f));
    EXPECT_EQ(disk.Get("CURRENT_EPISODE_NAME"), SettingValue("Episode_2"));
    EXPECT_EQ(disk.Get("Unlock_Episode_2"), SettingValue(true));

    // A second store has nothing in memory, so its value can only come from the file.
    auto* again = MakeNode("again")->AddComponent<GameData>();
    again->Load();
    EXPECT_EQ(again->GetValue("CURRENT_EPISODE_NAME"), SettingValue("Episode_2"));
}

TEST_F(GameDataTest, SavingWithoutAChangeWritesNothing) {
    data->Load();
    data->Save();
    data->WaitSave();
    EXPECT_FALSE(std::filesystem::exists(GameData::GetFilePath()));
    data->SetValue("a", 1);
    data->Save();
    data->WaitSave();
    auto written = std::filesystem::last_write_time(GameData::GetFilePath());
    // With no old copy present, a needless second write would bring one back, which shows even if
    // the file time is too coarse to change.
    std::filesystem::remove(GameData::GetFilePath() + ".old");
    data->Save();
    data->WaitSave();
    EXPECT_EQ(std::filesystem::last_write_time(GameData::GetFilePath()), written);
    EXPECT_FALSE(std::filesystem::exists(GameData::GetFilePath() + ".old"));
}

TEST_F(GameDataTest, SavesLandInOrderAndKeepThePreviousOneAsOld) {
    data->Load();
    for (int i = 1; i <= 20; ++i) {
        data->SetValue("seq", i);
        data->Save();
        if (i % 5 == 0) {  // a burst of five saves a frame, each frame's write landed before the next
            Frames(1);
            data->WaitSave();
        }
    }
    data->WaitSave();
    EXPECT_EQ(OnDisk().Get("seq"), SettingValue(20));
    // The bursts end at 5, 10, 15 and 20. An old value of 15 shows that the last burst wrote once;
    // a write per save would leave 19 here.
    auto old = FileIoUtility::ReadFile(GameData::GetFilePath() + ".old");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->Get("seq"), SettingValue(15)) << "the newest of the frame before";
}

TEST_F(GameDataTest, ASettingsFileInAnotherFormatGivesAnEmptyTableAndAnInformationalLine) {
    std::ofstream(GameData::GetFilePath()) << "{\"PUZZLE_LEFT_TIME\": 3}";
    size_t mark = LogMark();
    data->Load();
    // Unusable contents still count as loaded, so the game goes on with no values.
    EXPECT_TRUE(data->m_isLoaded());
    EXPECT_EQ(data->GetValueCount(), 0);
    auto logs = engine::Log::Memory().Entries(mark);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, engine::LogLevel::Info);
}

}  // namespace
}  // namespace TavrelGame
