#pragma once
// The component a library hands the host from its one plain export:
//
//     extern "C" Zarn::Interface::ComponentI* CreateComponent(Zarn::Utility::Handle<Zarn::Interface::KernelI>);
//
// The new object's count is 0; the host takes the first reference, then calls Load, and Unload
// before it drops the component.
#include <ZarnInterface/KernelI.h>
#include <ZarnUtility/Handle.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

class ComponentI : public virtual Zarn::Utility::Shared {
public:
    virtual bool Reserved0() = 0;
    virtual bool Reserved1() = 0;
    virtual bool Load() = 0;
    virtual bool Unload() = 0;
};

using CreateComponentFunc = ComponentI* (*)(Zarn::Utility::Handle<KernelI> kernel);
inline constexpr const char* kCreateComponentSymbol = "CreateComponent";

} // namespace Zarn::Interface
