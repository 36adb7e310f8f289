#pragma once
// Where the window system writes what goes wrong (an exception out of a window procedure, a
// refused shell address). The default sink writes to standard error; a host or a test installs
// its own. The sink may be called from any thread.
#include <functional>
#include <string>

namespace Zarn::Platform {

using LogSink = std::function<void(const std::string& line)>;

// An empty function restores the default sink.
void SetLogSink(LogSink sink);
void Log(const std::string& line);

} // namespace Zarn::Platform
