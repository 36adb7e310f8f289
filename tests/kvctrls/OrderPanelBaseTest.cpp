// The order-panel base as the panels use it: the hooks at creation and their order, every kind
// of centre message reaching its hook on the window's thread, quotes, side prices by price mode,
// the query answers reaching their hooks later, keys, painting and sizing.
#include <KVCtrls/ZrDlgOrderPanelBase.h>

#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include <climits>

#include <gtest/gtest.h>
#include <json/reader.h>

#include <cfloat>
#include <thread>

#include "../support/Json.h"
#include "FakeHost.h"

namespace {

using namespace Zarn::Platform::Testing;

constexpr UINT kTemplate = 52901;
// The template has no child controls, so the sizes and paints a test sees are those of the panel
// itself.
constexpr Zarn::Platform::DialogTemplate kPanelTemplate{
    .id = kTemplate, .style = WS_POPUP | DS_SETFONT, .cx = 200, .cy = 120, .fontFace = "宋体", .fontSize = 9, .items = {}};

using TestSupport::ParseJson;

// A panel that writes down every hook the base calls, with the thread it ran on.
class CTestPanel : public CZrDlgOrderPanelBase {
public:
    CTestPanel() : CZrDlgOrderPanelBase(kTemplate, nullptr, FakeHost::Account()) {}

    // Data stays null for hooks that have nothing to show. The thread is kept because several
    // tests check where a hook ran and not just that it ran.
    struct Call {
        std::string hook;
        Json::Value data;
        std::thread::id thread;
    };
    // In the order of the calls and without a lock. That holds as long as hooks run on the
    // window's thread, which is the test's own.
    std::vector<Call> calls;
    // What KeyUpOrDown gives back: 0 lets the key go on, 1 has it swallowed.
    int keyAnswer = 1;

    std::vector<std::string> Hooks() const
    {
        std::vector<std::string> names;
        for (const Call& c : calls)
            names.push_back(c.hook);
        return names;
    }
    bool Called(const std::string& hook) const
    {
        for (const Call& c : calls)
            if (c.hook == hook)
                return true;
        return false;
    }
    // Searches from the end, so the newest call wins. The pointer leads into `calls` and is good
    // only until the next hook is noted or the list is cleared, as either can invalidate it.
    const Call* Last(const std::string& hook) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->hook == hook)
                return &*it;
        return nullptr;
    }

    void InitUI() override { Note("InitUI"); }
    void InitWindow() override { Note("InitWindow"); }
    void LoadTheme() override
    {
        // The base runs first and the note follows, so an entry "LoadTheme" means the base's part
        // is done. SubscribeMsg keeps the same order.
        CZrDlgOrderPanelBase::LoadTheme();
        Note("LoadTheme");
    }
    void SubscribeMsg() override
    {
        CZrDlgOrderPanelBase::SubscribeMsg();
        Note("SubscribeMsg");
    }
    void Resize(UINT type, int cx, int cy) override
    {
        // Positions in the array matter to the tests: 0 is the type, 1 the width, 2 the height.
        Json::Value d(Json::arrayValue);
        d.append(type);
        d.append(cx);
        d.append(cy);
        Note("Resize", d);
    }
    void Paint(CDC*, const CRect& client) override
    {
        Json::Value d(Json::arrayValue);
        d.append(client.Width());
        d.append(client.Height());
        Note("Paint", d);
    }
    int KeyUpOrDown(UINT key) override
    {
        // Noted before the answer is given, so a test can tell a key that was offered and declined
        // from one that never came here.
        Note("KeyUpOrDown", key);
        return keyAnswer;
    }
    void OnDynData() override { Note("OnDynData"); }
    void OnAccountChanged(const Json::Value& account) override
    {
        CZrDlgOrderPanelBase::OnAccountChanged(account);
        Note("OnAccountChanged", account);
    }
    bool OnPosChanged(const Json::Value& data) override
    {
        // Noted before the base runs, so this entry stands ahead of any hook the base calls from
        // inside. The order and trade hooks below do the same.
        Note("OnPosChanged", data);
        return CZrDlgOrderPanelBase::OnPosChanged(data);
    }
    bool UpdateCancelItems(HWND w, const Json::Value& d, const Json::Value& e, const Json::Value& items, bool f) override
    {
        Note("UpdateCancelItems", items);
        return CZrDlgOrderPanelBase::UpdateCancelItems(w, d, e, items, f);
    }
    bool UpdateTradeItems(HWND w, const Json::Value& d, const Json::Value& e, const Json::Value& trade, bool f) override
    {
        Note("UpdateTradeItems", trade);
        return CZrDlgOrderPanelBase::UpdateTradeItems(w, d, e, trade, f);
    }
    void OnUserCfgChanged() override
    {
        CZrDlgOrderPanelBase::OnUserCfgChanged();
        Note("OnUserCfgChanged");
    }
    void ContractListChanged() override { Note("ContractListChanged"); }
    void PositionListOrdered(const Json::Value& row) override { Note("PositionListOrdered", row); }
    bool OnStepDataReturn(HWND hwnd, const Json::Value& header, const Json::Value& data) override
    {
        // Keeps the header and not the data, since the header carries the request number in "5" by
        // which a reply is matched.
        Note("OnStepDataReturn", header);
        return CZrDlgOrderPanelBase::OnStepDataReturn(hwnd, header, data);
    }
    void ProcessZarnMsg(long id, const Json::Value& data, const Json::Value&) override
    {
        Json::Value d(Json::objectValue);
        // Cast because long has no exact match among the integer constructors of Json::Value,
        // which would make the assignment ambiguous.
        d["id"] = static_cast<Json::Int64>(id);
        d["data"] = data;
        Note("ProcessZarnMsg", d);
    }
    bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply) override
    {
        // The base decides whether the reply belongs to the current contract and stores the
        // quantities if so. Its verdict is what gets noted, so a test can tell a reply taken from
        // a reply dropped.
        const bool mine = CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, reply);
        Note("OnQueryMaxOpenCB", mine);
        return mine;
    }
    // Notes the member and not an argument, as the ratio is already stored when this hook is
    // called.
    void MarginRateCB() override { Note("MarginRateCB", m_dbMarginRatio); }
    bool OnCommissionRate(const Json::Value& request, const Json::Value& reply) override
    {
        const bool mine = CZrDlgOrderPanelBase::OnCommissionRate(request, reply);
        Note("OnCommissionRate", mine);
        return mine;
    }

private:
    void Note(const std::string& hook, const Json::Value& data = Json::Value())
    {
        // The thread id is taken here, inside the hook's own call, so it names the thread the base
        // used.
        calls.push_back({hook, data, std::this_thread::get_id()});
    }
};

class OrderPanelBase : public ::testing::Test {
protected:
    // The template and the engine's answers have to be in place before Create, because creation
    // already runs the hooks.
    OrderPanelBase()
    {
        Zarn::Platform::RegisterDialogTemplate(&kPanelTemplate);
        host.engine->maxOpen = ParseJson(R"({"MaxBuy": 7, "MaxSell": 5})");
        host.engine->marginRate = ParseJson(R"({"MarginRatio": 0.12})");
        host.engine->commissionRate = ParseJson(R"({"OpenByVolume": 3.0, "CloseByVolume": 3.0, "Show": true})");
        panel = std::make_unique<CTestPanel>();
        EXPECT_TRUE(panel->Create(kTemplate, nullptr));
    }
    ~OrderPanelBase() override
    {
        // A test may have destroyed the window itself, so the handle is checked first. The panel
        // then goes before its template is withdrawn, and the host, declared above it, goes last.
        if (panel->GetSafeHwnd() != nullptr)
            panel->DestroyWindow();
        panel.reset();
        Zarn::Platform::UnregisterDialogTemplate(&kPanelTemplate);
    }

    // Delivers from a centre thread, as the host does, then lets the window's thread run.
    void DeliverFromCentre(std::uint32_t id, const Json::Value& data)
    {
        // The thread is joined before the pump, for two reasons: the lambda holds references to
        // the arguments, and only after the join is it certain that the message has been passed on
        // to the window.
        std::thread centre([&] { host.normal->Deliver(id, data); });
        centre.join();
        PumpUntilIdle();
    }

    FakeHost::Host host;
    std::unique_ptr<CTestPanel> panel;
};

TEST_F(OrderPanelBase, CreationCallsTheHooksInOrderAndSubscribes)
{
    const std::vector<std::string> expected = {"InitUI", "InitWindow", "LoadTheme", "SubscribeMsg", "Resize"};
    std::vector<std::string> hooks = panel->Hooks();
    // Only the beginning is compared, as further hooks may follow the first five. The min matters
    // when there are fewer: three hooks stay three and fail the comparison, where a plain resize
    // to five would add empty names.
    hooks.resize(std::min(hooks.size(), expected.size()));
    EXPECT_EQ(hooks, expected);
    for (std::uint32_t id : {58007060u, 58007072u, 58007073u, 58007023u, 58007014u, 58007160u})
        EXPECT_TRUE(host.normal->IsSubscribed(id)) << id;
    // Once destroyed, the panel hears nothing more.
    panel->DestroyWindow();
    // The destroyed window can't take messages any more, so a subscription left behind would have
    // the centre call into a panel without one.
    EXPECT_FALSE(host.normal->IsSubscribed(58007072));
}

TEST_F(OrderPanelBase, EachCentreMessageReachesItsHookOnTheWindowsThread)
{
    // The contract is set first because some messages are checked against it. The key below names
    // the same contract, so they count as the panel's own.
    ASSERT_TRUE(panel->OnChangeStock(FakeHost::IF2312(), Json::Value(), false));
    const Json::Value key = ParseJson(R"({"54": "CFFEX", "63": "IF2312"})");
    // Most ids have a hook of their own. The last two have none and are expected in ProcessZarnMsg
    // directly.
    struct Case {
        std::uint32_t id;
        const char* hook;
    } cases[] = {
        {58007060, "OnAccountChanged"},  {58007072, "OnPosChanged"},     {58007073, "UpdateCancelItems"},
        {58007023, "UpdateTradeItems"},  {58007014, "OnUserCfgChanged"}, {58007050, "ContractListChanged"},
        {58007074, "PositionListOrdered"}, {58007063, "ProcessZarnMsg"}, {58007061, "ProcessZarnMsg"},
    };
    const std::thread::id ui = std::this_thread::get_id();
    for (const Case& c : cases) {
        // Cleared for each case, or Last could find a call left by an earlier message.
        panel->calls.clear();
        Json::Value data = c.id == 58007060 ? FakeHost::Account() : key;
        DeliverFromCentre(c.id, data);
        const CTestPanel::Call* call = panel->Last(c.hook);
        ASSERT_NE(call, nullptr) << c.id;
        // The delivery came from another thread, so equality here shows that the message changed
        // threads on its way.
        EXPECT_EQ(call->thread, ui) << c.id;
    }
    // Positions, orders and trades go on to ProcessZarnMsg after their own hook.
    panel->calls.clear();
    DeliverFromCentre(58007072, key);
    // The whole list is compared, which also fails if a hook runs twice or the order is turned
    // round.
    EXPECT_EQ(panel->Hooks(), (std::vector<std::string>{"OnPosChanged", "ProcessZarnMsg"}));
}

TEST_F(OrderPanelBase, StepRepliesPassTheFilterOnlyForThePanelsRequests)
{
    host.config->sections["期货下单设置"]["下单无需确认"] = true;
    // Makes the control read the changed setting, so that no confirmation dialog holds the order
    // up. The qualified name skips the panel's override, so nothing is noted.
    panel->COrderUniformControl::OnUserCfgChanged();
    Json::Value order = ParseJson(R"({"54": "CFFEX", "63": "IF2312", "112": "0", "117": "0", "40": "0",
                                   "129": "3520.2", "130": "1", "119": "1"})");
    ASSERT_EQ(panel->InsertOrderWithConfirmProcess(order, panel->m_hWnd, 1, 0x10111, false), 0);
    // The engine's counter has already moved on when the order returns: if it reads 101, the order
    // went out as 100.
    const std::string sent = std::to_string(host.engine->nextRequest - 1);
    panel->calls.clear();
    // The reply is complete but carries 999, a number this panel never sent, so it must not reach
    // the hook.
    DeliverFromCentre(58007160, ParseJson(R"({"RawContent": [{"3": "1001", "1": "0", "5": "999"}]})"));
    EXPECT_FALSE(panel->Called("OnStepDataReturn"));
    DeliverFromCentre(58007160, ParseJson(R"({"RawContent": [{"3": "1001", "1": "0", "5": ")" + sent + R"("}]})"));
    ASSERT_TRUE(panel->Called("OnStepDataReturn"));
    EXPECT_EQ(panel->Last("OnStepDataReturn")->data["5"], sent);
}

TEST_F(OrderPanelBase, ContractChangeTakesTheCatalogueAndTheQuote)
{
    EXPECT_FALSE(panel->m_bContractValid);
    EXPECT_TRUE(panel->OnChangeStock(FakeHost::IF2312(), Json::Value(), false));
    EXPECT_TRUE(panel->m_bContractValid);
    EXPECT_EQ(panel->m_jsContract["ContractCode"], "IF2312");
    EXPECT_EQ(panel->m_jsContract["ExchangeCode"], "CFFEX");
    EXPECT_DOUBLE_EQ(panel->m_dbPriceTick, 0.2);
    EXPECT_EQ(panel->m_iDeci, 1);
    EXPECT_EQ(panel->m_iPriceScale, 10);
    EXPECT_TRUE(panel->m_bHasQuote);
    EXPECT_EQ(panel->m_iLastPrice, 35201);
    // The same contract again, even in another case, is no change; an unknown one drops it.
    Zarn::STKPTR same = FakeHost::IF2312();
    same.ZRCode = "if2312";
    // False means nothing changed: "if2312" and "IF2312" are the same code. Without this, a
    // differently written code would drop the quote and subscribe again.
    EXPECT_FALSE(panel->OnChangeStock(same, Json::Value(), false));
    Zarn::STKPTR none;
    // A default record stands for no contract. Going from IF2312 to none is a change and gives
    // true, and going from none to none gives false.
    EXPECT_TRUE(panel->OnChangeStock(none, Json::Value(), false));
    EXPECT_FALSE(panel->m_bContractValid);
    EXPECT_TRUE(panel->m_jsContract.isNull());
    EXPECT_FALSE(panel->OnChangeStock(none, Json::Value(), false));
    // Leaving the contract must also end its quote subscription, or ticks of the old contract
    // would go on reaching the panel.
    EXPECT_EQ(host.quotes->Subscribers(FakeHost::IF2312()), 0);
}

TEST_F(OrderPanelBase, QuoteTicksReachOnDynDataOnTheWindowsThread)
{
    panel->OnChangeStock(FakeHost::IF2312(), Json::Value(), false);
    // Checked first, because with no subscriber the tick would do nothing and the check that
    // OnDynData has not run yet would pass without meaning.
    ASSERT_EQ(host.quotes->Subscribers(FakeHost::IF2312()), 1);
    panel->calls.clear();
    Zarn::Interface::QuoteSnapshot moved = FakeHost::IF2312Quote();
    moved.LastPrice = 35300;
    // The entry is replaced before the tick, and 3 is the MarketID of IF2312.
    host.quotes->snapshots[3] = moved;
    std::thread market([&] { host.quotes->Tick(FakeHost::IF2312()); });
    market.join();
    EXPECT_FALSE(panel->Called("OnDynData")); // not inside the market's call
    PumpUntilIdle();
    ASSERT_TRUE(panel->Called("OnDynData"));
    EXPECT_EQ(panel->Last("OnDynData")->thread, std::this_thread::get_id());
    EXPECT_EQ(panel->m_iLastPrice, 35300);
}

TEST_F(OrderPanelBase, GetPriceByPriceMode)
{
    double price = 0;
    // DBL_MAX is the answer for "no price", as 0 could be taken for a real one.
    EXPECT_EQ(panel->GetPrice('0', "", "1", 0, 1, price, false), DBL_MAX); // no contract yet
    panel->OnChangeStock(FakeHost::IF2312(), Json::Value(), false);
    // Direction '0' takes the ask and '1' the bid in mode 1. Mode 2 goes one tick of 0.2 further:
    // 3520.2 becomes 3520.4 and 3520.0 becomes 3519.8. Mode 4 gives '0' the bid, 5 the last price,
    // d the upper limit and e the lower. With an empty mode the text decides, either a price name
    // or a number.
    struct Case {
        char direction;
        const char* text;
        const char* mode;
        double expect;
    } cases[] = {
        {'0', "", "1", 3520.2}, {'1', "", "1", 3520.0}, {'0', "", "2", 3520.4}, {'1', "", "2", 3519.8},
        {'0', "", "4", 3520.0}, {'0', "", "5", 3520.1}, {'0', "", "d", 3872.0}, {'1', "", "e", 3168.0},
        {'0', "最新价", "", 3520.1}, {'1', "3518.4", "", 3518.4},
    };
    for (const Case& c : cases) {
        // The price comes back twice, as the result and through the reference, and both are
        // checked. The tolerance is needed because sums such as 3520.2 + 0.2 are not exact in
        // binary.
        EXPECT_NEAR(panel->GetPrice(c.direction, c.text, c.mode, 0x7FFFFFFF, 1, price, false), c.expect, 1e-9)
            << c.direction << " " << c.text << c.mode;
        EXPECT_NEAR(price, c.expect, 1e-9);
    }
}

TEST_F(OrderPanelBase, QueryAnswersReachTheirHooksLater)
{
    panel->OnChangeStock(FakeHost::IF2312(), Json::Value(), false);
    panel->calls.clear();
    panel->QueryMaxOpen("3520.2", "1");
    panel->QueryMarginRate();
    panel->QueryCommissionRate();
    EXPECT_TRUE(panel->calls.empty()); // never inside the query
    PumpUntilIdle();
    ASSERT_TRUE(panel->Called("OnQueryMaxOpenCB"));
    EXPECT_EQ(panel->Last("OnQueryMaxOpenCB")->data, true);
    EXPECT_EQ(panel->m_iMaxOpenBuy, 7);
    EXPECT_EQ(panel->m_iMaxOpenSell, 5);
    ASSERT_TRUE(panel->Called("MarginRateCB"));
    EXPECT_DOUBLE_EQ(panel->m_dbMarginRatio, 0.12);
    ASSERT_TRUE(panel->Called("OnCommissionRate"));
    // The reply gives 3.0 for opening and for closing by volume, and the test looks for it in
    // elements 0 and 2.
    EXPECT_DOUBLE_EQ(panel->m_dbCommission[0], 3.0);
    EXPECT_DOUBLE_EQ(panel->m_dbCommission[2], 3.0);
    // The request carried the price, the mode and the hedge flag.
    const Json::Value& asked = host.engine->calls.back()["Request"];
    EXPECT_EQ(asked["129"], "3520.2");
    EXPECT_EQ(asked["40"], "1");
    // The test passed only the price and the mode to QueryMaxOpen, so the hedge flag was added by
    // the panel.
    EXPECT_EQ(asked["119"], "1");
}

TEST_F(OrderPanelBase, OpenableQuantitiesPast32BitsAreHeldAtTheLargestOne)
{
    // The limits of int are 2147483647 and -2147483648, so 3000000000 is held at the first and
    // -3000000000 at the second. A number in a string is read like a number. A fraction such as
    // 2.5, or null, is no quantity and gives -1, the value for "not known".
    struct Case { const char* reply; int buy; int sell; } cases[] = {
        {R"({"MaxBuy": 3000000000, "MaxSell": 5})", INT_MAX, 5},
        {R"({"MaxBuy": 18446744073709551615, "MaxSell": -3000000000})", INT_MAX, INT_MIN},
        {R"({"MaxBuy": 1e300, "MaxSell": "4000000000"})", INT_MAX, INT_MAX},
        {R"({"MaxBuy": 2.5, "MaxSell": null})", -1, -1},
    };
    panel->OnChangeStock(FakeHost::IF2312(), Json::Value(), false);
    for (const Case& c : cases) {
        // The cases run on one panel, so each has to overwrite the values of the one before. The
        // last must turn INT_MAX back into -1.
        host.engine->maxOpen = ParseJson(c.reply);
        panel->calls.clear();
        panel->QueryMaxOpen("3520.2", "1");
        PumpUntilIdle();
        ASSERT_TRUE(panel->Called("OnQueryMaxOpenCB")) << c.reply;
        // True even where the quantities are unusable, since this only says that the reply is for
        // the current contract.
        EXPECT_EQ(panel->Last("OnQueryMaxOpenCB")->data, true) << c.reply;
        EXPECT_EQ(panel->m_iMaxOpenBuy, c.buy) << c.reply;
        EXPECT_EQ(panel->m_iMaxOpenSell, c.sell) << c.reply;
    }
}

TEST_F(OrderPanelBase, AnswerForAContractLeftMeanwhileIsDropped)
{
    panel->OnChangeStock(FakeHost::IF2312(), Json::Value(), false);
    panel->QueryMaxOpen("", "1");
    Zarn::STKPTR next;
    next.MarketID = 4;
    next.ZRCode = "IF2401";
    // The contract changes after the query and before the pump, so the answer for IF2312 arrives
    // when the panel already shows IF2401.
    panel->OnChangeStock(next, Json::Value(), false);
    PumpUntilIdle();
    ASSERT_TRUE(panel->Called("OnQueryMaxOpenCB"));
    // The hook is still called but reports false, and the quantity stays at -1. Taking it would
    // show the limits of one contract beside the name of another.
    EXPECT_EQ(panel->Last("OnQueryMaxOpenCB")->data, false);
    EXPECT_EQ(panel->m_iMaxOpenBuy, -1);
}

TEST_F(OrderPanelBase, PositionsGiveTheClosableQuantities)
{
    host.engine->positions = ParseJson(R"([
        {"54": "CFFEX", "63": "IF2312", "112": "0", "119": "1", "135": "3", "137": "2", "742": "2"},
        {"54": "CFFEX", "63": "IF2312", "112": "1", "119": "1", "135": "4", "137": "4", "742": "1"}
    ])");
    panel->OnChangeStock(FakeHost::IF2312(), Json::Value(), false);
    // The closable quantity comes from "137" and not from "135", so the long side has 2 and not 3.
    // That row has "742" as "2" and counts as today's. The short row has "1" there, so its 4 are
    // closable but none of them today.
    EXPECT_EQ(panel->m_iCloseLong, 2);
    EXPECT_EQ(panel->m_iCloseTodayLong, 2);
    EXPECT_EQ(panel->m_iCloseShort, 4);
    EXPECT_EQ(panel->m_iCloseTodayShort, 0);
    EXPECT_EQ(panel->m_iHoldShort, 4);
    // A change of another contract does not concern the panel.
    EXPECT_FALSE(panel->OnPosChanged(ParseJson(R"({"54": "SHFE", "63": "rb2405"})")));
    EXPECT_TRUE(panel->OnPosChanged(ParseJson(R"({"54": "CFFEX", "63": "IF2312"})")));
}

TEST_F(OrderPanelBase, KeysGoToKeyUpOrDownAndAnAnswerSwallowsThem)
{
    // Swallowing needs both: the key is one the hook is asked about, and the hook answers other
    // than 0. Return is offered but declined, so it goes on. 'A' is never offered, so the 1
    // prepared for it has no effect.
    struct Case {
        WPARAM key;
        int answer;
        BOOL swallowed;
    } cases[] = {{VK_TAB, 1, TRUE}, {VK_RETURN, 0, FALSE}, {VK_UP, 1, TRUE}, {VK_DOWN, 1, TRUE}, {'A', 1, FALSE}};
    for (const Case& c : cases) {
        panel->calls.clear();
        panel->keyAnswer = c.answer;
        MSG msg{};
        msg.hwnd = panel->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = c.key;
        EXPECT_EQ(panel->PreTansMsg(&msg), c.swallowed) << c.key;
        EXPECT_EQ(panel->Called("KeyUpOrDown"), c.key != 'A') << c.key;
    }
    // The dialog's own pre-translation asks the hook first, too.
    panel->calls.clear();
    // PreTansMsg was called directly above. This goes through the way MFC takes, so it fails if
    // the dialog handled Tab itself before asking the hook.
    MSG tab{};
    tab.hwnd = panel->m_hWnd;
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    panel->keyAnswer = 1;
    EXPECT_TRUE(panel->PreTranslateMessage(&tab));
    EXPECT_TRUE(panel->Called("KeyUpOrDown"));
}

TEST_F(OrderPanelBase, SizeAndPaintReachResizeAndPaint)
{
    // Creation has already noted a Resize, which would satisfy the check below without any new
    // size.
    panel->calls.clear();
    panel->SetWindowPos(nullptr, 0, 0, 320, 240, SWP_NOMOVE | SWP_NOZORDER);
    PumpUntilIdle();
    ASSERT_TRUE(panel->Called("Resize"));
    CRect client;
    panel->GetClientRect(&client);
    // Compared with the client rectangle and not with 320 by 240, as SetWindowPos sets the outer
    // size and the hook gets the client size.
    EXPECT_EQ(panel->Last("Resize")->data[1], client.Width());
    EXPECT_EQ(panel->Last("Resize")->data[2], client.Height());
    // A hidden window is not painted, so it has to be shown before the repaint.
    panel->ShowWindow(SW_SHOW);
    RepaintTree(panel->m_hWnd);
    ASSERT_TRUE(panel->Called("Paint"));
    EXPECT_EQ(panel->Last("Paint")->data[0], client.Width());
}

TEST_F(OrderPanelBase, PlacementWithAContractGivesTheNewPanelThatContract)
{
    auto other = std::make_unique<CTestPanel>();
    // Given before Create, since the new panel is expected to have its contract as soon as
    // creation is over. No OnChangeStock is called here, so the contract can come only from "stk".
    other->InitOrderParam(ParseJson(R"({"L": 0, "T": 0, "R": 100, "B": 100,
                                     "stk": {"MarketID": 3, "ZRCode": "IF2312", "Market": 3, "Serial": 1}})"));
    ASSERT_TRUE(other->Create(kTemplate, nullptr));
    EXPECT_TRUE(other->m_bContractValid);
    EXPECT_EQ(other->m_stkCur.ZRCode, "IF2312");
    // Destroyed while the object still exists, because the window's last messages go to it.
    other->DestroyWindow();
}

TEST_F(OrderPanelBase, FunctionNumberIsTheSecondFieldOfTheFunctionText)
{
    // The number is what stands between the first and the second dash, or up to the end: "A-1503"
    // gives 1503. "1535" has no second field and gives 0. In "X--2" the second field is empty, so
    // the result is 0 and the 2 is not taken in its place.
    struct Case {
        const char* text;
        int number;
    } cases[] = {{"ZRX-1535-1", 1535}, {"A-1503", 1503}, {"1535", 0}, {"", 0}, {"X--2", 0}};
    for (const Case& c : cases) {
        panel->SetFuncStr(c.text);
        EXPECT_EQ(panel->GetFuncNo(), c.number) << c.text;
        // The text is kept as it was given even when no number can be read from it.
        EXPECT_EQ(panel->GetFuncStr(), c.text);
    }
}

} // namespace
