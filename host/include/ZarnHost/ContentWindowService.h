#pragma once
// The host's content-window service, "Zarn.Platform.Service.ContentWindowSvc". A type is built
// by the provider that lists it (GetTypes); when none lists it, each provider is asked in turn,
// since a provider may build types it does not list.
//
// Who holds a window: every window starts in the host's page. One the host opens there itself
// (OpenInPage) is the page's until the host closes it, and so is one a component leaves there.
// One a component takes into a window of its own (SetParent) is the component's (and of what it
// registers the window with): the host lets it go once nobody else holds it (ReleaseUnheld), so
// a window its caller closed and dropped is destroyed. Windows() lists them all meanwhile.
//
// Each window gets a persistent and a transient data unit unless its parameters name its own.
// The persistent one starts from what was kept for the window's type and place (the page, or
// the component that asked, with "#2", "#3" for further windows of the type there at once) and
// is kept again when the window goes, so a window made again in the next session finds it.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnHost/ServiceBase.h>
#include <ZarnInterface/ContentWindowSvcI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class Transcript;

class ContentWindowService : public ServiceBase, public Zarn::Interface::ContentWindowSvcI {
public:
    // The host's data units: made with a first value and registered (answers the identifier,
    // empty when the host cannot make units), read, and unregistered when their window goes.
    struct DataUnits {
        std::function<std::string(const Json::Value& value)> make;
        std::function<Json::Value(const std::string& id)> read;
        std::function<void(const std::string& id)> remove;
    };
    // Where persistent data is kept between sessions, by key; `load` answers null for none.
    struct KeptData {
        std::function<Json::Value(const std::string& key)> load;
        std::function<void(const std::string& key, const Json::Value& value)> save;
    };

    explicit ContentWindowService(Transcript* transcript);

    void RegisterProvider(Zarn::Utility::Handle<Zarn::Interface::ContentWindowProviderI> provider) override;
    void UnregisterProvider(Zarn::Utility::Handle<Zarn::Interface::ContentWindowProviderI> provider) override;
    // For a component: the window is its caller's (see above).
    Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> CreateContentWindow(
        const std::string& type, const Zarn::Interface::ParamMap& params) override;

    // Host side.
    void SetDataUnits(DataUnits units);
    void SetKeptData(KeptData kept);
    // The page window that new windows are placed in ("PageHwnd"); null without a window system.
    void SetPageWindow(HWND page);
    // Makes a window of `type` for the host's page: parented into the page, moved onto the
    // page's client rectangle, shown and told to apply its data ("UpdateWindowData"). A `data`
    // object replaces what was kept for it as its first persistent data. Empty when no provider
    // builds the type.
    Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> OpenInPage(const std::string& type,
                                                                      const Zarn::Interface::ParamMap& params,
                                                                      const Json::Value& data = Json::Value());
    // Moves the page's windows onto its client rectangle again (after the page was resized).
    void PlacePageWindows();
    // Lets go of the windows made for components that nobody but this service holds any more.
    void ReleaseUnheld();
    std::size_t ProviderCount() const;
    // What the providers list (GetTypes), in registration order, for the host's menus.
    std::vector<Zarn::Interface::ParamMap> ListTypes() const;
    std::vector<Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>> Windows() const;
    // Asks the window to save its settings ("SaveParam"), keeps its persistent data, closes it
    // (ContentWindowI::Close) and forgets it. False when it is not ours.
    bool CloseWindow(const Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>& window);
    // Closes every window as CloseWindow does, newest first, and drops the providers.
    void Clear();

private:
    struct Window {
        Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> window;
        std::vector<std::string> units; // made for it
        std::string persistentUnit;     // the one of `units` whose value is kept; empty: none
        std::string keptKey;            // where that value is kept
        HWND page = nullptr;            // the page it was made in
        bool inPage = false;
    };

    Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> Create(const std::string& type,
                                                                  const Zarn::Interface::ParamMap& params,
                                                                  bool inPage, const Json::Value* data,
                                                                  HWND* placedIn);
    std::string KeptKey(const std::string& type, bool inPage) const;
    void Keep(const Window& window);
    void Forget(const Window& window);
    void Record(const char* op, const std::string& type, bool created);

    Transcript* m_transcript;
    mutable std::mutex m_mutex;
    std::vector<Zarn::Utility::Handle<Zarn::Interface::ContentWindowProviderI>> m_providers;
    std::vector<Window> m_windows;
    DataUnits m_units;
    KeptData m_kept;
    HWND m_page = nullptr;
};

} // namespace Zarn::Host
