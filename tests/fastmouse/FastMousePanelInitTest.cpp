// What the fast-mouse panel makes of its template and its stored settings when it opens: the
// quantity box, the ladder window, the check boxes and quick quantities, the tutorial button,
// the caption-strip labels and the placement over the main window.
#include "FastMousePanelFixture.h"

#include <cmath>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

int Scaled(double value, double scale)
{
    return static_cast<int>(std::lround(value * scale));
}

RECT WindowRect(HWND hwnd)
{
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    return rect;
}

class FastMousePanelInitTest : public FastMouseTesting::FastMousePanelFixture {
protected:
    RECT ClientRectOf(HWND child) const
    {
        RECT rect = WindowRect(child);
        ::MapWindowPoints(nullptr, panel->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};

TEST_F(FastMousePanelInitTest, WithoutStoredSettingsThePanelTakesItsDefaults)
{
    EXPECT_TRUE(Checked(3412));  // 平今优先
    EXPECT_TRUE(Checked(3413));  // 最新价自动居中
    EXPECT_TRUE(Checked(3416));  // 下单数量自动复位
    EXPECT_FALSE(Checked(3415)); // 同向下单撤原有挂单
    EXPECT_EQ(Checked(3414), panel->m_bNoConfirm);
    EXPECT_TRUE(Checked(1304));
    EXPECT_FALSE(Checked(1401));
    ASSERT_EQ(panel->m_cmbClickMode.GetCount(), 2);
    EXPECT_EQ(panel->m_cmbClickMode.GetCurSel(), 1);
    EXPECT_EQ(grid().m_clickMode, 1);
    EXPECT_TRUE(grid().m_autoCenter);
    EXPECT_FALSE(grid().m_showConditionColumns);
    EXPECT_FALSE(panel->m_bShowConditionColumns);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Text(3402 + i), std::to_string(i + 1));
    EXPECT_TRUE(panel->m_bInitialized);
    // The host's defaults carry a tutorial address.
    EXPECT_TRUE(Visible(3417));
}

TEST_F(FastMousePanelInitTest, TheQuantityBoxAndTheLadderTakeTheirPlaces)
{
    const double s = panel->m_dbDpiScale;
    const HWND edit = panel->m_editVolume.GetSafeHwnd();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(edit), 1203);
    EXPECT_TRUE(::IsWindowVisible(edit));
    EXPECT_EQ(panel->m_editVolume.GetValue(), 1);
    // Made over the placeholder, then placed in the top row by the layout that follows.
    const RECT box = ClientRectOf(edit);
    EXPECT_EQ(box.left, Scaled(175, s));
    EXPECT_EQ(box.top, Scaled(31, s));
    EXPECT_EQ(box.bottom - box.top, Scaled(21, s));

    const HWND ladder = grid().GetSafeHwnd();
    const RECT cell = ClientRectOf(ladder);
    EXPECT_EQ(cell.left, Scaled(5, s));
    EXPECT_EQ(cell.top, Scaled(56, s));
    EXPECT_EQ(cell.right - cell.left, grid().GetRequiredWidth());
    const LONG_PTR style = ::GetWindowLongPtr(ladder, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER),
              static_cast<LONG_PTR>(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER));

    const RECT presets = WindowRect(Control(2507));
    EXPECT_EQ(presets.right - presets.left, Scaled(22, s));
    EXPECT_EQ(presets.bottom - presets.top, Scaled(22, s));
}

TEST_F(FastMousePanelInitTest, TheTemplateHoldsEveryControlOfThePanel)
{
    const int ids[] = {3407, 3409, 3408, 3107, 1304, 1401, 1707, 1709, 3402, 3403, 3404, 3405, 3406, 2507,
                       3110, 1609, 2003, 3423, 3424, 3425, 3426, 3427, 3428, 3429, 3430, 3419, 3420, 3421,
                       3422, 3412, 3413, 3414, 3415, 3416, 2306, 3418, 1704, 3432, 3431, 1705, 3417};
    EXPECT_EQ(std::size(ids), 41u);
    for (int id : ids)
        EXPECT_NE(Control(id), nullptr) << id;
    // Hidden from the start: the side-pane buttons, the placeholder and 平今优先.
    for (int id : {3107, 3110, 1709, 3412})
        EXPECT_EQ(::GetWindowLongPtr(Control(id), GWL_STYLE) & WS_VISIBLE, 0) << id;
    EXPECT_EQ(Text(3422), "最新价格居中");
    EXPECT_EQ(Text(3418), "下单生效");
}

// Settings stored before the panel opens.
class StoredSettingsTest : public FastMousePanelInitTest {
protected:
    void BeforeOpen() override
    {
        StoreSetting("平今优先", false);
        StoreSetting("最新价自动居中", false);
        StoreSetting("网格点击模式", 0);
        StoreSetting("网格显示云条件单", true);
        StoreSetting("下单数量自动复位", false);
        StoreSetting("同向下单撤原有挂单", true);
        const int volumes[] = {10, 20, -3, 400, 0};
        for (int i = 0; i < 5; ++i)
            StoreSetting("按钮量" + std::to_string(i + 1), volumes[i]);
        host->Config().SetValue("链接", "快鼠下单板使用视频教程链接", "");
    }
};

TEST_F(StoredSettingsTest, StoredSettingsAreApplied)
{
    EXPECT_FALSE(Checked(3412));
    EXPECT_FALSE(Checked(3413));
    EXPECT_FALSE(Checked(3416));
    EXPECT_TRUE(Checked(3415));
    EXPECT_EQ(panel->m_cmbClickMode.GetCurSel(), 0);
    EXPECT_EQ(grid().m_clickMode, 0);
    EXPECT_FALSE(grid().m_autoCenter);
    // The stored wish for the condition columns never shows them.
    EXPECT_FALSE(grid().m_showConditionColumns);
    const char* captions[] = {"10", "20", "-3", "400", "0"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Text(3402 + i), captions[i]);
    // An empty tutorial address hides the button.
    EXPECT_FALSE(Visible(3417));
}

TEST_F(FastMousePanelInitTest, TheCaptionStripLabelsComeFromTheProfileText)
{
    // The host ships four labels.
    ASSERT_EQ(panel->m_mapFastMouseInfo.size(), 4u);
    for (int id : {97, 702, 182, 93}) {
        ASSERT_EQ(panel->m_mapFastMouseInfo.count(id), 1u) << id;
        EXPECT_EQ(panel->m_mapFastMouseInfo.at(id).decimals, 2);
        EXPECT_TRUE(panel->m_mapFastMouseInfo.at(id).shown);
    }
    EXPECT_EQ(panel->m_mapFastMouseInfo.at(97).text, "动态权益");
}

// The profile text the engine answers, in place of the host's.
class ProfileEngine : public PanelTesting::RecordingEngine {
public:
    using RecordingEngine::RecordingEngine;
    int ReadProfileString(const std::string& s, const std::string& k, const std::string& d, std::string& out,
                          std::size_t n, int f, const Json::Value& a) override
    {
        if (s == "Report" && k == "FastMouseInfo") {
            out = text;
            return static_cast<int>(out.size());
        }
        return RecordingEngine::ReadProfileString(s, k, d, out, n, f, a);
    }
    std::string text;
};

TEST_F(FastMousePanelInitTest, ProfileRecordsAreReadByIdAndTheFirstOfAnIdWins)
{
    Handle<ProfileEngine> profile(new ProfileEngine(engine));
    host->Apis().UnregisterService(engine);
    host->Apis().RegisterService(profile);
    SetKernel(nullptr); // a new kernel empties the service caches
    SetKernel(host->KernelHandle().GetRaw());

    struct Item {
        int key;
        const char* text;
        int decimals;
        bool shown;
    };
    struct Case {
        const char* profile;
        std::vector<Item> items;
    };
    const Case cases[] = {
        {"|A,97,2,1|B,702,2,0|", {{97, "A", 2, true}, {702, "B", 2, false}}},
        {"|A,97,2,1|C,97,4,0|B,702,3,1", {{97, "A", 2, true}, {702, "B", 3, true}}},
        // Missing columns stay empty; an id that is no number is 0.
        {"|D,93|E,x,1,1|", {{0, "E", 1, true}, {93, "D", 0, false}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        profile->text = c.profile;
        panel->m_mapFastMouseInfo.clear();
        panel->LoadFastMouseInfo();
        ASSERT_EQ(panel->m_mapFastMouseInfo.size(), c.items.size()) << c.profile;
        auto it = panel->m_mapFastMouseInfo.begin();
        for (const Item& item : c.items) {
            EXPECT_EQ(it->first, item.key) << c.profile;
            EXPECT_EQ(it->second.decimals, item.decimals) << c.profile;
            EXPECT_EQ(it->second.shown, item.shown) << c.profile;
            EXPECT_EQ(it->second.text, item.text) << c.profile;
            ++it;
        }
    }

    // A label keeps at most 31 characters.
    std::string longName;
    std::string kept;
    for (int i = 0; i < 40; ++i)
        longName.append("名");
    for (int i = 0; i < 31; ++i)
        kept.append("名");
    profile->text = "|" + longName + ",182,2,1|";
    panel->m_mapFastMouseInfo.clear();
    panel->LoadFastMouseInfo();
    ASSERT_EQ(panel->m_mapFastMouseInfo.count(182), 1u);
    EXPECT_EQ(panel->m_mapFastMouseInfo.at(182).text, kept);
    host->Apis().UnregisterService(profile);
    host->Apis().RegisterService(engine);
    SetKernel(nullptr);
    SetKernel(host->KernelHandle().GetRaw());
}

TEST_F(FastMousePanelInitTest, PanelsCascadeOverTheMainWindowAndComeBackToTheCentre)
{
    const HWND mainWindow = GetUIFrameSvc()->GetMainWindow();
    const RECT main = WindowRect(mainWindow);
    const RECT first = WindowRect(panel->GetSafeHwnd());
    const int step = Scaled(30, panel->m_dbDpiScale);
    const int width = first.right - first.left;
    const int height = first.bottom - first.top;
    // The first panel is centred.
    EXPECT_EQ(first.left, main.left + ((main.right - main.left) - width) / 2);
    EXPECT_EQ(first.top, main.top + ((main.bottom - main.top) - height) / 2);
    EXPECT_EQ(CFastMousePanelDlg::s_ptNextPanel.x, first.left + step);
    EXPECT_EQ(CFastMousePanelDlg::s_ptNextPanel.y, first.top + step);

    // The second opens one step down and right of the first.
    Handle<FastMousePanelCW> second = OpenPanel();
    const RECT placed = WindowRect(second->GetHwnd());
    EXPECT_EQ(placed.left, first.left + step);
    EXPECT_EQ(placed.top, first.top + step);
    EXPECT_EQ(placed.right - placed.left, width);

    // When the next point would leave the main window, the panel goes back to the centre.
    CFastMousePanelDlg::s_ptNextPanel = POINT{main.right - step / 2, main.top + 10};
    Handle<FastMousePanelCW> third = OpenPanel();
    const RECT centred = WindowRect(third->GetHwnd());
    EXPECT_EQ(centred.left, first.left);
    EXPECT_EQ(centred.top, first.top);
    EXPECT_EQ(CFastMousePanelDlg::s_ptNextPanel.x, first.left + step);
    EXPECT_EQ(CFastMousePanelDlg::s_ptNextPanel.y, first.top + step);
}

} // namespace
