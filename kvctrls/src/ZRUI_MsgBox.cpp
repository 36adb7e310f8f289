// Message boxes and the modal run of a created dialog.
#include <KVCtrls/ZRUI.h>

#include <ZarnPlatform/Afx.h>
#include <ZarnPlatform/Testing.h>

int ZRUI_MsgBox(HWND owner, const std::string& text, const std::string& title, COLORREF, UINT type)
{
    // The window system's box answers IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7, as the callers expect.
    return ::MessageBox(owner, text.c_str(), title.c_str(), type);
}

int ZRUI_MsgBox(CWnd* owner, const std::string& text, const std::string& title, COLORREF colour, UINT type)
{
    return ZRUI_MsgBox(CWnd::SafeHandle(owner), text, title, colour, type);
}

int ZRUI_MsgBoxEx(CWnd* owner, Json::Value parts, const std::string& title, UINT type, Json::Value* out)
{
    std::string text;
    std::vector<Zarn::Platform::Testing::ModalTextPart> shown;
    if (parts.isArray())
        for (const Json::Value& part : parts)
            if (part.isObject() && part["text"].isString()) {
                text += part["text"].asString();
                const Json::Value& colour = part["Color"];
                shown.push_back({part["text"].asString(), colour.isUInt() ? static_cast<COLORREF>(colour.asUInt()) : 0});
            }
    // The box is recorded with its parts and their colours, whatever it draws.
    Zarn::Platform::Testing::ModalParts recorded(std::move(shown));
    const int result = ZRUI_MsgBox(owner, text, title, 0, type);
    if (out != nullptr) {
        (*out) = Json::Value(Json::objectValue);
        (*out)["Result"] = result;
    }
    return result;
}

int ZRUI_DoModalFunc(HWND hwnd, const std::string&, const void*, const Json::Value&, const Json::Value&,
                     const Json::Value&)
{
    if (!::IsWindow(hwnd))
        return -1;
    using namespace Zarn::Platform;
    Testing::ModalInfo info;
    info.kind = Testing::ModalKind::Dialog;
    char title[256] = {};
    ::GetWindowText(hwnd, title, sizeof title);
    info.title = title;
    info.owner = ::GetParent(hwnd);
    info.window = hwnd;
    Testing::ModalOffer offer = Testing::OfferModal(info);
    INT_PTR result = 0;
    if (offer.answer) {
        result = *offer.answer;
    } else {
        // As a modal dialog: the owner is disabled while it runs.
        HWND owner = info.owner;
        const bool ownerWasEnabled = owner != nullptr && ::IsWindowEnabled(owner);
        if (ownerWasEnabled)
            ::EnableWindow(owner, FALSE);
        ::ShowWindow(hwnd, SW_SHOW);
        result = RunModalDialogLoop(hwnd);
        if (ownerWasEnabled)
            ::EnableWindow(owner, TRUE);
    }
    Testing::FinishModal(offer.ticket, result);
    return static_cast<int>(result);
}
