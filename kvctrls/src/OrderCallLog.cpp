/*
 * Keeps one shared list of order call records behind a mutex and passes each new record to an
 * optional recorder. RecordOrderCall appends the record first and calls the recorder afterwards.
 */
#include <KVCtrls/OrderCallLog.h>

#include <mutex>

namespace KVCtrls {

namespace {

struct CallLog {
    std::mutex mutex;
    std::vector<Json::Value> calls;
    OrderCallRecorder recorder;
};

CallLog& Log()
{
    static CallLog log;
    return log;
}

} // namespace

void SetOrderCallRecorder(OrderCallRecorder recorder)
{
    std::lock_guard<std::mutex> lock(Log().mutex);
    Log().recorder = std::move(recorder);
}

std::vector<Json::Value> OrderCalls()
{
    std::lock_guard<std::mutex> lock(Log().mutex);
    return Log().calls;
}

void ClearOrderCalls()
{
    std::lock_guard<std::mutex> lock(Log().mutex);
    Log().calls.clear();
}

void RecordOrderCall(const Json::Value& call)
{
    // A copy taken under the lock, so a recorder replaced from another thread meanwhile does not
    // change the one being called.
    OrderCallRecorder recorder;
    {
        std::lock_guard<std::mutex> lock(Log().mutex);
        Log().calls.push_back(call);
        recorder = Log().recorder;
    }
    // Outside the lock: a recorder may itself look at the calls.
    if (recorder)
        recorder(call);
}

} // namespace KVCtrls
