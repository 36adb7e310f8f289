/*
 * Writes events as one JSON line apiece to a file, keeps them in memory, or does both. One mutex
 * guards the file, the keep flag and the list, so threads may record at once.
 */
#include <ZarnHost/Transcript.h>

#include <json/writer.h>

namespace Zarn::Host {

bool Transcript::Open(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    // Truncation drops whatever an earlier run left at this path.
    m_file.open(path, std::ios::out | std::ios::trunc);
    return m_file.is_open();
}

void Transcript::Record(Json::Value event)
{
    std::lock_guard lock(m_mutex);
    if (!m_keep && !m_file.is_open())
        return;
    // Masking comes before both outputs, so the file and the kept list hold the same masked event.
    m_redactor.Mask(event);
    if (m_file.is_open()) {
        m_file << ToLine(event) << '\n';
        // Flushing after each line leaves the events so far readable if the process dies.
        m_file.flush();
    }
    if (m_keep)
        m_events.push_back(std::move(event));
}

void Transcript::KeepEvents(bool keep)
{
    std::lock_guard lock(m_mutex);
    m_keep = keep;
    if (!keep)
        m_events.clear();
}

std::vector<Json::Value> Transcript::Events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::string Transcript::ToLine(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    // An empty indentation puts the whole value on one line, which the line-by-line file relies
    // on.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    builder["precision"] = 15;
    return Json::writeString(builder, value);
}

} // namespace Zarn::Host
