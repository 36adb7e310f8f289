#pragma once
// The host's content-window service, "Zarn.Platform.Service.ContentWindowSvc". A type is built
// by the provider that lists it (GetTypes); when none lists it, each provider is asked in turn,
// since a provider may build types it does not list. The host keeps every window it made until
// the window is closed, so scripts can address them.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <ZarnHost/ServiceBase.h>
#include <ZarnInterface/ContentWindowSvcI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class Transcript;

class ContentWindowService : public ServiceBase, public Zarn::Interface::ContentWindowSvcI {
public:
    // Makes the window's data unit, registers it with the kernel and answers its identifier;
    // empty when the host cannot make units.
    using DataUnitMaker = std::function<std::string()>;
    // Unregisters a unit the maker made, when its window is closed.
    using DataUnitRemover = std::function<void(const std::string&)>;

    explicit ContentWindowService(Transcript* transcript);

    void RegisterProvider(Zarn::Utility::Handle<Zarn::Interface::ContentWindowProviderI> provider) override;
    void UnregisterProvider(Zarn::Utility::Handle<Zarn::Interface::ContentWindowProviderI> provider) override;
    Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> CreateContentWindow(
        const std::string& type, const Zarn::Interface::ParamMap& params) override;

    // Host side.
    void SetDataUnitMaker(DataUnitMaker maker, DataUnitRemover remover);
    // The page window that new windows are placed in ("PageHwnd"); null without a window system.
    void SetPageWindow(HWND page);
    std::size_t ProviderCount() const;
    // What the providers list (GetTypes), in registration order, for the host's menus.
    std::vector<Zarn::Interface::ParamMap> ListTypes() const;
    std::vector<Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>> Windows() const;
    // Closes the window (ContentWindowI::Close) and forgets it. False when it is not ours.
    bool CloseWindow(const Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>& window);
    // Closes every window, newest first, and drops the providers.
    void Clear();

private:
    Transcript* m_transcript;
    mutable std::mutex m_mutex;
    std::vector<Zarn::Utility::Handle<Zarn::Interface::ContentWindowProviderI>> m_providers;
    struct Window {
        Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> window;
        std::vector<std::string> units; // made for it by the maker
    };

    void Forget(const Window& window);

    std::vector<Window> m_windows;
    DataUnitMaker m_dataUnitMaker;
    DataUnitRemover m_dataUnitRemover;
    HWND m_page = nullptr;
};

} // namespace Zarn::Host
