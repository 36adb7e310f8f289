#pragma once
// The add-in's component: what CreateComponent hands the host. Load registers the instruct
// provider, the add-in service and the content-window provider where the host offers the
// matching service; Unload withdraws them and destroys the docked panels.
#include <cstdint>

#include <json/value.h>

#include <ZarnFrame/MsgHandler.h>
#include <ZarnInterface/ComponentI.h>
#include <ZarnInterface/ContentWindowProviderI.h>
#include <ZarnInterface/InstructProviderI.h>
#include <ZarnInterface/KernelI.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Kernel {

// The framework base of a component: it publishes the kernel to the service accessors for its
// lifetime, without taking a reference (the host keeps the kernel alive meanwhile).
class Component : public virtual Zarn::Interface::ComponentI, public MsgHandler {
public:
    explicit Component(Zarn::Utility::Handle<Zarn::Interface::KernelI> kernel);
    ~Component() override;

    bool Reserved0() override { return true; }
    bool Reserved1() override { return true; }
    bool Load() override { return true; }
    bool Unload() override { return true; }
};

} // namespace Zarn::Kernel

class ThisComponent : public Zarn::Kernel::Component {
public:
    explicit ThisComponent(Zarn::Utility::Handle<Zarn::Interface::KernelI> kernel);
    ~ThisComponent() override;

    bool Load() override;
    bool Unload() override;
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override;

    const Zarn::Utility::Handle<Zarn::Interface::InstructProviderI>& InstructProvider() const { return m_instructProvider; }

private:
    Zarn::Utility::Handle<Zarn::Interface::InstructProviderI> m_instructProvider;
    Zarn::Utility::Handle<Zarn::Interface::ServiceInterfaceI> m_service;
    Zarn::Utility::Handle<Zarn::Interface::ContentWindowProviderI> m_contentWindowProvider;
};
