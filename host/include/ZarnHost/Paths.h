#pragma once
// Where the host keeps its files: settings under $XDG_CONFIG_HOME/zarn-host/, logs under
// $XDG_STATE_HOME/zarn-host/ (with the usual fallbacks below $HOME), data next to the sources.
#include <string>

namespace Zarn::Host {

std::string ConfigDir();
std::string StateDir();
std::string DefaultSettingsPath();
std::string DefaultLogPath();
// The folder of data/ (contracts, settings defaults, theme); $ZARN_HOST_DATA overrides it.
std::string DataDir();

} // namespace Zarn::Host
