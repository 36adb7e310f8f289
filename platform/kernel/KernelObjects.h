#pragma once
// Kernel-object handles: each HANDLE points at a registered object; CloseHandle drops the
// handle's reference, and a handle never registered (or closed) is refused.
#include <ZarnPlatform/WinKernel.h>

#include <memory>

namespace Zarn::Platform::Detail {

struct KernelObject {
    virtual ~KernelObject() = default;
};

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
bool UnregisterHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> LookupAs(HANDLE handle)
{
    return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

} // namespace Zarn::Platform::Detail
