// Run-time binding of the SimConnect client library (Windows): a missing
// library or operation binds nothing, and the library is taken only from the
// program's folder, the system folders or a path named for it.  Built twice:
// with the binding as shipped, and with the binding built as on a loader
// without the safe-search flag (SIMCONNECT_LOADER_WITHOUT_SEARCH_FLAGS), so
// that every library is loaded by its full path.
#include <gtest/gtest.h>

#include "platform/simconnect/simconnect.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstdlib>
#include <string>

#include "connection_fixture.h"
#endif

namespace {

#if defined(_WIN32)
TEST(SimConnectBinding, BindsOnlyALibraryWithAllFiveOperations) {
    simconnect_operations operations{};
    EXPECT_FALSE(bind_simconnect_library("NoSuchSimConnect.dll", &operations));
    EXPECT_EQ(operations.open, nullptr);
    EXPECT_FALSE(bind_simconnect_library("kernel32.dll", &operations));
    EXPECT_EQ(operations.open, nullptr);
    ASSERT_TRUE(bind_simconnect(&operations));
    EXPECT_NE(operations.open, nullptr);
    EXPECT_NE(operations.close, nullptr);
    release_simconnect();
}

std::string module_path(HMODULE module) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    return std::string(path, length < sizeof path ? length : 0);
}

std::string folder_of(const std::string& path) {
    return path.substr(0, path.find_last_of("\\/") + 1);
}

// The working folder holds copies of the stand-in library (the one beside
// the test program) under names that no program folder holds; one copy lies
// in a folder put on PATH.
class UntrustedFolderTest : public connection_test::ConnectionTest {
protected:
    void SetUp() override {
        ConnectionTest::SetUp();
        standin = module_path(GetModuleHandleA("SimConnect.dll"));
        ASSERT_FALSE(standin.empty());
        ASSERT_TRUE(CopyFileA(standin.c_str(), "FarClient.dll", FALSE));
        ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
        ASSERT_TRUE(CopyFileA(standin.c_str(), "sub\\FarClient.dll", FALSE));
        ASSERT_TRUE(CreateDirectoryA("on_path", nullptr));
        ASSERT_TRUE(CopyFileA(standin.c_str(), "on_path\\FarClient.dll", FALSE));
        ASSERT_TRUE(CopyFileA(standin.c_str(), "on_path\\PathClient.dll", FALSE));
        char old_path[32768];
        const DWORD length = GetEnvironmentVariableA("PATH", old_path, sizeof old_path);
        saved_path.assign(old_path, length < sizeof old_path ? length : 0);
        const std::string path = folder + "\\on_path;" + saved_path;
        SetEnvironmentVariableA("PATH", path.c_str());
    }
    void TearDown() override {
        release_simconnect();
        if (!system_copy.empty()) DeleteFileA(system_copy.c_str());
        SetEnvironmentVariableA("PATH", saved_path.c_str());
        ConnectionTest::TearDown();
    }

    bool binds(const std::string& name) {
        simconnect_operations operations{};
        const bool bound = bind_simconnect_library(name.c_str(), &operations);
        EXPECT_EQ(bound, operations.open != nullptr) << name;
        release_simconnect();
        return bound;
    }

    std::string standin;
    std::string saved_path;
    std::string system_copy;  // a copy in the system folder, deleted after the test
};

TEST_F(UntrustedFolderTest, ABareNameIsNotTakenFromTheWorkingFolderNorFromPath) {
    EXPECT_FALSE(binds("FarClient.dll"));
    EXPECT_FALSE(binds("PathClient.dll"));
    EXPECT_EQ(GetModuleHandleA("FarClient.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleA("PathClient.dll"), nullptr);
    EXPECT_TRUE(binds("SimConnect.dll"));  // beside the program
}

// The system folder is that of the build's own Wine prefix.
TEST_F(UntrustedFolderTest, ABareNameIsTakenFromTheSystemFolder) {
    char system[MAX_PATH];
    const UINT length = GetSystemDirectoryA(system, sizeof system);
    ASSERT_TRUE(length > 0 && length < sizeof system);
    system_copy = std::string(system, length) + "\\SysClient.dll";
    ASSERT_TRUE(CopyFileA(standin.c_str(), system_copy.c_str(), FALSE));
    EXPECT_TRUE(binds("SysClient.dll"));
}

TEST_F(UntrustedFolderTest, ANameWithAPathIsLoadedFromThatPath) {
    std::string full = folder + "\\FarClient.dll";
    EXPECT_TRUE(binds(full));
    for (char& c : full)
        if (c == '\\') c = '/';
    EXPECT_TRUE(binds(full));
    EXPECT_TRUE(binds(folder + "\\on_path\\PathClient.dll"));

    // A relative path lies under the program's folder, not the working folder.
    EXPECT_FALSE(binds(".\\FarClient.dll"));
    EXPECT_FALSE(binds("sub\\FarClient.dll"));
    EXPECT_FALSE(binds("sub/FarClient.dll"));
    std::string program_folder = folder_of(module_path(nullptr));
    program_folder.pop_back();
    const std::string program_folder_name = program_folder.substr(program_folder.find_last_of("\\/") + 1);
    EXPECT_TRUE(binds("..\\" + program_folder_name + "\\SimConnect.dll"));
    EXPECT_TRUE(binds(".\\SimConnect.dll"));
}

// The modules link the binding as shipped: checked in that build only.
#if !defined(SIMCONNECT_LOADER_WITHOUT_SEARCH_FLAGS)
// The recorder built to bind "FarClient.dll": with that library only in the
// working folder and on PATH it loads none, so it runs as after a failed
// open; the recorder that binds the library beside the program connects.
TEST_F(UntrustedFolderTest, TheRecorderRunsWithoutALibraryFoundOnlyThere) {
    simconnect_standin_queue_open();
    ASSERT_TRUE(host.load("velmora_far_client"));
    EXPECT_EQ(GetModuleHandleA("FarClient.dll"), nullptr);
    EXPECT_TRUE(calls().empty());
    host.unload();
    EXPECT_EQ(debug_log(), "module_init\nmodule_deinit\n");

    ASSERT_TRUE(host.load("velmora"));
    EXPECT_EQ(calls(), connection_test::connected_calls);
}
#endif
#endif

}  // namespace
