#pragma once
// The host's instruct service, "Zarn.Platform.Service.InstructSvc". The host's own instructs
// ("ZRXIShowLogin", "HideFrameCW", "OpenParaConfig", ...) are functions registered by the host;
// any other name goes to the first registered provider that lists it.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnHost/ServiceBase.h>
#include <ZarnInterface/InstructSvcI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class Transcript;

class InstructService : public ServiceBase, public Zarn::Interface::InstructSvcI {
public:
    using HostInstruct = std::function<Json::Value(const Json::Value& params, const Json::Value& extra)>;

    explicit InstructService(Transcript* transcript);

    void RegisterProvider(Zarn::Utility::Handle<Zarn::Interface::InstructProviderI> provider,
                          const Zarn::Interface::ParamMap& options) override;
    void UnregisterProvider(Zarn::Utility::Handle<Zarn::Interface::InstructProviderI> provider,
                            const Zarn::Interface::ParamMap& options) override;
    bool Execute(Json::Value& result, const std::string& name, const Json::Value& params,
                 const Json::Value& extra) override;

    // Host side.
    void SetHostInstruct(const std::string& name, HostInstruct instruct);
    // What the providers list (GetInstructs), in registration order, for the host's menus.
    std::vector<Zarn::Interface::ParamMap> ListInstructs() const;
    std::size_t ProviderCount() const;
    void Clear();

private:
    struct Provider {
        Zarn::Utility::Handle<Zarn::Interface::InstructProviderI> provider;
        Zarn::Interface::ParamMap options;
    };

    Transcript* m_transcript;
    mutable std::mutex m_mutex;
    std::vector<Provider> m_providers;
    std::map<std::string, HostInstruct> m_hostInstructs;
};

} // namespace Zarn::Host
