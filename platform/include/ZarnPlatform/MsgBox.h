#pragma once
// Message boxes: real modal dialogs with the text, an icon and the buttons the type asks for,
// offered first to the automation answerer of Testing.h (ModalKind::MessageBox) and recorded.
//
//     if (MessageBox(owner, "确定删除吗？", "提示", MB_OKCANCEL | MB_ICONQUESTION) == IDOK) ...
#include <string>
#include <vector>

#include <ZarnPlatform/GdiTypes.h>
#include <ZarnPlatform/WinWindow.h>

inline constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_CANCELTRYCONTINUE = 0x6,
    MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONASTERISK = 0x40,
    MB_ICONERROR = MB_ICONHAND, MB_ICONSTOP = MB_ICONHAND, MB_ICONWARNING = MB_ICONEXCLAMATION,
    MB_ICONINFORMATION = MB_ICONASTERISK, MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200, MB_DEFBUTTON4 = 0x300, MB_APPLMODAL = 0x0, MB_SYSTEMMODAL = 0x1000,
    MB_TASKMODAL = 0x2000, MB_HELP = 0x4000, MB_SETFOREGROUND = 0x10000,
    MB_DEFAULT_DESKTOP_ONLY = 0x20000, MB_TOPMOST = 0x40000, MB_RIGHT = 0x80000,
    MB_TYPEMASK = 0xF, MB_ICONMASK = 0xF0, MB_DEFMASK = 0xF00, MB_MODEMASK = 0x3000,
    MB_MISCMASK = 0xC000;

// The pressed button's id (IDOK, IDCANCEL, IDYES, IDNO, ...); 0 when no box could be shown.
// A null caption reads "错误", as the system's default title.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
namespace Zarn::Platform {

// MessageBox with the text drawn in `textColour` (0x00BBGGRR), for message boxes whose callers
// give the text a colour; CLR_INVALID keeps the system's text colour.
int MessageBoxColoured(HWND owner, LPCSTR text, LPCSTR caption, UINT type, COLORREF textColour);

// One part of a message box's text in its own font and colour. The font is a LOGFONT height
// (negative: the character height), weight and face; 0 and an empty face take the box's own.
struct MessageBoxPart {
    std::string text;
    COLORREF colour = CLR_INVALID; // CLR_INVALID: the system's text colour
    LONG height = 0;
    LONG weight = 0;
    std::string face;
};

// MessageBox whose text is made of parts, each starting on a line of its own and drawn in its own
// font and colour; the answerer sees the parts and their texts joined.
//
//     MessageBoxParts(owner, {{"行权5手，确认吗？"}, {"启用行权后期货自对冲", RGB(255, 0, 0)}}, "提示", MB_OKCANCEL);
int MessageBoxParts(HWND owner, const std::vector<MessageBoxPart>& parts, LPCSTR caption, UINT type);

} // namespace Zarn::Platform

inline int MessageBoxW(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return MessageBox(owner, text, caption, type);
}
inline int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return MessageBox(owner, text, caption, type);
}
