/*
 * Declares the list of content windows that components register and the host reads back when its
 * current contract changes. Registration adds to shared state under a mutex, and the host takes
 * the list through Windows().
 */
#pragma once
// The host's activity registry, "Zarn.Platform.Service.ActivityMgrSvc".
#include <mutex>
#include <vector>

#include <ZarnHost/ServiceBase.h>
#include <ZarnInterface/ActivityMgrSvcI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class Transcript;

class ActivityManager : public ServiceBase, public Zarn::Interface::ActivityMgrSvcI {
public:
    explicit ActivityManager(Transcript* transcript) : ServiceBase("ActivityMgrSvc"), m_transcript(transcript) {}

    void RegisterActivity(Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> window, std::int32_t kind,
                          std::int32_t flags) override;
    void UnregisterActivity(Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> window,
                            std::int32_t flags = 0) override;

    // Host side.
    void Clear();
    // The windows that follow the host's current contract, in the order they registered.
    std::vector<Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>> Windows() const;

private:
    // Holds a window with the kind it was registered under; the flags of the registration have no
    // place here.
    struct Activity {
        Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> window;
        std::int32_t kind;
    };

    // A plain pointer, not deleted with this object.
    Transcript* m_transcript;
    // Mutable so that the const Windows() can lock it.
    mutable std::mutex m_mutex;
    std::vector<Activity> m_activities;
};

} // namespace Zarn::Host
