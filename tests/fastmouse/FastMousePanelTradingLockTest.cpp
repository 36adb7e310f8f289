// The host's trading lock reaching open fast-mouse panels: a lock hides every panel and cancels
// a dialog running over one, an unlock shows them again.
#include "FastMousePanelFixture.h"

namespace {

using namespace Zarn::Platform::Testing;

class FastMouseTradingLock : public FastMouseTesting::FastMousePanelFixture {
protected:
    bool Shown(CFastMousePanelDlg* p) const { return ::IsWindowVisible(p->GetSafeHwnd()) != FALSE; }
};

TEST_F(FastMouseTradingLock, EveryPanelHidesWhileTradingIsLockedAndShowsWhenUnlocked)
{
    auto second = OpenPanel();
    second->Show(true);
    Settle();
    CFastMousePanelDlg* other = second->Panel();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Shown(panel));
    ASSERT_TRUE(Shown(other));

    engine->SetTradingLocked(true);
    Settle();
    EXPECT_FALSE(Shown(panel));
    EXPECT_FALSE(Shown(other));

    // Locking again changes nothing; the unlock brings both back.
    engine->SetTradingLocked(true);
    Settle();
    EXPECT_FALSE(Shown(panel));
    engine->SetTradingLocked(false);
    Settle();
    EXPECT_TRUE(Shown(panel));
    EXPECT_TRUE(Shown(other));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FastMouseTradingLock, ARunningPresetsDialogEndsAsCancelledWhenTradingIsLocked)
{
    const std::string before = Text(3402);
    std::vector<HWND> dialogs;
    {
        // The lock comes while the presets dialog waits for the user.
        ModalAnswerer lockWhileOpen([&](const ModalInfo& info) -> std::optional<INT_PTR> {
            if (info.kind != ModalKind::Dialog)
                return IDOK;
            dialogs.push_back(info.window);
            engine->SetTradingLocked(true);
            host->Normal().Drain(1000);
            return std::nullopt;
        });
        ClearModalRecords();
        // Without the cancel the dialog would wait for ever: give up instead.
        SetMessageWaitGuard(2000);
        panel->OnBtnPresetVolume();
        SetMessageWaitGuard(0);
    }
    EXPECT_FALSE(MessageWaitGuardFired());
    ASSERT_EQ(dialogs.size(), 1u);
    std::vector<ModalRecord> records = ModalRecords();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_TRUE(records[0].result.has_value());
    EXPECT_EQ(*records[0].result, IDCANCEL);
    EXPECT_EQ(panel->m_pModalDlg, nullptr);
    EXPECT_EQ(Text(3402), before); // a cancelled dialog hands over no quantities
    Settle();
    EXPECT_FALSE(Shown(panel));

    engine->SetTradingLocked(false);
    Settle();
    EXPECT_TRUE(Shown(panel));
}

} // namespace
