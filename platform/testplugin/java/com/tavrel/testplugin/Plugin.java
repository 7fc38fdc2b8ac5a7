package com.tavrel.testplugin;

import com.tavrel.coinpusher.GameMessages;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileWriter;
import java.io.IOException;
import java.io.InputStream;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.HashSet;
import java.util.Properties;
import java.util.Set;

// What every class of the test plugin shares: the record of the calls the
// game makes, one JSON object a line (class, method, arguments, thread), in
// the file the system property coinpusher.plugin.calls names; and the answers
// it gives, from the properties file that coinpusher.plugin.settings names,
// read again whenever the file changes:
//
//   videoAvailable=true|false      getVideoAdAvailable (false)
//   giftboxAvailable=true|false    isGiftboxAdsAvailabled (false)
//   appPromotion=true|false        getDevAdSwtich (false)
//   leaderboards=true|false        whether getLeaderboardsObj gives an object (true)
//   videoCompleted=true|false      whether a played video tells the game it was watched (true)
//   exitDialog=stay|leave          what the player answers the exit dialog (stay)
//   messageDelayMs=N               how long a video or the dialog takes (100)
//   throws=name,name               methods that throw once they have been recorded
public final class Plugin {
    public static final String CALLS_PROPERTY = "coinpusher.plugin.calls";
    public static final String SETTINGS_PROPERTY = "coinpusher.plugin.settings";

    private static final Object lock = new Object();
    private static Properties settings = new Properties();
    private static long settingsStamp = Long.MIN_VALUE;

    private Plugin() {}

    public static void record(String className, String method, Object... args) {
        String path = System.getProperty(CALLS_PROPERTY);
        if (path == null || path.isEmpty()) return;
        StringBuilder line = new StringBuilder();
        line.append("{\"class\":").append(quote(className)).append(",\"method\":").append(quote(method));
        line.append(",\"args\":[");
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(',');
            Object a = args[i];
            line.append(a instanceof String ? quote((String) a) : String.valueOf(a));
        }
        line.append("],\"thread\":").append(quote(Thread.currentThread().getName())).append("}\n");
        synchronized (lock) {
            try (Writer out = new FileWriter(path, StandardCharsets.UTF_8, true)) {
                out.write(line.toString());
            } catch (IOException e) {
                // A record that cannot be written must not change what the game sees.
            }
        }
    }

    // Records the call, then throws when the settings ask this method to fail.
    public static void call(String className, String method, Object... args) {
        record(className, method, args);
        if (throwing().contains(method)) throw new IllegalStateException("test plugin: " + method + " fails");
    }

    public static boolean flag(String name, boolean fallback) {
        String value = setting(name);
        return value == null ? fallback : Boolean.parseBoolean(value.trim());
    }

    public static String text(String name, String fallback) {
        String value = setting(name);
        return value == null ? fallback : value.trim();
    }

    public static long number(String name, long fallback) {
        String value = setting(name);
        try {
            return value == null ? fallback : Long.parseLong(value.trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    // Sends a message to the game after the settings' delay, from a thread of the plugin's own.
    public static void sendLater(String node, String method, String message) {
        long delay = Math.max(0, number("messageDelayMs", 100));
        Thread sender = new Thread(() -> {
            try {
                Thread.sleep(delay);
            } catch (InterruptedException e) {
                return;
            }
            record("com.tavrel.coinpusher.GameMessages", "sendMessage", node, method, message);
            GameMessages.sendMessage(node, method, message);
        }, "test plugin " + method);
        sender.setDaemon(true);
        sender.start();
    }

    private static Set<String> throwing() {
        String value = setting("throws");
        Set<String> names = new HashSet<>();
        if (value != null)
            for (String name : value.split(","))
                if (!name.trim().isEmpty()) names.add(name.trim());
        return names;
    }

    private static String setting(String name) {
        String path = System.getProperty(SETTINGS_PROPERTY);
        if (path == null || path.isEmpty()) return null;
        synchronized (lock) {
            File file = new File(path);
            long stamp = file.exists() ? file.lastModified() * 31 + file.length() : -1;
            if (stamp != settingsStamp) {
                Properties read = new Properties();
                if (stamp != -1) {
                    try (InputStream in = new FileInputStream(file)) {
                        read.load(in);
                    } catch (IOException e) {
                        read = new Properties();
                    }
                }
                settings = read;
                settingsStamp = stamp;
            }
            return settings.getProperty(name);
        }
    }

    private static String quote(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (char c : text.toCharArray()) {
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20) out.append(String.format("\\u%04x", (int) c));
                    else out.append(c);
            }
        }
        return out.append('"').toString();
    }

}
