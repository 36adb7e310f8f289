// Named events, shared-memory file mappings, GUID texts and the help-link opener.
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace T = Zarn::Platform::Testing;

namespace {

// Exercises the platform's Win32-style calls for named events, named shared memory, GUID text and
// opening web links. Names carry the process id, so two runs at once do not meet on one object. Of
// the two link tests, one swaps in a launcher that records argument lists, while the other lets a
// real child process start and finds a fake opener through PATH. Both change process-wide state
// (launcher, log sink, environment), so that state has to be put back before later tests run.
std::string UniqueName(const char* base)
{
    return std::string(base) + "." + std::to_string(getpid());
}

TEST(KernelObjects, NamedManualResetEventIsSharedByName)
{
    std::string name = UniqueName("Zarn.Platform.Service.Test");
    // Opening never creates: no handle exists under this name yet, so the call must fail and say
    // why through the last error.
    EXPECT_EQ(OpenEvent(EVENT_MODIFY_STATE, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    HANDLE created = CreateEvent(nullptr, TRUE, FALSE, name.c_str());
    ASSERT_NE(created, nullptr);
    HANDLE opened = OpenEvent(EVENT_MODIFY_STATE, FALSE, name.c_str());
    ASSERT_NE(opened, nullptr);
    // A wait of zero milliseconds is a poll, so it can be compared with IsEventSet without
    // blocking.
    EXPECT_FALSE(Zarn::Platform::IsEventSet(created));
    EXPECT_EQ(WaitForSingleObject(created, 0), WAIT_TIMEOUT);
    // Set through one handle and observed through the other, which proves that both refer to one
    // event.
    EXPECT_TRUE(SetEvent(opened));
    EXPECT_TRUE(Zarn::Platform::IsEventSet(created));
    EXPECT_EQ(WaitForSingleObject(created, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(created, 0), WAIT_OBJECT_0); // manual reset: stays set
    ResetEvent(created);
    EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_TIMEOUT);
    // Creating under a taken name still yields a handle; the last error alone tells that the event
    // was already there. This third handle keeps the event alive too and must be closed.
    HANDLE again = CreateEvent(nullptr, TRUE, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    for (HANDLE h : {created, opened, again})
        EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(CloseHandle(created));
    EXPECT_EQ(OpenEvent(EVENT_MODIFY_STATE, FALSE, name.c_str()), nullptr); // gone with its last handle
    EXPECT_FALSE(SetEvent(created));
}

TEST(KernelObjects, NamedFileMappingIsSharedMemory)
{
    std::string name = "FileCache" + std::to_string(getpid());
    EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
    // INVALID_HANDLE_VALUE asks for memory with no file behind it; the size 0:4 leaves room for
    // exactly one 32-bit value.
    HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, name.c_str());
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    // A length of 0 maps the whole object, whereas the second view below names its 4 bytes; both
    // must show the same memory.
    auto* a = static_cast<std::uint32_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    *a = 0xC0FFEE;
    HANDLE other = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    ASSERT_NE(other, nullptr);
    auto* b = static_cast<std::uint32_t*>(MapViewOfFile(other, FILE_MAP_ALL_ACCESS, 0, 0, 4));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(*b, 0xC0FFEEu);
    HANDLE same = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(UnmapViewOfFile(a));
    EXPECT_TRUE(UnmapViewOfFile(b));
    // The address stopped being a view with the previous call, so a repeated unmap is refused.
    EXPECT_FALSE(UnmapViewOfFile(b));
    for (HANDLE h : {mapping, other, same})
        EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
}

TEST(KernelObjects, MappingNamesStayInsideTheSharedMemoryNamespace)
{
    // Joined unchanged to a directory two levels deep, such as /dev/shm, this name would resolve
    // to /tmp/zarn-escape-<pid>.
    std::string name = "../../tmp/zarn-escape-" + std::to_string(getpid());
    HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, name.c_str());
    ASSERT_NE(mapping, nullptr);
    // access returns 0 when the path exists, so a nonzero result means that nothing was made
    // there.
    EXPECT_NE(access(("/tmp/zarn-escape-" + std::to_string(getpid())).c_str(), F_OK), 0);
    EXPECT_NE(OpenFileMapping(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
    CloseHandle(mapping);
}

TEST(KernelObjects, GuidTextsAreThirtySixLowerCaseCharacters)
{
    std::string a = Zarn::Platform::NewGuidString();
    std::string b = Zarn::Platform::NewGuidString();
    EXPECT_NE(a, b);
    UUID uuid;
    ASSERT_EQ(UuidCreate(&uuid), RPC_S_OK);
    RPC_CSTR text = nullptr;
    ASSERT_EQ(UuidToString(&uuid, &text), RPC_S_OK);
    // The text is copied first because RpcStringFree releases it and sets the pointer to null.
    std::string c(reinterpret_cast<char*>(text));
    RpcStringFree(&text);
    EXPECT_EQ(text, nullptr);
    for (const std::string& g : {a, b, c}) {
        ASSERT_EQ(g.size(), 36u);
        for (std::size_t i = 0; i < g.size(); ++i) {
            // Groups of 8-4-4-4-12 digits put the hyphens at 8, 8+1+4 = 13, 18 and 23; 32 digits
            // and 4 hyphens make 36.
            if (i == 8 || i == 13 || i == 18 || i == 23)
                EXPECT_EQ(g[i], '-');
            else
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(g[i])) && !std::isupper(static_cast<unsigned char>(g[i])));
        }
    }
}

TEST(KernelObjects, HelpLinksOpenOnlyWebAddressesWithoutAShell)
{
    std::vector<std::vector<std::string>> launched;
    T::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    std::vector<std::string> logged;
    Zarn::Platform::SetLogSink([&](const std::string& line) { logged.push_back(line); });
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/help?a=1&b=2", true},
        {"HTTP://example.com/x;rm -rf ~", false}, // a blank in it: not an address
        {"http://example.com/$(id)`x`", true},    // passed as one argument, never interpreted
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        launched.clear();
        // By the Win32 convention a result above 32 means success, and smaller values are error
        // codes.
        auto r = reinterpret_cast<std::intptr_t>(ShellExecute(nullptr, "open", c.address, nullptr, nullptr, SW_SHOW));
        EXPECT_EQ(r > 32, c.opens);
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u);
            // The address must arrive as one unchanged argument, so characters such as & and $(
            // have no effect.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.address}));
        } else {
            EXPECT_TRUE(launched.empty());
        }
    }
    EXPECT_EQ(logged.size(), 5u); // one line per refusal
    // Both lambdas refer to locals of this test, so they must be removed before it returns.
    T::SetLauncher(nullptr);
    Zarn::Platform::SetLogSink(nullptr);
}

TEST(KernelObjects, TheOpenerOfALinkInheritsNoSecret)
{
    // A stand-in xdg-open first on PATH writes down the environment it was given.
    char folder[] = "/tmp/zarn-opener-XXXXXX";
    // mkdtemp writes the final name over the X characters, hence the writable array and the copy
    // taken afterwards.
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string dump = dir + "/environment";
    {
        // The inner scope closes the script before it is run; executing a file still open for
        // writing fails on Linux.
        std::ofstream opener(dir + "/xdg-open");
        // The dump is written under another name and then renamed, so the polling loop below never
        // reads half an environment.
        opener << "#!/bin/sh\nenv > " << dump << ".part && mv " << dump << ".part " << dump << "\n";
    }
    ::chmod((dir + "/xdg-open").c_str(), 0755);
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    ::setenv("PATH", (dir + ":" + path).c_str(), 1);
    const char* secrets[] = {"ZARN_HOST_PASSWORD", "ZARN_ANYTHING", "MY_API_TOKEN", "db_password", "CLIENT_SECRET"};
    for (const char* name : secrets)
        ::setenv(name, "s3cr3t-value", 1);
    ::setenv("ZARN_TEST_HARMLESS_VIEW", "kept?", 1);
    ::setenv("BROWSER_FOR_TEST", "firefox", 1);

    auto r = reinterpret_cast<std::intptr_t>(ShellExecute(nullptr, "open", "https://example.com/help", nullptr, nullptr, SW_SHOW));
    EXPECT_GT(r, 32);
    std::string given;
    // The opener may still be running when ShellExecute returns, so the loop polls up to 500 times
    // at 10 ms, about 5 seconds.
    for (int wait = 0; wait < 500 && given.empty(); ++wait) {
        std::ifstream in(dump);
        std::stringstream text;
        text << in.rdbuf();
        given = text.str();
        if (given.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::setenv("PATH", path.c_str(), 1);
    // Cleanup comes before the assertions, since a failing ASSERT leaves the test at once.
    for (const char* name : secrets)
        ::unsetenv(name);
    ::unsetenv("ZARN_TEST_HARMLESS_VIEW");
    ::unsetenv("BROWSER_FOR_TEST");
    std::filesystem::remove_all(dir);

    // Without this check, the two searches that expect no match would pass on empty text.
    ASSERT_FALSE(given.empty()) << "the opener did not run";
    EXPECT_EQ(given.find("s3cr3t-value"), std::string::npos) << given;
    // The whole prefix is held back, even for ZARN_TEST_HARMLESS_VIEW, whose name suggests no
    // secret.
    EXPECT_EQ(given.find("ZARN_"), std::string::npos) << given;
    EXPECT_NE(given.find("BROWSER_FOR_TEST=firefox"), std::string::npos) << given;
    EXPECT_NE(given.find("PATH=" + dir), std::string::npos) << given;
}

} // namespace
