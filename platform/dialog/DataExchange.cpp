// Dialog data exchange: binding controls to members and moving values between them.
#include <ZarnPlatform/Afx.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <type_traits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Moves single values between dialog controls and variables, one function per kind of value, with
// `m_bSaveAndValidate` choosing the direction. Each call first gets its control from the
// CDataExchange, which throws if the control is not there, so the code after it can rely on a
// handle. Numbers are parsed strictly into a temporary and stored only when the whole text is
// valid. A bad number shows a message and then ends the exchange through Fail, so later fields are
// not reached.
std::string TextOf(HWND control)
{
    int length = ::GetWindowTextLength(control);
    // One extra character leaves room for the terminator that GetWindowText writes. The string is
    // then cut to the count really copied, which may be smaller than the length reported.
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    int copied = ::GetWindowText(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

// Removes spaces and tabs at both ends. Text made up of just those gives an empty string, which
// the number parsers reject.
std::string Trimmed(const std::string& text)
{
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    std::size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// A value that did not convert: the person is told, the control takes the focus.
[[noreturn]] void Refuse(CDataExchange* dx, LPCTSTR message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    dx->Fail();
}

// Parses a decimal integer into any integer type and leaves `out` untouched on failure. It reads
// at the widest size and then checks against the target's limits: "3000000000" fits in a long long
// but is refused for an int.
template <class Number>
bool ParseWhole(const std::string& text, Number& out)
{
    std::string t = Trimmed(text);
    if (t.empty())
        return false;
    // The conversion functions set errno on overflow but do not clear it on success, so an old
    // ERANGE would reject a good number.
    errno = 0;
    char* end = nullptr;
    if constexpr (std::is_unsigned_v<Number>) {
        // strtoull accepts a minus sign and wraps the value round, so "-1" would otherwise be read
        // as a huge positive number.
        if (t[0] == '-')
            return false;
        unsigned long long value = std::strtoull(t.c_str(), &end, 10);
        if (errno == ERANGE || *end != '\0' || value > static_cast<unsigned long long>(std::numeric_limits<Number>::max()))
            return false;
        out = static_cast<Number>(value);
    } else {
        long long value = std::strtoll(t.c_str(), &end, 10);
        if (errno == ERANGE || *end != '\0' || value < static_cast<long long>(std::numeric_limits<Number>::min()) ||
            value > static_cast<long long>(std::numeric_limits<Number>::max()))
            return false;
        out = static_cast<Number>(value);
    }
    return true;
}

template <class Number>
void ExchangeWhole(CDataExchange* dx, int id, Number& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        ::SetWindowText(control, std::to_string(value).c_str());
        return;
    }
    // TextOf returns the raw text and ParseWhole trims it. On failure Refuse does not return, and
    // `value` keeps what it had.
    if (!ParseWhole(TextOf(control), value))
        Refuse(dx, "请输入一个整数。");
}

} // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // An object that already has a window is left alone, so the control is attached on the first
    // exchange and later UpdateData calls pass over it.
    if (control.m_hWnd != nullptr)
        return;
    HWND item = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(item))
        dx->Fail();
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = TextOf(control).c_str();
    else
        ::SetWindowText(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    ExchangeWhole(dx, id, value);
}

void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    ExchangeWhole(dx, id, value);
}

void DDX_Text(CDataExchange* dx, int id, long& value)
{
    ExchangeWhole(dx, id, value);
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        char text[64];
        // Fifteen significant digits show 0.1 as 0.1; seventeen would show 0.10000000000000001.
        // Digits beyond fifteen are lost if the text is saved back.
        std::snprintf(text, sizeof text, "%.15g", value);
        ::SetWindowText(control, text);
        return;
    }
    std::string t = Trimmed(TextOf(control));
    char* end = nullptr;
    errno = 0;
    double parsed = t.empty() ? 0.0 : std::strtod(t.c_str(), &end);
    // The test for empty text must come first: strtod is skipped in that case, so `end` is still
    // null and must not be dereferenced.
    if (t.empty() || errno == ERANGE || *end != '\0')
        Refuse(dx, "请输入一个数字。");
    value = parsed;
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Maps a group of radio buttons to a zero-based index. With the second of three checked, saving
// gives 1; with none checked it gives -1, and loading -1 clears them all.
void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND first = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = -1;
    // The group runs from the given radio button to the next control that starts a group.
    int index = 0;
    for (HWND walk = first; walk != nullptr; walk = ::GetWindow(walk, GW_HWNDNEXT)) {
        DWORD style = static_cast<DWORD>(::GetWindowLong(walk, GWL_STYLE));
        // The first button normally carries WS_GROUP itself, so it is exempt; otherwise the walk
        // would end before it began.
        if (walk != first && (style & WS_GROUP) != 0)
            break;
        UINT code = static_cast<UINT>(::SendMessage(walk, WM_GETDLGCODE, 0, 0));
        // Other controls inside the group, such as labels, are skipped without raising the index,
        // so it counts radio buttons alone.
        if ((code & DLGC_RADIOBUTTON) == 0)
            continue;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessage(walk, BM_GETCHECK, 0, 0) == BST_CHECKED && value < 0)
                value = index;
        } else {
            ::SendMessage(walk, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

// With no selection the index is -1, and loading -1 clears the selection, so the empty state
// survives a round trip.
void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = TextOf(control).c_str();
        return;
    }
    // Loading selects the first item that begins with the text, else shows the text itself.
    if (::SendMessage(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == CB_ERR)
        ::SetWindowText(control, value);
}

// Uses the messages for single-selection list boxes, with -1 again standing for no selection in
// both directions.
void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(control, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
