// A dialog with each of the library's controls, as a trading panel shows them, written to PNG;
// a few pixels are probed, and the controls' own behaviour is driven as a person would.
#include <KVCtrls/SkinButton2.h>
#include <KVCtrls/ZRColorButton.h>
#include <KVCtrls/ZRUI.h>
#include <KVCtrls/ZrButton2.h>
#include <KVCtrls/ZrColorStatic2.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrControlSet2.h>
#include <KVCtrls/ZrDlg2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>
#include <KVCtrls/ZrTabCtrl2.h>
#include <KVCtrls/ZrTradeButton2.h>

#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Zarn::Platform::Testing;

// Control ids, which have to be unique within the dialog. The price and quantity boxes take two
// each, one for the box and an Inner one for the edit inside it. The Place ids belong to hidden
// edits that only mark where those boxes go.
enum : int {
    kTab = 1005, kPicker = 1609, kHedge = 3445, kTif = 1705, kBuy = 1504, kSell = 1602, kOpen = 1304,
    kClose = 1401, kCloseToday = 1407, kAuto = 1707, kPricePlace = 1802, kVolumePlace = 1709,
    kBuyButton = 1901, kSellButton = 1807, kMaxOpen = 1902, kClosable = 1906, kReset = 1804, kCloseAll = 3007,
    kLock = 2003, kPrice = 1202, kPriceInner = 1204, kVolume = 1203, kVolumeInner = 2709,
};

using Zarn::Platform::DialogItemTemplate;
// Positions are in dialog units, and the order matters: WS_GROUP starts a new radio group that
// runs to the next WS_GROUP. Buy and sell form one group, the three offset buttons another, and
// the flag on the automatic check box ends that one. The two Place edits have style 0, without
// WS_VISIBLE, so they never show.
constexpr DialogItemTemplate kItems[] = {
    {.id = kPicker, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, .x = 25, .y = 22, .cx = 75, .cy = 80},
    {.id = kLock, .className = "BUTTON", .style = WS_VISIBLE | BS_PUSHBUTTON, .x = 104, .y = 22, .cx = 13, .cy = 13},
    {.id = kHedge, .className = "COMBOBOX", .style = WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, .x = 155, .y = 22, .cx = 40, .cy = 60},
    {.id = kBuy, .className = "BUTTON", .text = "买入", .style = WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, .x = 30, .y = 38, .cx = 31, .cy = 10},
    {.id = kSell, .className = "BUTTON", .text = "卖出", .style = WS_VISIBLE | BS_AUTORADIOBUTTON, .x = 67, .y = 38, .cx = 31, .cy = 10},
    {.id = kOpen, .className = "BUTTON", .text = "开仓", .style = WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, .x = 30, .y = 52, .cx = 31, .cy = 10},
    {.id = kClose, .className = "BUTTON", .text = "平仓", .style = WS_VISIBLE | BS_AUTORADIOBUTTON, .x = 67, .y = 52, .cx = 31, .cy = 10},
    {.id = kCloseToday, .className = "BUTTON", .text = "平今", .style = WS_VISIBLE | BS_AUTORADIOBUTTON, .x = 104, .y = 52, .cx = 31, .cy = 10},
    {.id = kAuto, .className = "BUTTON", .text = "自动", .style = WS_VISIBLE | BS_AUTOCHECKBOX | WS_GROUP, .x = 155, .y = 52, .cx = 35, .cy = 10},
    {.id = kVolumePlace, .className = "EDIT", .style = 0, .x = 25, .y = 66, .cx = 75, .cy = 12},
    {.id = kMaxOpen, .className = "STATIC", .style = WS_VISIBLE | SS_NOTIFY, .x = 109, .y = 66, .cx = 80, .cy = 8},
    {.id = kClosable, .className = "STATIC", .style = WS_VISIBLE | SS_NOTIFY, .x = 109, .y = 76, .cx = 80, .cy = 8},
    {.id = kPricePlace, .className = "EDIT", .style = 0, .x = 25, .y = 86, .cx = 75, .cy = 12},
    {.id = kTif, .className = "COMBOBOX", .style = WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, .x = 105, .y = 86, .cx = 40, .cy = 60},
    {.id = kBuyButton, .className = "BUTTON", .text = "买入", .style = WS_VISIBLE | BS_PUSHBUTTON, .x = 25, .y = 104, .cx = 75, .cy = 30},
    {.id = kSellButton, .className = "BUTTON", .text = "卖出", .style = WS_VISIBLE | BS_PUSHBUTTON, .x = 105, .y = 104, .cx = 75, .cy = 30},
    {.id = kReset, .className = "BUTTON", .text = "复位", .style = WS_VISIBLE | BS_PUSHBUTTON, .x = 196, .y = 66, .cx = 34, .cy = 14},
    {.id = kCloseAll, .className = "BUTTON", .text = "全平", .style = WS_VISIBLE | BS_PUSHBUTTON, .x = 185, .y = 104, .cx = 35, .cy = 14},
};
// The font also sets the scale: dialog units are turned into pixels by its character size, so
// another face or size moves and resizes all the items.
constexpr Zarn::Platform::DialogTemplate kDemo{
    .id = 52902, .style = WS_POPUP | DS_SETFONT, .cx = 236, .cy = 150, .caption = "传统下单", .fontFace = "宋体", .fontSize = 9, .items = kItems};

// The panel under test. The template makes the plain controls, OnInitDialog attaches the library's
// classes to them and creates the few that the template lacks, and the handlers record what the
// controls report to their parent.
class CDemoPanel : public CZrDlg2 {
public:
    // The number has to match the id of kDemo, and that template has to be registered before
    // Create is called.
    CDemoPanel() : CZrDlg2(52902, nullptr) {}

    CZrTabCtrl2 tab{0, 0, 1, 20};
    CZrStockCombox2 picker;
    CZrComboBox2 hedge{0};
    CZrComboBox2 tif{0};
    CZrButton2 buy, sell, open, close, closeToday, autoCheck;
    CZrAmountHSpinEdit volume;
    CZrPriceHSpinEdit price;
    CZrPriceVSpinEdit protect;
    CZrColorStatic2 maxOpen, closable;
    CZrTradeButton2 buyButton, sellButton;
    CZrImageButton2 reset;
    CSkinButton2 lock;
    CConformFollowColorBtn closeAll;
    CZrControlSet2 offsets;

    BOOL OnInitDialog() override
    {
        CZrDlg2::OnInitDialog();
        // Each call attaches an object to a control that the template has already made. This has
        // to come before anything below that fills or changes the control through its object.
        picker.SubclassDlgItem(kPicker, this);
        hedge.SubclassDlgItem(kHedge, this);
        tif.SubclassDlgItem(kTif, this);
        buy.SubclassDlgItem(kBuy, this);
        sell.SubclassDlgItem(kSell, this);
        open.SubclassDlgItem(kOpen, this);
        close.SubclassDlgItem(kClose, this);
        closeToday.SubclassDlgItem(kCloseToday, this);
        autoCheck.SubclassDlgItem(kAuto, this);
        maxOpen.SubclassDlgItem(kMaxOpen, this);
        closable.SubclassDlgItem(kClosable, this);
        buyButton.SubclassDlgItem(kBuyButton, this);
        sellButton.SubclassDlgItem(kSellButton, this);
        reset.SubclassDlgItem(kReset, this);
        lock.SubclassDlgItem(kLock, this);
        closeAll.SubclassDlgItem(kCloseAll, this);

        // The tab strip is not in the template; its rectangle is in pixels, unlike the items
        // above.
        tab.Create(CRect(0, 0, 300, 24), this, kTab);
        for (const char* name : {"传统下单", "闪电下单", "三键下单"})
            tab.Add(name, true);
        // Selects the first tab without telling the parent: the test later expects exactly one
        // notice after one click.
        tab.TabIndex(0, false);

        // By product: a futures product's contracts, an option product's series of options.
        picker.SetLevel1({{"IF", "沪深300股指"}, {"IF期权", "沪深300股指期权"}});
        // The second level gives contracts for the future but a series for the option, and the
        // third level gives the options of that series. The full list of codes therefore has
        // IO2401-C-3900 where the series name stood.
        picker.SetLevel2({{"IF", {"IF2312", "IF2401"}}, {"IF期权", {"IF2401期权"}}});
        picker.SetLevel3({{"IF2401期权", {"IO2401-C-3900"}}});
        picker.SetWindowText("IF2312");
        // AddString returns the index of the new entry, which ties the code to its label whatever
        // the order of the list. ZRUI_ChangeHedge then selects by code and not by position.
        hedge.SetItemData(hedge.AddString("投机"), '1');
        hedge.SetItemData(hedge.AddString("保值"), '3');
        ZRUI_ChangeHedge(&hedge, '1');
        tif.SetItemData(tif.AddString("GFD"), 1);
        tif.SetCurSel(0);

        for (CZrButton2* b : {&buy, &sell, &open, &close, &closeToday, &autoCheck}) {
            b->InitDefaultBmps();
            b->SetTransparent(true);
        }
        // One button in each radio group starts checked, as setting a check from code does not
        // touch the rest of the group.
        buy.SetCheck(BST_CHECKED);
        open.SetCheck(BST_CHECKED);
        // The three offset buttons become one set, so that a single Hide takes them all away.
        HWND triple[] = {open.m_hWnd, close.m_hWnd, closeToday.m_hWnd};
        offsets.Initialize(triple, 3);

        volume.EnableSetting(true);
        volume.EnablePercent(true);
        // Created with an empty rectangle; the loop below gives the box its place.
        volume.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kVolume, kVolumeInner);
        // The lower bound is what turns SetValue(0) into 1 in the test.
        volume.SetMin(1);
        price.Create("", WS_CHILD | WS_VISIBLE, CRect(), this, kPrice, kPriceInner);
        ZRUI_InitFuturePrice(&price, 0, this, Json::Value());
        // Set after the general price setup so that these values stand: one decimal and a tick of
        // 0.2, which takes 3520.2 to 3520.4 in one step.
        price.SetDeci(1);
        price.SetIncrease(0.2);
        // Puts each box where its hidden edit lies, so the layout stays in the template and
        // follows its font. GetWindowRect gives screen coordinates while MoveWindow wants those of
        // the parent, hence the conversion between them.
        for (auto [box, place] : {std::pair<CWnd*, int>{&volume, kVolumePlace}, {&price, kPricePlace}}) {
            CRect r;
            GetDlgItem(place)->GetWindowRect(&r);
            ScreenToClient(&r);
            box->MoveWindow(&r);
        }
        price.SetWindowText("3520.2");
        CRect protectRect(185, 120, 230, 134);
        // This box has no hidden edit to follow; its rectangle is written in dialog units like the
        // template's and is turned into pixels here.
        MapDialogRect(&protectRect);
        protect.Create("", WS_CHILD | WS_VISIBLE, protectRect, this, 4031, 4032);
        protect.SetDeci(1);
        protect.SetIncrease(0.2);
        protect.SetWindowText("3500.0");
        volume.SetValue(2);

        maxOpen.SetColorText(0, "可开≤", 0);
        // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red. Part 0 of the label
        // stays black and part 1 is red.
        maxOpen.SetColorText(1, "7", 0x0000FF);
        closable.SetColorText(0, "可平/今 ", 0);
        closable.SetColorText(1, "3/1", 0x0000FF);

        buyButton.SetImageText("买入");
        buyButton.SetSplitRate(0.35, 0.4);
        buyButton.SetMoneyText("3520.2");
        buyButton.SetMaxAmount(7, "≤");
        sellButton.SetImageText("卖出");
        // The first face colour has green at 160 and red and blue at 60, which clears the margin
        // of 40 in Greenish. The buy button keeps its default face, which the picture test expects
        // to be red.
        sellButton.SetFaceColor(0x3CA03C, 0x50B850, 0x2E802E);
        sellButton.SetSplitRate(0.35, 0.4);
        sellButton.SetMoneyText("3520.0");
        sellButton.SetMaxAmount(5, "≤");
        reset.SetImageText("复位");
        ZRUI_UpdateCloseAllBtnColor(&closeAll);
        closeAll.SetButtonTitle("全平");
        return TRUE;
    }

    // The window handle of the box that last reported a change; the test sets it to 0 to see
    // whether a new report comes.
    LRESULT refreshFrom = 0;
    int tabNotices = 0;

protected:
    // The sending box passes its own handle in wParam, so one handler serves all the boxes.
    LRESULT OnRefresh(WPARAM wParam, LPARAM)
    {
        refreshFrom = static_cast<LRESULT>(wParam);
        return 1;
    }
    void OnTab(NMHDR*, LRESULT*) { ++tabNotices; }

    DECLARE_MESSAGE_MAP()
};

// Ties the two notices to their handlers: message 40208 to OnRefresh, and the tab strip's
// selection change to OnTab. Anything not listed goes on to the map of CZrDlg2. Entries and map
// are static because the function returns a pointer into them.
const AFX_MSGMAP* CDemoPanel::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnMessage<40208, &CDemoPanel::OnRefresh>(),
        Zarn::Afx::OnNotifyCode<static_cast<int>(TCN_SELCHANGE), kTab, &CDemoPanel::OnTab>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlg2::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

// Gives each test a new panel that is shown and has settled, so what one test clicks or types does
// not reach the next.
class ControlsPicture : public ::testing::Test {
protected:
    ControlsPicture()
    {
        // Has to come before Create, which finds the template by its id.
        Zarn::Platform::RegisterDialogTemplate(&kDemo);
        EXPECT_TRUE(panel.Create(52902, nullptr));
        panel.ShowWindow(SW_SHOW);
        // Lets the messages of creation and the first painting run out before a test probes pixels
        // or clicks.
        PumpUntilIdle();
    }
    ~ControlsPicture() override
    {
        // The window goes while the panel object and its controls still exist, and before the
        // template it was made from is unregistered.
        panel.DestroyWindow();
        Zarn::Platform::UnregisterDialogTemplate(&kDemo);
    }

    static CPoint Centre(CWnd& wnd, CWnd& in)
    {
        CRect r;
        wnd.GetWindowRect(&r);
        in.ScreenToClient(&r);
        return r.CenterPoint();
    }

    CDemoPanel panel;
};

// Red has to lead both other channels by more than 60. Pure red passes; black, white and greys
// fail, since their channels are equal.
bool Reddish(COLORREF c)
{
    return GetRValue(c) > GetGValue(c) + 60 && GetRValue(c) > GetBValue(c) + 60;
}
// The same idea with a smaller lead of 40.
bool Greenish(COLORREF c)
{
    return GetGValue(c) > GetRValue(c) + 40 && GetGValue(c) > GetBValue(c) + 40;
}

TEST_F(ControlsPicture, LooksLikeATradingPanel)
{
    // The name is fixed, so a later run replaces the picture of the one before.
    const std::string path = (std::filesystem::temp_directory_path() / "kvctrls_controls.png").string();
    ASSERT_TRUE(WriteWindowPng(panel.m_hWnd, path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    // The buy button is red and the sell button green near their edges, under the text.
    CRect buy, sell;
    // The rectangle comes in screen coordinates and is made relative to the panel, because the
    // pixel is probed in the panel's window.
    panel.buyButton.GetWindowRect(&buy);
    panel.ScreenToClient(&buy);
    panel.sellButton.GetWindowRect(&sell);
    panel.ScreenToClient(&sell);
    // Three pixels in from the corner is past a thin border and still clear of the text in the
    // middle.
    auto buyPixel = ProbePixel(panel.m_hWnd, {buy.left + 3, buy.top + 3});
    auto sellPixel = ProbePixel(panel.m_hWnd, {sell.left + 3, sell.top + 3});
    // A probe can come back empty, so this has to stop the test before the values are read.
    ASSERT_TRUE(buyPixel && sellPixel);
    EXPECT_TRUE(Reddish(*buyPixel)) << std::hex << *buyPixel;
    EXPECT_TRUE(Greenish(*sellPixel)) << std::hex << *sellPixel;

    // The closable label's red part has red pixels; its black part none.
    CRect label;
    panel.closable.GetWindowRect(&label);
    panel.ScreenToClient(&label);
    // Counts over the whole label and not at one point, because where the strokes of the text fall
    // depends on the font. Asking for more than 3 rules out a stray pixel.
    int red = 0;
    for (int x = label.left; x < label.right; ++x)
        for (int y = label.top; y < label.bottom; ++y)
            if (auto p = ProbePixel(panel.m_hWnd, {x, y}); p && Reddish(*p))
                ++red;
    EXPECT_GT(red, 3);

    // The selected tab carries its accent line.
    CRect first;
    panel.tab.GetItemRect(0, &first);
    // The item rectangle is in the tab strip's own coordinates, so the probe goes to that window
    // and not to the panel. It takes the middle of the top row.
    auto accent = ProbePixel(panel.tab.m_hWnd, {first.CenterPoint().x, first.top});
    ASSERT_TRUE(accent);
    // Read as a COLORREF this is blue: red 0, green 120, blue 215.
    EXPECT_EQ(*accent, 0xD77800u);
}

TEST_F(ControlsPicture, ControlsTakeMouseAndKeys)
{
    // A click on the second tab selects it and tells the parent.
    CRect second;
    panel.tab.GetItemRect(1, &second);
    Click(panel.tab.m_hWnd, second.CenterPoint());
    PumpUntilIdle();
    EXPECT_EQ(panel.tab.TabIndex(), 1);
    // Exactly one: the click must report once, and the selection made while the panel was set up
    // must not count.
    EXPECT_EQ(panel.tabNotices, 1);

    // The radios keep their groups; the trade button still clicks.
    Click(panel.sell.m_hWnd, {5, 5});
    PumpUntilIdle();
    EXPECT_EQ(panel.sell.GetCheck(), static_cast<int>(BST_CHECKED));
    // Nothing in the test clears this button; checking its neighbour in the same group has to do
    // it.
    EXPECT_EQ(panel.buy.GetCheck(), static_cast<int>(BST_UNCHECKED));

    // The price box steps by the tick from the keyboard and the wheel, and says so to the panel.
    ::SetFocus(panel.price.GetEditWnd());
    PressKey(VK_UP);
    PumpUntilIdle();
    EXPECT_EQ(panel.price.GetText(), "3520.4");
    // The report names the outer box, although the key went to its inner edit.
    EXPECT_EQ(panel.refreshFrom, reinterpret_cast<LRESULT>(panel.price.m_hWnd));
    CRect box;
    panel.price.GetClientRect(&box);
    // One notch towards the user is one tick down, which brings 3520.4 back to 3520.2.
    Wheel(panel.price.m_hWnd, box.CenterPoint(), -WHEEL_DELTA);
    PumpUntilIdle();
    EXPECT_EQ(panel.price.GetText(), "3520.2");
    // A text the program sets is not a user change.
    panel.refreshFrom = 0;
    panel.price.SetWindowText("对手价");
    PumpUntilIdle();
    EXPECT_EQ(panel.refreshFrom, 0);
    // A named price carries a code, while a plain number such as 3518.6 has none and gives an
    // empty string.
    EXPECT_EQ(panel.price.GetCurData(), "1");
    panel.price.SetWindowText("3518.6");
    EXPECT_EQ(panel.price.GetCurData(), "");

    // The protective box steps from its up and down zones.
    CRect zones;
    panel.protect.GetClientRect(&zones);
    // The zones lie one above the other at the right edge: two pixels from the top steps up, two
    // from the bottom steps down.
    Click(panel.protect.m_hWnd, {zones.right - 3, zones.top + 2});
    PumpUntilIdle();
    EXPECT_EQ(panel.protect.GetText(), "3500.2");
    // Two clicks follow each other without pumping, and both have to count: 3500.2 less two ticks
    // of 0.2 is 3499.8.
    Click(panel.protect.m_hWnd, {zones.right - 3, zones.bottom - 2});
    Click(panel.protect.m_hWnd, {zones.right - 3, zones.bottom - 2});
    PumpUntilIdle();
    EXPECT_EQ(panel.protect.GetText(), "3499.8");

    // The quantity box holds a whole number of at least one, or a percentage.
    panel.volume.SetValue(0);
    EXPECT_EQ(panel.volume.GetValue(), 1);
    panel.volume.SetWindowText("50%");
    EXPECT_TRUE(panel.volume.IsPercent());
    // The value is the number before the sign; IsPercent tells it apart from a quantity of 50.
    EXPECT_EQ(panel.volume.GetValue(), 50);

    // Typing in the picker narrows its list of every code, series flattened in place.
    EXPECT_EQ(panel.picker.AllCodes(), (std::vector<std::string>{"IF2312", "IF2401", "IO2401-C-3900"}));
    // Setting the text does not count as typing, so the narrowing is started by hand on the next
    // line. "IF24" fits IF2401 alone: IF2312 differs at the third character and the option at the
    // second.
    panel.picker.SetWindowText("IF24");
    ZRUI_OnHotKey(&panel.picker);
    EXPECT_EQ(panel.picker.GetCount(), 1);
    EXPECT_EQ(panel.picker.GetLBText(0), "IF2401");

    // The hedge list selects by item data; a group hides together.
    ZRUI_ChangeHedge(&panel.hedge, '3');
    EXPECT_EQ(panel.hedge.GetLBText(panel.hedge.GetCurSel()), "保值");
    panel.offsets.Hide();
    EXPECT_FALSE(::IsWindowVisible(panel.closeToday.m_hWnd));
}

} // namespace
