/*
 * Checks the machine facts and folders that Device reports: where the data folder comes from, the
 * processor count and memory size, and how directories are made. The settings involved belong to
 * the whole process, so the tests change them through a scope object or clear them again at the
 * end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Device.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Sets or clears an environment variable for one test, and the data folder default with it.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : m_name(name) {
        // The value is copied, since a later setenv or unsetenv may invalidate the memory that
        // getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
        m_oldData = Device::PersistentDataPath();
        Device::SetPersistentDataPath("");  // computed again from the environment
    }
    ~EnvScope() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
        Device::SetPersistentDataPath(m_oldData);
    }

private:
    // Only the pointer is kept, so the name has to outlive the scope; the callers pass string
    // literals.
    const char* m_name;
    // Holds no value when the variable was unset, which the destructor has to tell apart from one
    // set to an empty text.
    std::optional<std::string> m_old;
    std::string m_oldData;
};

}  // namespace

TEST(Device, TheDataFolderComesFromXdgDataHomeWhenItIsAnAbsolutePath) {
    struct Case {
        const char* xdg;
        std::string expected;
    };
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : {Case{"/var/games", "/var/games/coinpusher"},
                          Case{"relative/dir", home + "/.local/share/coinpusher"},
                          Case{nullptr, home + "/.local/share/coinpusher"}}) {
        if (home.empty() && c.xdg && c.xdg[0] != '/') continue;
        // The scope ends with each pass of the loop, so every case starts from the restored
        // environment.
        EnvScope scope("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Device::PersistentDataPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(Device, AChosenDataFolderWinsOverTheEnvironment) {
    EnvScope scope("XDG_DATA_HOME", "/var/games");
    Device::SetPersistentDataPath("/tmp/chosen");
    EXPECT_EQ(Device::PersistentDataPath(), "/tmp/chosen");
}

TEST(Device, HardwareFactsAreTheMachinesUnlessATestOverridesThem) {
    // An empty optional clears an override, so the first checks see the real machine.
    Device::OverrideHardware(std::nullopt, std::nullopt);
    EXPECT_EQ(Device::ProcessorCount(), static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_GT(Device::SystemMemoryMB(), 64);
    Device::OverrideHardware(2, 1024);
    EXPECT_EQ(Device::ProcessorCount(), 2);
    EXPECT_EQ(Device::SystemMemoryMB(), 1024);
    Device::OverrideHardware(std::nullopt, std::nullopt);
    EXPECT_NE(Device::SystemMemoryMB(), 1024);
}

TEST(Device, EnsureDirectoryMakesParentsAndRefusesAFile) {
    testing_support::TempDir dir;
    EXPECT_TRUE(Device::EnsureDirectory(dir.Path() + "/a/b/c"));
    std::string file = dir.Path() + "/file";
    // An empty file will do: what matters is that the path exists and is not a directory.
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    EXPECT_FALSE(Device::EnsureDirectory(file));
    EXPECT_FALSE(Device::EnsureDirectory(file + "/below"));
}

TEST(Device, OffThePhoneTheBuildSaysSo) {
    EXPECT_FALSE(Device::IsAndroid());
    Device::CollectMemory();  // harmless at any time
}
