/*
 * Turns each log call into a JSON entry, masks the secrets in it, and passes it to the transcript,
 * an in-memory list and an append-only file, as far as each is in use. The public writers differ
 * in the fields they fill in and all end in Write, which masks before any output sees the entry.
 * One mutex guards the list, its switch and the file; the transcript is called before that mutex
 * is taken.
 */
#include <ZarnHost/LogService.h>

#include <ctime>
#include <filesystem>

#include <ZarnHost/Transcript.h>

namespace Zarn::Host {

LogService::LogService(const Redactor& redactor, Transcript* transcript)
    : ServiceBase("Log"), m_redactor(redactor), m_transcript(transcript)
{
}

void LogService::WriteLog(std::int32_t code, const Json::Value& context, const std::string& text1,
                          const std::string& text2, const std::string& module)
{
    Json::Value entry;
    entry["op"] = "WriteLog";
    entry["code"] = code;
    entry["context"] = context;
    entry["text1"] = text1;
    entry["text2"] = text2;
    entry["module"] = module;
    Write(std::move(entry));
}

void LogService::WriteLog2(std::int32_t code, const std::string& text1, const std::string& text2,
                           const std::string& module)
{
    Json::Value entry;
    entry["op"] = "WriteLog2";
    entry["code"] = code;
    entry["text1"] = text1;
    entry["text2"] = text2;
    entry["module"] = module;
    Write(std::move(entry));
}

void LogService::WriteTradeLog(std::int32_t code, std::int32_t a, std::int32_t b)
{
    Json::Value entry;
    entry["op"] = "WriteTradeLog";
    entry["code"] = code;
    // The first append turns the missing member into an array, so the order of these two calls is
    // the order of the arguments.
    entry["args"].append(a);
    entry["args"].append(b);
    Write(std::move(entry));
}

void LogService::WriteOperationLog(const Json::Value& context, std::int32_t kind, std::int32_t code,
                                   const std::string& module, const std::string& action, const std::string& detail)
{
    Json::Value entry;
    entry["op"] = "WriteOperationLog";
    entry["context"] = context;
    entry["kind"] = kind;
    entry["code"] = code;
    entry["module"] = module;
    entry["action"] = action;
    entry["detail"] = detail;
    Write(std::move(entry));
}

// A failure to make the folder is not reported by itself: the open after it then fails and the
// result is false. Entries written before this call are not added to the file later.
bool LogService::OpenFile(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::lock_guard lock(m_mutex);
    m_file.open(path, std::ios::out | std::ios::app);
    return m_file.is_open();
}

void LogService::Host(const std::string& text)
{
    Json::Value entry;
    entry["op"] = "Host";
    entry["text1"] = text;
    entry["module"] = "host";
    Write(std::move(entry));
}

// Returns a copy, so the caller can go through it while other threads keep logging.
std::vector<std::string> LogService::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

void LogService::KeepLines(bool keep)
{
    std::lock_guard lock(m_mutex);
    m_keep = keep;
    // Switching off also drops what was kept, so switching on again starts from an empty list.
    if (!keep)
        m_lines.clear();
}

void LogService::Write(Json::Value entry)
{
    // Must come first: the line and the transcript event are both built from the masked entry.
    m_redactor.Mask(entry);
    const std::string line = Transcript::ToLine(entry);
    if (m_transcript != nullptr) {
        // The line was built above, so the "log" tag set here appears in the transcript but not in
        // the file or the kept lines.
        Json::Value event = entry;
        event["kind"] = "log";
        m_transcript->Record(std::move(event));
    }
    std::lock_guard lock(m_mutex);
    if (m_keep)
        m_lines.push_back(line);
    if (m_file.is_open()) {
        std::time_t now = std::time(nullptr);
        // Broken down as UTC to match the "Z" that ends the stamp.
        std::tm utc{};
        gmtime_r(&now, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
        m_file << stamp << ' ' << line << '\n';
        // Flushed per entry, so that a later crash of the process does not lose lines still in the
        // stream's buffer.
        m_file.flush();
    }
}

} // namespace Zarn::Host
