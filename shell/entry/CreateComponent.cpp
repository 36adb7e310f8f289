// The library's one plain export: the host hands its kernel and receives the component.
#include <new>

#include <ZarnShell/Component.h>

extern "C" __attribute__((visibility("default"))) Zarn::Interface::ComponentI*
CreateComponent(Zarn::Utility::Handle<Zarn::Interface::KernelI> kernel)
{
    auto* component = new (std::nothrow) ThisComponent(kernel);
    return component;
}
