// The .NET side of the settings-file and date interoperation tests, run with Mono.
//   NrbfPeer.exe write <file>          writes a Hashtable of every value kind with BinaryFormatter
//   NrbfPeer.exe write-foreign <file>  the same table with entries of types the game does not keep
//   NrbfPeer.exe read <file>           reads a Hashtable with BinaryFormatter and lists its entries
//   NrbfPeer.exe dates                 reads "utc <unix seconds>" and "bin <packed>" lines from standard input
//   NrbfPeer.exe puzzle <file> <name>...  reads the settings file as the game's own code would: the
//                                      pause before a puzzle drop unboxed as a float, each episode's
//                                      unlock flag as a bool; one "key value" line each
// Listing lines: base64(key) TAB kind TAB value (strings in base64, floats as their bits, chars as
// their UTF-16 unit, decimals in invariant text, time spans in ticks, dates as their 64 stored
// bits), sorted by that text.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SavedPlayer {
    public int level = 12;
    public string name = "player";
    public DateTime seen = new DateTime(2026, 3, 1, 8, 0, 0, DateTimeKind.Utc);
    public int[] scores = {1, 2, 3};
}

public enum Difficulty { Easy, Hard }

static class NrbfPeer {
    static string B64(string s) { return Convert.ToBase64String(Encoding.UTF8.GetBytes(s)); }
    static string Inv(IFormattable v) { return v.ToString(null, CultureInfo.InvariantCulture); }

    // A DateTime's ticks and kind as it stores them, the ambiguous-hour flag of a local time included.
    static ulong DateData(DateTime t) {
        foreach (string name in new[] {"_dateData", "dateData"}) {
            FieldInfo f = typeof(DateTime).GetField(name, BindingFlags.NonPublic | BindingFlags.Instance);
            if (f != null) return (ulong)f.GetValue(t);
        }
        return (ulong)t.Ticks | ((ulong)t.Kind << 62);
    }

    static string Describe(object v) {
        if (v == null) return "null\t";
        if (v is bool) return "bool\t" + ((bool)v ? "true" : "false");
        if (v is int) return "int\t" + Inv((int)v);
        if (v is float) return "float\t" + Inv(BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0));
        if (v is double) return "double\t" + Inv(BitConverter.DoubleToInt64Bits((double)v));
        if (v is string) return "string\t" + B64((string)v);
        if (v is byte) return "byte\t" + Inv((byte)v);
        if (v is sbyte) return "sbyte\t" + Inv((sbyte)v);
        if (v is char) return "char\t" + Inv((int)(char)v);
        if (v is short) return "short\t" + Inv((short)v);
        if (v is ushort) return "ushort\t" + Inv((ushort)v);
        if (v is uint) return "uint\t" + Inv((uint)v);
        if (v is long) return "long\t" + Inv((long)v);
        if (v is ulong) return "ulong\t" + Inv((ulong)v);
        if (v is decimal) return "decimal\t" + Inv((decimal)v);
        if (v is TimeSpan) return "timespan\t" + Inv(((TimeSpan)v).Ticks);
        if (v is DateTime) return "datetime\t" + Inv(DateData((DateTime)v));
        return "other\t" + v.GetType().FullName;
    }

    static Hashtable EveryKind() {
        var table = new Hashtable();
        table["PUZZLE_LEFT_TIME"] = 123.25f;
        table["CURRENT_EPISODE_NAME"] = "Episode_2";
        table["Unlock_Episode_2"] = true;
        table["Reward_Lock"] = false;
        table["count"] = -7;
        table["max"] = int.MaxValue;
        table["ratio"] = 1.0 / 3.0;
        table["tiny"] = float.Epsilon;
        table["empty"] = "";
        table["unicode \u00e9\u4e2d"] = "\u00fc\U0001F600";
        string shared = "shared value";
        table["first"] = shared;
        table["second"] = shared;
        table["none"] = null;
        for (int i = 0; i < 40; ++i) table["null " + i] = null;

        table["byte 0"] = (byte)0;
        table["byte max"] = byte.MaxValue;
        table["sbyte min"] = sbyte.MinValue;
        table["sbyte max"] = sbyte.MaxValue;
        table["char nul"] = '\0';
        table["char A"] = 'A';
        table["char e acute"] = '\u00e9';
        table["char zhong"] = '\u4e2d';
        table["char last"] = '\uffff';
        table["short min"] = short.MinValue;
        table["short max"] = short.MaxValue;
        table["ushort max"] = ushort.MaxValue;
        table["uint max"] = uint.MaxValue;
        table["long min"] = long.MinValue;
        table["long max"] = long.MaxValue;
        table["long -1"] = -1L;
        table["ulong max"] = ulong.MaxValue;
        table["double nan"] = double.NaN;
        table["double -0"] = -0.0;
        table["decimal max"] = decimal.MaxValue;
        table["decimal min"] = decimal.MinValue;
        table["decimal scaled"] = -123.4500m;
        table["decimal smallest"] = 0.0000000000000000000000000001m;
        table["decimal zero"] = 0m;
        table["timespan min"] = TimeSpan.MinValue;
        table["timespan max"] = TimeSpan.MaxValue;
        table["timespan -1"] = TimeSpan.FromTicks(-1);
        table["datetime min"] = DateTime.MinValue;
        table["datetime max"] = DateTime.MaxValue;
        table["datetime utc"] = new DateTime(2026, 1, 2, 3, 4, 5, 678, DateTimeKind.Utc);
        table["datetime local"] = new DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind.Local);
        // 02:30 twice on 2025-10-26 in Berlin: the first, in summer time, is the ambiguous one.
        table["datetime local repeated"] = new DateTime(2025, 10, 26, 0, 30, 0, DateTimeKind.Utc).ToLocalTime();
        table["datetime local second"] = new DateTime(2025, 10, 26, 1, 30, 0, DateTimeKind.Utc).ToLocalTime();
        // What the game's own date packing makes of a moment, kept as a long.
        table["datetime as binary"] = new DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind.Local).ToBinary();
        return table;
    }

    // Entries a .NET runtime reads but the game's table has no kind for, among ones it keeps.
    static Hashtable Foreign() {
        Hashtable table = EveryKind();
        table["foreign player"] = new SavedPlayer();
        table["foreign ints"] = new int[] {4, 5, 6};
        table["foreign objects"] = new object[] {1, "two", null};
        table["foreign strings"] = new string[] {"a", null};
        table["foreign grid"] = new double[2, 2];
        table["foreign list"] = new List<int> {7, 8};
        table["foreign table"] = new Hashtable {{"inner", 1}};
        table["foreign enum"] = Difficulty.Hard;
        table["foreign system enum"] = DayOfWeek.Friday;
        table["foreign guid"] = Guid.Empty;
        table[5] = "a key that is not a string";
        return table;
    }

    static int Write(string path, Hashtable table) {
        using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, table);
        return 0;
    }

    static int Read(string path) {
        Hashtable table;
        using (var file = File.OpenRead(path)) table = (Hashtable)new BinaryFormatter().Deserialize(file);
        var lines = new List<string>();
        foreach (DictionaryEntry e in table) {
            string key = e.Key as string;
            lines.Add((key == null ? "key:" + Describe(e.Key) : B64(key)) + "\t" + Describe(e.Value));
        }
        lines.Sort(StringComparer.Ordinal);
        foreach (string line in lines) Console.WriteLine(line);
        return 0;
    }

    static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);

    static string Fields(DateTime t) {
        return t.ToString("yyyy-MM-dd HH:mm:ss.fffffff", CultureInfo.InvariantCulture);
    }

    static int Dates() {
        string line;
        while ((line = Console.ReadLine()) != null) {
            string[] parts = line.Split(' ');
            if (parts[0] == "utc") {
                long seconds = long.Parse(parts[1], CultureInfo.InvariantCulture);
                DateTime local = Epoch.AddSeconds(seconds).ToLocalTime();
                Console.WriteLine(local.ToBinary().ToString(CultureInfo.InvariantCulture) + " " + Fields(local));
            } else if (parts[0] == "bin") {
                DateTime t = DateTime.FromBinary(long.Parse(parts[1], CultureInfo.InvariantCulture));
                long utc = (long)(t.ToUniversalTime() - Epoch).TotalSeconds;
                Console.WriteLine(t.Kind + " " + Fields(t) + " " + utc.ToString(CultureInfo.InvariantCulture));
            }
        }
        return 0;
    }

    static int Puzzle(string path, string[] episodes) {
        Hashtable table;
        using (var file = File.OpenRead(path)) table = (Hashtable)new BinaryFormatter().Deserialize(file);
        // Unboxing throws unless the stored type is exactly the one named.
        Console.WriteLine("PUZZLE_LEFT_TIME " + Inv((float)table["PUZZLE_LEFT_TIME"]));
        foreach (string name in episodes) {
            object flag = table["Unlock_" + name];
            Console.WriteLine("Unlock_" + name + " " + (flag == null ? "none" : ((bool)flag ? "true" : "false")));
        }
        return 0;
    }

    static int Main(string[] args) {
        if (args.Length >= 2 && args[0] == "puzzle") {
            var episodes = new string[args.Length - 2];
            Array.Copy(args, 2, episodes, 0, episodes.Length);
            return Puzzle(args[1], episodes);
        }
        if (args.Length == 2 && args[0] == "write") return Write(args[1], EveryKind());
        if (args.Length == 2 && args[0] == "write-foreign") return Write(args[1], Foreign());
        if (args.Length == 2 && args[0] == "read") return Read(args[1]);
        if (args.Length == 1 && args[0] == "dates") return Dates();
        Console.Error.WriteLine("usage: NrbfPeer.exe write|write-foreign|read <file> | dates | puzzle <file> <episode>...");
        return 2;
    }
}
