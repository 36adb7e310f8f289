// The dialog-item helpers: finding controls by id, their texts, numbers and check states.
#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Windows.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

HWND GetDlgItem(HWND dialog, int id)
{
    if (!IsWindow(dialog))
        return nullptr;
    // Only direct children are searched, and of several with the same id the first in z-order is
    // returned.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id)
            return child;
    }
    return nullptr;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    // 0 means either a missing control or the control's own answer.
    return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int bufferSize)
{
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        // Leaves an empty string, so the caller doesn't read old buffer contents as the text.
        if (buffer != nullptr && bufferSize > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(control, buffer, bufferSize));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The same bits print differently: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
    // not.
    std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // Set first so that each early return below reports failure; the returned 0 alone can't be
    // told from a real zero.
    if (translated != nullptr)
        *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return 0;
    int length = GetWindowTextLength(control);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(control, text.data(), length + 1);
    // Drops the terminator and any space left if the text copied is shorter than the length
    // reported.
    text.resize(std::char_traits<char>::length(text.c_str()));

    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return 0;
    std::string number = text.substr(begin, end - begin + 1);
    bool negative = !number.empty() && number[0] == '-';
    if (negative && !isSigned)
        return 0;
    std::size_t digits = negative ? 1 : 0;
    // After an optional minus only digits may follow, so "-", "+5" and "12a" are all refused.
    if (digits >= number.size() || number.find_first_not_of("0123456789", digits) != std::string::npos)
        return 0;
    // strtoll sets errno on overflow but never clears it, so an older ERANGE would be mistaken for
    // a failure here.
    errno = 0;
    long long value = std::strtoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return 0;
    // The wider type makes the range check possible: 3000000000 fails as signed but passes as
    // unsigned.
    if (isSigned ? (value < INT_MIN || value > INT_MAX) : (value > static_cast<long long>(UINT_MAX)))
        return 0;
    if (translated != nullptr)
        *translated = TRUE;
    // A negative number comes back as its bit pattern: " -12 " gives 0xFFFFFFF4, which the caller
    // casts to int.
    return isSigned ? static_cast<UINT>(static_cast<int>(value)) : static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return FALSE;
    // The control's answer is ignored; TRUE only says that the control was found.
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    if (!IsWindow(dialog) || firstId > lastId)
        return FALSE;
    // Every button of the range is set, also ids that are not radio buttons, as on Windows.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(child);
        // A checkId outside the range matches no button, so the whole range is cleared.
        if (id >= firstId && id <= lastId)
            SendMessage(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}
