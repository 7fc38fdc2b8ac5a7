// Checks the settings file and the packed date-time against a real .NET
// runtime: Mono's BinaryFormatter and DateTime, through a small C# peer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/WallClock.h"
#include "game/storage/DateTime.h"
#include "game/storage/NrbfReader.h"
#include "game/storage/NrbfWriter.h"
#include "tests/game/storage/ScopedTimeZone.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

int Run(const std::string& command, std::string& out) {
    out.clear();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The C# peer, compiled once per test run.
class MonoPeer {
public:
    static MonoPeer& Get() {
        static MonoPeer peer;
        return peer;
    }
    bool Available() const { return m_reason.empty(); }
    const std::string& Reason() const { return m_reason; }
    const std::string& Dir() const { return m_dir.Path(); }
    // Runs the peer with `args`; `input` goes to its standard input.
    int Run(const std::string& args, std::string& out, const std::string& env = "",
            const std::string& input = "") {
        std::string inputFile = Dir() + "/input.txt";
        std::ofstream(inputFile) << input;
        return TavrelGame::Run(env + " mono " + Dir() + "/NrbfPeer.exe " + args + " < " + inputFile + " 2>&1",
                               out);
    }

private:
    MonoPeer() {
        std::string out;
        if (TavrelGame::Run("command -v mcs && command -v mono", out) != 0) {
            m_reason =
                "Mono is not installed (Debian packages mono-mcs and mono-runtime): interop not checked";
            return;
        }
        std::string source = std::string(COINPUSHER_SOURCE_DIR) + "/tests/game/storage/interop/NrbfPeer.cs";
        if (TavrelGame::Run("mcs -nologo -out:" + Dir() + "/NrbfPeer.exe " + source + " 2>&1", out) != 0)
            m_reason = "the C# peer does not compile: " + out;
    }
    testing_support::TempDir m_dir;
    std::string m_reason;
};

std::string Base64(const std::string& s) {
    static const char* A = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < s.size(); i += 3) {
        uint32_t v = (uint8_t(s[i]) << 16) | (uint8_t(s[i + 1]) << 8) | uint8_t(s[i + 2]);
        for (int k = 18; k >= 0; k -= 6)
            out += A[(v >> k) & 63];
    }
    if (i + 1 == s.size()) {
        uint32_t v = uint8_t(s[i]) << 16;
        out += A[(v >> 18) & 63], out += A[(v >> 12) & 63], out += "==";
    } else if (i + 2 == s.size()) {
        uint32_t v = (uint8_t(s[i]) << 16) | (uint8_t(s[i + 1]) << 8);
        out += A[(v >> 18) & 63], out += A[(v >> 12) & 63], out += A[(v >> 6) & 63], out += '=';
    }
    return out;
}

// The peer's listing format: base64(key) TAB kind TAB value, sorted by that text.
std::string Listing(const Hashtable& table) {
    std::vector<std::string> lines;
    for (const auto& [key, v] : table) {
        std::string line = Base64(key) + "\t";
        switch (v.GetKind()) {
            case SettingValue::Kind::None:
                line += "null\t";
                break;
            case SettingValue::Kind::Bool:
                line += std::string("bool\t") + (*v.AsBool() ? "true" : "false");
                break;
            case SettingValue::Kind::Int:
                line += "int\t" + std::to_string(*v.AsInt());
                break;
            case SettingValue::Kind::Float: {
                float f = *v.AsFloat();
                int32_t bits;
                std::memcpy(&bits, &f, 4);
                line += "float\t" + std::to_string(bits);
                break;
            }
            case SettingValue::Kind::Double: {
                double d = *v.AsDouble();
                int64_t bits;
                std::memcpy(&bits, &d, 8);
                line += "double\t" + std::to_string(bits);
                break;
            }
            case SettingValue::Kind::String:
                line += "string\t" + Base64(*v.AsString());
                break;
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (auto& l : lines)
        out += l + "\n";
    return out;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class MonoInteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MonoPeer::Get().Available()) GTEST_SKIP() << MonoPeer::Get().Reason();
    }
    MonoPeer& peer = MonoPeer::Get();
};

TEST_F(MonoInteropTest, WeReadEveryEntryOfATableMonoWrote) {
    std::string file = peer.Dir() + "/mono.bin", out;
    ASSERT_EQ(peer.Run("write " + file, out), 0) << out;
    std::vector<uint8_t> bytes = ReadBytes(file);
    std::string error;
    auto table = NrbfReader::ReadHashtable(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->Count(), 53u);
    EXPECT_EQ(table->Get("first"), SettingValue("shared value"));
    ASSERT_EQ(peer.Run("read " + file, out), 0) << out;
    EXPECT_EQ(Listing(*table), out);
}

TEST_F(MonoInteropTest, MonoReadsTheTableWeWroteAsTheSameTable) {
    Hashtable table;
    table.Set("PUZZLE_LEFT_TIME", 59.5f);
    table.Set("CURRENT_EPISODE_NAME", "Episode_3");
    table.Set("Unlock_Episode_3", true);
    table.Set("Reward_Lock", false);
    table.Set("negative", -123456);
    table.Set("ratio", 2.0 / 3.0);
    table.Set("empty", "");
    table.Set("unicode \u00e9\u4e2d", "\u00fc\U0001F600");
    table.Set("long", std::string(1000, 'z'));
    for (int i = 0; i < 300; ++i)
        table.Set("null " + std::to_string(1000 + i), SettingValue());
    std::string file = peer.Dir() + "/ours.bin", out;
    std::vector<uint8_t> bytes = NrbfWriter::Serialize(table);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_EQ(peer.Run("read " + file, out), 0) << out;
    EXPECT_EQ(out, Listing(table));
}

// Moments around every change of the zone's offset in 2025 to 2027, and a few fixed ones.
std::vector<int64_t> MomentsToCheck() {
    std::vector<int64_t> moments = {0, 946684800, 1798761600, 2114380800};
    const int64_t from = 1735689600, to = 1830297600;  // 2025-01-01 to 2028-01-01
    for (int64_t t = from; t < to; t += 3600) {
        if (engine::WallClock::LocalOffsetSeconds(t) == engine::WallClock::LocalOffsetSeconds(t + 3600))
            continue;
        int64_t change = t;  // the first second with the new offset
        while (engine::WallClock::LocalOffsetSeconds(change) == engine::WallClock::LocalOffsetSeconds(t))
            ++change;
        for (int64_t d : {-5400, -3600, -1800, -1, 0, 1, 1799, 1800, 3599, 3600, 5400})
            moments.push_back(change + d);
    }
    return moments;
}

struct Zone {
    const char* name;
    bool daylightSaving;
};
void PrintTo(const Zone& z, std::ostream* os) {
    *os << z.name;
}

class MonoDateTest : public MonoInteropTest, public ::testing::WithParamInterface<Zone> {};

TEST_P(MonoDateTest, PackedLocalTimesMatchDotNetBothWays) {
    testing::ScopedTimeZone zone(GetParam().name);
    std::vector<int64_t> moments = MomentsToCheck();
    if (GetParam().daylightSaving) {
        EXPECT_GT(moments.size(), 4u) << "no daylight-saving change found";
    }
    std::ostringstream input;
    for (int64_t s : moments) {
        input << "utc " << s << "\n";
        input << "bin " << DateTime::FromUtcMicros(s * 1'000'000).ToBinary() << "\n";
    }
    std::string out;
    ASSERT_EQ(peer.Run("dates", out, std::string("TZ=") + GetParam().name, input.str()), 0) << out;
    std::istringstream lines(out);
    for (int64_t s : moments) {
        DateTime ours = DateTime::FromUtcMicros(s * 1'000'000);
        std::string day, time, kind;
        int64_t theirPacked = 0, theirUtc = 0;
        lines >> theirPacked >> day >> time;
        EXPECT_EQ(ours.ToBinary(), theirPacked) << s;
        EXPECT_EQ(ours.ToString(), day + " " + time) << s;
        auto fromTheirs = DateTime::FromBinary(theirPacked);
        ASSERT_TRUE(fromTheirs) << s;
        EXPECT_EQ(fromTheirs->ToString(), day + " " + time) << s;
        EXPECT_EQ(fromTheirs->ToUtcMicros(), s * 1'000'000) << s;
        // Their reading of our packed value.
        lines >> kind >> day >> time >> theirUtc;
        EXPECT_EQ(kind, "Local") << s;
        EXPECT_EQ(day + " " + time, ours.ToString()) << s;
        EXPECT_EQ(theirUtc, s) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, MonoDateTest,
                         ::testing::Values(Zone{"UTC", false}, Zone{"America/New_York", true},
                                           Zone{"Europe/Berlin", true}, Zone{"Asia/Kolkata", false},
                                           Zone{"Australia/Lord_Howe", true}, Zone{"America/Santiago", true},
                                           Zone{"Pacific/Chatham", true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace TavrelGame
