// Message boxes and the modal run of a created dialog.
#include <KVCtrls/ZRUI.h>

#include <ZarnPlatform/Afx.h>
#include <ZarnPlatform/MsgBox.h>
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

namespace {

LONG IntMember(const Json::Value& part, const char* key)
{
    const Json::Value& value = part[key];
    return value.isInt() ? static_cast<LONG>(value.asInt()) : 0;
}

// {"Size", "Weight", "Fonts", "Color", "text"}: a member of the wrong type takes the box's own.
Zarn::Platform::MessageBoxPart BoxPart(const Json::Value& part)
{
    Zarn::Platform::MessageBoxPart shown;
    shown.text = part["text"].isString() ? part["text"].asString() : std::string();
    shown.height = IntMember(part, "Size");
    shown.weight = IntMember(part, "Weight");
    shown.face = part["Fonts"].isString() ? part["Fonts"].asString() : std::string();
    const Json::Value& colour = part["Color"];
    if (colour.isUInt() && colour.asUInt() <= 0xFFFFFFu)
        shown.colour = static_cast<COLORREF>(colour.asUInt());
    return shown;
}

} // namespace

int ZRUI_MsgBoxEx(CWnd* owner, Json::Value parts, const std::string& title, UINT type, Json::Value* out)
{
    std::vector<Zarn::Platform::MessageBoxPart> shown;
    if (parts.isArray())
        for (const Json::Value& part : parts)
            if (part.isObject())
                shown.push_back(BoxPart(part));
    const int result = Zarn::Platform::MessageBoxParts(CWnd::SafeHandle(owner), shown, title.c_str(), type);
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
        // As a modal dialog: the owner is disabled while it runs and has its focus back after.
        ModalOwnerLock ownerLock(info.owner);
        ::ShowWindow(hwnd, SW_SHOW);
        result = RunModalDialogLoop(hwnd);
    }
    Testing::FinishModal(offer.ticket, result);
    return static_cast<int>(result);
}
