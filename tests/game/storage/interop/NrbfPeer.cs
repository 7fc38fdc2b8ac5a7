// The .NET side of the settings-file and date interoperation tests, run with Mono.
//   NrbfPeer.exe write <file>   writes a Hashtable of every value kind with BinaryFormatter
//   NrbfPeer.exe read <file>    reads a Hashtable with BinaryFormatter and lists its entries
//   NrbfPeer.exe dates          reads "utc <unix seconds>" and "bin <packed>" lines from standard input
// Listing lines: base64(key) TAB kind TAB value (strings in base64, floats round-trip), sorted by key.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class NrbfPeer {
    static string B64(string s) { return Convert.ToBase64String(Encoding.UTF8.GetBytes(s)); }

    static string Describe(object v) {
        if (v == null) return "null\t";
        if (v is bool) return "bool\t" + ((bool)v ? "true" : "false");
        if (v is int) return "int\t" + ((int)v).ToString(CultureInfo.InvariantCulture);
        if (v is float) return "float\t" + BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0).ToString(CultureInfo.InvariantCulture);
        if (v is double) return "double\t" + BitConverter.DoubleToInt64Bits((double)v).ToString(CultureInfo.InvariantCulture);
        if (v is string) return "string\t" + B64((string)v);
        return "other\t" + v.GetType().FullName;
    }

    static int Write(string path) {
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
        using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, table);
        return 0;
    }

    static int Read(string path) {
        Hashtable table;
        using (var file = File.OpenRead(path)) table = (Hashtable)new BinaryFormatter().Deserialize(file);
        var lines = new List<string>();
        foreach (DictionaryEntry e in table) {
            if (!(e.Key is string)) { Console.Error.WriteLine("a key that is not a string"); return 1; }
            lines.Add(B64((string)e.Key) + "\t" + Describe(e.Value));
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

    static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") return Write(args[1]);
        if (args.Length == 2 && args[0] == "read") return Read(args[1]);
        if (args.Length == 1 && args[0] == "dates") return Dates();
        Console.Error.WriteLine("usage: NrbfPeer.exe write|read <file> | dates");
        return 2;
    }
}
