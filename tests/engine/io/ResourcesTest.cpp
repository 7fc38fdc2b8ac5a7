/*
 * Checks loading of JSON assets and text files by a path relative to the resources folder, without
 * extension. The resources path and the cache are shared by the whole process, so the fixture
 * points the path at a temporary folder, empties the cache before and after, and restores the old
 * path. Put writes files without touching the cache, which lets a test change a file behind a
 * cached load.
 */
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/platform/Device.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct PlayerDef {
    int startCoins = 100;
    float regenSeconds = 30.0f;
    std::string title = "Player";
};

bool FromJson(const Json& j, PlayerDef& def) {
    // Refusing anything but an object is what turns the "[1,2]" asset into none, instead of a
    // definition full of defaults.
    if (!j.is_object()) return false;
    // The results are ignored, so a member that the file does not mention keeps the value from the
    // struct.
    JsonGet(j, "startCoins", def.startCoins);
    JsonGet(j, "regenSeconds", def.regenSeconds);
    JsonGet(j, "title", def.title);
    return true;
}

size_t WarningsSince(size_t mark) {
    size_t n = 0;
    for (auto& e : Log::Memory().Entries(mark))
        n += e.level == LogLevel::Warning;
    return n;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldResources = Device::ResourcesPath();
        Device::SetResourcesPath(m_dir.Path());
        Files::CreateDirectories(m_dir.Path() + "/DB");
        // Tests reuse names such as DB/PlayerDef, so an entry cached by an earlier test would hide
        // the file written by this one.
        Resources::ClearCache();
    }
    void TearDown() override {
        Resources::ClearCache();
        Device::SetResourcesPath(m_oldResources);
    }
    void Put(const std::string& name, const std::string& text) {
        // A failed assertion here returns from the helper alone; the calling test carries on.
        ASSERT_TRUE(Files::WriteAllText(m_dir.Path() + "/" + name, text));
    }

    testing_support::TempDir m_dir;
    std::string m_oldResources;
};

}  // namespace

TEST_F(ResourcesTest, ADataAssetLoadsByPathWithDefaultsWhereTheFileIsSilent) {
    Put("DB/PlayerDef.json", R"({"startCoins":250,"unknown":1})");
    auto def = Resources::LoadAsset<PlayerDef>("DB/PlayerDef");
    ASSERT_TRUE(def);
    EXPECT_EQ(def->startCoins, 250);
    EXPECT_EQ(def->regenSeconds, 30.0f);
    EXPECT_EQ(def->title, "Player");
}

TEST_F(ResourcesTest, LoadsAreCachedUntilTheCacheIsCleared) {
    Put("DB/PlayerDef.json", R"({"startCoins":1})");
    Put("Scene_Machine3.txt", "board one");
    auto first = Resources::LoadAsset<PlayerDef>("DB/PlayerDef");
    auto text = Resources::LoadText("Scene_Machine3");
    ASSERT_TRUE(first && text);
    EXPECT_EQ(*text, "board one");

    Put("DB/PlayerDef.json", R"({"startCoins":2})");
    Put("Scene_Machine3.txt", "board two");
    // The pointers are compared, not the contents: a second load must give the very same object,
    // although the file now says 2.
    EXPECT_EQ(Resources::LoadAsset<PlayerDef>("DB/PlayerDef"), first);
    EXPECT_EQ(*Resources::LoadText("Scene_Machine3"), "board one");

    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadAsset<PlayerDef>("DB/PlayerDef")->startCoins, 2);
    EXPECT_EQ(*Resources::LoadText("Scene_Machine3"), "board two");
}

TEST_F(ResourcesTest, MissingBrokenOrEscapingPathsAreNoneWithOneWarning) {
    Put("DB/Broken.json", "{\"startCoins\":");
    Put("DB/Array.json", "[1,2]");
    // The list covers an absent file, cut-off JSON, a wrong top-level type, paths that climb or
    // start at the root, and an empty path.
    for (const char* path :
         {"DB/Missing", "DB/Broken", "DB/Array", "../etc/passwd", "/etc/passwd", "DB/../DB/x", ""}) {
        // A new mark for each path keeps the warnings apart, so two for one path and none for
        // another cannot cancel out.
        size_t mark = Log::Memory().Count();
        EXPECT_FALSE(Resources::LoadAsset<PlayerDef>(path)) << path;
        EXPECT_EQ(WarningsSince(mark), 1u) << path;
    }
    EXPECT_FALSE(Resources::Exists("DB/Missing"));
    // Exists looks for the file without parsing it, so the broken asset is present even though it
    // cannot be loaded.
    EXPECT_TRUE(Resources::Exists("DB/Broken"));
}
