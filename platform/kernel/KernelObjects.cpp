/*
 * Maps handle values to shared kernel objects in one process-wide table guarded by a mutex.
 * Registering stores a reference under a fresh number, lookup hands out a further reference, and
 * closing removes the table's own. An object therefore outlives CloseHandle while a call or a view
 * still holds it.
 */
#include "KernelObjects.h"

#include <mutex>
#include <unordered_map>

namespace Zarn::Platform::Detail {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> handles;
    // Values go 0x100, 0x104, 0x108 and are not handed out again after closing, so a stale handle
    // does not reach a newer object.
    std::uintptr_t next = 0x100;
};

Registry& R()
{
    static auto* r = new Registry();
    return *r;
}

} // namespace

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object)
{
    std::lock_guard lock(R().mutex);
    std::uintptr_t value = R().next;
    R().next += 4;
    R().handles.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle)
{
    std::lock_guard lock(R().mutex);
    auto it = R().handles.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == R().handles.end() ? nullptr : it->second;
}

bool UnregisterHandle(HANDLE handle)
{
    // Locals die in reverse order, so the lock is released before this reference.
    std::shared_ptr<KernelObject> last; // destroyed outside the lock
    std::lock_guard lock(R().mutex);
    auto it = R().handles.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == R().handles.end())
        return false;
    last = std::move(it->second);
    R().handles.erase(it);
    return true;
}

} // namespace Zarn::Platform::Detail

BOOL CloseHandle(HANDLE handle)
{
    if (!Zarn::Platform::Detail::UnregisterHandle(handle)) {
        SetLastError(6); // ERROR_INVALID_HANDLE
        return FALSE;
    }
    return TRUE;
}
