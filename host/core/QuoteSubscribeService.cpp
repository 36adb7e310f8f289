/*
 * Writes each refresh request to the transcript as a quoteSubscribe event; without a transcript
 * the call does nothing.
 */
#include <ZarnHost/QuoteSubscribeService.h>

#include <ZarnHost/Transcript.h>

namespace Zarn::Host {

void QuoteSubscribeService::Refresh(const Json::Value& what)
{
    if (m_transcript == nullptr)
        return;
    Json::Value event;
    event["kind"] = "quoteSubscribe";
    event["op"] = "Refresh";
    event["what"] = what;
    m_transcript->Record(std::move(event));
}

} // namespace Zarn::Host
