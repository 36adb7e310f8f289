#pragma once
// One component library loaded into the host: dlopen, CreateComponent, Load, and in reverse
// Unload, the last reference, dlclose. Each step is written to the transcript.
#include <functional>
#include <string>

#include <ZarnHost/Host.h>
#include <ZarnInterface/ComponentI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class ComponentSession {
public:
    explicit ComponentSession(Host& host) : m_host(host) {}
    ~ComponentSession();
    ComponentSession(const ComponentSession&) = delete;
    ComponentSession& operator=(const ComponentSession&) = delete;

    // Runs before every Unload, while the component's services are still there (the host lets
    // go of the windows it asked the component for).
    void SetBeforeUnload(std::function<void()> step) { m_beforeUnload = std::move(step); }
    // False with `error` set when the library cannot be loaded or gives no component.
    bool Start(const std::string& path, std::string& error);
    // Unloads the component and its library. With `keepHost` the host's services stay up for
    // another Start; otherwise the host is shut down first, as at the end of a session.
    void Stop(bool keepHost = false);

private:
    void Record(const char* op, bool result);

    Host& m_host;
    std::string m_path;
    void* m_library = nullptr;
    Zarn::Utility::Handle<Zarn::Interface::ComponentI> m_component;
    bool m_loaded = false;
    std::function<void()> m_beforeUnload;
};

} // namespace Zarn::Host
