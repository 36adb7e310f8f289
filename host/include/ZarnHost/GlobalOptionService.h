#pragma once
// The host's global options, "Zarn.Platform.Service.GlobalOptionSvc": one object of groups,
// read from the settings defaults.
#include <mutex>
#include <string>

#include <json/value.h>

#include <ZarnHost/ServiceBase.h>
#include <ZarnInterface/GlobalOptionSvcI.h>

namespace Zarn::Host {

class GlobalOptionService : public ServiceBase, public Zarn::Interface::GlobalOptionSvcI {
public:
    explicit GlobalOptionService(Json::Value options);

    // A null selector answers every group; a text selector answers {group: ...} for that group.
    void GetOptions(Json::Value& options, const Json::Value& selector) override;

    // Host side: one option of a group changes, as the user sets it in the host's options
    // dialog (the caller announces the change).
    void SetOption(const std::string& group, const std::string& key, const Json::Value& value);

private:
    std::mutex m_mutex;
    Json::Value m_options;
};

} // namespace Zarn::Host
