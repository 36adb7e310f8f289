#pragma once
// Log lines of the add-in, through the host's log service. Without a log service every call
// does nothing; no caller depends on a log line.
//
//     WriteLog(3010, m_account, "自对冲|操作提交成功|", "", "");   // module "期货组件"
//     LogPositionRequest(item, m_account, "自对冲");              // "自对冲|rb2405|SHFE|2|1|投机|"
#include <cstdint>
#include <string>

#include <json/value.h>

// The module written when a caller passes none.
inline constexpr const char* kLogModule = "期货组件";

void WriteLog(std::int32_t code, const Json::Value& context, const std::string& text1, const std::string& text2,
              const std::string& module);
void WriteLog2(std::int32_t code, const std::string& text1, const std::string& text2, const std::string& module);

// An exercise or abandon-exercise request as one operation line (code 3010):
// prefix|"63"|"54"|"230"|offset text|hedge text|exercise action text|
void LogOrderRequest(const Json::Value& item, const Json::Value& context, const std::string& prefix);
// A self-hedge request as one operation line (code 3010): prefix|"63"|"54"|"130"|"981"|hedge text|
void LogPositionRequest(const Json::Value& item, const Json::Value& context, const std::string& prefix);
