#pragma once
// The content window of the type "FastMousePanelCW": the only way a fast-mouse panel comes into
// being. It creates the panel as a pop-up owned by the host main window (the parent the host
// offers is ignored), registers itself with the host's UI frame and activity manager, and turns
// the host's window calls, contract changes and price synchronisation into calls on the panel.
//
//     Handle<ContentWindowI> window(new FastMousePanelCW("FastMousePanelCW", params));
//     window->Show(true);
//     ...
//     window->Close({});   // drops the panel's reference; the last handle destroys the panel
//
// Any other type name gives a content window without a panel whose operations do nothing.
#include <cstdint>
#include <string>

#include <json/value.h>

#include <ZarnFrame/ContentWindow.h>
#include <ZarnInterface/Do2I.h>
#include <ZarnInterface/StockCommunicatorI.h>

class CFastMousePanelDlg;

class FastMousePanelCW : public virtual Zarn::Interface::Do2I,
                         public Zarn::Kernel::ContentWindow,
                         public Zarn::Interface::StockCommunicatorI {
public:
    FastMousePanelCW(const std::string& type, const ParamMap& params);
    ~FastMousePanelCW() override;

    void SetParent(HWND parent) override;
    HWND GetParent() const override;
    void Redraw() override;
    void Show(bool shown) override;
    void Move(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    HWND GetHwnd() const override;
    void Close(const ParamMap& params) override;

    bool ChangeStock(const Zarn::STKPTR& stk, std::intptr_t unused, const Json::Value& options) override;
    Json::Value Do(const Json::Value& request) override;

    CFastMousePanelDlg* Panel() const { return m_pPanel; }

private:
    HWND PanelHwnd() const;

    CFastMousePanelDlg* m_pPanel = nullptr; // owned
};
