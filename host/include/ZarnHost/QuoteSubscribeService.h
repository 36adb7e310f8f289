#pragma once
// The host's quote subscription, "Zarn.Platform.Service.QuoteSubscribeSvc". The simulated
// market pushes every contract to its subscribers anyway, so a refresh is only recorded.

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

private:
    Transcript* m_transcript;
};

} // namespace Zarn::Host
