/*
 * Checks file reading, writing, moving and deleting against real files in temporary folders. The
 * heaviest test forks a child that saves without pause, kills it at varying moments and requires
 * the file to hold one complete version afterwards. MakeVersion and ReadVersion work as a pair for
 * this: the first builds contents that follow from a number, the second rebuilds them to prove
 * that nothing was cut or mixed. Counting folder entries shows whether temporary files were left
 * behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// A save whose every byte depends on its version, so any mix of two versions shows.
std::string MakeVersion(uint32_t version) {
    std::string text = "version " + std::to_string(version) + "\n";
    // Version 1, for example, is 65536 + 4096 = 69632 bytes long, and its first filler letter, at
    // index 10, is 'a' + 11 = 'l'.
    size_t size = 64 * 1024 + (version % 7) * 4096;  // sizes differ, so a cut shows too
    for (size_t i = text.size(); i < size; ++i)
        text.push_back(static_cast<char>('a' + (version + i) % 26));
    return text;
}

// The version a file holds, or -1 when it is not exactly one whole version.
long ReadVersion(const std::string& path) {
    auto text = Files::ReadAllText(path);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test.
    if (!text || text->rfind("version ", 0) != 0) return -1;
    long version = std::strtol(text->c_str() + 8, nullptr, 10);
    // The number alone proves little, since a cut file can still have a good first line. The full
    // text is rebuilt from it and compared byte for byte.
    return *text == MakeVersion(static_cast<uint32_t>(version)) ? version : -1;
}

size_t CountEntries(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

}  // namespace

TEST(FilesAtomicWrite, AKillAtAnyMomentLeavesTheOldOrTheNewFile) {
    TempDir dir;
    const std::string path = dir.Path() + "/save.bin";
    // Version 0 is in place before the first child starts, so even a kill before any finished save
    // leaves a readable file.
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, MakeVersion(0)));

    std::mt19937 random(20261223);
    // The newest version found so far. The next child counts on from it, so versions never go
    // backwards between rounds.
    long seen = 0;
    constexpr int ROUNDS = 120;
    for (int round = 0; round < ROUNDS; ++round) {
        // The pipe tells the parent that the child is running and has built its first text, so the
        // delay is not spent on process start-up.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves newer and newer versions until it is killed.
            close(ready[0]);
            uint32_t version = static_cast<uint32_t>(seen);
            bool told = false;
            // The loop has no exit, so the child never returns into the test framework. The signal
            // is what ends it.
            for (;;) {
                std::string text = MakeVersion(++version);
                if (!told) {
                    told = write(ready[1], "x", 1) == 1;
                }
                Files::WriteAllTextAtomic(path, text);
            }
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // return 0 and fail the check, instead of blocking for ever.
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // Let it run for a seeded while (a busy wait, not a sleep), then kill it mid-stride.
        volatile uint32_t spin = random() % 3000000;
        while (spin > 0)
            spin = spin - 1;
        kill(child, SIGKILL);
        int status = 0;
        // Waiting first makes sure the child is gone, so nothing can write to the file while it is
        // read below.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        long version = ReadVersion(path);
        // Equality is allowed, because the child may die before it replaces the file. A damaged
        // file gives -1, which is below any value of seen.
        ASSERT_GE(version, seen) << "round " << round << ": the file is neither the old nor a new version";
        seen = version;
    }
    EXPECT_GT(seen, 0) << "the child never finished a write";
    // The killed writers' temporary files go with the next save.
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, MakeVersion(0)));
    EXPECT_EQ(CountEntries(dir.Path()), 1u);
}

TEST(FilesAtomicWrite, ReplacesTheFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.Path() + "/PlayerDB.bin";
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "old"));
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "new"));
    EXPECT_EQ(*Files::ReadAllText(path), "new");
    EXPECT_EQ(CountEntries(dir.Path()), 1u);
}

TEST(FilesAtomicWrite, IntoAMissingFolderFailsWithAReasonAndChangesNothing) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(Files::WriteAllTextAtomic(dir.Path() + "/no/such/folder/x.bin", "data", &error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
    EXPECT_EQ(CountEntries(dir.Path()), 0u);
}

TEST(Files, BytesRoundTripExactlyIncludingZeroes) {
    TempDir dir;
    const std::string path = dir.Path() + "/blob";
    Bytes bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 31));
    // The product i * 31 wraps at 256 and runs through all byte values. This puts one more zero in
    // a place where the pattern would give 54.
    bytes[10] = 0;
    for (bool atomic : {false, true}) {
        ASSERT_TRUE(atomic ? Files::WriteAllBytesAtomic(path, bytes) : Files::WriteAllBytes(path, bytes));
        auto read = Files::ReadAllBytes(path);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, bytes);
    }
    // Writing no bytes over an existing file must empty it, and reading it back gives an empty
    // value, not none.
    ASSERT_TRUE(Files::WriteAllBytes(path, Bytes{}));
    EXPECT_EQ(Files::ReadAllBytes(path)->size(), 0u);
}

TEST(Files, ReadingWhatIsNotAFileGivesNoneWithAReason) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(Files::ReadAllBytes(dir.Path() + "/missing", &error).has_value());
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_FALSE(Files::ReadAllBytes(dir.Path(), &error).has_value());   // a folder
    EXPECT_FALSE(Files::ReadAllBytes("/dev/zero", &error).has_value());  // would never end

    ASSERT_TRUE(Files::WriteAllText(dir.Path() + "/big", std::string(2000, 'x')));
    // The last argument is a size limit and it is inclusive: 2000 bytes are refused at 1000 but
    // accepted at 2000.
    EXPECT_FALSE(Files::ReadAllBytes(dir.Path() + "/big", &error, 1000).has_value());
    EXPECT_TRUE(Files::ReadAllBytes(dir.Path() + "/big", &error, 2000).has_value());
}

TEST(Files, MoveReplacesTheTargetAndDeleteOfNothingSucceeds) {
    TempDir dir;
    const std::string a = dir.Path() + "/a", b = dir.Path() + "/b";
    ASSERT_TRUE(Files::WriteAllText(a, "A"));
    ASSERT_TRUE(Files::WriteAllText(b, "B"));
    ASSERT_TRUE(Files::Move(a, b));
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_EQ(*Files::ReadAllText(b), "A");

    std::string error;
    // The source went away with the first move, so a second one has nothing to move and must say
    // why. Deleting differs: an absent file already counts as success.
    EXPECT_FALSE(Files::Move(a, b, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(Files::Delete(b));
    EXPECT_FALSE(Files::Exists(b));
    EXPECT_TRUE(Files::Delete(b));
}

TEST(Files, PathPieces) {
    EXPECT_EQ(Files::DirectoryOf("a/b/c.json"), "a/b");
    // A name without a slash lies in the current folder, and a file in the root keeps "/" as its
    // folder, so the result is not empty in either case.
    EXPECT_EQ(Files::DirectoryOf("c.json"), ".");
    EXPECT_EQ(Files::DirectoryOf("/c.json"), "/");
    EXPECT_EQ(Files::Join("a/", "b"), "a/b");
    EXPECT_EQ(Files::Join("a", "b"), "a/b");
}
