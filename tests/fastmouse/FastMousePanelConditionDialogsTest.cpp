// The panel's entries to the condition-order dialogs: a condition cell of a row without orders of
// its side opens the editor and inserts what it gives, one with orders opens the list at that
// price; the login, the host's gate and the contract's support come first. The panel keeps its
// condition columns hidden, so the ladder's callbacks drive the entries here.
#include <map>

#include <ZarnFastMouse/DlgConditionAll.h>

#include "ConditionDialogFixture.h"
#include "FastMousePanelFixture.h"

namespace FastMouseTesting {
namespace {

using namespace Zarn::Platform::Testing;
namespace Dlg = ConditionTesting;

// Answers the modal dialogs that the condition callbacks raise, using a script keyed by template
// id: steps[3307] plays the editor and steps[3308] the list. A step runs while its dialog is open,
// inside the panel call that raised it, and either returns the dialog's result or nothing when it
// has closed the dialog by a click. Message boxes go to `boxes` and other dialogs to `dialogs`, in
// the order they opened.
class PanelConditionDialogs : public FastMousePanelFixture {
protected:
    using Step = std::function<std::optional<INT_PTR>(HWND dialog)>;

    void SetUp() override
    {
        FastMousePanelFixture::SetUp();
        if (HasFatalFailure())
            return;
        steps.clear();
        dialogs.clear();
        mine = std::make_unique<ModalAnswerer>([this](const ModalInfo& info) -> std::optional<INT_PTR> {
            if (info.kind == ModalKind::MessageBox) {
                boxes.push_back(info);
                return boxAnswer;
            }
            dialogs.push_back(info.templateId);
            auto step = steps.find(info.templateId);
            // A template without a step is cancelled, so a dialog the test did not expect still
            // closes and shows up in `dialogs`.
            return step == steps.end() ? std::optional<INT_PTR>(IDCANCEL) : step->second(info.window);
        });
    }

    void TearDown() override
    {
        // Taken off before the base tears down, in the reverse order of putting it on.
        mine.reset();
        FastMousePanelFixture::TearDown();
    }

    FastMouseGridRow RowAt(double price)
    {
        // Adding 0.5 before the cut to an integer rounds to the nearest scaled price: 2.30 at a
        // scale of 100 gives about 230.5, so 230 and not 229. A price off the ladder records a
        // failure and gives an empty row, so the test carries on without a bad index.
        const int index = grid().RowOfPrice(static_cast<std::int32_t>(price * grid().m_priceScale + 0.5));
        EXPECT_GE(index, 0) << price;
        return index >= 0 ? grid().m_rows[static_cast<std::size_t>(index)] : FastMouseGridRow{};
    }

    // The account's condition orders of the panel's contract, as the host keeps them.
    Json::Value Book() const
    {
        Json::Value key(Json::objectValue);
        key["ContractCode"] = "rb2505";
        key["ExchangeCode"] = "SHFE";
        Json::Value request(Json::objectValue);
        request["Contracts"].append(key);
        Json::Value list;
        engine->QueryRecords(list, account, Json::Value("ConditionOrder"), request);
        return list;
    }

    // The editor answered: quantity typed, optionally switched to close, OK.
    Step EditorOk(const std::string& quantity, bool close)
    {
        // Runs after EditorOk has returned, so quantity and close are captured by value.
        return [this, quantity, close](HWND editor) -> std::optional<INT_PTR> {
            captions.push_back(Dlg::Text(editor));
            modalDuring = panel->m_pModalDlg;
            Dlg::SetItemText(editor, 3426, quantity);
            if (close)
                Dlg::ClickDialogItem(*clock, editor, 1401);
            Dlg::ClickDialogItem(*clock, editor, IDOK);
            // No value is returned, since the click on OK ends the dialog with its own result.
            return std::nullopt;
        };
    }

    std::map<int, Step> steps;
    std::vector<int> dialogs;
    std::vector<std::string> captions;
    CDialog* modalDuring = nullptr;
    std::unique_ptr<ModalAnswerer> mine;
};

TEST_F(PanelConditionDialogs, ACellWithoutOrdersOfItsSideOpensTheEditorAndInsertsItsOrderAtTheRowPrice)
{
    struct Case {
        bool buySide;
        bool close;
        const char* direction;
        const char* offset;
        const char* caption;
    };
    // Both orders come out as sells. From the buy side, switching to close means selling the long,
    // hence direction 1 with offset 6; the sell side opens a short, hence 1 with offset 0.
    const Case cases[] = {
        {true, true, "1", "6", "新建多方条件单"},
        {false, false, "1", "0", "新建空方条件单"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The second case finds the first case's order still there, so growth by one is checked
        // and the last entry is taken as the new one.
        const Json::Value before = Book();
        FastMouseGridRow row = RowAt(3200);
        steps[3307] = EditorOk("2", c.close);
        if (c.buySide)
            panel->OnRowBuyCondition(&row);
        else
            panel->OnRowSellCondition(&row);
        Settle();
        EXPECT_EQ(captions.back(), c.caption);
        EXPECT_NE(modalDuring, nullptr);
        EXPECT_EQ(panel->m_pModalDlg, nullptr);
        const Json::Value book = Book();
        ASSERT_EQ(book.size(), before.size() + 1);
        const Json::Value& added = book[book.size() - 1];
        const Json::Value& order = ConditionOrderOf(added);
        EXPECT_EQ(order["Direction"].asString(), c.direction);
        EXPECT_EQ(order["OffsetFlag"].asString(), c.offset);
        EXPECT_EQ(order["Volume"].asInt(), 2);
        EXPECT_EQ(order["ExtRawData"]["119"].asString(), "1");
        EXPECT_DOUBLE_EQ(added["ConditionList"][0]["Price"]["Value"].asDouble(), 3200);
    }
    EXPECT_EQ(dialogs, (std::vector<int>{3307, 3307}));
    // Each opening writes what the editor started with.
    int logged = 0;
    for (const std::string& line : host->Log().Lines()) {
        if (line.find("CFastMousePanelDlg::PopupDlgConditionOne,CDlgCondition初始数据") == std::string::npos)
            continue;
        EXPECT_NE(line.find("m_bSHFEContract=1"), std::string::npos) << line;
        // 48 and 49 are the character codes of '0' and '1'. The first editor starts as a buy; its
        // order ends as a sell because the switch to close comes later.
        EXPECT_NE(line.find(logged == 0 ? "m_iDestDirect=48" : "m_iDestDirect=49"), std::string::npos) << line;
        ++logged;
    }
    EXPECT_EQ(logged, 2);
}

TEST_F(PanelConditionDialogs, CancellingTheEditorSendsNothing)
{
    FastMouseGridRow row = RowAt(3200);
    panel->OnRowBuyCondition(&row);
    Settle();
    EXPECT_EQ(dialogs, std::vector<int>{3307});
    EXPECT_TRUE(Book().empty());
    EXPECT_EQ(panel->m_pModalDlg, nullptr);
}

TEST_F(PanelConditionDialogs, ACellWithOrdersOfItsSideOpensTheListAtThatPrice)
{
    FastMouseGridRow row = RowAt(3200);
    steps[3307] = EditorOk("3", false);
    panel->OnRowBuyCondition(&row);
    Settle();
    ASSERT_EQ(Book().size(), 1u);
    // RowAt gives a copy, so it is taken again to see the flag the new order has set.
    row = RowAt(3200);
    ASSERT_NE(row.flags[0], 0);

    std::vector<std::string> ids;
    std::string title;
    steps[3308] = [&](HWND list) -> std::optional<INT_PTR> {
        title = Dlg::Text(list);
        modalDuring = panel->m_pModalDlg;
        // The cast relies on the panel keeping m_pModalDlg on the list dialog while template 3308
        // is up.
        auto* dialog = static_cast<CDlgConditionAll*>(modalDuring);
        for (int i = 0; i < dialog->m_wndListOrder.GetItemCount(); ++i)
            ids.emplace_back(dialog->m_wndListOrder.GetItemText(i, 3).GetString());
        return IDCANCEL;
    };
    panel->OnRowBuyCondition(&row);
    Settle();
    EXPECT_EQ(title, "此价位所有多方条件单");
    EXPECT_EQ(ids, std::vector<std::string>{"开多仓3手"});
    EXPECT_EQ(panel->m_pModalDlg, nullptr);

    // The short side of the same row has none: the editor again.
    row.flags[10] = 0;
    // The step for 3307 is still in place, so this puts in an opening sell of 3. `row` is a copy
    // and does not follow, hence the flag set by hand before the list is opened.
    panel->OnRowSellCondition(&row);
    Settle();
    row.flags[10] = 1;
    steps[3308] = [&](HWND list) -> std::optional<INT_PTR> {
        title = Dlg::Text(list);
        return IDCANCEL;
    };
    panel->OnRowSellCondition(&row);
    Settle();
    EXPECT_EQ(title, "此价位所有空方条件单");
    EXPECT_EQ(dialogs, (std::vector<int>{3307, 3308, 3307, 3308}));
}

TEST_F(PanelConditionDialogs, ANewOrderFromTheListCarriesThePanelsHedgeFlag)
{
    FastMouseGridRow row = RowAt(3200);
    // Set by hand with no order at the price: the flag alone sends the cell to the list.
    row.flags[0] = 1;
    panel->m_cHedgeFlag = '3';
    steps[3308] = [&](HWND list) -> std::optional<INT_PTR> {
        // The click opens the editor from inside the list's step, so the 3307 step runs before
        // this one returns. The order stays although the list then ends with Cancel.
        Dlg::ClickDialogItem(*clock, list, 3430);
        return IDCANCEL;
    };
    steps[3307] = EditorOk("4", false);
    panel->OnRowBuyCondition(&row);
    Settle();
    EXPECT_EQ(captions, std::vector<std::string>{"新建买方条件单"});
    const Json::Value book = Book();
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(ConditionOrderOf(book[0])["ExtRawData"]["119"].asString(), "3");
    EXPECT_EQ(ConditionOrderOf(book[0])["Volume"].asInt(), 4);
}

TEST_F(PanelConditionDialogs, TheLoginAndTheContractsSupportComeBeforeAnyDialog)
{
    FastMouseGridRow row = RowAt(3200);
    // Hides the fixture's member of the same name; kept so that the login can be put back for the
    // contract check.
    const Json::Value account = panel->m_jsAccount;
    panel->m_jsAccount = Json::Value();
    panel->OnRowBuyCondition(&row);
    // The same message with the flag set shows that the way to the list asks for the login just as
    // the way to the editor does.
    row.flags[0] = 1;
    panel->OnRowBuyCondition(&row);
    Settle();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "必须登录至少一个交易账号！");
    EXPECT_EQ(boxes[1].text, "必须登录至少一个交易账号！");

    panel->m_jsAccount = account;
    GiveContract("au2506C760");
    boxes.clear();
    FastMouseGridRow optionRow;
    panel->OnRowSellCondition(&optionRow);
    optionRow.flags[10] = 1;
    panel->OnRowSellCondition(&optionRow);
    Settle();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "该合约暂不支持设置条件单！");
    EXPECT_EQ(boxes[0].title, "提示");
    EXPECT_TRUE(dialogs.empty());
}

} // namespace
} // namespace FastMouseTesting
