/*
 * Brings one component library up inside the host and takes it down again in the opposite order,
 * recording steps in the transcript. Start stores the library handle and the component reference;
 * Stop undoes whichever of the two is set and clears it, so a repeated Stop does nothing. A Stop
 * must come between two Starts, because Start overwrites the library handle.
 */
#include "ComponentSession.h"

#include <dlfcn.h>

#include <ZarnHost/PanelFunctions.h>

namespace Zarn::Host {

using Zarn::Interface::ComponentI;
using Zarn::Interface::CreateComponentFunc;
using Zarn::Utility::Handle;

ComponentSession::~ComponentSession()
{
    Stop();
}

bool ComponentSession::Start(const std::string& path, std::string& error)
{
    m_path = path;
    m_library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_library == nullptr) {
        const char* reason = ::dlerror();
        error = "cannot load " + path + ": " + (reason != nullptr ? reason : "unknown error");
        return false;
    }
    auto create = reinterpret_cast<CreateComponentFunc>(::dlsym(m_library, Zarn::Interface::kCreateComponentSymbol));
    if (create == nullptr) {
        error = path + " has no CreateComponent";
        // No component is held yet, so this Stop only closes the library and leaves the host
        // running.
        Stop();
        return false;
    }
    m_component = Handle<ComponentI>(create(m_host.KernelHandle()));
    Record("CreateComponent", m_component != nullptr);
    if (m_component == nullptr) {
        error = path + ": CreateComponent gave no component";
        Stop();
        return false;
    }
    m_host.HoldDeliveries();
    // A failed Load does not fail Start: the session goes on, and Stop later skips Unload and the
    // steps around it.
    m_loaded = m_component->Load();
    Record("Load", m_loaded);
    m_host.AnnounceMainWindow();
    m_host.Settle();
    return true;
}

void ComponentSession::Stop(bool keepHost)
{
    if (m_component != nullptr) {
        if (m_loaded) {
            if (m_beforeUnload)
                m_beforeUnload();
            CloseEmbeddedPanels(m_host);
            m_host.HoldDeliveries();
            const bool unloaded = m_component->Unload();
            Record("Unload", unloaded);
            m_host.Settle();
        }
        m_loaded = false;
        // Whatever the component left registered must go before its code does.
        if (keepHost) {
            m_host.ReleaseComponentObjects();
            m_host.Settle();
        } else {
            m_host.Shutdown();
        }
        // The reference goes before dlclose, since releasing the component may run code that lives
        // in the library.
        m_component = nullptr;
    }
    if (m_library != nullptr) {
        ::dlclose(m_library);
        m_library = nullptr;
        if (keepHost) {
            // Gone means a load afterwards starts the library afresh: its statics, its
            // application object and its panel registry.
            void* still = ::dlopen(m_path.c_str(), RTLD_NOW | RTLD_NOLOAD);
            // RTLD_NOLOAD loads nothing, but a handle it returns adds a reference that must be
            // given back.
            if (still != nullptr)
                ::dlclose(still);
            Record("dlclose", still == nullptr);
        }
    }
}

void ComponentSession::Record(const char* op, bool result)
{
    Json::Value event;
    event["kind"] = "component";
    event["op"] = op;
    event["result"] = result;
    m_host.GetTranscript().Record(std::move(event));
}

} // namespace Zarn::Host
