/*
 * Checks the desktop bridge's set-up helpers: splitting the VM options, finding the VM library and
 * reporting a missing jar.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/JavaBridgeDesktop.h"

using namespace engine;

TEST(JavaBridgeDesktopTest, VmOptionsAreTheBlankSeparatedWordsOfTheLine) {
    EXPECT_EQ(JavaBridgeDesktop::SplitOptions("  -Da=1\t-Xmx64m \n -Db=two "),
              (std::vector<std::string>{"-Da=1", "-Xmx64m", "-Db=two"}));
    EXPECT_TRUE(JavaBridgeDesktop::SplitOptions(" \t ").empty());
}

TEST(JavaBridgeDesktopTest, TheVmLibraryNamedByTheEnvironmentComesFirst) {
    const char* before = std::getenv("COINPUSHER_LIBJVM");
    // Copied before setenv, which may invalidate the pointer from getenv; before itself is then
    // used only to tell whether the variable was set.
    std::string kept = before ? before : "";
    setenv("COINPUSHER_LIBJVM", "/opt/some/libjvm.so", 1);
    EXPECT_EQ(JavaBridgeDesktop::LibJvmPath(), "/opt/some/libjvm.so");
    if (before)
        setenv("COINPUSHER_LIBJVM", kept.c_str(), 1);
    else
        unsetenv("COINPUSHER_LIBJVM");
    EXPECT_NE(JavaBridgeDesktop::LibJvmPath(), "");
}

TEST(JavaBridgeDesktopTest, NoJarNoBridgeAndTheReason) {
    std::string error;
    // The failure comes back as a null bridge, with its reason in the string passed by reference.
    EXPECT_EQ(JavaBridgeDesktop::Create("/nonexistent/plugin.jar", {}, error), nullptr);
    EXPECT_EQ(error, "no plugin jar /nonexistent/plugin.jar");
}
