// Kills a process that saves the settings store, the player file and the board
// in a loop, at random moments, and checks after every kill that each file
// still loads as its newest or its previous complete version.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/framework/Constants.h"
#include "game/storage/FileIoUtility.h"
#include "game/storage/GameData.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

const char* DIR_VAR = "COINPUSHER_SAVE_CRASH_DIR";
const char* FD_VAR = "COINPUSHER_SAVE_CRASH_FD";
const char* START_VAR = "COINPUSHER_SAVE_CRASH_START";

// The JSON files: a sequence number padded to a realistic size, so that kills land inside writes.
std::string JsonFile(int seq, size_t pad) {
    return "{\"seq\":" + std::to_string(seq) + ",\"pad\":\"" + std::string(pad, 'p') + "\"}";
}

void Report(int fd, char file, char what, int seq) {
    char line[64];
    int n = std::snprintf(line, sizeof line, "%c %c %d\n", what, file, seq);
    if (::write(fd, line, static_cast<size_t>(n)) != n) std::_Exit(3);
}

// The child: runs only when started by the test below, with its folder and pipe.
TEST(SaveCrashChild, SavesInALoop) {
    const char* dir = std::getenv(DIR_VAR);
    if (!dir) GTEST_SKIP() << "runs only as the child of SavesSurviveBeingKilledAtAnyMoment";
    int fd = std::atoi(std::getenv(FD_VAR));
    int seq = std::atoi(std::getenv(START_VAR));
    engine::Engine engine;
    Constants::PersistentDataPath = dir;
    auto* data = engine::Node::Create("GameData")->AddComponent<GameData>();
    data->Load();
    const std::string player = std::string(dir) + "/PlayerDB.bin",
                      board = std::string(dir) + "/Scene_Machine3";
    for (;; ++seq) {
        data->SetValue("seq", seq);
        Report(fd, 's', 'B', seq);
        data->Save();
        data->WaitSave();
        Report(fd, 's', 'E', seq);
        Report(fd, 'p', 'B', seq);
        FileIoUtility::SaveFile(player, JsonFile(seq, 2000));
        Report(fd, 'p', 'E', seq);
        Report(fd, 'b', 'B', seq);
        FileIoUtility::SaveFile(board, JsonFile(seq, 60000));
        Report(fd, 'b', 'E', seq);
    }
}

class SaveCrashTest : public testing_support::EngineTest {
protected:
    // The sequence number each file loads as now; 0 when none loads.
    std::map<char, int> LoadAll() {
        std::map<char, int> seqs;
        auto table = FileIoUtility::LoadFromPath(dataDir + "/savedata.bin");
        seqs['s'] = table && table->Get("seq").AsInt() ? *table->Get("seq").AsInt() : 0;
        for (auto [file, name] : {std::pair{'p', "PlayerDB.bin"}, std::pair{'b', "Scene_Machine3"}}) {
            int seq = 0;
            FileIoUtility::ReadTextWithBackup(dataDir + "/" + name,
                                              [&](const std::string& text, const std::string&, std::string&) {
                                                  // A complete file ends with its closing brace.
                                                  return text.size() > 2 && text.back() == '}' &&
                                                         std::sscanf(text.c_str(), "{\"seq\":%d,", &seq) == 1;
                                              });
            seqs[file] = seq;
        }
        return seqs;
    }
};

TEST_F(SaveCrashTest, SavesSurviveBeingKilledAtAnyMoment) {
    std::mt19937 random(20270101);
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::map<char, int> loaded = {{'s', 0}, {'p', 0}, {'b', 0}};
    for (int round = 0; round < 100; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        int start = 1 + round * 1000000;
        // Everything the child needs is made before the fork: other threads may hold locks.
        std::vector<std::string> env = {std::string(DIR_VAR) + "=" + dataDir,
                                        std::string(FD_VAR) + "=" + std::to_string(pipeFds[1]),
                                        std::string(START_VAR) + "=" + std::to_string(start)};
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            ::execle(exe.c_str(), exe.c_str(), "--gtest_filter=SaveCrashChild.SavesInALoop", nullptr,
                     envp.data());
            std::_Exit(127);
        }
        ::close(pipeFds[1]);
        FILE* reports = ::fdopen(pipeFds[0], "r");
        // Kill after a random number of reports: anywhere in a write, a rename or between files.
        int killAfter = 1 + static_cast<int>(random() % 60);
        std::map<char, int> begun;
        char what, file;
        int seq;
        for (int n = 0; n < killAfter && std::fscanf(reports, " %c %c %d", &what, &file, &seq) == 3; ++n)
            if (what == 'B') begun[file] = seq;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself in round " << round;
        while (std::fscanf(reports, " %c %c %d", &what, &file, &seq) == 3)
            if (what == 'B') begun[file] = seq;
        std::fclose(reports);

        std::map<char, int> now = LoadAll();
        for (char f : {'s', 'p', 'b'}) {
            if (!begun.count(f)) {
                EXPECT_EQ(now[f], loaded[f]) << "file " << f << " changed without a write, round " << round;
                continue;
            }
            // The write that was under way, or the complete one before it.
            int previous = begun[f] == start ? loaded[f] : begun[f] - 1;
            EXPECT_TRUE(now[f] == begun[f] || now[f] == previous)
                << "file " << f << " loads as " << now[f] << " after writing " << begun[f] << ", round "
                << round;
        }
        loaded = now;
    }
}

}  // namespace
}  // namespace TavrelGame
