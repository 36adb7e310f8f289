#pragma once
// The parameter map that carries content-window parameters, service properties and instruct
// options across the boundary: an ordered map from text to text.
//
//     ParamMap params{{"Type", "CWDlgTradeMini"}, {"PageHwnd", "17"}};
#include <map>
#include <string>
#include <vector>

namespace Zarn::Interface {

using ParamMap = std::map<std::string, std::string>;
using ParamMapList = std::vector<ParamMap>;

} // namespace Zarn::Interface
