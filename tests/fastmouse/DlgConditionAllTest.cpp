// The list of condition orders at one price on its own, with the host's cloud book behind it:
// which orders it lists and how, its buttons and their selection rules, the editor it opens for
// new and existing orders, its refresh on the account's change message, and its layout.
#include <ZarnFastMouse/DlgConditionAll.h>

#include <set>

#include "ConditionDialogFixture.h"

namespace ConditionTesting {
namespace {

// Control ids of the list dialog. The editor it opens has its own, written as plain numbers in the
// tests: 3426 for the amount, 1304 for open, 1401 for close, 1907 for automatic stop and 3709 for
// today first.
constexpr int kList = 3427, kAdd = 3430, kModify = 3432, kPause = 3429, kStart = 3433, kDelete = 3428,
              kDeleteAll = 3431;

// Each test puts orders in the cloud book, fills a list with Prepare and opens it with Run. The
// clicks and checks on its controls sit in the step given to Run, because the window exists only
// while DoModal is running.
class DlgConditionAllTest : public ConditionDialogFixture {
protected:
    // The list of the buy side ('0') at 3200 on rb2505, filled as the panel fills it.
    void Prepare(CDlgConditionAll& list, int side = '0', double price = 3200)
    {
        // The lookups build on each other: the code gives the contract, the contract gives the
        // record, and the record gives the detail. `side` is the character '0' or '1', so it
        // arrives as 48 or 49, not as 0 or 1.
        Zarn::Interface::ZRXContractI& contracts = *GetZRXContractSvc();
        Json::Value contract;
        contracts.FindContract(contract, account, "rb2505");
        list.m_vContract = contract;
        contracts.GetStockPtr(list.m_stkContract, account, contract);
        list.m_pContractDetail = contracts.GetContractDetail(list.m_stkContract);
        list.m_jsAccount = account;
        list.m_iDestDirect = side;
        // With a step of 1 the row at 3200 takes triggers less than half a step away: 3199.6 and
        // 3200.4 belong to it, while 3199.5 and 3200.5 do not.
        list.m_dbPriceStep = 1;
        list.m_row.priceValue = price;
        // The list keeps a bare pointer, so the callback is a member of the fixture and outlives
        // every list made in a test.
        list.m_pFastMouseback = &callback;
        list.m_strCaption = "此价位所有多方条件单";
    }

    INT_PTR Run(CDlgConditionAll& list, Step during)
    {
        // 3308 is the list dialog's template. Without a step under that number the fixture would
        // answer the dialog with IDCANCEL at once. DoModal returns only after the step's answer,
        // so locals the step captured by reference are filled when Run returns.
        steps[3308] = std::move(during);
        return list.DoModal();
    }

    static std::vector<std::string> Column(CDlgConditionAll& list, int column)
    {
        // Reads the texts from the control and not from the book, so a test sees whether the list
        // itself was reloaded.
        std::vector<std::string> texts;
        for (int row = 0; row < list.m_wndListOrder.GetItemCount(); ++row)
            texts.emplace_back(list.m_wndListOrder.GetItemText(row, column).GetString());
        return texts;
    }
    static std::vector<std::string> Ids(CDlgConditionAll& list) { return Column(list, 0); }

    static void Select(CDlgConditionAll& list, std::initializer_list<int> rows, int focused)
    {
        // Both marks are cleared from every row first, so nothing is left over from an earlier
        // step. Selection and focus are then set apart from each other, because the buttons check
        // both; a negative `focused` leaves no row with the focus.
        for (int row = 0; row < list.m_wndListOrder.GetItemCount(); ++row)
            list.m_wndListOrder.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (int row : rows)
            list.m_wndListOrder.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        if (focused >= 0)
            list.m_wndListOrder.SetItemState(focused, LVIS_FOCUSED, LVIS_FOCUSED);
    }

    static std::set<int> SelectedRows(CDlgConditionAll& list)
    {
        std::set<int> rows;
        // The search begins after row -1, that is at row 0, and each further call begins after the
        // row last found, until -1 ends it.
        for (int row = list.m_wndListOrder.GetNextItem(-1, LVNI_SELECTED); row >= 0;
             row = list.m_wndListOrder.GetNextItem(row, LVNI_SELECTED))
            rows.insert(row);
        return rows;
    }

    FakeFastMouseback callback;
};

TEST_F(DlgConditionAllTest, ItListsTheLiveOrdersOfTheRowAndSideInIdOrder)
{
    const int openBuy = AddCondition({.trigger = 3200, .volume = 2});
    // A sell with offset "6" closes a long position, so it belongs to the buy side's list. Its
    // trigger of 3200.4 also tests the upper half of the row.
    const int closeSell = AddCondition({.trigger = 3200.4, .direction = "1", .offset = "6", .presetStop = true});
    AddCondition({.trigger = 3200.5});                    // half a tick above: another row
    AddCondition({.trigger = 3199.5});                    // half a tick below
    AddCondition({.trigger = 3200, .direction = "1"});    // an opening sell belongs to the other side
    AddCondition({.trigger = 3200, .offset = "6"});       // closing by buying: the short side's
    AddCondition({.trigger = 3200, .code = "rb2510"});    // another contract
    const int paused = AddCondition({.trigger = 3199.6, .volume = 5});
    const int deleted = AddCondition({.trigger = 3200});
    // Pausing and deleting are told apart here: the paused order stays in the list with its
    // status, the deleted one disappears from it.
    ASSERT_EQ(GetZRXEngineSvc()->ControlConditionOrder(account, 1, paused, nullptr), 0);
    ASSERT_EQ(GetZRXEngineSvc()->ControlConditionOrder(account, 2, deleted, nullptr), 0);
    Settle();

    CDlgConditionAll list(Owner());
    Prepare(list);
    std::vector<std::vector<std::string>> columns;
    Run(list, [&](HWND) -> std::optional<INT_PTR> {
        for (int column = 0; column < 6; ++column)
            columns.push_back(Column(list, column));
        return IDCANCEL;
    });
    ASSERT_EQ(columns.size(), 6u);
    using Texts = std::vector<std::string>;
    EXPECT_EQ(columns[0], (Texts{std::to_string(openBuy), std::to_string(closeSell), std::to_string(paused)}));
    EXPECT_EQ(columns[1], (Texts{"rb2505", "rb2505", "rb2505"}));
    EXPECT_EQ(columns[2], (Texts{"正在执行", "正在执行", "已暂停"}));
    // The wording joins the offset and the position's side: the closing sell reads 平多仓, a long
    // position being closed, although its direction is a sell.
    EXPECT_EQ(columns[3], (Texts{"开多仓2手", "平多仓1手", "开多仓5手"}));
    // The row's price is shown for all three, although two of them were entered at 3200.4 and
    // 3199.6.
    EXPECT_EQ(columns[4], (Texts{"3200", "3200", "3200"}));
    EXPECT_EQ(columns[5], (Texts{"否", "是", "否"}));
}

TEST_F(DlgConditionAllTest, OnTheShortSideAnOpeningSellAndAClosingBuyAreListed)
{
    const int openSell = AddCondition({.trigger = 3200, .direction = "1", .volume = 3});
    const int closeBuy = AddCondition({.trigger = 3200, .offset = "6", .volume = 4});
    // An opening buy at the same price, which must stay out of this list.
    AddCondition({.trigger = 3200});
    CDlgConditionAll list(Owner());
    Prepare(list, '1');
    std::vector<std::string> ids, volumes;
    Run(list, [&](HWND) -> std::optional<INT_PTR> {
        ids = Ids(list);
        volumes = Column(list, 3);
        return IDCANCEL;
    });
    EXPECT_EQ(ids, (std::vector<std::string>{std::to_string(openSell), std::to_string(closeBuy)}));
    EXPECT_EQ(volumes, (std::vector<std::string>{"开空仓3手", "平空仓4手"}));
}

TEST_F(DlgConditionAllTest, StatusTextsCoverEveryCode)
{
    // Codes 20 to 29 have a text each. 19 and 30 lie just outside the range and check the fallback
    // at both ends.
    const std::pair<int, const char*> cases[] = {
        {20, "新建单"}, {21, "初始化中"}, {22, "正在执行"}, {23, "已暂停"}, {24, "已触发"}, {25, "已完成"},
        {26, "已删除"}, {27, "执行错误"}, {28, "网络异常"}, {29, "无效单"}, {19, "未知单"},  {30, "未知单"},
    };
    for (auto [code, text] : cases)
        EXPECT_EQ(ConditionStatusText(code), text) << code;
}

TEST_F(DlgConditionAllTest, PauseReloadsWhileStartWaitsForTheChangeMessageAndTheSelectionSurvivesIt)
{
    const int first = AddCondition({.trigger = 3200});
    const int second = AddCondition({.trigger = 3200});
    const int third = AddCondition({.trigger = 3200});
    Settle();
    CDlgConditionAll list(Owner());
    Prepare(list);
    Run(list, [&](HWND dialog) -> std::optional<INT_PTR> {
        // Nothing selected: a notice and nothing sent.
        ClickItem(dialog, kPause);
        // The two buttons word their notices differently, which is why the texts of both boxes are
        // compared at the end.
        ClickItem(dialog, kStart);
        EXPECT_EQ(Status(first), "22");

        Select(list, {0, 2}, 2);
        ClickItem(dialog, kPause);
        EXPECT_EQ(Status(first), "23");
        EXPECT_EQ(Status(second), "22");
        EXPECT_EQ(Status(third), "23");
        // Checked before Settle, so these texts can only come from the reload that the pause
        // button does itself.
        EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"已暂停", "正在执行", "已暂停"}));
        // Delivers the change messages left over from the pause. Otherwise they could reload the
        // list after the start below and be taken for its effect.
        Settle();

        Select(list, {0, 2}, 0);
        ClickItem(dialog, kStart);
        EXPECT_EQ(Status(first), "22");
        // The book already says 22, but the row keeps its old text until the change message
        // arrives.
        EXPECT_EQ(Column(list, 2)[0], "已暂停");
        Settle();
        EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"正在执行", "正在执行", "正在执行"}));
        // Rows 0 and 2 and the focus on row 0 were set before the reload and must come through it
        // unchanged.
        EXPECT_EQ(SelectedRows(list), (std::set<int>{0, 2}));
        EXPECT_EQ(list.m_wndListOrder.GetNextItem(-1, LVNI_FOCUSED), 0);
        return IDCANCEL;
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "必须选择一个条件单!");
    EXPECT_EQ(boxes[1].text, "必须选择至少一个条件单!");
    EXPECT_EQ(boxes[1].title, "提示");
}

TEST_F(DlgConditionAllTest, AChangeMessageOfAnotherAccountLeavesTheListAlone)
{
    const int id = AddCondition({.trigger = 3200});
    Settle();
    CDlgConditionAll list(Owner());
    Prepare(list);
    Run(list, [&](HWND) -> std::optional<INT_PTR> {
        // The pause is announced but not yet delivered.
        EXPECT_EQ(GetZRXEngineSvc()->ControlConditionOrder(account, 1, id, nullptr), 0);
        // A copy with only the account number changed, so the list has to compare that part of the
        // id to tell the two apart.
        Json::Value other = account["EAccountID"];
        other["AccountID"] = "880999";
        list.OnZarnNotify(Zarn::Interface::kMsgConditionOrdersChanged, other, Json::Value());
        // Pumps window messages only. Settle would also deliver the centres, and with them the
        // pause message of the list's own account.
        PumpUntilIdle();
        // The book has already changed, so any reload would show 已暂停; the old text proves that
        // none took place.
        EXPECT_EQ(Column(list, 2), std::vector<std::string>{"正在执行"});
        Settle();
        EXPECT_EQ(Column(list, 2), std::vector<std::string>{"已暂停"});
        return IDCANCEL;
    });
}

TEST_F(DlgConditionAllTest, DeleteAsksThenDeletesEverySelectedOrder)
{
    // The default fields give an opening buy of one lot at 3200 on rb2505, so all three fall into
    // the prepared row.
    const int ids[] = {AddCondition({}), AddCondition({}), AddCondition({})};
    CDlgConditionAll list(Owner());
    Prepare(list);
    Run(list, [&](HWND dialog) -> std::optional<INT_PTR> {
        // Selected but the focus elsewhere: the focused row must be among them.
        Select(list, {0, 2}, 1);
        ClickItem(dialog, kDelete);
        EXPECT_EQ(boxes.back().text, "必须选择至少一个条件单!");

        Select(list, {0, 2}, 2);
        boxAnswer = IDCANCEL;
        ClickItem(dialog, kDelete);
        EXPECT_EQ(boxes.back().text, "您确认要删除选中的条件单吗？");
        // 0x41 is MB_OKCANCEL (1) together with MB_ICONINFORMATION (0x40).
        EXPECT_EQ(boxes.back().buttons, 0x41u);
        EXPECT_EQ(Status(ids[0]), "22");

        boxAnswer = IDOK;
        ClickItem(dialog, kDelete);
        EXPECT_EQ(Status(ids[0]), "26");
        EXPECT_EQ(Status(ids[1]), "22");
        EXPECT_EQ(Status(ids[2]), "26");
        // No Settle comes before this, so deleting reloads the list by itself, and only the
        // unselected middle order is left.
        EXPECT_EQ(Ids(list), std::vector<std::string>{std::to_string(ids[1])});
        return IDCANCEL;
    });
}

TEST_F(DlgConditionAllTest, DeleteAllAsksEvenForAnEmptyListAndDeletesEveryRow)
{
    const int ids[] = {AddCondition({}), AddCondition({.volume = 3})};
    CDlgConditionAll list(Owner());
    Prepare(list);
    Run(list, [&](HWND dialog) -> std::optional<INT_PTR> {
        boxAnswer = IDCANCEL;
        ClickItem(dialog, kDeleteAll);
        EXPECT_EQ(boxes.back().text, "您确认要删除列表内的全部条件单吗？");
        EXPECT_EQ(Ids(list).size(), 2u);
        boxAnswer = IDOK;
        ClickItem(dialog, kDeleteAll);
        EXPECT_EQ(Status(ids[0]), "26");
        EXPECT_EQ(Status(ids[1]), "26");
        EXPECT_TRUE(Ids(list).empty());
        // The count is taken with the list already empty. One more box after the click shows that
        // the question comes before any look at the rows.
        const std::size_t asked = boxes.size();
        ClickItem(dialog, kDeleteAll);
        EXPECT_EQ(boxes.size(), asked + 1);
        return IDCANCEL;
    });
}

TEST_F(DlgConditionAllTest, NewOpensTheEditorForAnOpeningOrderOfTheSide)
{
    for (int side : {'0', '1'}) {
        SCOPED_TRACE(side);
        CDlgConditionAll list(Owner());
        Prepare(list, side);
        std::string caption, amount;
        // Each flag starts as the opposite of what is expected, so the test fails if the editor
        // never opens and the step never fills them.
        bool open = false, todayFirst = false, autoStop = true;
        // Registered under the editor's template, 3307, next to the list's own step. It is set
        // again in each pass because it refers to locals of that pass. Cancelling means that no
        // order is sent.
        steps[3307] = [&](HWND editor) -> std::optional<INT_PTR> {
            caption = Text(editor);
            amount = ItemText(editor, 3426);
            open = Checked(editor, 1304);
            autoStop = Checked(editor, 1907);
            todayFirst = Checked(editor, 3709);
            return IDCANCEL;
        };
        Run(list, [&](HWND dialog) -> std::optional<INT_PTR> {
            ClickItem(dialog, kAdd);
            return IDCANCEL;
        });
        EXPECT_EQ(caption, side == '0' ? "新建买方条件单" : "新建卖方条件单");
        EXPECT_EQ(amount, "1");
        EXPECT_TRUE(open);
        // Unticked even though the callback would answer that stop parameters exist.
        EXPECT_FALSE(autoStop);
        EXPECT_TRUE(todayFirst);
    }
}

TEST_F(DlgConditionAllTest, ModifyOpensTheEditorWithTheOrdersOwnValues)
{
    AddCondition({.trigger = 3200, .direction = "1", .offset = "6", .volume = 3});
    // This order and the next separate two settings. PresetStopPosition decides the automatic stop
    // box, while the stop's OffsetFlag decides today first: "6" ticks it and "3" does not. The
    // third order has a stop entry but no PresetStopPosition, so its automatic stop stays off.
    AddCondition({.trigger = 3200, .volume = 6, .presetStop = true, .stopOffset = "6"});
    AddCondition({.trigger = 3200, .volume = 2, .stopOffset = "3"});
    struct Seen {
        std::string caption, amount;
        bool close, autoStop, todayFirst;
    };
    std::vector<Seen> seen;
    steps[3307] = [&](HWND editor) -> std::optional<INT_PTR> {
        seen.push_back({Text(editor), ItemText(editor, 3426), Checked(editor, 1401), Checked(editor, 1907),
                        Checked(editor, 3709)});
        return IDCANCEL;
    };
    CDlgConditionAll list(Owner());
    Prepare(list);
    Run(list, [&](HWND dialog) -> std::optional<INT_PTR> {
        // Row 0 is selected here without being given the focus, and that is not enough for the
        // modify button: it shows the notice and opens no editor.
        list.m_wndListOrder.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        ClickItem(dialog, kModify);
        EXPECT_TRUE(seen.empty());
        for (int row = 0; row < 3; ++row) {
            Select(list, {row}, row);
            ClickItem(dialog, kModify);
        }
        // A double-click in the list modifies the focused row too.
        Select(list, {1}, 1);
        RECT item{};
        list.m_wndListOrder.GetItemRect(1, &item, LVIR_BOUNDS);
        // Moves the clock on from the last button click, so that the two presses below count as a
        // double-click of their own.
        clock->Advance(600);
        DoubleClick(list.m_wndListOrder.GetSafeHwnd(), {item.left + 5, (item.top + item.bottom) / 2});
        PumpUntilIdle();
        return IDCANCEL;
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "必须选择一个条件单!");
    // One editor for each of the three rows and one for the double-click, whose amount of 6 shows
    // that it opened row 1 again.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].caption, "修改多方条件单");
    EXPECT_EQ(seen[0].amount, "3");
    EXPECT_TRUE(seen[0].close);
    EXPECT_EQ(seen[1].amount, "6");
    EXPECT_FALSE(seen[1].close);
    EXPECT_TRUE(seen[1].autoStop);
    EXPECT_TRUE(seen[1].todayFirst);
    EXPECT_EQ(seen[2].amount, "2");
    EXPECT_FALSE(seen[2].autoStop);
    EXPECT_FALSE(seen[2].todayFirst);
    EXPECT_EQ(seen[3].amount, "6");
}

TEST_F(DlgConditionAllTest, WhatTheEditorGivesIsSentAndTheListReloads)
{
    const int id = AddCondition({.trigger = 3200, .volume = 2});
    std::vector<std::string> afterAdd, afterModify;
    CDlgConditionAll list(Owner());
    Prepare(list);
    // Prepare leaves this field alone. It is set here because this test confirms the editor, so
    // the orders are really sent.
    list.m_chHedgeFlag = u'1';
    Run(list, [&](HWND dialog) -> std::optional<INT_PTR> {
        steps[3307] = [&](HWND editor) -> std::optional<INT_PTR> {
            SetItemText(editor, 3426, "5");
            ClickItem(editor, 1401);
            ClickItem(editor, IDOK);
            // With no answer from the step the editor stays open and ends through the click on its
            // own OK button, so its normal confirm path is used.
            return std::nullopt;
        };
        ClickItem(dialog, kAdd);
        // The click returns only when the editor it opened has closed, so the column can be read
        // straight away, without Settle.
        afterAdd = Column(list, 3);

        steps[3307] = [&](HWND editor) -> std::optional<INT_PTR> {
            SetItemText(editor, 3426, "9");
            ClickItem(editor, IDOK);
            return std::nullopt;
        };
        // Rows are in id order, so the order added first is still row 0 after the new one has
        // joined the list.
        Select(list, {0}, 0);
        ClickItem(dialog, kModify);
        afterModify = Column(list, 3);
        return IDCANCEL;
    });
    // The new one closes the long side: a sell that the buy-side list shows.
    EXPECT_EQ(afterAdd, (std::vector<std::string>{"开多仓2手", "平多仓5手"}));
    EXPECT_EQ(afterModify, (std::vector<std::string>{"开多仓9手", "平多仓5手"}));
    // The same id now holds 9 lots: the order was changed in place and not replaced by a new one.
    EXPECT_EQ(ConditionOrderOf(Condition(id))["Volume"].asInt(), 9);
}

TEST_F(DlgConditionAllTest, TheControlsFollowTheSizeAndTheDialogHasAMinimumSize)
{
    CDlgConditionAll list(Owner());
    Prepare(list);
    Run(list, [&](HWND dialog) -> std::optional<INT_PTR> {
        PumpUntilIdle(); // the posted size lays the controls out
        // Zeroed before it is sent, so the limits checked below can only come from the dialog's
        // answer.
        MINMAXINFO info{};
        ::SendMessage(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, 450);
        EXPECT_EQ(info.ptMinTrackSize.y, 330);
        // The first pass measures the dialog as it opens, the second after it has grown by 200 in
        // width and 100 in height. The same formulas must hold both times.
        for (int width : {0, 200}) {
            SCOPED_TRACE(width);
            if (width != 0) {
                RECT window{};
                ::GetWindowRect(dialog, &window);
                ::MoveWindow(dialog, window.left, window.top, window.right - window.left + width,
                             window.bottom - window.top + 100, TRUE);
                PumpUntilIdle();
            }
            RECT client{};
            ::GetClientRect(dialog, &client);
            auto place = [&](int id) {
                RECT rect{};
                ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
                POINT corner{rect.left, rect.top};
                ::ScreenToClient(dialog, &corner);
                // The corner is in client coordinates, as the distances below are measured from
                // the client area's edges.
                return std::pair{corner, SIZE{rect.right - rect.left, rect.bottom - rect.top}};
            };
            auto [listCorner, listSize] = place(kList);
            EXPECT_EQ(listCorner.x, 5);
            EXPECT_EQ(listCorner.y, 28);
            // In a client area 600 wide the list ends at 435 and the buttons begin at 450, a gap
            // of 15.
            EXPECT_EQ(listCorner.x + listSize.cx, client.right - 165);
            EXPECT_EQ(listCorner.y + listSize.cy, client.bottom - 5);
            const std::pair<int, int> buttons[] = {{kAdd, 30},   {kModify, 70},  {kPause, 110},
                                                   {kStart, 150}, {kDelete, 190}, {kDeleteAll, 230}};
            // The buttons keep to the right edge, but their tops are fixed, 40 apart, whatever the
            // height.
            for (auto [id, top] : buttons) {
                EXPECT_EQ(place(id).first.x, client.right - 150) << id;
                EXPECT_EQ(place(id).first.y, top) << id;
            }
            EXPECT_EQ(place(IDCANCEL).first.x, client.right - 150);
            // The cancel button follows the bottom edge, but the height counts as at least 250: at
            // 300 its top is 255, and at 200 it stays at 205.
            EXPECT_EQ(place(IDCANCEL).first.y, std::max(static_cast<int>(client.bottom), 250) - 45);
            EXPECT_EQ(place(3408).first.x, client.right - 23);
        }
        return IDCANCEL;
    });
}

} // namespace
} // namespace ConditionTesting
