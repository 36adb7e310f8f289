#pragma once
// A record of everything that crosses the host/add-in boundary, one JSON object a line:
// {"kind": "centre", "centre": "Normal", "op": "Notify", "id": 10000011, "data": {...}}.
// Appended to its file, when one is given, as it happens; kept in memory too unless told not
// to (a long session keeps nothing it does not write). Secrets are masked.
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnHost/Redactor.h>

namespace Zarn::Host {

class Transcript {
public:
    explicit Transcript(const Redactor& redactor) : m_redactor(redactor) {}

    // False when the file cannot be opened for writing.
    bool Open(const std::string& path);
    void Record(Json::Value event);
    // Whether Record keeps the events for Events() (by default it does).
    void KeepEvents(bool keep);
    std::vector<Json::Value> Events() const;
    // One compact line: members in key order, UTF-8 unescaped.
    static std::string ToLine(const Json::Value& value);

private:
    const Redactor& m_redactor;
    mutable std::mutex m_mutex;
    std::vector<Json::Value> m_events;
    bool m_keep = true;
    std::ofstream m_file;
};

} // namespace Zarn::Host
