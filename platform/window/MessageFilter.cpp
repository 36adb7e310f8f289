// The message filters of WinMessage.h.
#include <ZarnPlatform/WinMessage.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

struct Filter {
    std::uintptr_t id;
    DWORD thread;
    MessageFilterProc proc;
};

// Guards both the id counter and the list of filters.
std::mutex g_mutex;
// Starts at 1 so that no handle is null, which SetMessageFilter returns for a missing filter.
std::uintptr_t g_nextId = 1;

std::vector<Filter>& Filters()
{
    // Never freed, so a call made during process exit still finds the list.
    static auto* filters = new std::vector<Filter>();
    return *filters;
}

} // namespace

HHOOK SetMessageFilter(MessageFilterProc filter, DWORD threadId)
{
    if (!filter)
        return nullptr;
    std::lock_guard lock(g_mutex);
    const std::uintptr_t id = g_nextId++;
    // Thread 0 means the calling thread, not every thread as a reader might expect.
    Filters().push_back(Filter{id, threadId != 0 ? threadId : GetCurrentThreadId(), std::move(filter)});
    return reinterpret_cast<HHOOK>(id);
}

BOOL UnhookMessageFilter(HHOOK hook)
{
    const auto id = reinterpret_cast<std::uintptr_t>(hook);
    std::lock_guard lock(g_mutex);
    auto& filters = Filters();
    auto it = std::find_if(filters.begin(), filters.end(), [id](const Filter& f) { return f.id == id; });
    // An unknown handle, or one already removed, ends here.
    if (it == filters.end())
        return FALSE;
    filters.erase(it);
    return TRUE;
}

BOOL CallMsgFilter(LPMSG msg, int code)
{
    if (msg == nullptr)
        return FALSE;
    const DWORD thread = GetCurrentThreadId();
    std::vector<MessageFilterProc> mine;
    {
        std::lock_guard lock(g_mutex);
        // Newest filter first. The procs are copied, so a filter may add or remove filters while
        // they run; one removed meanwhile is still called in this round.
        for (auto it = Filters().rbegin(); it != Filters().rend(); ++it)
            if (it->thread == thread)
                mine.push_back(it->proc);
    }
    // Called without the lock: a filter may run a modal loop of its own.
    for (const MessageFilterProc& proc : mine)
        if (proc(code, msg))
            return TRUE;
    return FALSE;
}
