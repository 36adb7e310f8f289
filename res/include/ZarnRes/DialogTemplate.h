#pragma once
// Dialog templates of the add-in, one resource file per dialog or close group of dialogs.
//
// A resource file is a .cpp in res/ with the template tables and one registration object:
//
//     #include <ZarnRes/DialogTemplate.h>
//     #include <ZarnPlatform/Windows.h>
//     namespace {
//     using namespace ZarnRes;
//     constexpr DialogItemTemplate kItems3306[] = {
//         {.id = 1203, .className = "EDIT", .style = WS_VISIBLE | WS_TABSTOP | ES_NUMBER, .x = 8, .y = 8, .cx = 60, .cy = 12},
//         {.id = IDOK, .className = "BUTTON", .text = "确定", .style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, .x = 8, .y = 26, .cx = 40, .cy = 14},
//     };
//     constexpr DialogTemplate k3306{.id = 3306, .style = WS_POPUP | DS_SETFONT | DS_CENTER,
//                                    .cx = 120, .cy = 48, .fontFace = "宋体", .fontSize = 9, .items = kItems3306};
//     const TemplateRegistration kRegistration{&k3306};
//     }
//
// res/CMakeLists.txt globs every .cpp here and links the archive whole, so a new file needs no
// other change: its registration runs when the library that carries it is loaded.
#include <ZarnPlatform/DialogTemplate.h>

#include <initializer_list>
#include <vector>

namespace ZarnRes {

using Zarn::Platform::DialogFont;
using Zarn::Platform::DialogItemTemplate;
using Zarn::Platform::DialogTemplate;
using Zarn::Platform::FindDialogTemplate;

// Registers templates with the window system for the lifetime of this object (a static object of
// a resource file lives as long as its library stays loaded).
class TemplateRegistration {
public:
    TemplateRegistration(std::initializer_list<const DialogTemplate*> templates);
    ~TemplateRegistration();
    TemplateRegistration(const TemplateRegistration&) = delete;
    TemplateRegistration& operator=(const TemplateRegistration&) = delete;

private:
    std::vector<const DialogTemplate*> m_templates;
};

} // namespace ZarnRes
