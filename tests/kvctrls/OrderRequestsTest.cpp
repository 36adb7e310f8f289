// The orders a close, a reverse and a lock send, from position rows.
#include <KVCtrls/OrderRequests.h>

#include <json/reader.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Fixed position rows go through the functions that turn them into close, reverse and lock orders,
// and the resulting fields are compared one by one. These functions need no host or window: rows
// and options go in as JSON, and an array of orders comes out in sending order. The tests share
// one set of three rows, chosen so that held and closable quantities differ and both sides occur.
// The last two tests cover the matching of rows to filter items and the text shown for
// confirmation.
Json::Value Parse(const char* text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text, text + std::strlen(text), &value, &errors)) << errors;
    return value;
}

// A long position of today (3 closable of 5 held), a long of earlier days (2) and a short (4, of
// which none is closable: frozen by a working order).
Json::Value Rows()
{
    return Parse(R"([
        {"54": "SHFE", "63": "rb2405", "112": "0", "119": "1", "135": "5", "137": "3", "742": "2"},
        {"54": "SHFE", "63": "rb2405", "112": "0", "119": "1", "135": "2", "137": "2", "742": "1"},
        {"54": "SHFE", "63": "rb2405", "112": "1", "119": "1", "135": "4", "137": "0", "742": "1"}
    ])");
}

TEST(OrderRequests, CloseSendsOneOrderPerClosableRow)
{
    // The short row has nothing closable and yields no order, so three rows give two. The volume
    // comes from the closable field 137, hence 3 and not the 5 held. The direction turns from 0 to
    // 1, because a long is closed by selling, and the offset is 2 for the row of today and 1 for
    // the one of earlier days.
    Json::Value orders = KVCtrls::CloseOrders(Rows(), Parse(R"({"40": "4"})"));
    ASSERT_EQ(orders.size(), 2u);
    struct Expect {
        const char* direction;
        const char* offset;
        const char* volume;
    } expect[] = {{"1", "2", "3"}, {"1", "1", "2"}};
    for (Json::ArrayIndex i = 0; i < orders.size(); ++i) {
        EXPECT_EQ(orders[i]["54"], "SHFE");
        EXPECT_EQ(orders[i]["63"], "rb2405");
        EXPECT_EQ(orders[i]["112"], expect[i].direction);
        EXPECT_EQ(orders[i]["117"], expect[i].offset);
        EXPECT_EQ(orders[i]["130"], expect[i].volume);
        EXPECT_EQ(orders[i]["40"], "4");
        EXPECT_EQ(orders[i]["119"], "1");
    }
    // Without a price type the close takes the counterparty price.
    EXPECT_EQ(KVCtrls::CloseOrders(Rows(), Json::Value())[0]["40"], "1");
}

TEST(OrderRequests, ReverseClosesThenOpensTheOtherSide)
{
    // The orders come in two blocks, all closes first and then the openings, since a position must
    // be closed before the other side is opened. Each opening repeats the volume of its close, 3
    // and 2; the short row again adds nothing.
    Json::Value orders = KVCtrls::ReverseOrders(Rows(), Json::Value());
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_EQ(orders[0]["117"], "2");
    EXPECT_EQ(orders[1]["117"], "1");
    for (Json::ArrayIndex i = 2; i < 4; ++i) {
        EXPECT_EQ(orders[i]["117"], "0");
        EXPECT_EQ(orders[i]["112"], "1"); // the long closed by selling is reopened short
    }
    EXPECT_EQ(orders[2]["130"], "3");
    EXPECT_EQ(orders[3]["130"], "2");
}

TEST(OrderRequests, LockOpensTheOtherSideForTheHeldQuantity)
{
    // Locking closes nothing, so it counts the held field 135 and adds up the rows of one side: 5
    // + 2 = 7 for the long. The short's 4 count in full although none is closable.
    Json::Value orders = KVCtrls::LockOrders(Rows(), Json::Value());
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0]["112"], "1");
    EXPECT_EQ(orders[0]["130"], "7"); // both long rows together, frozen or not
    EXPECT_EQ(orders[1]["112"], "0");
    EXPECT_EQ(orders[1]["130"], "4");
    EXPECT_EQ(orders[1]["117"], "0");
}

TEST(OrderRequests, FilterItemsMatchByContractHedgeAndSide)
{
    // The row is the short one with hedge flag 1. A field the item leaves out restricts nothing, a
    // field it names must be equal, and an item that is no object matches no row.
    const Json::Value row = Rows()[2];
    struct Case {
        const char* item;
        bool matches;
    } cases[] = {
        {R"({"54": "SHFE", "63": "rb2405"})", true},
        {R"({"54": "SHFE", "63": "rb2405", "119": "1", "112": "1"})", true},
        {R"({"54": "SHFE", "63": "rb2405", "112": "0"})", false},
        {R"({"54": "SHFE", "63": "rb2405", "119": "3"})", false},
        {R"({"54": "DCE", "63": "rb2405"})", false},
        {R"([1, 2])", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KVCtrls::PositionMatches(row, Parse(c.item)), c.matches) << c.item;
}

TEST(OrderRequests, ConfirmLinesNameWhatIsSent)
{
    Json::Value orders = Parse(R"([
        {"54": "CFFEX", "63": "IF2312", "112": "0", "117": "0", "40": "0", "129": "3520.2", "130": "1", "119": "1"},
        {"54": "CFFEX", "63": "IF2312", "112": "1", "117": "1", "40": "1", "129": "", "130": "2", "119": "3"}
    ])");
    // A limit price is printed as the number in field 129. The second order has price type 1 and
    // an empty price, so the name of the counterparty price stands in its place. Hedge flags 1 and
    // 3 become the words at the end of the lines.
    std::vector<std::string> lines = KVCtrls::ConfirmLines(orders);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "买入 开仓 IF2312 1手 价格 3520.2 投机");
    EXPECT_EQ(lines[1], "卖出 平仓 IF2312 2手 价格 对手价 保值");
}

} // namespace
