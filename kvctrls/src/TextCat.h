#pragma once
// Joins texts by appending. (GCC 12 at -O3 warns falsely about "literal" + std::string.)
#include <initializer_list>
#include <string>
#include <string_view>

namespace KVCtrls {

inline std::string Cat(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view p : parts)
        text.append(p);
    return text;
}

} // namespace KVCtrls
