/*
 * Copies each order call that the control library reports, tags the copy "orderControl" and
 * records it in the transcript.
 */
#include "OrderCallTranscript.h"

#include <KVCtrls/OrderCallLog.h>

namespace Zarn::Host {

void RecordOrderCalls(Transcript* transcript)
{
    if (transcript == nullptr) {
        KVCtrls::SetOrderCallRecorder(nullptr);
        return;
    }
    // The hook keeps the raw pointer, so call this again with null before the transcript is
    // destroyed.
    KVCtrls::SetOrderCallRecorder([transcript](const Json::Value& call) {
        Json::Value event = call;
        event["kind"] = "orderControl";
        transcript->Record(std::move(event));
    });
}

} // namespace Zarn::Host
