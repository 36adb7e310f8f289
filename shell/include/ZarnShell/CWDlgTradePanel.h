#pragma once
// The content window through which the host places one of the add-in's order dialogs in a page:
// it creates the dialog for its type inside the page, passes the host's window calls, contract
// changes and price synchronisation on to it, and reports its frame state.
#include <cstdint>
#include <memory>
#include <string>

#include <json/value.h>

#include <KVCtrls/ZRXContentWindow2.h>
#include <KVCtrls/ZrDlgOperate2.h>
#include <ZarnInterface/Do2I.h>
#include <ZarnInterface/StockCommunicatorI.h>

class CWDlgTradePanel : public virtual Zarn::Interface::Do2I,
                        public ZRXContentWindow2,
                        public Zarn::Interface::StockCommunicatorI {
public:
    explicit CWDlgTradePanel(const ParamMap& params);
    ~CWDlgTradePanel() override;

    // Registers the window with the host's activity service; the provider calls it right after
    // construction, once a handle holds the object.
    void RegisterActivity();

    virtual void FocusDialog();
    virtual bool IsTypeChangeEnabled();
    virtual void ActivateDialog();

    Json::Value Do(const Json::Value& request) override;
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override;

    void SetFocus() override;
    void SetParent(HWND parent) override;
    HWND GetParent() const override;
    void Redraw() override;
    void Show(bool shown) override;
    void Move(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    HWND GetHwnd() const override;
    void Close(const ParamMap& params) override;
    std::shared_ptr<std::string> ExecuteCommand(const std::string& command, const ParamMap& params) override;

    bool ChangeStock(const Zarn::STKPTR& stk, std::intptr_t unused, const Json::Value& options) override;

    CZrDlgOperate2* Dialog() const { return m_pDialog; }

private:
    HWND DialogHwnd() const;
    void SendFrameState(bool shown) const;
    // The host instruct that closes the toolbar order bar's frame, run on the user-interface thread.
    void CloseTradeMiniFrame();
    static LRESULT CALLBACK RelayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    CZrDlgOperate2* m_pDialog = nullptr;
    // A hidden window of the user-interface thread that takes the centre messages needing that thread.
    HWND m_hRelay = nullptr;
    bool m_bFrameAvailable = false; // the host had its main-frame service at construction
};
