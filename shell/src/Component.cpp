/*
 * Ties the add-in to the host's lifetime. Load creates the instruct provider, the service and the
 * content window provider and registers each with its host service; Unload takes them back,
 * destroys the panels and clears the cached services. The kernel pointer is set by the base class
 * before any of this and cleared after it. The main window arrives later by notification and is
 * passed to the application object.
 */
#include <ZarnShell/Component.h>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPlatform/Afx.h>
#include <ZarnShell/AddinApp.h>
#include <ZarnShell/AddinInstruct.h>
#include <ZarnShell/AddinService.h>
#include <ZarnShell/ShellMessages.h>
#include <ZarnShell/TradeCombProvider.h>

using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;
using namespace Zarn::Interface;

namespace Zarn::Kernel {

Component::Component(Handle<KernelI> kernel)
{
    SetKernel(kernel.GetRaw());
}

// Base destructors run last, so the kernel is still set while ThisComponent releases its
// providers.
Component::~Component()
{
    SetKernel(nullptr);
}

} // namespace Zarn::Kernel

ThisComponent::ThisComponent(Handle<KernelI> kernel) : Zarn::Kernel::Component(std::move(kernel)) {}

ThisComponent::~ThisComponent()
{
    // Releases whatever Unload could not hand back because a host service was missing, in the
    // reverse order of Load.
    m_contentWindowProvider = nullptr;
    m_service = nullptr;
    m_instructProvider = nullptr;
}

bool ThisComponent::Load()
{
    SubscribeNormal(Zarn::Shell::MSG_MAIN_WINDOW);

    // Each of the three registrations is optional: without its host service the part is skipped,
    // and Load still reports success.
    if (Handle<InstructSvcI> instructs = GetInstructSvc()) {
        m_instructProvider = MakeShared<ZRXAddinFutureInstruct>();
        // The host reads the option as a flag character, not as the digit.
        const ParamMap options{{"AutoUpdate", std::string(1, '\x01')}};
        if (m_instructProvider != nullptr)
            instructs->RegisterProvider(m_instructProvider, options);
    }
    if (Handle<APIMgrI> apis = GetAPIMgrSvc()) {
        m_service = MakeShared<Zarn::Service::ZRXAddinFutureInterface>();
        if (m_service != nullptr) {
            // Started before it is registered, so the host cannot find a service that is not
            // running yet. Unload keeps the mirror order and unregisters before it stops.
            m_service->Start();
            apis->RegisterService(m_service);
        }
    }
    if (Handle<ContentWindowSvcI> windows = GetContentWindowSvc()) {
        m_contentWindowProvider = MakeShared<CWDlgTradeCombProvider>();
        if (m_contentWindowProvider != nullptr)
            windows->RegisterProvider(m_contentWindowProvider);
    }
    return true;
}

bool ThisComponent::Unload()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    UnsubscribeAll();

    Handle<APIMgrI> apis = GetAPIMgrSvc();
    if (apis != nullptr && m_service != nullptr) {
        apis->UnregisterService(m_service);
        m_service->Stop();
        m_service = nullptr;
    }
    Handle<InstructSvcI> instructs = GetInstructSvc();
    if (instructs != nullptr && m_instructProvider != nullptr) {
        instructs->UnregisterProvider(m_instructProvider, ParamMap());
        m_instructProvider = nullptr;
    }
    Handle<ContentWindowSvcI> windows = GetContentWindowSvc();
    if (windows != nullptr && m_contentWindowProvider != nullptr) {
        windows->UnregisterProvider(m_contentWindowProvider);
        m_contentWindowProvider = nullptr;
    }
    // Comes after the unregistrations, so that the host cannot ask through them for a new panel
    // once the old ones are destroyed.
    GetAddinApp().DestroyPanels();
    // No accessor may hand out a service of this load (our own service above all) afterwards.
    ReleaseServiceCaches();
    return true;
}

void ThisComponent::OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value&)
{
    if (id != Zarn::Shell::MSG_MAIN_WINDOW)
        return;
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // A payload that is not an integer counts as window id 0.
    const auto value = data.isIntegral() ? data.asLargestInt() : 0;
    GetAddinApp().SetMainWindow(HwndFromId(static_cast<std::uint32_t>(value)));
}
