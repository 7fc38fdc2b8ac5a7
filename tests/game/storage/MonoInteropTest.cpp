// Checks the settings file and the packed date-time against a real .NET
// runtime: Mono's BinaryFormatter and DateTime, through a small C# peer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/WallClock.h"
#include "game/storage/DateTime.h"
#include "game/storage/FileIoUtility.h"
#include "game/storage/GameData.h"
#include "game/storage/NrbfReader.h"
#include "game/storage/NrbfWriter.h"
#include "tests/game/storage/ScopedTimeZone.h"
#include "tests/game/support/PuzzleGame.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

// Runs a shell command, collects its standard output in `out` and returns its exit code. The
// result is -1 if the pipe cannot be opened or the command ends other than by exiting. Standard
// error is included only where the command itself redirects it with 2>&1.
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
    // Built on first use and kept to the end of the process, so the check for Mono and the
    // compilation happen once for all tests, and the directory with the program outlives them.
    static MonoPeer& Get() {
        static MonoPeer peer;
        return peer;
    }
    // An empty reason is the sign of success; the constructor fills it in on either kind of
    // failure.
    bool Available() const { return m_reason.empty(); }
    const std::string& Reason() const { return m_reason; }
    const std::string& Dir() const { return m_dir.Path(); }
    // Runs the peer with `args`; `input` goes to its standard input.
    int Run(const std::string& args, std::string& out, const std::string& env = "",
            const std::string& input = "") {
        // The file is rewritten for every run, so a run without input reads an empty one and not
        // the lines of the run before.
        std::string inputFile = Dir() + "/input.txt";
        // The unnamed stream is closed at the end of this statement, which puts the text on disk
        // before the peer opens it.
        std::ofstream(inputFile) << input;
        // Qualified because this member hides the free function of the same name. `env` stands
        // before the command, so a setting such as TZ=UTC applies to the peer alone and not to the
        // test process.
        return TavrelGame::Run(env + " mono " + Dir() + "/NrbfPeer.exe " + args + " < " + inputFile + " 2>&1",
                               out);
    }

private:
    // Tries the two tools first and the compilation second, and stops at the first failure.
    // Nothing is thrown: the fixtures turn the reason into a skip.
    MonoPeer() {
        std::string out;
        if (TavrelGame::Run("command -v mcs && command -v mono", out) != 0) {
            m_reason =
                "Mono is not installed (Debian packages mono-mcs and mono-runtime): interop not checked";
            return;
        }
        std::string source = std::string(COINPUSHER_SOURCE_DIR) + "/tests/game/storage/interop/NrbfPeer.cs";
        // The compiler's messages are captured with its output, so a broken peer shows its errors
        // in the skip text.
        if (TavrelGame::Run("mcs -nologo -out:" + Dir() + "/NrbfPeer.exe " + source + " 2>&1", out) != 0)
            m_reason = "the C# peer does not compile: " + out;
    }
    testing_support::TempDir m_dir;
    std::string m_reason;
};

// Three bytes make 24 bits, cut into four groups of six: "Man" becomes TWFu. One byte left over
// gives two characters and two signs of padding, so "M" becomes TQ==, and two left over give "Ma"
// as TWE=.
std::string Base64(const std::string& s) {
    static const char* A = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for strings shorter than two
    // bytes.
    for (; i + 2 < s.size(); i += 3) {
        // The casts matter for non-ASCII text: where char is signed, a byte above 127 would spread
        // its sign over the other bits.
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
    using Kind = SettingValue::Kind;
    std::vector<std::string> lines;
    for (const auto& [key, v] : table) {
        // Encoding the key keeps tabs and line breaks inside it from disturbing the one-line
        // format.
        std::string line = Base64(key) + "\t";
        // Each accessor is dereferenced only under its own kind. A kind added later needs a case
        // here, or its line ends after the key.
        switch (v.GetKind()) {
            case Kind::None:
                line += "null\t";
                break;
            case Kind::Bool:
                line += std::string("bool\t") + (*v.AsBool() ? "true" : "false");
                break;
            case Kind::Int:
                line += "int\t" + std::to_string(*v.AsInt());
                break;
            // The bits are listed as an integer, so neither side's number formatting matters and
            // -0 differs from 0. For example, 59.5 is listed as 1114505216.
            case Kind::Float: {
                float f = *v.AsFloat();
                int32_t bits;
                std::memcpy(&bits, &f, 4);
                line += "float\t" + std::to_string(bits);
                break;
            }
            case Kind::Double: {
                double d = *v.AsDouble();
                int64_t bits;
                std::memcpy(&bits, &d, 8);
                line += "double\t" + std::to_string(bits);
                break;
            }
            case Kind::String:
                line += "string\t" + Base64(*v.AsString());
                break;
            case Kind::Byte:
                line += "byte\t" + std::to_string(*v.AsByte());
                break;
            case Kind::SByte:
                line += "sbyte\t" + std::to_string(*v.AsSByte());
                break;
            // Listed as a number, A as 65, so that the zero character and 0xFFFF stay readable.
            case Kind::Char:
                line += "char\t" + std::to_string(*v.AsChar());
                break;
            case Kind::Short:
                line += "short\t" + std::to_string(*v.AsShort());
                break;
            case Kind::UShort:
                line += "ushort\t" + std::to_string(*v.AsUShort());
                break;
            case Kind::UInt:
                line += "uint\t" + std::to_string(*v.AsUInt());
                break;
            case Kind::Long:
                line += "long\t" + std::to_string(*v.AsLong());
                break;
            case Kind::ULong:
                line += "ulong\t" + std::to_string(*v.AsULong());
                break;
            // The text is kept as it is, because a decimal remembers its scale: 1.50 and 1.5 are
            // different listings.
            case Kind::Decimal:
                line += "decimal\t" + *v.AsDecimal();
                break;
            case Kind::TimeSpan:
                line += "timespan\t" + std::to_string(*v.AsTimeSpanTicks());
                break;
            // The raw 64 bits are listed, so a lost or changed kind shows up as well as a wrong
            // time.
            case Kind::DateTime:
                line += "datetime\t" + std::to_string(*v.AsDateTimeData());
                break;
        }
        lines.push_back(line);
    }
    // Sorted so that the table's own order of entries does not affect the comparison with the
    // peer.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (auto& l : lines)
        out += l + "\n";
    return out;
}

// A file that cannot be opened gives an empty vector, which the caller's reader then has to
// refuse.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// peer can read the file straight away.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The peer's local dates are in a zone with daylight saving, so that a repeated hour exists.
const std::string PEER_ZONE = "TZ=Europe/Berlin";

class MonoInteropTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests themselves need not ask
    // whether Mono is there.
    void SetUp() override {
        if (!MonoPeer::Get().Available()) GTEST_SKIP() << MonoPeer::Get().Reason();
    }
    // The table the peer writes with `command` ("write", "write-foreign"), as we read it, and its listing by
    // the peer.
    std::optional<Hashtable> FromPeer(const std::string& command, std::string& listing) {
        // Runs the peer twice, to write the file and to list it, and then reads the same file with
        // NrbfReader. The callers thus hold two independent readings of the same bytes.
        std::string file = peer.Dir() + "/" + command + ".bin", out;
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. The
        // callers therefore assert that there is a table before using it.
        EXPECT_EQ(peer.Run(command + " " + file, out, PEER_ZONE), 0) << out;
        EXPECT_EQ(peer.Run("read " + file, listing, PEER_ZONE), 0) << listing;
        std::vector<uint8_t> bytes = ReadBytes(file);
        std::string error;
        auto table = NrbfReader::ReadHashtable(bytes.data(), bytes.size(), error);
        EXPECT_EQ(error, "");
        return table;
    }
    // The peer's listing of the table we write.
    std::string ToPeer(const Hashtable& table) {
        std::string file = peer.Dir() + "/ours.bin", out;
        // Every call writes the same file name; the listing is taken before the next call can
        // replace it.
        WriteBytes(file, NrbfWriter::Serialize(table));
        EXPECT_EQ(peer.Run("read " + file, out, PEER_ZONE), 0) << out;
        return out;
    }
    // Initialised when the fixture is constructed, before SetUp, so the first test pays for
    // compiling the peer.
    MonoPeer& peer = MonoPeer::Get();
};

TEST_F(MonoInteropTest, WeReadEveryKindOfValueMonoWritesAsThatKindAndValue) {
    std::string theirs;
    auto table = FromPeer("write", theirs);
    ASSERT_TRUE(table);
    // A fixed count, so that entries missing from both listings would still be noticed.
    EXPECT_EQ(table->Count(), 87u);
    EXPECT_EQ(table->Get("first"), SettingValue("shared value"));
    EXPECT_EQ(table->Get("long min"), SettingValue::Long(INT64_MIN));
    EXPECT_EQ(table->Get("decimal scaled"), SettingValue::Decimal("-123.4500"));
    EXPECT_EQ(table->Get("char zhong"), SettingValue::Char(u'\u4e2d'));
    // The peer's moment is in milliseconds, and a tick is 100 ns, hence the factor of 10,000.
    EXPECT_EQ(table->Get("datetime utc").AsDateTime(),
              DateTime(DateTime::UnixEpochTicks + 1767323045678LL * 10'000, DateTime::Kind::Utc));
    // The single values above pin a few entries by hand; this compares every entry with the peer's
    // own reading.
    EXPECT_EQ(Listing(*table), theirs);
}

TEST_F(MonoInteropTest, MonoReadsEveryKindWeWriteAsThatTypeAndValue) {
    Hashtable table;
    table.Set("PUZZLE_LEFT_TIME", 59.5f);
    table.Set("CURRENT_EPISODE_NAME", "Episode_3");
    table.Set("Unlock_Episode_3", true);
    table.Set("Reward_Lock", false);
    table.Set("negative", -123456);
    table.Set("ratio", 2.0 / 3.0);
    table.Set("empty", "");
    // Two-byte and three-byte characters in the key, and in the value one beyond U+FFFF, which
    // .NET holds as a surrogate pair.
    table.Set("unicode \u00e9\u4e2d", "\u00fc\U0001F600");
    // The format stores a string's length in groups of seven bits, so 1000 needs a second length
    // byte where up to 127 needs one.
    table.Set("long", std::string(1000, 'z'));
    // More nulls than the 255 that the format's one-byte record for a run of nulls can count.
    for (int i = 0; i < 300; ++i)
        table.Set("null " + std::to_string(1000 + i), SettingValue());
    table.Set("byte", SettingValue::Byte(255));
    table.Set("sbyte", SettingValue::SByte(-128));
    for (char16_t c : {u'\0', u'A', u'\u00e9', u'\u4e2d', u'\uffff'})
        table.Set("char " + std::to_string(c), SettingValue::Char(c));
    table.Set("short", SettingValue::Short(INT16_MIN));
    table.Set("ushort", SettingValue::UShort(UINT16_MAX));
    table.Set("uint", SettingValue::UInt(UINT32_MAX));
    table.Set("long min", SettingValue::Long(INT64_MIN));
    table.Set("long max", SettingValue::Long(INT64_MAX));
    table.Set("ulong", SettingValue::ULong(UINT64_MAX));
    // The largest decimal, the smallest step below zero with all 28 decimal places, one with a
    // trailing zero to keep, and plain zero.
    for (const char* d : {"79228162514264337593543950335", "-0.0000000000000000000000000001", "1.50", "0"})
        table.Set(std::string("decimal ") + d, SettingValue::Decimal(d));
    table.Set("timespan min", SettingValue::TimeSpan(INT64_MIN));
    table.Set("timespan", SettingValue::TimeSpan(-1));
    // The kind fills the top two bits and the ticks the lower 62, so the four rounds cover every
    // pattern of kind bits with the same time.
    for (uint64_t kind = 0; kind < 4; ++kind)
        table.Set("datetime kind " + std::to_string(kind),
                  SettingValue::DateTimeData(kind << 62 | 638970426000000000ULL));
    table.Set("datetime max", SettingValue::DateTimeData(DateTime::MaxTicks));
    table.Set("datetime now", SettingValue::FromDateTime(DateTime::FromUtcMicros(1'767'323'045'678'000)));
    // The peer's reading of our file is compared with our listing of the table in memory, so
    // NrbfReader takes no part here.
    EXPECT_EQ(ToPeer(table), Listing(table));
}

// Reading and writing are joined: a value that is read correctly but written back as another type
// would differ only here.
TEST_F(MonoInteropTest, ATableMonoWroteGoesBackToMonoWithTheSameTypesAndValues) {
    std::string theirs;
    auto table = FromPeer("write", theirs);
    ASSERT_TRUE(table);
    EXPECT_EQ(ToPeer(*table), theirs);
}

TEST_F(MonoInteropTest, EntriesOfTypesTheGameDoesNotKeepCostOnlyThemselves) {
    // Remembers how long the log is now, so that only entries added by this test are looked at
    // below.
    size_t mark = engine::Log::Memory().Count();
    std::string theirs;
    auto table = FromPeer("write-foreign", theirs);
    ASSERT_TRUE(table);
    // Their listing, less what the game has no kind for.
    std::istringstream lines(theirs);
    std::string kept, line;
    int foreign = 0;
    while (std::getline(lines, line)) {
        // Two marks tell a foreign entry: the kind "other", or a key that is not a string, listed
        // with the prefix key:. Base64 has no colon, so an ordinary key cannot be taken for the
        // second.
        if (line.find("\tother\t") != std::string::npos || line.rfind("key:", 0) == 0) {
            ++foreign;
            continue;
        }
        kept += line + "\n";
    }
    // The peer's listing and the log are counted separately, and both must come to 11: one message
    // for each entry dropped.
    EXPECT_EQ(foreign, 11);
    EXPECT_EQ(Listing(*table), kept);
    // What remains must also make a sound file when written again, without traces of the dropped
    // entries.
    EXPECT_EQ(ToPeer(*table), kept);

    std::vector<std::string> dropped;
    for (const engine::LogEntry& e : engine::Log::Memory().Entries(mark))
        if (e.message.rfind("settings entry ", 0) == 0) dropped.push_back(e.message);
    EXPECT_EQ(dropped.size(), 11u) << ::testing::PrintToString(dropped);
    for (const char* expected : {
             "settings entry \"foreign player\" dropped: its value is an object of class SavedPlayer",
             "settings entry \"foreign ints\" dropped: its value is an array",
             "settings entry \"foreign table\" dropped: its value is an object of class "
             "System.Collections.Hashtable",
             "settings entry \"foreign system enum\" dropped: its value is an object of class "
             "System.DayOfWeek",
         })
        EXPECT_NE(std::find(dropped.begin(), dropped.end(), expected), dropped.end()) << expected;
    // Counted and not just found, so that a message given twice for the same entry would fail.
    EXPECT_EQ(std::count_if(dropped.begin(), dropped.end(),
                            [](const std::string& m) {
                                return m == "settings entry with key 5 dropped: its key is not a string";
                            }),
              1);
}

// The settings file as the game writes it while it is played: a puzzle episode
// completed, then Mono's BinaryFormatter reading it as the game's own code would.
class MonoPlayedFileTest : public game_test::PuzzleGame {
protected:
    // Asked before the base class sets up, so that no game is prepared for a test that will be
    // skipped.
    void SetUp() override {
        if (!MonoPeer::Get().Available()) GTEST_SKIP() << MonoPeer::Get().Reason();
        PuzzleGame::SetUp();
    }
};

TEST_F(MonoPlayedFileTest, MonoReadsTheSettingsFileTheGameWroteWhenAnEpisodeWasCompleted) {
    StoreShortPause();
    StartGame();
    CollectTheTarget();
    content.reset();  // the game ends, its writes land
    // The saves go through the shared work queue, so the file is read only after the queue has run
    // dry.
    engine::WorkQueue::Shared().WaitIdle();
    const std::string file = GameData::GetFilePath();
    auto ours = FileIoUtility::LoadFromPath(file);
    ASSERT_TRUE(ours);
    // Shows that the completed episode really was saved, before the file is used for the
    // comparison with Mono.
    EXPECT_EQ(ours->Get("Unlock_Episode_1"), SettingValue(true));

    MonoPeer& peer = MonoPeer::Get();
    std::string listing, typed;
    ASSERT_EQ(peer.Run("read " + file, listing), 0) << listing;
    // Both sides list the same file, so this covers every entry the game wrote, not just the
    // puzzle's.
    EXPECT_EQ(listing, Listing(*ours));
    ASSERT_EQ(peer.Run("puzzle " + file + " Episode_1 Episode_2", typed), 0) << typed;
    // The peer looks up the puzzle's entries by their names and types. Only the completed episode
    // is unlocked; the second has no entry at all, which reads as none and not as false.
    EXPECT_EQ(typed, "PUZZLE_LEFT_TIME 1\nUnlock_Episode_1 true\nUnlock_Episode_2 none\n");
}

// Moments around every change of the zone's offset in 2025 to 2027, and a few fixed ones.
std::vector<int64_t> MomentsToCheck() {
    // The starts of 1970, 2000, 2027 and 2037 in UTC. They are checked in every zone, including
    // those whose offset does not change.
    std::vector<int64_t> moments = {0, 946684800, 1798761600, 2114380800};
    const int64_t from = 1735689600, to = 1830297600;  // 2025-01-01 to 2028-01-01
    // Looks for an hour whose two ends have different offsets, then walks through it second by
    // second. The inner loop must end, since the offset at t + 3600 is known to differ.
    for (int64_t t = from; t < to; t += 3600) {
        if (engine::WallClock::LocalOffsetSeconds(t) == engine::WallClock::LocalOffsetSeconds(t + 3600))
            continue;
        int64_t change = t;  // the first second with the new offset
        while (engine::WallClock::LocalOffsetSeconds(change) == engine::WallClock::LocalOffsetSeconds(t))
            ++change;
        // Covers both sides of a change and of a repeated hour. When Berlin goes back in October,
        // 1800 s before and 1800 s after the change both read 02:30 local time, which only the
        // offset tells apart. The half-hour distances serve zones that shift by 30 minutes.
        for (int64_t d : {-5400, -3600, -1800, -1, 0, 1, 1799, 1800, 3599, 3600, 5400})
            moments.push_back(change + d);
    }
    return moments;
}

struct Zone {
    const char* name;
    // States what the zone is expected to do, so that the test can tell a zone without changes
    // from one whose changes were not found.
    bool daylightSaving;
};
// Found by GoogleTest through the argument's type, and gives the zone's name in failure messages
// in place of raw bytes.
void PrintTo(const Zone& z, std::ostream* os) {
    *os << z.name;
}

class MonoDateTest : public MonoInteropTest, public ::testing::WithParamInterface<Zone> {};

TEST_P(MonoDateTest, PackedLocalTimesMatchDotNetBothWays) {
    // Sets the zone for this process; the peer gets the same one through TZ below. It has to come
    // before MomentsToCheck, which searches the changes of the zone in force.
    testing::ScopedTimeZone zone(GetParam().name);
    std::vector<int64_t> moments = MomentsToCheck();
    if (GetParam().daylightSaving) {
        // Four moments are the fixed ones alone. Without this check a zone missing from the system
        // could pass with no change tested.
        EXPECT_GT(moments.size(), 4u) << "no daylight-saving change found";
    }
    // Two requests for each moment: the peer packs the UTC second itself, and unpacks the value
    // that we packed. All go in one run, so Mono starts once per zone, and the answers are read
    // back in the same order.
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
        // The answer to "utc" is the packed value and the local date and time.
        lines >> theirPacked >> day >> time;
        EXPECT_EQ(ours.ToBinary(), theirPacked) << s;
        EXPECT_EQ(ours.ToString(), day + " " + time) << s;
        auto fromTheirs = DateTime::FromBinary(theirPacked);
        ASSERT_TRUE(fromTheirs) << s;
        EXPECT_EQ(fromTheirs->ToString(), day + " " + time) << s;
        // The decisive check for a repeated hour: both passes show the same local text, and only
        // the packed value says which UTC second is meant.
        EXPECT_EQ(fromTheirs->ToUtcMicros(), s * 1'000'000) << s;
        // Their reading of our packed value.
        lines >> kind >> day >> time >> theirUtc;
        EXPECT_EQ(kind, "Local") << s;
        EXPECT_EQ(day + " " + time, ours.ToString()) << s;
        // The peer must get back to the same second from our value, which closes the circle in the
        // other direction.
        EXPECT_EQ(theirUtc, s) << s;
    }
}

// Besides the usual one-hour changes, there are a fixed offset of five and a half hours (Kolkata),
// a shift of only 30 minutes (Lord Howe), an offset with 45 minutes in it (Chatham), and southern
// zones, where summer time spans the new year.
INSTANTIATE_TEST_SUITE_P(Zones, MonoDateTest,
                         ::testing::Values(Zone{"UTC", false}, Zone{"America/New_York", true},
                                           Zone{"Europe/Berlin", true}, Zone{"Asia/Kolkata", false},
                                           Zone{"Australia/Lord_Howe", true}, Zone{"America/Santiago", true},
                                           Zone{"Pacific/Chatham", true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // America/New_York becomes America_New_York.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace TavrelGame
