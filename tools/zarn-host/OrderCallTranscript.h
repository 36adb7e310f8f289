#pragma once
// The order control of the control library (one per process, shared with the component)
// reports each order call; zarn-host writes them into the transcript as "orderControl" events:
// the request handed over, the owner window, the flags, whether it was confirmed, what went to
// the engine, and the result.
#include <ZarnHost/Transcript.h>

namespace Zarn::Host {

void RecordOrderCalls(Transcript* transcript);

} // namespace Zarn::Host
