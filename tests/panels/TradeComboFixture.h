#pragma once
// The tab host inside the fixture's frame, hosted by a content window whose persistent data the
// test writes; the hosted panels are the real ones with the stand-in host behind them.
#include <string>

#include <ZarnFrame/ContentWindow.h>
#include <ZarnPanels/DlgTradeComboEx.h>
#include <ZarnUtility/JsonDataUnit.h>

#include "PanelFixture.h"

namespace PanelTesting {

class ComboPanelFixture : public OrderPanelFixture {
protected:
    std::unique_ptr<CDlgTradeComboEx> combo;
    Zarn::Utility::Handle<Zarn::Utility::JsonDataUnit> unit;
    Zarn::Utility::Handle<Zarn::Kernel::ContentWindow> window;

    bool MakePanel() override
    {
        unit = new Zarn::Utility::JsonDataUnit(Json::Value(Json::objectValue));
        host->GetKernel().RegisterDataUnit("combo-test-settings", unit);
        window = new Zarn::Kernel::ContentWindow();
        window->SetPersistentDataID("combo-test-settings", {});
        combo = std::make_unique<CDlgTradeComboEx>();
        combo->SetAccountID(account);
        combo->m_hWndSettings = window;
        if (!combo->Create(2901, frame.get()))
            return false;
        // The hosting page gives the host its own size, as the content window does.
        CRect page;
        frame->GetClientRect(&page);
        combo->MoveWindow(&page, TRUE);
        return true;
    }
    void DropPanel() override
    {
        if (combo && combo->GetSafeHwnd() != nullptr)
            combo->DestroyWindow();
        combo.reset();
        if (host)
            host->GetKernel().UnregisterDataUnit("combo-test-settings");
    }
    CZrDlgOrderPanelBase* Panel() const override { return combo.get(); }
    HWND PickerEdit() const override { return nullptr; }
    HWND QuantityEdit() const override { return nullptr; }
    HWND PriceEdit() const override { return nullptr; }

    // The window's data replaced by `data`.
    void Store(const Json::Value& data) { unit->Set(data); }
    Json::Value Stored() const
    {
        const Json::Value copy = *unit->Lock();
        unit->Unlock();
        return copy;
    }
    // A content-window command as the shell sends it.
    void Command(UINT message)
    {
        ::PostMessage(combo->GetSafeHwnd(), message, 0, 0);
        Settle();
    }
    // A press on a tab of the strip, as a person would.
    void ClickTab(int index)
    {
        CRect item;
        ASSERT_TRUE(combo->m_tab.GetItemRect(index, &item)) << index;
        clock->Advance(600);
        Zarn::Platform::Testing::Click(combo->m_tab.GetSafeHwnd(), item.CenterPoint());
        Settle();
    }
    // Whether the host ran an instruct of this name since the test began.
    bool Ran(const std::string& instruct) const
    {
        for (const Json::Value& event : host->GetTranscript().Events())
            if (event.toStyledString().find(instruct) != std::string::npos)
                return true;
        return false;
    }
    CRect RectInCombo(HWND hwnd) const
    {
        CRect rect;
        ::GetWindowRect(hwnd, &rect);
        ::MapWindowPoints(nullptr, combo->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};

} // namespace PanelTesting
