/*
 * Turns the command line into an AppOptions value and holds the usage text. Parse walks the
 * arguments once from left to right and stops at the first one it cannot accept, leaving the
 * reason in error. Rules that tie two options together are checked after the walk, so their order
 * on the command line does not matter. Nothing is printed or opened here: main acts on help first,
 * then on error.
 */
#include "AppOptions.h"

#include <cstring>

AppOptions AppOptions::Parse(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An empty name would quietly mean "the default" (the player's own folder): refused.
        auto value = [&](std::string& out, const char* what) {
            if (i + 1 >= argc || !*argv[i + 1]) {
                o.error = a + " needs " + what;
                if (i + 1 < argc) o.error += ", not an empty name";
                return;
            }
            // Moves i past the value, so the loop's own ++i lands on the next option.
            out = argv[++i];
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--automation")
            o.automation = true;
        else if (a == "--data-dir")
            value(o.dataDir, "a folder");
        else if (a == "--script") {
            value(o.scriptFile, "a file");
            // A script is only read by the automation loop, so naming one switches automation on;
            // --script with --seed therefore passes the checks below.
            o.automation = true;
        } else if (a == "--plugin")
            value(o.pluginJar, "a jar");
        else if (a == "--debug-tools")
            o.debugTools = true;
        else if (a == "--seed") {
            std::string text;
            value(text, "a number");
            // A missing value leaves text empty, which would pass the digit test and become seed
            // 0.
            if (o.error.empty()) {
                // Digits only, and no more than a 32-bit seed holds.
                unsigned long long n = 0;
                // Ten digits are at most 9999999999, which n holds without wrapping; for longer
                // text n may wrap, but ok is already false.
                bool ok = text.size() <= 10;
                for (char c : text) {
                    ok = ok && c >= '0' && c <= '9';
                    n = n * 10 + static_cast<unsigned>(c - '0');
                }
                // 4294967296 has ten digits and gets this far, but is one too large.
                if (ok && n <= UINT32_MAX)
                    o.seed = static_cast<uint32_t>(n);
                else
                    o.error = "--seed needs a number from 0 to 4294967295, not " + text;
            }
        } else if (a == "--help" || a == "-h")
            o.help = true;
        else
            o.error = "unknown option " + a;
        if (!o.error.empty()) break;
    }
    // A player's release build never becomes a development build by a command line alone.
    if (o.error.empty() && o.debugTools && !o.automation) o.error = "--debug-tools needs --automation";
    // This asks whether a seed was given, not its value, so --seed 0 counts too.
    if (o.error.empty() && o.seed && !o.automation) o.error = "--seed needs --automation";
    return o;
}

const char* AppOptions::Usage() {
    return "usage: coinpusher [--headless] [--automation] [--data-dir DIR] [--script FILE] [--plugin "
           "FILE.jar]\n"
           "                  [--debug-tools] [--seed N]\n"
           "  --headless     run without a window, GL or audio device\n"
           "  --automation   read JSON commands from standard input, answer on standard output\n"
           "  --script FILE  read the commands from FILE instead\n"
           "  --data-dir DIR keep save files in DIR (made when missing)\n"
           "  --debug-tools  with --automation: show the debug panel and the tuning button in any build\n"
           "  --seed N       with --automation: draw the game's chances from seed N, so a run repeats\n"
           "  --plugin JAR   run the ads, analytics and leaderboard plugin in JAR in a Java VM\n"
           "                 (libjvm from $COINPUSHER_LIBJVM or $JAVA_HOME; VM options in\n"
           "                 $COINPUSHER_JVM_OPTIONS, separated by blanks)\n";
}
