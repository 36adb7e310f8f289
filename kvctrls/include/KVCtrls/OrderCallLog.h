#pragma once
// The record of every call of the order control, for transcripts and tests.
//
//     KVCtrls::SetOrderCallRecorder([&](const Json::Value& call) { transcript.Write(call); });
//     ... panel presses buy ...
//     Json::Value last = KVCtrls::OrderCalls().back();   // {"Call": "InsertOrderWithConfirmProcess", ...}
//
// A record: {"Call": operation, "Request": what was passed (order, filters or orders),
// "Owner": owner window id, "Flags": flag word, "Args": the other arguments, "Confirmed": bool
// when a confirmation was shown, "Sent": the requests handed to the engine, "Result": result}.
#include <functional>
#include <vector>

#include <json/value.h>

namespace KVCtrls {

using OrderCallRecorder = std::function<void(const Json::Value& call)>;

// Installs the recorder the host's transcript writes with (an empty one removes it). Calls are
// recorded on the user-interface thread; the recorder runs there.
void SetOrderCallRecorder(OrderCallRecorder recorder);

// Every call recorded since the last ClearOrderCalls, oldest first.
std::vector<Json::Value> OrderCalls();
void ClearOrderCalls();

// Records one call: keeps it and hands it to the recorder.
void RecordOrderCall(const Json::Value& call);

} // namespace KVCtrls
