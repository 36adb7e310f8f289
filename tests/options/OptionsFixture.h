#pragma once
// An option page inside a frame window, with the stand-in host behind it: logged in to the demo
// account (long 3 au2506C768 on SHFE, long 4 m2505-C-2900 on DCE, an automatic-exercise option),
// the centres delivered by the test (Settle), the window system on a manual clock, message boxes
// and the password dialog answered by the automation hook, and the account objects' requests
// written down.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include <KVCtrls/ZrDlg2.h>
#include <ZarnHost/Host.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "../support/HostFixture.h"
#include "RecordingAccounts.h"

namespace OptionsTesting {

class OptionsFixture : public TestSupport::WindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the page from its template inside the frame, for the demo account.
    template <class Page>
    Page* Open(UINT templateId)
    {
        auto* made = new Page(frame.get(), Json::Value());
        page.reset(made);
        picker = &made->m_cmbContract;
        quantity = &made->m_editVolume;
        made->SetAccountID(account);
        EXPECT_TRUE(made->Create(templateId, frame.get()));
        made->ShowWindow(SW_SHOW);
        Settle();
        return made;
    }

    HWND DialogWindow() const override { return page->GetSafeHwnd(); }
    // A control's rectangle in the page's client coordinates.
    CRect PageRect(HWND hwnd) const { return RectInDialog(hwnd); }
    void TypeContract(const std::string& code);
    void GiveContract(const std::string& code, const Json::Value& options = Json::Value());
    void TypeQuantity(const std::string& text);
    // Step data as the engine sends it: {"RawContent": raw}.
    void PushStep(const Json::Value& raw);
    // The trading-password re-check of the settings.
    void SetPasswordRecheck(bool on);
    // The WriteLog entries of the host's log since the test began ({"code", "context", "text1"}).
    std::vector<Json::Value> LogEntries() const { return HostFixture::LogEntries("WriteLog"); }
    std::vector<std::string> LogTexts(int code) const;
    // The texts of the message boxes shown, and of those with OK and Cancel.
    std::vector<std::string> BoxTexts() const;

    AccountScript accounts;
    INT_PTR confirmAnswer = IDOK;   // the answer to every box with OK and Cancel
    std::string typedPassword;      // typed into the password dialog, then OK; empty: cancelled
    std::vector<int> dialogs;       // templates of the dialogs shown
    std::unique_ptr<CZrDlgOrderPanelBase> page;
    CZrStockCombox2* picker = nullptr;   // the page's contract picker
    CZrAmountHSpinEdit* quantity = nullptr; // the page's quantity box
};

// The demo account's password.
inline constexpr const char* kDemoPassword = TestSupport::kDemoPassword;

} // namespace OptionsTesting
