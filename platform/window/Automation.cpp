// The idle hook and the entries windows offer to automation (Testing.h).
#include <ZarnPlatform/Testing.h>

#include "Queue.h"

#include <map>
#include <mutex>

namespace Zarn::Platform::Detail {
namespace {

std::mutex g_entriesMutex;
// The map is created on first use and never deleted, so a call that arrives while the process
// exits still finds it. Callers hold g_entriesMutex for as long as they use the reference.
std::map<HWND, std::map<std::string, Testing::Entry>>& Entries()
{
    static auto* entries = new std::map<HWND, std::map<std::string, Testing::Entry>>();
    return *entries;
}

} // namespace

// DestroyTree calls this once the window has left the window table, which also frees whatever the
// stored entries captured.
void ForgetEntries(HWND hwnd)
{
    std::lock_guard lock(g_entriesMutex);
    Entries().erase(hwnd);
}

} // namespace Zarn::Platform::Detail

namespace Zarn::Platform::Testing {

using Detail::Entries;
using Detail::g_entriesMutex;

void SetIdleHook(std::function<bool()> hook)
{
    Detail::SetIdleHook(std::move(hook));
}

void OfferEntry(HWND hwnd, const std::string& name, Entry entry)
{
    if (!IsWindow(hwnd))
        return;
    std::lock_guard lock(g_entriesMutex);
    // Offering the same name again replaces the earlier entry.
    Entries()[hwnd][name] = std::move(entry);
}

bool CallEntry(HWND hwnd, const std::string& name, const std::vector<double>& args, std::string& error)
{
    // A copy is taken under the lock, so the callable outlives the call even when the entry
    // destroys its own window and ForgetEntries erases the stored one.
    Entry entry;
    {
        std::lock_guard lock(g_entriesMutex);
        auto window = Entries().find(hwnd);
        if (window != Entries().end()) {
            auto it = window->second.find(name);
            if (it != window->second.end())
                entry = it->second;
        }
    }
    if (!entry) {
        error = "the window offers no entry \"" + name + "\"";
        return false;
    }
    // Called without the lock: the entry may run a modal loop that offers or calls others.
    return entry(args, error);
}

// Names come out sorted, since the inner map is ordered; an unknown window gives an empty list.
std::vector<std::string> EntryNames(HWND hwnd)
{
    std::vector<std::string> names;
    std::lock_guard lock(g_entriesMutex);
    auto window = Entries().find(hwnd);
    if (window != Entries().end())
        for (const auto& [name, entry] : window->second)
            names.push_back(name);
    return names;
}

} // namespace Zarn::Platform::Testing
