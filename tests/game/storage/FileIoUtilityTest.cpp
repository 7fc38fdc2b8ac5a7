/*
 * Exercises saving and reading files so that a crash, a damaged file or a blocked name costs as
 * little as possible. A save goes through a ".new" copy and keeps the previous version as ".old",
 * while a read finishes an interrupted save or falls back on the older copy, and things that
 * cannot be used are set aside as ".bad". The tests stage such states by writing files directly,
 * then check contents, leftovers and log lines after the next call. The last group covers several
 * files saved as one batch, where a batch file's first line decides whether the next read
 * completes or undoes the work.
 */
#include "game/storage/FileIoUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

class FileIoUtilityTest : public testing_support::EngineTest {
protected:
    // An empty name gives the data folder with its trailing slash, which SaveBoth uses as a
    // prefix.
    std::string Path(const std::string& name) const { return dataDir + "/" + name; }
    // A file that cannot be opened gives an empty string, the same as an empty file, so tests that
    // care about absence ask Exists.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Writes straight to the path without going through SaveFile, so no ".old" or ".new" copy
    // comes about and a test can stage exactly the state it wants.
    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
};

TEST_F(FileIoUtilityTest, EachWriteKeepsThePreviousVersionAsTheOldFile) {
    const std::string file = Path("PlayerDB.bin");
    ASSERT_TRUE(FileIoUtility::SaveFile(file, std::string("{\"v\":1}")));
    // The first save has no earlier version to keep.
    EXPECT_FALSE(Exists(file + ".old"));
    ASSERT_TRUE(FileIoUtility::SaveFile(file, std::string("{\"v\":2}")));
    ASSERT_TRUE(FileIoUtility::SaveFile(file, std::string("{\"v\":3}")));
    EXPECT_EQ(Contents(file), "{\"v\":3}");
    // Only one step back is kept: after versions 1, 2 and 3, the old file holds 2 and version 1 is
    // gone.
    EXPECT_EQ(Contents(file + ".old"), "{\"v\":2}");
    EXPECT_FALSE(Exists(file + ".new"));
}

TEST_F(FileIoUtilityTest, AMissingFileIsTakenBackFromItsOldCopyWithAnError) {
    const std::string file = Path("inventory.bin");
    FileIoUtility::SaveFile(file, std::string("first"));
    FileIoUtility::SaveFile(file, std::string("second"));
    std::filesystem::remove(file);
    // Marked after the two saves, so the count below covers only what the read logs.
    size_t mark = LogMark();
    auto text = FileIoUtility::ReadFileAsString(file);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "first");
    auto logs = engine::Log::Memory().Entries(mark);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, "found old file " + file + ".old");
    EXPECT_EQ(logs[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(Exists(file));
    // The old copy is moved into place, not duplicated, so after this read there is one file and
    // no backup until the next save.
    EXPECT_FALSE(Exists(file + ".old"));
}

TEST_F(FileIoUtilityTest, TheSettingsReaderTakesTheOldCopyBackToo) {
    const std::string file = Path("savedata.bin");
    Hashtable table;
    table.Set("CURRENT_EPISODE_NAME", "Episode_1");
    FileIoUtility::SaveFile(file, table);
    // Saving an empty table pushes the filled one into the ".old" file, so getting the filled one
    // back proves which copy was read.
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
    // A missing file is normal on a first start, so this is milder than the error logged when an
    // old copy has to step in.
    EXPECT_EQ(logs[0].level, engine::LogLevel::Info);
    EXPECT_FALSE(FileIoUtility::LoadFromPath(Path("savedata.bin")));
}

TEST_F(FileIoUtilityTest, TextIsWrittenAndReadAsAscii) {
    const std::string file = Path("si.bin");
    // Writing replaces each UTF-16 unit outside ASCII with one question mark: the accented letter
    // and the Chinese character give one each, and the emoji, a surrogate pair, gives two.
    FileIoUtility::SaveFile(file, std::string("caf\u00e9 \u4e2d \U0001F600."));
    EXPECT_EQ(Contents(file), "caf? ? ??.");
    // Reading replaces each byte outside ASCII instead, so the two UTF-8 bytes of one accented
    // letter come back as two question marks.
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
    // The folder cannot be written through a file standing where a folder should be (even as root).
    const std::string blocked = Path("blocked");
    Put(blocked, "a file, not a folder");
    size_t mark = LogMark();
    // Called without an error string, a failed save logs its own error line.
    EXPECT_FALSE(FileIoUtility::SaveFile(blocked + "/Scene_Machine3", std::string("three")));
    auto logs = engine::Log::Memory().Entries(mark);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, engine::LogLevel::Error);
    std::string error;
    std::string three = "three";
    // The same save through the byte overload with an error string: the reason comes back in the
    // string, and the log stays at the one line from the call above.
    EXPECT_FALSE(FileIoUtility::SaveFile(
        blocked + "/Scene_Machine3",
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(three.data()), three.size()), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(engine::Log::Memory().Entries(mark).size(), 1u) << "with an error out, the caller logs";
    EXPECT_EQ(Contents(file), "two");
    EXPECT_EQ(Contents(file + ".old"), "one");
}

// The states a crash leaves between writing the complete new copy and putting it in place.
TEST_F(FileIoUtilityTest, ACrashBetweenTheStepsOfASaveLeavesTheNewestVersionReadable) {
    struct Case {
        const char* name;
        const char* main;  // nullptr: missing
        const char* old;
    };
    const Case cases[] = {
        {"before the main file moved aside", "previous", "older"},
        {"after the main file moved aside", nullptr, "previous"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder, since the files left by the one before would
        // change what the read finds.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        const std::string file = Path("PlayerDB.bin");
        if (c.main) Put(file, c.main);
        Put(file + ".old", c.old);
        Put(file + ".new", "newest");
        // The read itself finishes the save: a lone ".new" copy counts as complete and newer than
        // the main file.
        EXPECT_EQ(FileIoUtility::ReadFileAsString(file), "newest") << c.name;
        EXPECT_FALSE(Exists(file + ".new")) << c.name;
        // In the first case the main file's "previous" replaces "older" here; in the second the
        // main file is missing and "previous" was already in place, so it must not be overwritten.
        EXPECT_EQ(Contents(file + ".old"), "previous") << c.name;
        // An ordinary save after the recovery has to rotate as usual, which shows that no
        // half-finished state is left behind.
        ASSERT_TRUE(FileIoUtility::SaveFile(file, std::string("next"))) << c.name;
        EXPECT_EQ(Contents(file), "next") << c.name;
        EXPECT_EQ(Contents(file + ".old"), "newest") << c.name;
    }
}

// A folder or a pipe at one of a save file's names once blocked every later save.
TEST_F(FileIoUtilityTest, SomethingThatIsNotAFileAtASaveNameIsMovedAsideAndTheSaveLands) {
    // The empty suffix puts the blocker at the main file's own name.
    for (const char* suffix : {"", ".old", ".new"}) {
        for (bool pipe : {false, true}) {
            std::filesystem::remove_all(dataDir);
            std::filesystem::create_directories(dataDir);
            const std::string file = Path("PlayerDB.bin");
            // Two saves' worth of content give both a main file and an ".old" one, so the blocker
            // replaces a real file in those two cases.
            Put(file, "first");
            FileIoUtility::SaveFile(file, std::string("second"));
            const std::string blocker = file + suffix;
            // For ".new" nothing is there at this point; remove then returns false without
            // throwing.
            std::filesystem::remove(blocker);
            if (pipe) {
                // Opening a pipe for reading waits for a writer, so a save or read that opened it
                // before checking its type would hang here.
                ASSERT_EQ(::mkfifo(blocker.c_str(), 0600), 0);
            } else {
                // The inner folder keeps the blocker from being empty, so a plain remove could not
                // clear it.
                std::filesystem::create_directories(blocker + "/inside");
            }
            size_t mark = LogMark();
            std::string what = std::string(pipe ? "a pipe" : "a folder") + " at " + blocker;
            ASSERT_TRUE(FileIoUtility::SaveFile(file, std::string("third"))) << what;
            EXPECT_EQ(Contents(file), "third") << what;
            EXPECT_TRUE(Exists(blocker + ".bad")) << what << ": kept for inspection";
            std::vector<std::string> logs = LogsSince(mark);
            EXPECT_NE(std::find(logs.begin(), logs.end(),
                                blocker + " is not a file; moved it aside to " + blocker + ".bad"),
                      logs.end())
                << what;
            // The blocker is gone from the name, so the read must also get through without meeting
            // it.
            EXPECT_EQ(FileIoUtility::ReadFileAsString(file), "third") << what;
        }
    }
}

TEST_F(FileIoUtilityTest, AReadMovesAFolderAtTheFileNameAsideInsteadOfReadingIt) {
    const std::string file = Path("inventory.bin");
    Put(file + ".old", "{}");
    std::filesystem::create_directories(file + "/inside");
    // Once the folder is moved away the main file counts as missing, and the old copy supplies the
    // text.
    EXPECT_EQ(FileIoUtility::ReadFileAsString(file), "{}");
    EXPECT_TRUE(Exists(file + ".bad"));
}

TEST_F(FileIoUtilityTest, ADamagedSettingsFileIsNoneWithAnInformationalLineWhenThereIsNoOldCopy) {
    const std::string file = Path("savedata.bin");
    // Readable text, but not in the binary settings format, so the file exists and still yields no
    // table.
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
    // Saved twice so that the main file and the ".old" one both hold the whole table.
    FileIoUtility::SaveFile(settings, table);
    Put(settings, "\x00\x01garbage");
    auto loaded = FileIoUtility::LoadFromPath(settings);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, table);
    // The main file exists here but is unusable, so the line differs from the "found old file" one
    // logged when it is missing.
    EXPECT_TRUE(Logged("using old file " + settings + ".old"));

    // Cut short after its first entries: the whole previous table is better than a part of this one.
    Hashtable bigger = table;
    for (int i = 0; i < 20; ++i)
        bigger.Set("key" + std::to_string(i), i);
    std::vector<uint8_t> bytes = FileIoUtility::Serialize(bigger);
    bytes.resize(bytes.size() * 9 / 10);  // into the values, past the first few
    Put(settings, std::string(bytes.begin(), bytes.end()));
    loaded = FileIoUtility::LoadFromPath(settings);
    ASSERT_TRUE(loaded);
    // The old copy survived the first fallback and serves again. It holds one entry against the 21
    // of the bigger table, so equality shows that no partly read entry was mixed in.
    EXPECT_EQ(*loaded, table);
    // With no whole copy to fall back on, the part read is kept.
    std::filesystem::remove(settings + ".old");
    Put(settings, std::string(bytes.begin(), bytes.end()));
    loaded = FileIoUtility::LoadFromPath(settings);
    ASSERT_TRUE(loaded);
    // The bigger table has 21 entries, so the part kept must have between 2 and 20.
    EXPECT_GT(loaded->Count(), 1u);
    EXPECT_LT(loaded->Count(), bigger.Count());

    const std::string player = Path("PlayerDB.bin");
    FileIoUtility::SaveFile(player, std::string("{\"expSum\":10}"));
    // This save succeeds, since text is not checked when written; it also moves the good version
    // to ".old", where the reader below finds it.
    FileIoUtility::SaveFile(player, std::string("{\"expSum\":"));  // cut short
    std::string seen;
    std::vector<std::string> sources;
    size_t mark = LogMark();
    // The callback judges each candidate. Returning false with a reason sends the reader on to the
    // next source, and returning true ends the search.
    EXPECT_TRUE(FileIoUtility::ReadTextWithBackup(
        player, [&](const std::string& text, const std::string& source, std::string& reason) {
            sources.push_back(source);
            // The cut text ends in a colon and is refused; the old copy ends in a brace and is
            // taken.
            if (text.back() != '}') {
                reason = "cut short";
                return false;
            }
            seen = text;
            return true;
        }));
    EXPECT_EQ(seen, "{\"expSum\":10}");
    // The order matters: the main file is offered first and the old copy only after its refusal.
    EXPECT_EQ(sources, (std::vector<std::string>{player, player + ".old"}));
    // The damaged file is named with its reason and kept for inspection, so the
    // next save does not turn it into the ".old" copy.
    std::vector<std::string> logs = LogsSince(mark);
    EXPECT_NE(std::find(logs.begin(), logs.end(),
                        "cannot use " + player + " (cut short); kept it as " + player + ".bad"),
              logs.end());
    EXPECT_EQ(Contents(player + ".bad"), "{\"expSum\":");
    // This callback would accept anything, so false can only mean that there was no text to offer.
    EXPECT_FALSE(FileIoUtility::ReadTextWithBackup(
        Path("none.bin"), [](const std::string&, const std::string&, std::string&) { return true; }));
}

TEST_F(FileIoUtilityTest, ReadFileGivesTheTableOrLogsDeserializeFail) {
    const std::string file = Path("savedata.bin");
    Hashtable table;
    table.Set("PUZZLE_LEFT_TIME", 30.0f);
    FileIoUtility::SaveFile(file, table);
    EXPECT_EQ(FileIoUtility::ReadFile(file), table);
    Put(file, "plain text");
    size_t mark = LogMark();
    // Same kind of damage as in the LoadFromPath tests, but this reader reports an error where
    // that one logs an informational line.
    EXPECT_FALSE(FileIoUtility::ReadFile(file));
    auto logs = engine::Log::Memory().Entries(mark);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, "deserialize fail");
    EXPECT_EQ(logs[0].level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace TavrelGame

namespace TavrelGame {
namespace {

// Several files saved as one: whatever moment a crash picks, the next read finds all of them new or all as
// they were.
class SaveFilesTest : public FileIoUtilityTest {
protected:
    static std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
    // The folder argument moves only the player's file; the board always goes to the data folder,
    // so one of the two can be made to fail.
    bool SaveBoth(const std::string& a, const std::string& b, const std::string& folder = "") {
        auto ba = Bytes(a), bb = Bytes(b);
        std::string where = folder.empty() ? Path("") : folder + "/";
        FileIoUtility::FileBytes files[] = {{Path("board"), ba}, {where + "player", bb}};
        std::string error;
        return FileIoUtility::SaveFiles(files, &error);
    }
    std::string Batch() const { return Path(FileIoUtility::BATCH_FILE); }
};

TEST_F(SaveFilesTest, BothLandTogetherAndTheBatchFileIsGone) {
    ASSERT_TRUE(SaveBoth("board 1", "player 1"));
    ASSERT_TRUE(SaveBoth("board 2", "player 2"));
    EXPECT_EQ(Contents(Path("board")), "board 2");
    EXPECT_EQ(Contents(Path("player")), "player 2");
    // Files in a batch keep their previous version just as files saved alone do.
    EXPECT_EQ(Contents(Path("board.old")), "board 1");
    EXPECT_FALSE(Exists(Batch()));
}

TEST_F(SaveFilesTest, ACrashAtAnyStepLeavesAllNewOrAllAsTheyWere) {
    struct Case {
        const char* name;
        const char* batch;         // the batch file's first line; nullptr: none
        bool boardNew, playerNew;  // a complete ".new" copy is there
        bool boardInPlace;         // the board's new copy was already put in place
        const char* board;         // what reads back
        const char* player;
    };
    // The batch file's first line is the commit point. In the third case both new copies are
    // complete, yet the line still says "writing", so both files read back as version 1. In the
    // fourth the same files with "committed" read back as version 2.
    const Case cases[] = {
        {"while the first new copy is written", "writing", false, false, false, "board 1", "player 1"},
        {"after the first new copy", "writing", true, false, false, "board 1", "player 1"},
        {"after both new copies", "writing", true, true, false, "board 1", "player 1"},
        {"committed, nothing in place yet", "committed", true, true, false, "board 2", "player 2"},
        {"committed, the board in place", "committed", false, true, true, "board 2", "player 2"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Put(Path("board"), c.boardInPlace ? "board 2" : "board 1");
        // The board was already rotated, so its version 1 is the old copy and it has no ".new"
        // left. Recovery has to accept that and go on to the player's file.
        if (c.boardInPlace) Put(Path("board.old"), "board 1");
        Put(Path("player"), "player 1");
        if (c.boardNew) Put(Path("board.new"), "board 2");
        if (c.playerNew) Put(Path("player.new"), "player 2");
        // The state comes first, then one full path per line.
        Put(Batch(), std::string(c.batch) + "\n" + Path("board") + "\n" + Path("player") + "\n");
        // Whichever file is read first settles the batch for both.
        EXPECT_EQ(FileIoUtility::ReadFileAsString(Path("player")), c.player) << c.name;
        EXPECT_EQ(FileIoUtility::ReadFileAsString(Path("board")), c.board) << c.name;
        EXPECT_FALSE(Exists(Batch())) << c.name;
        // Undone or completed, no new copy may remain, or a later read could take it for an
        // interrupted single save.
        EXPECT_FALSE(Exists(Path("board.new")) || Exists(Path("player.new"))) << c.name;
    }
}

TEST_F(SaveFilesTest, AFailedFileFailsTheBatchAndLeavesBothAsTheyWere) {
    ASSERT_TRUE(SaveBoth("board 1", "player 1"));
    const std::string blocked = Path("blocked");
    Put(blocked, "a file where a folder should be");
    // The board could be written but the player's path runs through a plain file, so the batch
    // fails with one half possible.
    EXPECT_FALSE(SaveBoth("board 2", "player 2", blocked));
    EXPECT_FALSE(Exists(Path("board.new"))) << "no new copy left to be taken for a lone save's";
    EXPECT_FALSE(Exists(Batch()));
    // Read through FileIoUtility rather than Contents, so that any leftover recovery work would
    // show in the result.
    EXPECT_EQ(FileIoUtility::ReadFileAsString(Path("board")), "board 1");
}

TEST_F(SaveFilesTest, ABatchFileNamesNoFilesOutsideItsFolder) {
    // A sibling of the data folder, not a child, so its path shares the data folder's leading text
    // without being inside it; a bare prefix comparison would let it through.
    const std::string elsewhere = dataDir + "-elsewhere";
    std::filesystem::create_directories(elsewhere);
    Put(elsewhere + "/x", "x 1");
    Put(elsewhere + "/x.new", "x 2");
    Put(Path("board"), "board 1");
    // A "writing" batch has its new copies discarded, so following this path would delete x.new
    // outside the folder.
    Put(Batch(), "writing\n" + elsewhere + "/x\n");
    EXPECT_EQ(FileIoUtility::ReadFileAsString(Path("board")), "board 1");
    EXPECT_TRUE(Exists(elsewhere + "/x.new")) << "left alone";
    std::filesystem::remove_all(elsewhere);
}

}  // namespace
}  // namespace TavrelGame
