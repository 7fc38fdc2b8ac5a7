/*
 * Checks a store of integers, floats and strings that is kept in one file. Most tests change one
 * store and open another on the same path, so what the second one reports must have come from
 * disk. Damaged files are written by hand to see what survives loading, and warnings are counted
 * from a mark taken in the log just before the store is opened. The last test covers the shared
 * default store, whose file follows the data folder.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

size_t WarningsSince(size_t mark) {
    size_t n = 0;
    for (auto& e : Log::Memory().Entries(mark))
        n += e.level == LogLevel::Warning;
    return n;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    // The temporary folder belongs to the fixture object, so a test starts without a file and does
    // not see another test's keys.
    std::string Path() const { return m_dir.Path() + "/" + KeyValueStore::FILE_NAME; }
    testing_support::TempDir m_dir;
};

}  // namespace

TEST_F(KeyValueStoreTest, AllThreeKindsSurviveAReopen) {
    {
        KeyValueStore store(Path());
        store.SetInt("Music_Mute", 1);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
        // its negation would not be one either.
        store.SetInt("negative", -2147483647 - 1);
        store.SetFloat("volume", 0.1f);
        store.SetFloat("tiny", FLT_TRUE_MIN);
        store.SetString("name", "caf\xc3\xa9 \"quoted\"\n");
        store.SetString("empty", "");
    }
    KeyValueStore store(Path());
    EXPECT_EQ(store.Count(), 6u);
    EXPECT_EQ(store.GetInt("Music_Mute"), 1);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(store.GetString("name"), "caf\xc3\xa9 \"quoted\"\n");
    // An empty string is a stored value: the key exists, and GetString returns "" instead of the
    // default it was given.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
}

TEST_F(KeyValueStoreTest, AKeyHoldsOneKindAndOtherKindsReadAsTheDefault) {
    KeyValueStore store(Path());
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    // Setting the key as a string replaces the integer. A key does not hold two kinds side by
    // side, so GetInt falls back to -1.
    store.SetString("k", "text");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "text");
    EXPECT_EQ(store.GetInt("absent"), 0);
}

TEST_F(KeyValueStoreTest, DeletedKeysStayDeletedAfterAReopen) {
    {
        KeyValueStore store(Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.DeleteKey("a");
        EXPECT_FALSE(store.HasKey("a"));
    }
    KeyValueStore store(Path());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    // The first store is still open here, so the deletion must already be in the file and cannot
    // wait for the store to be destroyed.
    EXPECT_EQ(KeyValueStore(Path()).Count(), 0u);
}

TEST_F(KeyValueStoreTest, WithoutAutoSaveNothingIsWrittenUntilSave) {
    KeyValueStore store(Path());
    // Saving is automatic unless turned off. From here changes stay in memory and mark the store
    // dirty, until Save writes them and clears the mark.
    store.SetAutoSave(false);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_FALSE(Files::Exists(Path()));
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(KeyValueStore(Path()).GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, AMissingFileGivesAnEmptyStoreAndOneWarning) {
    // The mark is taken before the store is built, because loading, and with it the warning,
    // happens in the constructor.
    size_t mark = Log::Memory().Count();
    KeyValueStore store(Path());
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(WarningsSince(mark), 1u);
}

TEST_F(KeyValueStoreTest, ACorruptFileGivesAnEmptyStoreOneWarningAndIsReplacedOnTheNextChange) {
    // The samples are an empty file, plain text, valid JSON that is not an object, an object cut
    // off midway, raw bytes and very deep nesting. The raw bytes need an explicit length, since a
    // plain C string would end at the leading zero.
    for (std::string text : {std::string(""), std::string("garbage"), std::string("[1,2,3]"),
                             std::string(R"({"ints":{"a":1},"floats":{"b":)"),
                             std::string("\0\x01\xff\xfe", 4), std::string(5000, '{')}) {
        ASSERT_TRUE(Files::WriteAllText(Path(), text));
        size_t mark = Log::Memory().Count();
        KeyValueStore store(Path());
        EXPECT_EQ(store.Count(), 0u) << text;
        EXPECT_EQ(WarningsSince(mark), 1u) << text;
        // This change saves at once and overwrites the damaged file, so the store opened next
        // reads a good one.
        store.SetInt("after", 3);
        EXPECT_EQ(KeyValueStore(Path()).GetInt("after"), 3) << text;
    }
}

TEST_F(KeyValueStoreTest, EntriesOfTheWrongKindAreDroppedAndTheRestKept) {
    // A fraction is not accepted as an integer here: 1.5 is dropped, not cut to 1. The null float
    // and the array in place of the string table go too, leaving two entries and one warning for
    // the whole file.
    ASSERT_TRUE(Files::WriteAllText(
        Path(), R"({"ints":{"good":4,"bad":"x","frac":1.5},"floats":{"f":2.5,"g":null},"strings":[1]})"));
    size_t mark = Log::Memory().Count();
    KeyValueStore store(Path());
    EXPECT_EQ(store.GetInt("good"), 4);
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_FALSE(store.HasKey("frac"));
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    EXPECT_FALSE(store.HasKey("g"));
    EXPECT_EQ(store.Count(), 2u);
    EXPECT_EQ(WarningsSince(mark), 1u);
}

class DefaultKeyValueStoreTest : public testing_support::EngineTest {};

TEST_F(DefaultKeyValueStoreTest, LivesInTheDataFolderAndFollowsItWhenItChanges) {
    KeyValueStore& store = KeyValueStore::Default();
    // This saves into the first data folder. The value is looked for again at the end, after the
    // path has changed away and back.
    store.SetInt("Sfx_Mute", 1);
    EXPECT_TRUE(Files::Exists(dataDir + "/" + KeyValueStore::FILE_NAME));

    testing_support::TempDir other;
    Device::SetPersistentDataPath(other.Path());
    // The same object now shows the contents of the new folder. A caller that kept the reference
    // therefore sees different keys after the path changes.
    KeyValueStore& moved = KeyValueStore::Default();
    EXPECT_EQ(&moved, &store);  // references held elsewhere stay good
    EXPECT_FALSE(moved.HasKey("Sfx_Mute"));
    Device::SetPersistentDataPath(dataDir);
    EXPECT_EQ(KeyValueStore::Default().GetInt("Sfx_Mute"), 1);
}
