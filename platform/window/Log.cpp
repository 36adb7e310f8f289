/*
 * Hands each log line to a replaceable sink, or to stderr while none is set. One mutex guards the
 * sink, and Log calls a copy after releasing it, so a sink may itself log or be replaced.
 */
#include <ZarnPlatform/PlatformLog.h>

#include <cstdio>
#include <mutex>

namespace Zarn::Platform {
namespace {

std::mutex& SinkMutex()
{
    static std::mutex m;
    return m;
}

LogSink& Sink()
{
    static LogSink sink;
    return sink;
}

} // namespace

void SetLogSink(LogSink sink)
{
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}

void Log(const std::string& line)
{
    LogSink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = Sink();
    }
    if (sink)
        sink(line);
    else
        std::fprintf(stderr, "zarn-platform: %s\n", line.c_str());
}

} // namespace Zarn::Platform
