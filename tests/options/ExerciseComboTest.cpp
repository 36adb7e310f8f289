// The exercise container: its tabs and their pages, what the parent hears of a user's switch,
// the layout by DPI factor, the pages a hosting window assigns, and what reaches the page shown.
#include <ZarnOptions/DlgExerciseCombo.h>

#include <cmath>

#include <ZarnFrame/ContentWindow.h>
#include <ZarnOptions/DlgAutoHedge.h>
#include <ZarnOptions/DlgAutoHedgeDL.h>
#include <ZarnOptions/DlgCancelExercise.h>
#include <ZarnOptions/DlgExercise.h>
#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnUtility/JsonDataUnit.h>

#include "../support/FrameTemplate.h"
#include "OptionsFixture.h"

using namespace Zarn::Platform::Testing;

namespace OptionsTesting {
namespace {

// The container's parent, which writes down every tab switch it hears of.
constexpr UINT kParentTemplate = 52952;
// Registered by address in SetUp and unregistered by the same address in TearDown, so it must be
// an object that lasts longer than a single test.
constexpr Zarn::Platform::DialogTemplate kParent = TestSupport::FrameTemplate(kParentTemplate, 330, 240, 11);

class CRecordingParent : public CZrDlg2 {
public:
    CRecordingParent() : CZrDlg2(kParentTemplate, nullptr) {}
    std::vector<std::string> switches;

    LRESULT OnTabChanged(WPARAM, LPARAM lParam)
    {
        // lParam carries a pointer to the tab's text. It is copied into a string here, so the list
        // does not depend on the sender's buffer after the message has returned.
        switches.emplace_back(reinterpret_cast<const char*>(lParam));
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

const AFX_MSGMAP* CRecordingParent::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnMessage<WM_EXERCISE_TAB_CHANGED, &CRecordingParent::OnTabChanged>(),
    };
    // The map links to that of CZrDlg2, so messages without an entry here still reach the base
    // dialog. Map and entries are static because the caller keeps using them through the returned
    // address.
    static constexpr AFX_MSGMAP map{&CZrDlg2::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

// A hosting content window whose persistent data the test writes.
class AssigningWindow : public Zarn::Kernel::ContentWindow {
public:
    // Starts as an empty object, so a test that assigns nothing runs without the AssignedPanels
    // key. The same unit is returned for whatever index is asked.
    Zarn::Utility::Handle<Zarn::Utility::JsonDataUnit> data{new Zarn::Utility::JsonDataUnit(Json::Value(Json::objectValue))};
    DataUnitHandle GetPersistentData(std::int32_t) override { return data; }
};

// Builds a real parent dialog with the container as its child, so a switch travels as a window
// message from the container to the parent's list. Tests click the tab strip with the mouse, or
// write the assigned pages and send the settings message.
class ExerciseCombo : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        Zarn::Platform::RegisterDialogTemplate(&kParent);
        parent = std::make_unique<CRecordingParent>();
        // The parent's window has to exist before the container is made as its child, and its
        // template has to be registered before that.
        ASSERT_TRUE(parent->Create(kParentTemplate, nullptr));
        combo = std::make_unique<CDlgExerciseCombo>(parent.get());
        combo->SetContentWindow(window.GetRaw());
        ASSERT_TRUE(combo->Create(1604, parent.get()));
        CRect client;
        parent->GetClientRect(&client);
        // Filling the parent's client area gives the container a size of its own before it is
        // shown, unlike the container made further down, which is left as created.
        combo->MoveWindow(&client, TRUE);
        combo->ShowWindow(SW_SHOW);
        Settle();
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the container before its parent, and the
        // template only once the dialog made from it is gone. OnPreDestroy comes before
        // DestroyWindow, while the container's windows still exist.
        combo->OnPreDestroy();
        combo->DestroyWindow();
        combo.reset();
        parent->DestroyWindow();
        parent.reset();
        Zarn::Platform::UnregisterDialogTemplate(&kParent);
        OptionsFixture::TearDown();
    }

    void ClickTab(int index)
    {
        CRect rect;
        // A fatal failure here leaves only this helper. The test goes on, and its own checks then
        // fail on the page that did not change.
        ASSERT_TRUE(combo->m_tab.GetItemRect(index, &rect));
        // The clock moves on before the click, so two calls in a row do not land at the same
        // moment.
        clock->Advance(600);
        Click(combo->m_tab.GetSafeHwnd(), {rect.left + rect.Width() / 2, rect.top + rect.Height() / 2});
        Settle();
    }

    void Assign(const char* text)
    {
        Json::Value* value = window->data->Lock();
        (*value)["AssignedPanels"] = text;
        // Unlocked before the message goes out: SendMessage returns only after the container has
        // handled it, and the container reads the data while handling it.
        window->data->Unlock();
        ::SendMessage(combo->GetSafeHwnd(), WM_PANEL_SETTINGS_CHANGED_ID, 0, 0);
        Settle();
    }

    static constexpr UINT WM_PANEL_SETTINGS_CHANGED_ID = 40014;

    // The container receives this object as a raw pointer, so the handle has to outlive it. It
    // does, since TearDown resets the container while the fixture's members still exist.
    Zarn::Utility::Handle<AssigningWindow> window{new AssigningWindow};
    std::unique_ptr<CRecordingParent> parent;
    std::unique_ptr<CDlgExerciseCombo> combo;
};

TEST_F(ExerciseCombo, TheFirstPageOpensQuietlyAndEveryUserSwitchIsAnnounced)
{
    ASSERT_EQ(combo->m_tab.Count(), 4);
    EXPECT_EQ(combo->m_tab.GetItemText(0), "手动行权");
    EXPECT_EQ(combo->m_tab.GetItemText(3), "大商所自对冲");
    ASSERT_NE(combo->CurrentPage(), nullptr);
    EXPECT_NE(dynamic_cast<CDlgExercise*>(combo->CurrentPage()), nullptr);
    EXPECT_TRUE(parent->switches.empty());

    ClickTab(1);
    EXPECT_NE(dynamic_cast<CDlgCancelExercise*>(combo->CurrentPage()), nullptr);
    EXPECT_FALSE(combo->Page(0)->IsWindowVisible());
    EXPECT_TRUE(combo->CurrentPage()->IsWindowVisible());
    ClickTab(2);
    EXPECT_NE(dynamic_cast<CDlgAutoHedge*>(combo->CurrentPage()), nullptr);
    EXPECT_FALSE(combo->Page(1)->IsWindowVisible());
    ClickTab(3);
    EXPECT_NE(dynamic_cast<CDlgAutoHedgeDL*>(combo->CurrentPage()), nullptr);
    EXPECT_FALSE(combo->Page(2)->IsWindowVisible());
    EXPECT_EQ(combo->CurrentPage()->GetAccountID()["EAccountID"]["AccountID"].asString(), "880001");
    ClickTab(0);
    ClickTab(1);
    // Five clicks give five entries, and the opening of the first page gives none. Tabs 0 and 1
    // both announce 1515, tabs 2 and 3 both 1902, so the parent cannot tell the two pages of a
    // pair apart by this text.
    EXPECT_EQ(parent->switches, (std::vector<std::string>{"1515", "1902", "1902", "1515", "1515"}));
    EXPECT_EQ(combo->Page(1), combo->CurrentPage()); // made once
}

TEST_F(ExerciseCombo, TheTabBandAndThePageFollowTheDpiFactor)
{
    struct Case {
        double factor;
        int band;
        int narrower;
    } cases[] = {{1.0, 27, 4}, {1.5, 41, 6}};
    // The scaled sizes are rounded to whole pixels: at 1.5 the band is 27 * 1.5 = 40.5, which
    // becomes 41, and the margin 4 * 1.5 = 6. The factor is written straight into the field, so a
    // WM_SIZE with the unchanged size is sent to make the container lay itself out again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        combo->m_dbDpiScale = c.factor;
        CRect client;
        combo->GetClientRect(&client);
        ::SendMessage(combo->GetSafeHwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
        Settle();
        CRect tab;
        combo->m_tab.GetWindowRect(&tab);
        EXPECT_EQ(tab.Height(), c.band);
        EXPECT_EQ(tab.Width(), client.Width() - c.narrower);
        EXPECT_EQ(combo->PageRect(), CRect(0, c.band, client.Width(), client.Height()));
        CRect page;
        // GetWindowRect answers in screen coordinates, so the height is compared here and not the
        // position.
        combo->CurrentPage()->GetWindowRect(&page);
        EXPECT_EQ(page.Height(), client.Height() - c.band);
    }
}

// Made and never resized, as a host that places it once: the strip is the tab band only, so
// the first page is not covered.
TEST_F(ExerciseCombo, AContainerJustMadeHasItsTabBandAndItsPageBelow)
{
    CDlgExerciseCombo made(parent.get());
    ASSERT_TRUE(made.Create(1604, parent.get()));
    made.ShowWindow(SW_SHOW);
    Settle();
    // Uses the factor the container found for itself, rounded the same way as in its layout, so
    // the test holds on a scaled display too.
    const int band = static_cast<int>(std::lround(27 * made.m_dbDpiScale));
    CRect client;
    made.GetClientRect(&client);
    CRect tab;
    made.m_tab.GetWindowRect(&tab);
    EXPECT_EQ(tab.Height(), band);
    EXPECT_EQ(made.PageRect(), CRect(0, band, client.Width(), client.Height()));
    ASSERT_NE(made.CurrentPage(), nullptr);
    CRect page;
    made.CurrentPage()->GetWindowRect(&page);
    // The page's rectangle is in screen coordinates and PageRect in the container's client
    // coordinates; without this step they could not be compared.
    made.ScreenToClient(&page);
    EXPECT_EQ(page, made.PageRect());
    made.OnPreDestroy();
    made.DestroyWindow();
}

TEST_F(ExerciseCombo, TheHostingWindowsAssignedPagesKeepOrResetTheTab)
{
    struct Case {
        int shown;
        const char* assigned;
        int selected;
    } cases[] = {
        {3, "Exercise,AutoHedge", 3},
        {2, "CancelExercise", 0},
        {1, "cancelexercise", 0}, // the names are compared exactly
        {0, "", 0},
    };
    // A shown tab stays if its page is assigned, and AutoHedge covers tab 3 as well. Otherwise the
    // strip goes back to tab 0, even when, as with CancelExercise alone, the assigned page is a
    // different one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assigned);
        ClickTab(c.shown);
        Assign(c.assigned);
        EXPECT_EQ(combo->m_tab.TabIndex(), c.selected);
        if (c.selected == 0) {
            EXPECT_EQ(combo->CurrentPage(), combo->Page(0)); // the page follows the tab
        }
    }
}

TEST_F(ExerciseCombo, AContractChangeReachesOnlyThePageShown)
{
    combo->ChangeStock(Record("m2505-C-2900"), Json::Value(Json::objectValue));
    Settle();
    ClickTab(1);
    combo->ChangeStock(Record("au2506C768"), Json::Value(Json::objectValue));
    Settle();
    // The first page was hidden when the second contract came and still has the old one, so a
    // change is neither passed to hidden pages nor held for them.
    EXPECT_EQ(combo->Page(0)->m_stkCur.ZRCode, "m2505-C-2900");
    EXPECT_EQ(combo->Page(1)->m_stkCur.ZRCode, "au2506C768");
}

} // namespace
} // namespace OptionsTesting
