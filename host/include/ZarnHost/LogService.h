#pragma once
// The host's log, "Zarn.Platform.Service.Log": each line goes to memory (and to the transcript)
// and, when a file is open, to that file with the time in front. Secrets are masked first, so
// the trading password never reaches a line.
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnHost/Redactor.h>
#include <ZarnHost/ServiceBase.h>
#include <ZarnInterface/LogServiceI.h>

namespace Zarn::Host {

class Transcript;

class LogService : public ServiceBase, public Zarn::Interface::LogServiceI {
public:
    LogService(const Redactor& redactor, Transcript* transcript);

    void WriteLog(std::int32_t code, const Json::Value& context, const std::string& text1, const std::string& text2,
                  const std::string& module) override;
    void WriteLog2(std::int32_t code, const std::string& text1, const std::string& text2,
                   const std::string& module) override;
    void WriteTradeLog(std::int32_t code, std::int32_t a, std::int32_t b) override;
    void WriteOperationLog(const Json::Value& context, std::int32_t kind, std::int32_t code,
                           const std::string& module, const std::string& action, const std::string& detail) override;

    // Host side. Appends to `path` (its folder is created). False when it cannot be opened.
    bool OpenFile(const std::string& path);
    // The host's own lines ("host" module).
    void Host(const std::string& text);
    std::vector<std::string> Lines() const;
    // Whether lines are kept for Lines() (by default they are).
    void KeepLines(bool keep);

private:
    void Write(Json::Value entry);

    const Redactor& m_redactor;
    Transcript* m_transcript;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    bool m_keep = true;
    std::ofstream m_file;
};

} // namespace Zarn::Host
