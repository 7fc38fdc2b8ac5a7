#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;

std::string GameBinary() {
    return std::string(COINPUSHER_BIN_DIR) + "/coinpusher";
}

// The game as a child process, spoken to through its standard input and output.
class GameProcess {
public:
    explicit GameProcess(const std::string& dataDir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[1]);
            close(out[0]);
            std::string bin = GameBinary();
            execl(bin.c_str(), bin.c_str(), "--headless", "--automation", "--data-dir", dataDir.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_in = fdopen(in[1], "w");
        m_out = fdopen(out[0], "r");
    }
    ~GameProcess() {
        if (m_in) fclose(m_in);
        if (m_out) fclose(m_out);
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Started() const { return m_pid > 0 && m_in && m_out; }

    Json Send(const std::string& line) {
        std::fputs((line + "\n").c_str(), m_in);
        std::fflush(m_in);
        char* buf = nullptr;
        size_t cap = 0;
        ssize_t n = getline(&buf, &cap, m_out);
        std::string answer = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
        std::free(buf);
        return Json::parse(answer, nullptr, false);
    }
    void CloseInput() {
        fclose(m_in);
        m_in = nullptr;
    }
    int Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
    bool m_reaped = false;
};

class AutomationProtocolTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
};

TEST_F(AutomationProtocolTest, StepsFramesAnswersAndQuitsCleanly) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    Json a = game.Send(R"({"cmd":"step","frames":120})");
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["frame"], 120);

    Json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["frame"], 120);
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_NEAR(state["time"]["time"].get<double>(), 2.0, 1e-9);
    EXPECT_TRUE(state["scenes"].is_array());

    Json adv = game.Send(R"({"cmd":"advance","seconds":0.5})");
    EXPECT_EQ(adv["frame"], 150);

    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(AutomationProtocolTest, BadCommandsAnswerAnErrorAndTheGameGoesOn) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    struct Case {
        const char* line;
        const char* errorPart;
    } cases[] = {
        {"this is not json", "malformed"},
        {R"(["step"])", "cmd"},
        {R"({"cmd":"fly"})", "unknown command"},
        {R"({"cmd":"step","frames":"ten"})", "frames"},
        {R"({"cmd":"step","frames":-1})", "frames"},
        {R"({"cmd":"tap","screen":[1]})", "screen"},
        {R"({"cmd":"key","name":"home"})", "unknown key"},
        {R"({"cmd":"app","event":"explode"})", "unknown app event"},
        {R"({"cmd":"clock","set":"tomorrow"})", "set"},
        {R"({"cmd":"node","path":"No/Such/Node"})", "no node"},
        {R"({"cmd":"click","path":"Nothing"})", "no node"},
    };
    for (const Case& c : cases) {
        Json a = game.Send(c.line);
        EXPECT_EQ(a["ok"], false) << c.line;
        ASSERT_TRUE(a["error"].is_string()) << c.line;
        EXPECT_NE(a["error"].get<std::string>().find(c.errorPart), std::string::npos) << a.dump();
    }
    EXPECT_EQ(game.Send(R"({"cmd":"step","frames":3})")["frame"], 3);
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(AutomationProtocolTest, ClockLogsKeysAndAppEvents) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    Json set = game.Send(R"({"cmd":"clock","set":"2026-12-23T04:59:00"})");
    EXPECT_EQ(set["local"], "2026-12-23T04:59:00.000");
    game.Send(R"({"cmd":"step","frames":60})");
    Json later = game.Send(R"({"cmd":"clock","advance":59})");
    EXPECT_EQ(later["local"], "2026-12-23T05:00:00.000");  // 1 s of frames and 59 s told

    Json logs = game.Send(R"({"cmd":"logs","since":0})");
    ASSERT_TRUE(logs["entries"].is_array());
    ASSERT_FALSE(logs["entries"].empty());
    EXPECT_NE(logs["entries"][0]["message"].get<std::string>().find("coinpusher starting"), std::string::npos);
    Json none = game.Send(Json{{"cmd", "logs"}, {"since", logs["next"]}}.dump());
    EXPECT_TRUE(none["entries"].empty());

    for (const char* e : {"pause", "resume", "focus", "blur"})
        EXPECT_EQ(game.Send(Json{{"cmd", "app"}, {"event", e}}.dump())["ok"], true) << e;
    EXPECT_EQ(game.Send(R"({"cmd":"key","name":"back"})")["ok"], true);
    EXPECT_EQ(game.Send(R"({"cmd":"tap","screen":[270,480]})")["ok"], true);
    EXPECT_EQ(game.Send(R"({"cmd":"app","event":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
