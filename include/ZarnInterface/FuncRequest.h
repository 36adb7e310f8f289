#pragma once
// The request block the host fills to run a panel function of a component's service
// (ZRXI::CallFunc). Texts are UTF-8; each field holds at most the stated number of characters
// (code points) and is always terminated, so its buffer has room for four bytes a character.
//
//     ZRXTemplate::FuncRequest request;
//     request.nFuncNo = 1001;
//     ZRXTemplate::SetRequestText(request.szFuncStr, "ZRXConfig,-1501-@");
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <json/value.h>

#include <ZarnInterface/WinTypes.h>

namespace ZRXTemplate {

inline constexpr std::int32_t FUNC_SHOW_DOCKED_PANEL = 1001;
inline constexpr std::int32_t FUNC_HIDE_DOCKED_PANEL = 1002;
inline constexpr std::int32_t FUNC_CLOSE_EMBEDDED_PANEL = 1003;

template <std::size_t Chars>
struct RequestText {
    static constexpr std::size_t kMaxChars = Chars;
    char text[Chars * 4 + 1] = {};
    const char* c_str() const noexcept { return text; }
};

struct FuncRequest {
    HWND hParent = nullptr;
    std::int32_t nFuncNo = 0;
    std::int32_t nWorkArea = 0;
    std::int32_t nReserved = 0;
    RequestText<63> szMenuFuncKey;
    RequestText<63> szMenuName;
    RequestText<127> szFuncStr; // name "-" panel number "-" rest, e.g. "ZRXConfig,-1501-@"
    RequestText<255> szExtStr;
    Json::Value json;
};

// Copies `text` cut to the field's capacity, never inside a character.
template <std::size_t Chars>
void SetRequestText(RequestText<Chars>& field, std::string_view text) noexcept
{
    std::size_t bytes = 0;
    std::size_t chars = 0;
    while (bytes < text.size() && chars < Chars) {
        const auto lead = static_cast<unsigned char>(text[bytes]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (bytes + length > text.size())
            break;
        bytes += length;
        ++chars;
    }
    for (std::size_t i = 0; i < bytes; ++i)
        field.text[i] = text[i];
    field.text[bytes] = '\0';
}

} // namespace ZRXTemplate
