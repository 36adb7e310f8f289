// Dialog templates: the registry by id and the conversion of dialog units to pixels from the
// template's font.
#include "DialogTestSupport.h"

#include <ZarnPlatform/Gdi.h>

#include <gtest/gtest.h>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;

namespace {

// Checks how templates are found by id, how dialog units become pixels, and that created dialogs
// follow both. The registry holds pointers, and with equal ids the latest registration wins until
// that same pointer is removed. Conversion is tested first on plain numbers, then on a real dialog
// whose client area and controls must match the computed pixels. The DPI belongs to the whole
// process, so the tests that change it set it back to 96 at the end.
TEST(DialogTemplateRegistry, NewestRegistrationAnswersAndRemovalUncoversTheOlder)
{
    DialogTemplate first{.id = 9001, .caption = "first", .items = {}};
    DialogTemplate second{.id = 9001, .caption = "second", .items = {}};
    EXPECT_EQ(FindDialogTemplate(9001), nullptr);
    RegisterDialogTemplate(&first);
    EXPECT_EQ(FindDialogTemplate(9001), &first);
    RegisterDialogTemplate(&second);
    EXPECT_EQ(FindDialogTemplate(9001), &second);
    // Removal goes by pointer, not by id: both templates have id 9001, and only the second one
    // leaves.
    UnregisterDialogTemplate(&second);
    EXPECT_EQ(FindDialogTemplate(9001), &first);
    UnregisterDialogTemplate(&second); // twice: nothing more goes
    EXPECT_EQ(FindDialogTemplate(9001), &first);
    // The registry must not keep a pointer to a local variable once the test returns.
    UnregisterDialogTemplate(&first);
    EXPECT_EQ(FindDialogTemplate(9001), nullptr);
}

TEST(DialogTemplateRegistry, MissingTemplateFailsCreationAndModalRun)
{
    ControlTestEnvironment environment;
    EXPECT_EQ(CreateDialogParam(nullptr, MAKEINTRESOURCE(9099), nullptr, RecordingDialogProc, 0), nullptr);
    // The modal run reports failure as -1, while creation reports it as a null window. Neither
    // calls the dialog procedure for a template that was not found.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(9099), nullptr, RecordingDialogProc, 0), -1);
    EXPECT_EQ(CreateDialogParam(nullptr, "by name", nullptr, RecordingDialogProc, 0), nullptr);
}

// Horizontal values are multiplied by the base width and divided by 4, vertical ones by the base
// height and divided by 8.
TEST(DialogUnits, ScaleByQuarterWidthAndEighthHeightRoundingAwayFromZero)
{
    struct Case {
        RECT units;
        DialogBaseUnits base;
        RECT pixels;
    };
    // In the last row 236 * 7 / 4 is exactly 413, while 217 * 14 / 8 = 379.75 gives 380. In the
    // negative row -2 * 7 / 4 = -3.5 gives -4, where rounding halves upwards would give -3.
    const Case cases[] = {
        {{4, 8, 8, 16}, {8, 16}, {8, 16, 16, 32}},
        {{1, 1, 3, 3}, {8, 16}, {2, 2, 6, 6}},
        {{2, 3, 6, 5}, {7, 15}, {4, 6, 11, 9}},   // 3.5 -> 4, 5.625 -> 6, 10.5 -> 11, 9.375 -> 9
        {{-2, -3, 0, 0}, {7, 15}, {-4, -6, 0, 0}}, // halves round away from zero both ways
        {{236, 217, 236, 217}, {7, 14}, {413, 380, 413, 380}},
    };
    for (const Case& c : cases) {
        RECT got = DialogUnitsToPixels(c.units, c.base);
        EXPECT_EQ(got.left, c.pixels.left);
        EXPECT_EQ(got.top, c.pixels.top);
        EXPECT_EQ(got.right, c.pixels.right);
        EXPECT_EQ(got.bottom, c.pixels.bottom);
    }
}

TEST(DialogUnits, SystemFontUnitsFollowTheProcessDpi)
{
    SetProcessDpi(96);
    // The width is in the low word and the height in the high word. 144 is one and a half times
    // 96, so 8 by 16 grows to 12 by 24.
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
    SetProcessDpi(144);
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(12, 24));
    SetProcessDpi(96);
}

// The edit has no WS_VISIBLE on purpose: it must be placed like the others yet stay hidden.
constexpr DialogItemTemplate kItems[] = {
    {.id = 1605, .className = "STATIC", .text = "合约", .style = WS_VISIBLE | SS_RIGHT, .x = 6, .y = 6, .cx = 16, .cy = 8},
    {.id = 1901, .className = "BUTTON", .text = "买入", .style = WS_VISIBLE | WS_TABSTOP, .x = 25, .y = 88, .cx = 75, .cy = 25},
    {.id = 1802, .className = "EDIT", .style = ES_AUTOHSCROLL, .x = 25, .y = 71, .cx = 75, .cy = 12},
};
constexpr DialogTemplate kTemplate{.id = 9002, .style = WS_POPUP | DS_SETFONT, .x = 10, .y = 20, .cx = 236, .cy = 217,
    .fontFace = "宋体", .fontSize = 11, .items = kItems};

RECT ChildRectInParent(HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    // Turns screen coordinates into the parent's client coordinates. A RECT is laid out as two
    // points, hence the cast and the count of 2.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(DialogUnits, TemplateControlsAndClientAreaConvertFromTheTemplateFont)
{
    ControlTestEnvironment environment;
    for (int dpi : {96, 144}) {
        // Set before the font is measured and the dialog is created, so both use the same DPI.
        SetProcessDpi(dpi);
        DialogBaseUnits units = BaseUnitsForFont(kTemplate.Font());
        // An 11-point face at this DPI: the height follows the point size.
        EXPECT_GE(units.cy, 11 * dpi / 72);
        EXPECT_GT(units.cx, 0);
        HWND dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
        ASSERT_NE(dialog, nullptr);

        RECT client{};
        GetClientRect(dialog, &client);
        // The template's cx and cy describe the client area, not the outer window, so they are
        // compared with GetClientRect.
        RECT size = DialogUnitsToPixels({0, 0, 236, 217}, units);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);

        for (const DialogItemTemplate& item : kItems) {
            // Holds edges, not sizes: the right edge is converted as x + cx, so rounding applies
            // to the edge itself.
            RECT expected{item.x, item.y, item.x + item.cx, item.y + item.cy};
            ASSERT_TRUE(MapDialogRect(dialog, &expected));
            RECT placed = ChildRectInParent(GetDlgItem(dialog, item.id));
            EXPECT_EQ(placed.left, expected.left) << item.id;
            EXPECT_EQ(placed.top, expected.top) << item.id;
            EXPECT_EQ(placed.right, expected.right) << item.id;
            EXPECT_EQ(placed.bottom, expected.bottom) << item.id;
        }
        DestroyWindow(dialog);
    }
    SetProcessDpi(96);
}

TEST(DialogUnits, ControlsGetTheDialogFontAndNoParentNotify)
{
    ControlTestEnvironment environment;
    HWND dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    // A nonzero handle proves that the dialog has a font of its own. The controls must report this
    // very handle, not merely a similar font.
    LRESULT font = SendMessage(dialog, WM_GETFONT, 0, 0);
    EXPECT_NE(font, 0);
    for (const DialogItemTemplate& item : kItems) {
        HWND control = GetDlgItem(dialog, item.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(SendMessage(control, WM_GETFONT, 0, 0), font);
        EXPECT_NE(GetWindowLong(control, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_NOPARENTNOTIFY), 0);
        EXPECT_EQ(GetDlgCtrlID(control), item.id);
    }
    // The template's visibility holds: the edit without WS_VISIBLE stays hidden.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1802)));
    char text[32] = {};
    // Text outside ASCII must come back byte for byte as the template gave it.
    GetDlgItemText(dialog, 1605, text, sizeof text);
    EXPECT_STREQ(text, "合约");
    DestroyWindow(dialog);
}

} // namespace
