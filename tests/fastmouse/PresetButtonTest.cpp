// The fast-mouse panel's presets button: the presets dialog it runs, the chosen group on the
// quick-quantity buttons, and the quantity box given back the focus however the dialog ended.
#include "FastMousePanelFixture.h"

#include <functional>

#include <ZarnFastMouse/DlgVolume.h>

namespace {

namespace T = Zarn::Platform::Testing;

constexpr int kQuickButtons[] = {3402, 3403, 3404, 3405, 3406};

class PresetButtonTest : public FastMouseTesting::FastMousePanelFixture {
protected:
    // Presses the presets button; `act` drives the dialog once it shows and must end it.
    void PressPresets(const std::function<void(HWND)>& act)
    {
        panel->m_editVolume.SetValue(7);
        seen = 0;
        T::ModalAnswerer presets([&](const T::ModalInfo& info) -> std::optional<INT_PTR> {
            if (info.templateId != 3306)
                return IDCANCEL;
            ++seen;
            EXPECT_EQ(info.owner, panel->GetSafeHwnd());
            // The panel keeps the running dialog, so the trading lock can cancel it.
            EXPECT_EQ(panel->m_pModalDlg != nullptr ? panel->m_pModalDlg->GetSafeHwnd() : nullptr, info.window);
            act(info.window);
            return std::nullopt;
        });
        ClickControl(2507);
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(panel->m_pModalDlg, nullptr);
        // In every case the quantity box has the focus with its whole text selected.
        const HWND edit = panel->m_editVolume.GetEditWnd();
        EXPECT_EQ(::GetFocus(), edit);
        DWORD from = 1, to = 0;
        ::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(from, 0u);
        EXPECT_EQ(to, static_cast<DWORD>(WindowText(edit).size()));
        EXPECT_EQ(WindowText(edit), "7");
    }

    std::vector<std::string> QuickCaptions() const
    {
        std::vector<std::string> captions;
        for (int id : kQuickButtons)
            captions.push_back(Text(id));
        return captions;
    }

    static void Press(HWND dialog, int id)
    {
        const HWND button = ::GetDlgItem(dialog, id);
        T::Click(button, Middle(button));
        T::PumpUntilIdle();
    }

    int seen = 0;
};

TEST_F(PresetButtonTest, OkPutsTheChosenGroupOnTheQuickButtons)
{
    PressPresets([](HWND d) {
        Press(d, 1309); // 第五组: 20, 40, 60, 80, 100
        Press(d, IDOK);
    });
    EXPECT_EQ(QuickCaptions(), (std::vector<std::string>{"20", "40", "60", "80", "100"}));
    EXPECT_EQ(host->Config().Store().Get("快鼠配置", "预设组"), Json::Value(4));
}

TEST_F(PresetButtonTest, ACancelledDialogLeavesTheQuickButtons)
{
    struct Case {
        const char* name;
        std::function<void(CFastMousePanelDlg*, HWND)> end;
    } cases[] = {
        {"取消", [](CFastMousePanelDlg*, HWND d) { Press(d, IDCANCEL); }},
        {"close button", [](CFastMousePanelDlg*, HWND d) { Press(d, 3408); }},
        // What the panel does when the host's trading lock engages while the dialog runs.
        {"cancel posted to the kept dialog",
         [](CFastMousePanelDlg* p, HWND) { p->m_pModalDlg->PostMessage(WM_COMMAND, IDCANCEL, 0); }},
    };
    const std::vector<std::string> before = QuickCaptions();
    for (const Case& c : cases) {
        PressPresets([&](HWND d) {
            Press(d, 1312);
            c.end(panel, d);
        });
        EXPECT_EQ(QuickCaptions(), before) << c.name;
    }
    EXPECT_TRUE(host->Config().Store().Get("快鼠配置", "预设组").isNull());
}

// With no group checked (a stored group outside the eight) OK hands back no quantities: the
// buttons keep theirs instead of all becoming 0.
TEST_F(PresetButtonTest, OkWithNoGroupCheckedLeavesTheQuickButtons)
{
    StoreSetting("预设组", 8);
    const std::vector<std::string> before = QuickCaptions();
    PressPresets([](HWND d) { Press(d, IDOK); });
    EXPECT_EQ(QuickCaptions(), before);
    for (const std::string& caption : QuickCaptions())
        EXPECT_NE(caption, "0");
}

} // namespace
