#include "game/storage/FileIoUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

class FileIoUtilityTest : public testing_support::EngineTest {
protected:
    std::string Path(const std::string& name) const { return dataDir + "/" + name; }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
};

TEST_F(FileIoUtilityTest, EachWriteKeepsThePreviousVersionAsTheOldFile) {
    const std::string file = Path("PlayerDB.bin");
    ASSERT_TRUE(FileIoUtility::SaveFile(file, std::string("{\"v\":1}")));
    EXPECT_FALSE(Exists(file + ".old"));
    ASSERT_TRUE(FileIoUtility::SaveFile(file, std::string("{\"v\":2}")));
    ASSERT_TRUE(FileIoUtility::SaveFile(file, std::string("{\"v\":3}")));
    EXPECT_EQ(Contents(file), "{\"v\":3}");
    EXPECT_EQ(Contents(file + ".old"), "{\"v\":2}");
    EXPECT_FALSE(Exists(file + ".new"));
}

TEST_F(FileIoUtilityTest, AMissingFileIsTakenBackFromItsOldCopyWithAnError) {
    const std::string file = Path("inventory.bin");
    FileIoUtility::SaveFile(file, std::string("first"));
    FileIoUtility::SaveFile(file, std::string("second"));
    std::filesystem::remove(file);
    size_t mark = LogMark();
    auto text = FileIoUtility::ReadFileAsString(file);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "first");
    auto logs = engine::Log::Memory().Entries(mark);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, "found old file " + file + ".old");
    EXPECT_EQ(logs[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(Exists(file));
    EXPECT_FALSE(Exists(file + ".old"));
}

TEST_F(FileIoUtilityTest, TheSettingsReaderTakesTheOldCopyBackToo) {
    const std::string file = Path("savedata.bin");
    Hashtable table;
    table.Set("CURRENT_EPISODE_NAME", "Episode_1");
    FileIoUtility::SaveFile(file, table);
    FileIoUtility::SaveFile(file, Hashtable());
    std::filesystem::remove(file);
    auto loaded = FileIoUtility::LoadFromPath(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, table);
    EXPECT_TRUE(Logged("found old file"));
}

TEST_F(FileIoUtilityTest, NoFileAtAllIsNoneWithAnInformationalLine) {
    size_t mark = LogMark();
    EXPECT_FALSE(FileIoUtility::ReadFileAsByte(Path("si.bin")));
    auto logs = engine::Log::Memory().Entries(mark);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, engine::LogLevel::Info);
    EXPECT_FALSE(FileIoUtility::LoadFromPath(Path("savedata.bin")));
}

TEST_F(FileIoUtilityTest, TextIsWrittenAndReadAsAscii) {
    const std::string file = Path("si.bin");
    FileIoUtility::SaveFile(file, std::string("caf\u00e9 \u4e2d \U0001F600."));
    EXPECT_EQ(Contents(file), "caf? ? ??.");
    Put(file, "a\xC3\xA9z");
    EXPECT_EQ(FileIoUtility::ReadFileAsString(file), "a??z");
    EXPECT_EQ(FileIoUtility::ReadFileAsString(file, FileIoUtility::Encoding::UTF8), "a\u00e9z");
    FileIoUtility::SaveFile(file, std::string("\u00e9"), FileIoUtility::Encoding::UTF8);
    EXPECT_EQ(Contents(file), "\u00e9");
}

TEST_F(FileIoUtilityTest, AFailedWriteReportsFalseAndLeavesBothVersions) {
    const std::string file = Path("Scene_Machine3");
    FileIoUtility::SaveFile(file, std::string("one"));
    FileIoUtility::SaveFile(file, std::string("two"));
    std::filesystem::create_directory(file + ".new");  // the new content cannot take its place
    std::filesystem::create_directory(file + ".new/blocker");
    size_t mark = LogMark();
    EXPECT_FALSE(FileIoUtility::SaveFile(file, std::string("three")));
    auto logs = engine::Log::Memory().Entries(mark);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, engine::LogLevel::Error);
    EXPECT_EQ(Contents(file), "two");
    EXPECT_EQ(Contents(file + ".old"), "one");
}

TEST_F(FileIoUtilityTest, ACrashBetweenTheRenamesLeavesThePreviousVersionReadable) {
    // The state a crash leaves after the main file moved aside and before the new one moved in.
    const std::string file = Path("PlayerDB.bin");
    Put(file + ".old", "previous");
    Put(file + ".new", "newest");
    EXPECT_EQ(FileIoUtility::ReadFileAsString(file), "previous");
    ASSERT_TRUE(FileIoUtility::SaveFile(file, std::string("next")));
    EXPECT_EQ(Contents(file), "next");
    EXPECT_EQ(Contents(file + ".old"), "previous");
}

TEST_F(FileIoUtilityTest, ADamagedSettingsFileIsNoneWithAnInformationalLineWhenThereIsNoOldCopy) {
    const std::string file = Path("savedata.bin");
    Put(file, "{\"not\":\"binary\"}");
    size_t mark = LogMark();
    EXPECT_FALSE(FileIoUtility::LoadFromPath(file));
    auto logs = engine::Log::Memory().Entries(mark);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, engine::LogLevel::Info);
}

TEST_F(FileIoUtilityTest, ADamagedFileFallsBackToItsOldCopyBeforeDefaults) {
    const std::string settings = Path("savedata.bin");
    Hashtable table;
    table.Set("Unlock_Episode_2", true);
    FileIoUtility::SaveFile(settings, table);
    FileIoUtility::SaveFile(settings, table);
    Put(settings, "\x00\x01garbage");
    auto loaded = FileIoUtility::LoadFromPath(settings);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, table);
    EXPECT_TRUE(Logged("using old file " + settings + ".old"));

    const std::string player = Path("PlayerDB.bin");
    FileIoUtility::SaveFile(player, std::string("{\"expSum\":10}"));
    FileIoUtility::SaveFile(player, std::string("{\"expSum\":"));  // cut short
    std::string seen;
    EXPECT_TRUE(FileIoUtility::ReadTextWithBackup(player, [&](const std::string& text) {
        if (text.back() != '}') return false;
        seen = text;
        return true;
    }));
    EXPECT_EQ(seen, "{\"expSum\":10}");
    EXPECT_FALSE(
        FileIoUtility::ReadTextWithBackup(Path("none.bin"), [](const std::string&) { return true; }));
}

TEST_F(FileIoUtilityTest, ReadFileGivesTheTableOrLogsDeserializeFail) {
    const std::string file = Path("savedata.bin");
    Hashtable table;
    table.Set("PUZZLE_LEFT_TIME", 30.0f);
    FileIoUtility::SaveFile(file, table);
    EXPECT_EQ(FileIoUtility::ReadFile(file), table);
    Put(file, "plain text");
    size_t mark = LogMark();
    EXPECT_FALSE(FileIoUtility::ReadFile(file));
    auto logs = engine::Log::Memory().Entries(mark);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, "deserialize fail");
    EXPECT_EQ(logs[0].level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace TavrelGame
