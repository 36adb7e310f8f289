/*
 * Sends log lines to the host's log service and builds the "|"-separated lines for order and
 * position requests. The request functions read their fields from the JSON item, turn the flag
 * codes into words and pass the finished line through WriteLog. The service is asked for on each
 * write; when there is none, the line is dropped and the caller is not told.
 */
#include "ZarnFrame/Log.h"

#include <initializer_list>

#include "ZarnFrame/CodeTables.h"
#include "ZarnFrame/FieldIds.h"
#include "ZarnFrame/JsonAccess.h"
#include "ZarnFrame/ServiceAccess.h"
#include "ZarnFrame/Utf8.h"

namespace {

const std::string& ModuleOrDefault(const std::string& module)
{
    // Static because a reference is returned: a local string would be gone before the caller used
    // it.
    static const std::string fallback = kLogModule;
    return module.empty() ? fallback : module;
}

// Fields joined by "|", with a "|" after the last one too.
std::string OperationLine(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields) {
        line += field;
        line += '|';
    }
    return line;
}

std::string Text(const Json::Value& item, const char* key)
{
    // A missing member or one that is not a string gives "", so its column stays in place, empty:
    // "a||b|".
    return JsonGetString(item, key, "");
}

} // namespace

void WriteLog(std::int32_t code, const Json::Value& context, const std::string& text1, const std::string& text2,
              const std::string& module)
{
    if (auto log = GetLogSvc())
        log->WriteLog(code, context, text1, text2, ModuleOrDefault(module));
}

void WriteLog2(std::int32_t code, const std::string& text1, const std::string& text2, const std::string& module)
{
    if (auto log = GetLogSvc())
        log->WriteLog2(code, text1, text2, ModuleOrDefault(module));
}

void LogOrderRequest(const Json::Value& item, const Json::Value& context, const std::string& prefix)
{
    // The position of a column is its only label, so a new field in the middle would shift the
    // ones after it. An empty flag text passes code point 0 to the table lookup.
    const std::string line = OperationLine({prefix, Text(item, FID_CONTRACT), Text(item, FID_EXCHANGE),
        Text(item, FID_EXERCISE_VOLUME), OffsetFlagText(FirstCodePoint(Text(item, FID_OFFSET_FLAG))),
        HedgeFlagText(FirstCodePoint(Text(item, FID_HEDGE_FLAG))), ExerciseActionText(Text(item, FID_EXERCISE_ACTION))});
    // The empty module name makes WriteLog put in the default one.
    WriteLog(3010, context, line, "", "");
}

void LogPositionRequest(const Json::Value& item, const Json::Value& context, const std::string& prefix)
{
    const std::string line = OperationLine({prefix, Text(item, FID_CONTRACT), Text(item, FID_EXCHANGE),
        Text(item, FID_VOLUME), Text(item, FID_SELF_HEDGE_TYPE), HedgeFlagText(FirstCodePoint(Text(item, FID_HEDGE_FLAG)))});
    WriteLog(3010, context, line, "", "");
}
