// Events: manual- or auto-reset, named ones kept in a registry of this process while a
// handle to them is open.
#include "KernelObjects.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

using namespace Zarn::Platform::Detail;

namespace {

// `mutex` guards `set`, and `changed` is signalled when it turns true. `name` stays empty for an
// unnamed event, which never enters the registry.
struct Event : KernelObject {
    std::mutex mutex;
    std::condition_variable changed;
    bool manualReset = true;
    bool set = false;
    std::string name;
    ~Event() override;
};

std::mutex g_namesMutex;
// Holds weak pointers, so being listed does not keep an event alive; only handles and running
// calls do. The map is never freed, so an event destroyed late in process exit can still look
// itself up. Access it under `g_namesMutex`.
std::map<std::string, std::weak_ptr<Event>>& Names()
{
    static auto* names = new std::map<std::string, std::weak_ptr<Event>>();
    return *names;
}

Event::~Event()
{
    if (name.empty())
        return;
    std::lock_guard lock(g_namesMutex);
    auto it = Names().find(name);
    // Between the last reference going and this lock being taken, CreateEvent may have stored a
    // new event under the same name. Only an expired entry is erased, so the newcomer stays
    // registered.
    if (it != Names().end() && it->second.expired())
        Names().erase(it);
}

constexpr DWORD kErrorFileNotFound = 2;
constexpr DWORD kErrorAlreadyExists = 183;
constexpr DWORD kErrorInvalidHandle = 6;

} // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name)
{
    std::shared_ptr<Event> event;
    if (name && *name) {
        std::lock_guard lock(g_namesMutex);
        // For an unknown name `[]` inserts an empty weak pointer, and lock() gives null for that
        // as for an expired one; both are replaced below. When the event exists, `manualReset` and
        // `initialState` are ignored and the caller gets another handle to the same event.
        if (auto existing = Names()[name].lock()) {
            SetLastError(kErrorAlreadyExists);
            return RegisterHandle(existing);
        }
        event = std::make_shared<Event>();
        event->name = name;
        Names()[name] = event;
    } else {
        event = std::make_shared<Event>();
    }
    event->manualReset = manualReset != FALSE;
    event->set = initialState != FALSE;
    SetLastError(0);
    return RegisterHandle(event);
}

HANDLE OpenEvent(DWORD, BOOL, LPCSTR name)
{
    if (!name || !*name) {
        SetLastError(kErrorFileNotFound);
        return nullptr;
    }
    // Declared outside the locked block: if this turns out to be the last reference, ~Event takes
    // `g_namesMutex` itself and must find it free.
    std::shared_ptr<Event> event;
    {
        std::lock_guard lock(g_namesMutex);
        auto it = Names().find(name);
        if (it != Names().end())
            event = it->second.lock();
    }
    if (!event) {
        SetLastError(kErrorFileNotFound);
        return nullptr;
    }
    return RegisterHandle(event);
}

BOOL SetEvent(HANDLE handle)
{
    auto event = LookupAs<Event>(handle);
    if (!event) {
        SetLastError(kErrorInvalidHandle);
        return FALSE;
    }
    {
        std::lock_guard lock(event->mutex);
        // Changed under the mutex, so a waiter that has just seen `false` cannot miss the
        // notification before it sleeps.
        event->set = true;
    }
    // Wakes all waiters even for an auto-reset event: the first to get the mutex clears `set`, and
    // the others test it again and go on waiting.
    event->changed.notify_all();
    return TRUE;
}

BOOL ResetEvent(HANDLE handle)
{
    auto event = LookupAs<Event>(handle);
    if (!event) {
        SetLastError(kErrorInvalidHandle);
        return FALSE;
    }
    std::lock_guard lock(event->mutex);
    event->set = false;
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs)
{
    auto event = LookupAs<Event>(handle);
    if (!event) {
        SetLastError(kErrorInvalidHandle);
        return WAIT_FAILED;
    }
    std::unique_lock lock(event->mutex);
    auto isSet = [&] { return event->set; };
    if (timeoutMs == INFINITE)
        event->changed.wait(lock, isSet);
    else if (!event->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet))
        return WAIT_TIMEOUT;
    // The mutex is still held from the wait, so testing and clearing are one step and a single
    // waiter consumes the signal. Signals are not counted: two SetEvent calls before a wait
    // release one waiter.
    if (!event->manualReset)
        event->set = false;
    return WAIT_OBJECT_0;
}

// Only looks: unlike a wait with timeout 0, it leaves an auto-reset event set.
bool Zarn::Platform::IsEventSet(HANDLE handle)
{
    auto event = LookupAs<Event>(handle);
    if (!event)
        return false;
    std::lock_guard lock(event->mutex);
    return event->set;
}
