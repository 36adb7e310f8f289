// Message boxes: a dialog made for the text and the buttons of the type, run modally and
// offered to the automation answerer as a message box.
#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/MsgBox.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "../controls/ControlSupport.h"
#include "DialogCreation.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zarn::Platform {
namespace {

// The text control's id, by which Layout, the text colour and the owner drawing find it. It has to
// differ from kIconId and from every button id, because GetDlgItem finds a control by its id
// alone.
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 0x14;

struct Button {
    int id;
    const char* text;
};

// The order counts twice: Layout places the buttons from left to right in it, and the MB_DEFBUTTON
// bits index into it. Any type without a case of its own gets a single OK, so the list is never
// empty and BoxProc may take its first entry.
std::vector<Button> ButtonsFor(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "确定"}, {IDCANCEL, "取消"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "中止"}, {IDRETRY, "重试"}, {IDIGNORE, "忽略"}};
    case MB_YESNOCANCEL: return {{IDYES, "是"}, {IDNO, "否"}, {IDCANCEL, "取消"}};
    case MB_YESNO: return {{IDYES, "是"}, {IDNO, "否"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "重试"}, {IDCANCEL, "取消"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "取消"}, {IDTRYAGAIN, "重试"}, {IDCONTINUE, "继续"}};
    default: return {{IDOK, "确定"}};
    }
}

// Lives on the stack of the exported function for the whole modal run, while the dialog keeps only
// a raw pointer to it. It owns the part fonts, so a copy would delete them twice.
struct Box {
    std::string text;
    UINT type = 0;
    COLORREF textColour = CLR_INVALID;
    std::vector<Button> buttons;
    bool hasCancel = false;
    // A box of parts draws its text itself, each part in its own font (null: the box's).
    std::vector<MessageBoxPart> parts;
    // Runs in step with parts, index by index; PartRects and PaintParts read both with the same
    // index.
    std::vector<HFONT> partFonts;

    ~Box()
    {
        for (HFONT font : partFonts)
            if (font != nullptr)
                DeleteObject(font);
    }
};

// Returns null when the part asks for nothing special, and the callers then use the box's font.
// One set field is enough to make a font, with defaults for the others: weight 700 alone gives a
// bold 宋体 of height -Scaled(12).
HFONT PartFont(const MessageBoxPart& part)
{
    if (part.height == 0 && part.weight == 0 && part.face.empty())
        return nullptr;
    LOGFONT font{};
    font.lfHeight = part.height != 0 ? part.height : -Controls::Scaled(12);
    font.lfWeight = part.weight != 0 ? part.weight : FW_NORMAL;
    const std::string face = part.face.empty() ? std::string("宋体") : part.face;
    // string::copy writes no terminator. The zeroed LOGFONT and the one byte held back provide it,
    // and a longer face name is cut.
    face.copy(font.lfFaceName, sizeof font.lfFaceName - 1);
    return CreateFontIndirect(&font);
}

// Each part from the left edge of a line of its own, wrapped at `width`: its rectangle within
// the text area (top-left at 0, 0).
std::vector<RECT> PartRects(HDC dc, const Box& box, int width, HFONT boxFont)
{
    std::vector<RECT> rects;
    int top = 0;
    for (std::size_t i = 0; i < box.parts.size(); ++i) {
        HFONT font = box.partFonts[i] != nullptr ? box.partFonts[i] : boxFont;
        HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
        RECT r{0, 0, width, 0};
        const std::string& text = box.parts[i].text;
        // An empty part is measured as one space, so it still takes up a line's height and works
        // as a blank line between others.
        DrawText(dc, text.empty() ? " " : text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        // DrawText measured from 0, so the rectangle moves down to where the last one ended:
        // heights of 20 and 30 give 0 to 20 and 20 to 50.
        r.top += top;
        r.bottom += top;
        top = r.bottom;
        rects.push_back(r);
    }
    return rects;
}

// Measures the parts again with the control's own width, which Layout set to the widest part. The
// rectangles are used as they come, so the item's rectangle is taken to start at 0, 0.
void PaintParts(const DRAWITEMSTRUCT& item, const Box& box, HFONT boxFont)
{
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(item.hDC, TRANSPARENT);
    const std::vector<RECT> rects = PartRects(item.hDC, box, item.rcItem.right - item.rcItem.left, boxFont);
    for (std::size_t i = 0; i < box.parts.size(); ++i) {
        HFONT font = box.partFonts[i] != nullptr ? box.partFonts[i] : boxFont;
        HGDIOBJ old = SelectObject(item.hDC, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
        const COLORREF colour = box.parts[i].colour;
        SetTextColor(item.hDC, colour != CLR_INVALID ? colour : GetSysColor(COLOR_WINDOWTEXT));
        RECT r = rects[i];
        DrawText(item.hDC, box.parts[i].text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
        // The context belongs to the sender of the message and the part fonts to the box, so none
        // may stay selected after its text is drawn.
        SelectObject(item.hDC, old);
    }
}

// Null means no icon, and three places depend on it: RunBox then makes no icon control, Layout
// reserves no room and PaintIcon draws nothing. A new icon type therefore needs its glyph here
// first.
const char* IconGlyph(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return "×";
    case MB_ICONQUESTION: return "?";
    case MB_ICONEXCLAMATION: return "!";
    case MB_ICONASTERISK: return "i";
    default: return nullptr;
    }
}

COLORREF IconColour(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return RGB(0xD0, 0x20, 0x20);
    case MB_ICONEXCLAMATION: return RGB(0xE0, 0xA0, 0x00);
    default: return RGB(0x20, 0x60, 0xC0);
    }
}

// Sizes the box to its text: the text wraps at a fixed width, the buttons sit centred below.
void Layout(HWND dialog, const Box& box)
{
    HWND label = GetDlgItem(dialog, kTextId);
    HFONT font = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    int maxWidth = Controls::Scaled(400);
    RECT measured{0, 0, maxWidth, 0};
    if (box.parts.empty()) {
        DrawText(dc, box.text.empty() ? " " : box.text.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    } else {
        // The width is that of the widest part. The parts are stacked, so the bottom of the last
        // one is the height of them all.
        measured = RECT{0, 0, 0, 0};
        for (const RECT& r : PartRects(dc, box, maxWidth, font)) {
            measured.right = std::max(measured.right, r.right);
            measured.bottom = r.bottom;
        }
    }
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);

    int margin = Controls::Scaled(16);
    int icon = IconGlyph(box.type) != nullptr ? Controls::Scaled(32) : 0;
    int buttonWidth = Controls::Scaled(80);
    int buttonHeight = Controls::Scaled(26);
    int gap = Controls::Scaled(8);
    // With Scaled leaving its values unchanged, the text starts at 16 + 32 + 16 = 64 beside an
    // icon and at 16 without one.
    int textLeft = margin + (icon > 0 ? icon + margin : 0);
    // Never lower than the icon. A text 12 high beside an icon of 32 is then moved down by (32 -
    // 12) / 2 = 10, which centres it on the icon.
    int textHeight = std::max<int>(measured.bottom, icon);
    int buttonsWidth = static_cast<int>(box.buttons.size()) * buttonWidth + (static_cast<int>(box.buttons.size()) - 1) * gap;
    // The wider of the text row and the button row decides. Unscaled, two buttons take 2 * 80 + 8
    // = 168 and need 200 with margins; a text of 100 beside an icon needs 180, so the client is
    // 200 wide and the first button starts at 16.
    int clientWidth = std::max(textLeft + static_cast<int>(measured.right) + margin, buttonsWidth + 2 * margin);
    int buttonsTop = margin + textHeight + margin;
    int clientHeight = buttonsTop + buttonHeight + margin;

    if (HWND iconWindow = GetDlgItem(dialog, kIconId))
        MoveWindow(iconWindow, margin, margin, icon, icon, FALSE);
    MoveWindow(label, textLeft, margin + (textHeight - measured.bottom) / 2, measured.right, measured.bottom, FALSE);
    int x = (clientWidth - buttonsWidth) / 2;
    for (const Button& button : box.buttons) {
        MoveWindow(GetDlgItem(dialog, button.id), x, buttonsTop, buttonWidth, buttonHeight, FALSE);
        x += buttonWidth + gap;
    }
    // The sizes so far are those of the client area. The adjusted frame adds the caption and
    // borders and can start at negative coordinates, so only its differences are used.
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE)), FALSE,
        static_cast<DWORD>(GetWindowLong(dialog, GWL_EXSTYLE)));
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    // The box is centred on its owner's window, or on the screen when it has no owner.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND owner = GetParent(dialog);
    if (owner != nullptr)
        GetWindowRect(owner, &area);
    SetWindowPos(dialog, nullptr, area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2,
        width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintIcon(const DRAWITEMSTRUCT& item, const Box& box)
{
    const char* glyph = IconGlyph(box.type);
    if (glyph == nullptr)
        return;
    HBRUSH fill = CreateSolidBrush(IconColour(box.type));
    HGDIOBJ oldBrush = SelectObject(item.hDC, fill);
    // The null pen keeps the ellipse free of an outline in whatever pen the context had selected.
    HGDIOBJ oldPen = SelectObject(item.hDC, GetStockObject(NULL_PEN));
    Ellipse(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
    // Both old objects go back before the brush is deleted, so that it is no longer selected at
    // that moment.
    SelectObject(item.hDC, oldPen);
    SelectObject(item.hDC, oldBrush);
    DeleteObject(fill);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, RGB(0xFF, 0xFF, 0xFF));
    RECT text = item.rcItem;
    DrawText(item.hDC, glyph, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The box arrives as the lParam of WM_INITDIALOG and is kept in DWLP_USER for the later messages.
// Messages that come before it find no box there, hence the null checks in the other cases.
INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtr(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        box = reinterpret_cast<Box*>(lParam);
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        Layout(dialog, *box);
        // The default button's bits start at bit 8: MB_DEFBUTTON2 is 0x100 and gives index 1. An
        // index past the last button, such as MB_DEFBUTTON4 (3) on a box with two, falls back to
        // the first.
        UINT defaultIndex = (box->type & MB_DEFMASK) >> 8;
        if (defaultIndex >= box->buttons.size())
            defaultIndex = 0;
        int defaultId = box->buttons[defaultIndex].id;
        SendMessage(dialog, DM_SETDEFID, static_cast<WPARAM>(defaultId), 0);
        SetFocus(GetDlgItem(dialog, defaultId));
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose a
        // control itself.
        return FALSE;
    }
    case WM_CTLCOLORSTATIC:
        // Only a plain text takes its colour here; a box of parts sets one for each part in
        // PaintParts. The background colour matches the returned brush, so no differently coloured
        // cells show behind the letters. The system owns that brush, and nobody deletes it.
        if (box != nullptr && box->parts.empty() && box->textColour != CLR_INVALID && reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, kTextId)) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, box->textColour);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        }
        return FALSE;
    case WM_DRAWITEM:
        if (box != nullptr && wParam == static_cast<WPARAM>(kIconId)) {
            PaintIcon(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), *box);
            return TRUE;
        }
        if (box != nullptr && wParam == static_cast<WPARAM>(kTextId) && !box->parts.empty()) {
            PaintParts(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), *box,
                reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0)));
            return TRUE;
        }
        return FALSE;
    case WM_COMMAND: {
        if (box == nullptr)
            return FALSE;
        int id = LOWORD(wParam);
        // Esc and the close box answer Cancel only when the box has one, or OK when it is all
        // there is; otherwise a person must press a button.
        if (id == IDCANCEL && !box->hasCancel) {
            if (box->buttons.size() == 1)
                EndDialog(dialog, box->buttons.front().id);
            return TRUE;
        }
        // Only the ids of the box's own buttons end it; a command from the text or icon control is
        // swallowed.
        bool known = std::any_of(box->buttons.begin(), box->buttons.end(), [id](const Button& b) { return b.id == id; });
        if (known)
            EndDialog(dialog, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// The box made for its text and buttons, run modally and offered to the answerer.
int RunBox(HWND owner, Box& box, LPCSTR caption, UINT type)
{
    // The type, buttons and hasCancel must be filled in before the dialog is made, because
    // WM_INITDIALOG already lays out and focuses from them.
    box.type = type;
    box.buttons = ButtonsFor(type);
    box.hasCancel = std::any_of(box.buttons.begin(), box.buttons.end(), [](const Button& b) { return b.id == IDCANCEL; });
    // Only a null caption gets the default title; an empty one stays empty.
    std::string title = caption != nullptr ? caption : "错误";

    std::vector<DialogItemTemplate> items;
    // SS_NOPREFIX shows an ampersand as it is, matching the DT_NOPREFIX that Layout measures with.
    // A box of parts is owner-drawn, which brings its WM_DRAWITEM to BoxProc.
    const DWORD textStyle = box.parts.empty() ? SS_LEFT | SS_NOPREFIX : SS_OWNERDRAW;
    items.push_back({.id = kTextId, .className = "STATIC", .text = box.text.c_str(), .style = WS_VISIBLE | textStyle});
    if (IconGlyph(type) != nullptr)
        items.push_back({.id = kIconId, .className = "STATIC", .style = WS_VISIBLE | SS_OWNERDRAW});
    for (const Button& button : box.buttons)
        items.push_back({.id = button.id, .className = "BUTTON", .text = button.text, .style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON});
    // The size is only a start, and the items have none at all: Layout moves and sizes everything
    // from the measured text. The template merely points at the title, the texts and the items, so
    // they must outlive the creation.
    DialogTemplate dialogTemplate{.id = 0, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
        .cx = 200, .cy = 60, .caption = title.c_str(), .fontFace = "宋体", .fontSize = 9, .items = items};

    HWND ownerWindow = ModalOwnerOf(owner);
    // Before the box is made: it focuses its default button at once.
    ModalOwnerLock ownerLock(ownerWindow);
    HWND dialog = CreateDialogFromTemplate(&dialogTemplate, ownerWindow, BoxProc, reinterpret_cast<LPARAM>(&box), true);
    // No button has the id 0, so callers can tell this failure from an answer.
    if (dialog == nullptr)
        return 0;
    Testing::ModalInfo info;
    info.kind = Testing::ModalKind::MessageBox;
    info.title = title;
    info.text = box.text;
    info.parts = box.parts;
    info.buttons = type;
    // The owner as the caller gave it, not the window that ModalOwnerOf derived from it.
    info.owner = owner;
    info.window = dialog;
    return static_cast<int>(RunModalDialog(dialog, ownerLock, ownerWindow, {}, &info));
}

} // namespace

int MessageBoxColoured(HWND owner, LPCSTR text, LPCSTR caption, UINT type, COLORREF textColour)
{
    Box box;
    box.text = text != nullptr ? text : "";
    box.textColour = textColour;
    return RunBox(owner, box, caption, type);
}

// The parts' texts are joined without separators into box.text, which is what the answerer gets as
// the text; on screen the parts are drawn one by one.
int MessageBoxParts(HWND owner, const std::vector<MessageBoxPart>& parts, LPCSTR caption, UINT type)
{
    Box box;
    box.parts = parts;
    for (const MessageBoxPart& part : parts) {
        box.text += part.text;
        box.partFonts.push_back(PartFont(part));
    }
    // An empty list would make RunBox treat this as a plain text box, so one empty part stands in,
    // and the resize below gives it a null font.
    if (box.parts.empty())
        box.parts.push_back({});
    box.partFonts.resize(box.parts.size());
    return RunBox(owner, box, caption, type);
}

} // namespace Zarn::Platform

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return Zarn::Platform::MessageBoxColoured(owner, text, caption, type, CLR_INVALID);
}
