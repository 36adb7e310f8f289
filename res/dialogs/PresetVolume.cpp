// The fast-mouse panel's quantity presets (3306): eight rows of a group radio and five quantity
// fields, OK, Cancel, restore defaults and the caption close button.
#include <ZarnPlatform/Windows.h>
#include <ZarnRes/DialogTemplate.h>

#include <array>

namespace {

using namespace ZarnRes;

// Builds the control table in a constexpr lambda instead of writing it out, from small tables of
// ids, texts and column positions indexed by row and column. The radios, the fields and four
// buttons are appended in that order through one running index, and the finished array goes into
// the template that is registered at the end.
constexpr int kGroups = 8;
constexpr int kGroupSize = 5;
// 8 radios + 8 * 5 fields + 4 buttons = 52. Appending more than this fails to compile, but
// appending fewer leaves default items at the end without an error.
constexpr int kItemCount = kGroups + kGroups * kGroupSize + 4;

constexpr UINT kRadioIds[kGroups] = {1303, 1304, 1307, 1308, 1309, 1310, 1311, 1312};
constexpr const char* kRadioTexts[kGroups] = {"第一组", "第二组", "第三组", "第四组",
                                              "第五组", "第六组", "第七组", "第八组"};
// Ids do not run on along a row, so code must look them up by row and column here rather than
// count up from the first.
constexpr int kFieldIds[kGroups][kGroupSize] = {
    {3410, 1205, 3411, 1206, 1207}, {3412, 1208, 3413, 1209, 1210}, {3414, 1211, 3415, 1212, 1213},
    {3416, 1214, 3417, 1215, 1216}, {3418, 1217, 3419, 1218, 1219}, {3420, 1220, 3421, 1221, 1222},
    {3422, 1223, 3423, 1224, 1225}, {3424, 1226, 3425, 1227, 1228},
};
constexpr short kFieldX[kGroupSize] = {65, 105, 143, 182, 221};

constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
// ES_NUMBER blocks typed non-digits but not pasted ones, and a field can be empty, so a reader
// still has to check the text.
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

constexpr std::array<DialogItemTemplate, kItemCount> kItems3306 = [] {
    std::array<DialogItemTemplate, kItemCount> items{};
    std::size_t next = 0;
    // Radios are added together before any field so that they form one unbroken group, in which
    // the arrow keys move from row to row.
    for (int g = 0; g < kGroups; ++g) {
        const DWORD first = g == 0 ? WS_GROUP | WS_TABSTOP : 0;
        items[next++] = {.id = static_cast<int>(kRadioIds[g]), .className = "BUTTON", .text = kRadioTexts[g],
                         .style = kRadio | first, .x = 17, .y = static_cast<short>(30 + 25 * g), .cx = 39, .cy = 10};
    }
    for (int g = 0; g < kGroups; ++g)
        for (int f = 0; f < kGroupSize; ++f) {
            // The first field closes the radios' group.
            const DWORD first = g == 0 && f == 0 ? WS_GROUP : 0;
            // The row step is 25: the last row has g = 7, so y is 29 + 175 = 204 and its fields
            // end at 217, above the buttons at 236.
            items[next++] = {.id = kFieldIds[g][f], .className = "EDIT", .style = kField | first, .x = kFieldX[f],
                             .y = static_cast<short>(29 + 25 * g), .cx = 32, .cy = 13};
        }
    items[next++] = {.id = IDOK, .className = "BUTTON", .text = "确定", .style = kPush, .x = 127, .y = 236, .cx = 59,
                     .cy = 17};
    // Cancel is the default button, so Enter in a quantity field triggers it, not OK.
    items[next++] = {.id = IDCANCEL, .className = "BUTTON", .text = "取消",
                     .style = kPush | BS_DEFPUSHBUTTON, .x = 195, .y = 236, .cx = 59,
                     .cy = 17};
    items[next++] = {.id = 3, .className = "BUTTON", .text = "恢复默认值", .style = kPush, .x = 14, .y = 236,
                     .cx = 59, .cy = 17};
    items[next++] = {.id = 3408, .className = "BUTTON", .style = kPush, .x = 253, .y = 0, .cx = 15, .cy = 15};
    return items;
}();

// No fontWeight is given, so it takes the default of DialogTemplate.
constexpr DialogTemplate k3306{.id = 3306,
                               .style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DS_CENTER | DS_SETFONT,
                               .exStyle = WS_EX_TRANSPARENT,
                               .cx = 268,
                               .cy = 265,
                               .fontFace = "宋体",
                               .fontSize = 9,
                               .fontCharset = 134,
                               .items = kItems3306};

const TemplateRegistration kRegistration{&k3306};

} // namespace
