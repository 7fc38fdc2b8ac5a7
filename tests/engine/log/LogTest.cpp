/*
 * Checks the in-memory log capture, the file sink and logging from several threads. The capture
 * may already hold entries, so the tests take its count first and judge the new ones from that
 * mark.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/log/Log.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

TEST(LogTest, MemoryCaptureKeepsExactTextsAndLevelsInOrder) {
    size_t mark = Log::Memory().Count();
    Log::Info("error load prefab db");
    Log::Warning(Str("found ", 3, " coins"));
    Log::Error("disk full");
    auto entries = Log::Memory().Entries(mark);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[1].message, "found 3 coins");
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    EXPECT_EQ(Log::Memory().CountOf(LogLevel::Error, "disk full"), 1u);
    // A mark at the very end is valid and gives an empty list.
    EXPECT_TRUE(Log::Memory().Entries(Log::Memory().Count()).empty());
}

TEST(LogTest, FileSinkAppendsOneLinePerEntry) {
    testing_support::TempDir dir;
    std::string path = dir.Path() + "/game.log";
    auto sink = std::make_shared<FileLogSink>(path);
    ASSERT_TRUE(sink->IsOpen());
    Log::AddSink(sink);
    Log::Warning("first");
    Log::Info("second");
    Log::RemoveSink(sink);
    Log::Info("not in the file");
    // With the sink already removed from the log, this lets go of the test's own pointer so the
    // file can be closed before it is read back.
    sink.reset();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("warning first\n"), std::string::npos);
    EXPECT_NE(text.str().find("info second\n"), std::string::npos);
    EXPECT_EQ(text.str().find("not in the file"), std::string::npos);
}

TEST(LogTest, WritesFromSeveralThreadsAreAllKept) {
    size_t mark = Log::Memory().Count();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i)
                Log::Info(Str("t", t, " ", i));
        });
    for (auto& th : threads)
        th.join();
    // Four threads write 100 entries each; a lost write would leave the difference below 400.
    EXPECT_EQ(Log::Memory().Count() - mark, 400u);
}

}  // namespace
