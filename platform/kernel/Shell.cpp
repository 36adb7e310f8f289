// Opening help links: http and https addresses go to xdg-open through posix_spawnp with an
// argument vector and an environment cleaned of secrets; no shell ever sees the address, and
// anything else is refused.
#include <ZarnPlatform/PlatformLog.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/WinKernel.h>

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

std::mutex g_launcherMutex;
Zarn::Platform::Testing::Launcher g_launcher;

bool IsWebAddress(const char* file)
{
    if (strncasecmp(file, "http://", 7) != 0 && strncasecmp(file, "https://", 8) != 0)
        return false;
    for (const char* p = file; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == ' ')
            return false; // control characters and blanks have no place in an address
    }
    return true;
}

// What a variable's name says it may carry: the host's own settings (ZARN_...) and anything
// named a password, a secret or a token stay with this process.
bool MayCarrySecret(std::string_view entry)
{
    std::string name(entry.substr(0, entry.find('=')));
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.rfind("ZARN_", 0) == 0)
        return true;
    for (const char* word : {"PASSWORD", "PASSWD", "SECRET", "TOKEN"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

bool Spawn(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The opener of a link gets the environment it needs (the display, the desktop, PATH) and
    // nothing that may carry a secret.
    std::vector<char*> environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        if (!MayCarrySecret(*entry))
            environment.push_back(*entry);
    environment.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environment.data()) != 0)
        return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0); // reap the opener so it leaves no zombie
    }).detach();
    return true;
}

// The refused text as it goes into the log: control characters shown as '?', so a crafted
// address cannot forge log lines.
std::string Printable(const char* text)
{
    std::string out = text ? text : "(null)";
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return out;
}

HINSTANCE Result(int code)
{
    return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code));
}

} // namespace

void Zarn::Platform::Testing::SetLauncher(Launcher launcher)
{
    std::lock_guard lock(g_launcherMutex);
    g_launcher = std::move(launcher);
}

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR, int)
{
    if (operation && *operation && strcasecmp(operation, "open") != 0) {
        Zarn::Platform::Log("ShellExecute refused the operation \"" + Printable(operation) + "\"");
        return Result(SE_ERR_ACCESSDENIED);
    }
    if (!file || !IsWebAddress(file)) {
        Zarn::Platform::Log("ShellExecute refused a non-web address: " + Printable(file));
        return Result(SE_ERR_ACCESSDENIED);
    }
    std::vector<std::string> argv{"xdg-open", file};
    Zarn::Platform::Testing::Launcher launcher;
    {
        std::lock_guard lock(g_launcherMutex);
        launcher = g_launcher;
    }
    bool ok = launcher ? launcher(argv) : Spawn(argv);
    return Result(ok ? 42 : SE_ERR_NOASSOC);
}
