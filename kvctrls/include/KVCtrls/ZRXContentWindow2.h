#pragma once
// The library's content-window base: a framework content window that also receives centre
// messages, and that remembers the window it shows (AttachHwnd) to answer GetHwnd.
//
//     class CWDlgTradePanel : public ZRXContentWindow2 {
//         void OnZarnNotify(std::uint32_t id, const Json::Value& d, const Json::Value& e) override
//         {
//             ZRXContentWindow2::OnZarnNotify(id, d, e);   // first
//             ...
//         }
//     };
#include <ZarnFrame/ContentWindow.h>
#include <ZarnFrame/MsgReceiver.h>

class ZRXContentWindow2 : public Zarn::Kernel::ContentWindow, public Zarn::Kernel::MsgReceiver {
public:
    ZRXContentWindow2();
    ~ZRXContentWindow2() override;

    void AttachHwnd(HWND hwnd);
    HWND GetHwnd() const override;
    void Subclass(HWND hwnd) override;
    std::shared_ptr<ParamMapList> BuildMenu(HMENU menu, std::int32_t a, std::int32_t b, std::int32_t c,
                                            const ParamMapList& items) override;
    // Centre thread; nothing by default.
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override;

protected:
    HWND m_hAttached = nullptr;
};
