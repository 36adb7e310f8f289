#pragma once
// The host's quote subscription, "Zarn.Platform.Service.QuoteSubscribeSvc". The market the
// host runs installs what a refresh does.
#include <functional>
#include <mutex>

#include <ZarnHost/ServiceBase.h>
#include <ZarnInterface/QuoteSubscribeSvcI.h>

namespace Zarn::Host {

class Transcript;

class QuoteSubscribeService : public ServiceBase, public Zarn::Interface::QuoteSubscribeSvcI {
public:
    explicit QuoteSubscribeService(Transcript* transcript)
        : ServiceBase("QuoteSubscribeSvc"), m_transcript(transcript)
    {
    }

    void Refresh(const Json::Value& what) override;

    void SetRefresher(std::function<void(const Json::Value&)> refresher);
    int RefreshCount() const;

private:
    Transcript* m_transcript;
    mutable std::mutex m_mutex;
    std::function<void(const Json::Value&)> m_refresher;
    int m_refreshes = 0;
};

} // namespace Zarn::Host
