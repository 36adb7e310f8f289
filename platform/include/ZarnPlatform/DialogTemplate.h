#pragma once
// Dialog templates as C++ data, and the process-wide table that finds them by id.
//
// A template says what the dialog manager builds: the dialog window (style, size in dialog
// units, caption, font) and its controls (id, window class, text, style, rectangle in dialog
// units). Item styles are complete, as a compiled resource stores them: write WS_VISIBLE for a
// control that shows, WS_TABSTOP and WS_GROUP where navigation needs them; the dialog manager
// adds only WS_CHILD.
//
//     constexpr DialogItemTemplate kItems[] = {
//         {.id = IDOK, .className = "BUTTON", .text = "确定",
//          .style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, .x = 10, .y = 30, .cx = 50, .cy = 14},
//     };
//     constexpr DialogTemplate kDlg{.id = 3306, .style = WS_POPUP | DS_SETFONT, .cx = 120,
//                                   .cy = 50, .fontFace = "宋体", .fontSize = 9, .items = kItems};
//
// Fields left out take their defaults; a dialog without controls says `.items = {}`.
//
// Templates of the add-in live in res/ (see ZarnRes/DialogTemplate.h for registering them).
#include <ZarnInterface/WinTypes.h>

#include <span>

namespace Zarn::Platform {

struct DialogItemTemplate {
    int id = -1;                   // -1: a control nobody addresses (a static label)
    const char* className = "";    // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "SysListView32", ...
    const char* text = "";         // UTF-8 caption
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;                   // rectangle in dialog units
    short y = 0;
    short cx = 0;
    short cy = 0;
};

struct DialogFont {
    const char* face = nullptr;    // nullptr: the system font's fixed base units
    int pointSize = 9;
    int weight = 400;
    bool italic = false;
    int charset = 1;
};

struct DialogTemplate {
    UINT id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;                   // position and size in dialog units
    short y = 0;
    short cx = 0;
    short cy = 0;
    const char* caption = "";
    const char* fontFace = nullptr; // nullptr: the system font's fixed base units
    int fontSize = 9;               // points
    int fontWeight = 400;
    bool fontItalic = false;
    int fontCharset = 1;
    std::span<const DialogItemTemplate> items;

    constexpr DialogFont Font() const { return {fontFace, fontSize, fontWeight, fontItalic, fontCharset}; }
};

// The registry holds pointers only; a template stays registered while its data lives. The same id
// may be registered by several libraries that carry a copy of the same resource file: the newest
// registration answers, and removing it uncovers the older one.
void RegisterDialogTemplate(const DialogTemplate* dialogTemplate);
void UnregisterDialogTemplate(const DialogTemplate* dialogTemplate);
const DialogTemplate* FindDialogTemplate(UINT id);

} // namespace Zarn::Platform
