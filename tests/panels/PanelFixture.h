#pragma once
// An order panel inside a frame window, with the stand-in host's trading engine behind it:
// logged in, the centres delivered by the test (Settle), the window system on a manual clock,
// and the order confirmation answered by the automation hook. PanelFixture holds a traditional
// panel, SpeedPanelFixture a lightning one, ThreePanelFixture a three-key one, FastPanelFixture
// a fast one.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include <KVCtrls/OrderCallLog.h>
#include <KVCtrls/ZrDlg2.h>
#include <ZarnHost/Host.h>
#include <ZarnPanels/DlgFastTrade.h>
#include <ZarnPanels/DlgTradeNormal.h>
#include <ZarnPanels/DlgTradeSpeed.h>
#include <ZarnPanels/DlgTradeThree.h>
#include <ZarnPanels/PanelWindowMessages.h>
#include <ZarnPlatform/PlatformLog.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "../support/HostFixture.h"
#include "RecordingEngine.h"

namespace PanelTesting {

class OrderPanelFixture : public TestSupport::WindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A key pressed and released, delivered by the host's pump (its pre-translation first).
    void PressKeyInLoop(UINT key);
    // A control's rectangle in the panel's client coordinates.
    CRect PanelRect(HWND hwnd) const { return RectInDialog(hwnd); }
    // Typed into the contract picker as a person would (the picker's own text is replaced).
    void TypeContract(const std::string& code);
    // The panel takes the contract as the host gives it (the host's contract switch).
    void GiveContract(const std::string& code, const Json::Value& options = Json::Value());
    // The quantity box's text replaced by `text` as typed.
    void TypeQuantity(const std::string& text);
    void TypePrice(const std::string& text);

    // The host's position list double-clicked on a row of `code`: side "112", date "742",
    // closable "137", speculation.
    void DoubleClickPositionRow(const std::string& exchange, const std::string& code, const char* side,
                                const char* date, const char* quantity);

    // The order JSON of each InsertOrderWithConfirmProcess since the test began.
    std::vector<Json::Value> Orders() const;
    std::vector<Json::Value> InsertCalls() const;
    // The order control's calls of one operation since the test began.
    static std::vector<Json::Value> CallsOf(const std::string& name) { return TestSupport::CallsOf(name); }

    Zarn::Utility::Handle<RecordingEngine> engine;
    INT_PTR confirmAnswer = IDOK;

    HWND DialogWindow() const override { return Panel()->GetSafeHwnd(); }
    Zarn::Interface::OrderGatewayI& OrderEngine() const override { return *engine.GetRaw(); }

    // The panel of the fixture, created inside `frame`, and its boxes.
    virtual bool MakePanel() = 0;
    virtual void DropPanel() = 0;
    virtual CZrDlgOrderPanelBase* Panel() const = 0;
    virtual HWND PickerEdit() const = 0;
    virtual HWND QuantityEdit() const = 0;
    virtual HWND PriceEdit() const = 0;
};

// The fixture's panel of class P, held in `panel` with its quantity and price boxes; how it is
// made and where its contract comes from are the fixture's own.
template <class P>
class PanelHolder : public OrderPanelFixture {
protected:
    std::unique_ptr<P> panel;

    void DropPanel() override
    {
        if (panel && panel->GetSafeHwnd() != nullptr)
            panel->DestroyWindow();
        panel.reset();
    }
    CZrDlgOrderPanelBase* Panel() const override { return panel.get(); }
    HWND QuantityEdit() const override { return panel->m_editVolume.GetEditWnd(); }
    HWND PriceEdit() const override { return panel->m_editPrice.GetEditWnd(); }
};

// A panel of class P made from template `Id` as its creators make it.
template <class P, UINT Id>
class PanelFixtureOf : public PanelHolder<P> {
protected:
    static constexpr UINT kTemplate = Id;

    bool MakePanel() override
    {
        this->panel = std::make_unique<P>(Id, this->frame.get(), this->account);
        this->panel->SetAccountID(this->account);
        return this->panel->Create(Id, this->frame.get()) != FALSE;
    }
    HWND PickerEdit() const override { return this->panel->m_cmbContract.GetEditWnd(); }
};

using PanelFixture = PanelFixtureOf<CDlgTradeNormal, 2905>;
using SpeedPanelFixture = PanelFixtureOf<CDlgTradeSpeed, 2902>;
using ThreePanelFixture = PanelFixtureOf<CDlgTradeThree, 2903>;
using FastPanelFixture = PanelFixtureOf<CDlgFastTrade, 4026>;

// The fixture F's panel on rb2505 (SHFE) after one quote: bid 3119, ask 3121, last 3120.
template <class F>
class OnRb2505 : public F {
protected:
    void SetUp() override
    {
        F::SetUp();
        this->PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
        this->GiveContract("rb2505");
    }
};

// The fixture F with what the window system reports (the exceptions a handler lets out) written
// down in `platformLines`.
template <class F>
class PlatformLogged : public F {
protected:
    void SetUp() override
    {
        Zarn::Platform::SetLogSink([this](const std::string& line) { platformLines.push_back(line); });
        F::SetUp();
    }
    void TearDown() override
    {
        F::TearDown();
        Zarn::Platform::SetLogSink({});
    }

    // A message posted to the panel, then Settle.
    void Post(UINT message, WPARAM wParam, LPARAM lParam = 0)
    {
        ::PostMessage(this->Panel()->GetSafeHwnd(), message, wParam, lParam);
        this->Settle();
    }

    // `steps` run once with each of the host's services `names` missing (uncached), and the
    // window system reports nothing: every handler skips the step that needs the service.
    void ForEachMissingService(std::initializer_list<const char*> names, const std::function<void()>& steps)
    {
        this->host->GetKernel().SetCachingAllowed(false);
        for (const char* name : names) {
            SCOPED_TRACE(name);
            this->WithoutService(name, [&] {
                platformLines.clear();
                steps();
                EXPECT_EQ(platformLines, std::vector<std::string>{});
            });
        }
    }
    void ForEachMissingService(const std::function<void()>& steps)
    {
        ForEachMissingService({"ZRXEngine", "ZRXContract", "ZRXConfig", "AdvanceDataSvc", "OptionsDataSvc",
                               "InstructSvc", "Log", "ThemeSvc"},
                              steps);
    }

    // What a host sends a panel on rb2505 by itself: the price box's change messages, a price
    // pushed for `key` (KeyText, taken before a service went), changed settings, a position row
    // chosen in its list and a quote tick.
    void HostPushes(CZrPriceHSpinEdit& price, const std::string& key)
    {
        Post(WM_PANEL_REFRESH_TIF_PRICE, reinterpret_cast<WPARAM>(price.GetSafeHwnd()));
        Post(WM_PANEL_REFRESH_TIF_PRICE_MAXOPEN, 0);
        Json::Value push(Json::objectValue);
        push["ActiveStock"] = key;
        push["OrderPrice"] = 31200;
        this->Panel()->SyncPrice(push);
        this->Panel()->OnUserCfgChanged();
        this->Panel()->PositionListOrdered(TestSupport::PositionRow("SHFE", "rb2505", "0", "2", "2"));
        this->PushQuote("SHFE", "rb2505", 3118, 3120, 3119);
    }

    std::vector<std::string> platformLines; // what the window system reported (exceptions)
};

} // namespace PanelTesting
