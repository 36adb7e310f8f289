#include <ZarnHost/QuoteSubscribeService.h>

#include <ZarnHost/Transcript.h>

namespace Zarn::Host {

void QuoteSubscribeService::Refresh(const Json::Value& what)
{
    std::function<void(const Json::Value&)> refresher;
    {
        std::lock_guard lock(m_mutex);
        ++m_refreshes;
        refresher = m_refresher;
    }
    if (m_transcript != nullptr) {
        Json::Value event;
        event["kind"] = "quoteSubscribe";
        event["op"] = "Refresh";
        event["what"] = what;
        m_transcript->Record(std::move(event));
    }
    if (refresher)
        refresher(what);
}

void QuoteSubscribeService::SetRefresher(std::function<void(const Json::Value&)> refresher)
{
    std::lock_guard lock(m_mutex);
    m_refresher = std::move(refresher);
}

int QuoteSubscribeService::RefreshCount() const
{
    std::lock_guard lock(m_mutex);
    return m_refreshes;
}

} // namespace Zarn::Host
