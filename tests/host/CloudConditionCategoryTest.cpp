// Cloud condition orders: the price category of a document becomes the triggered order's price.
#include "ConditionBookFixture.h"

namespace Zarn::Host::Testing {
namespace {

// Each case goes the same way: Wrapper builds the request, Add stores it, Trigger makes the
// condition true, and the order the engine then announces shows which price was chosen.
struct CloudConditionCategory : ConditionBookFixture {
    // A buy of one rb2505 when the last price reaches 3130, priced as the dialogs price it.
    Json::Value Wrapper(const Json::Value& category, const Json::Value& offset, const char* limitPrice) const
    {
        Json::Value doc = Document(">=", 3130.0, "0", "0", 1, category);
        Json::Value& order = doc["OrderAction"]["SmartOrder"]["Order"];
        // A null offset leaves the member out altogether, which is a different request from an
        // offset of 0; the "offset absent" case depends on that difference.
        if (!offset.isNull())
            order["LimitPriceOffset"] = offset;
        if (limitPrice != nullptr)
            order["LimitPrice"] = limitPrice;
        return Wrap(doc);
    }

    // Bid 3129, ask 3130, last 3130: the condition holds.
    void Trigger()
    {
        // Bid and ask lie one tick apart, so an own-side price (3129) can be told from an
        // opponent's price (3130), and one tick over the opponent gives 3131.
        SetBook("rb2505", {{3129, 50}}, {{3130, 50}}, 3130);
        engine->OnMarketMoved({&K("rb2505")});
    }
};

// The limit cases expect 3276 and 2964, which are 156 above and below 3120. A market order also
// carries 3276 as its price and differs from the upper-limit case only in its kind, "1".
TEST_F(CloudConditionCategory, TheCategoryTheDialogsWriteSetsThePrice)
{
    struct Case {
        const char* what;
        Json::Value category;
        Json::Value offset;
        const char* limitPrice;
        const char* price; // of the order entered, "129"
        const char* kind;  // its "40": "2" limit, "1" market
    } cases[] = {
        {"opponent", "对手价", 0, nullptr, "3130", "2"},
        {"opponent, offset absent", "对手价", Json::Value(), nullptr, "3130", "2"},
        {"opponent plus one tick", "对手价", 1, nullptr, "3131", "2"},
        {"opponent plus one as text", "对手价", "1", nullptr, "3131", "2"},
        {"opponent plus two", "对手价超二", 0, nullptr, "3132", "2"},
        {"own side", "挂单价", 0, nullptr, "3129", "2"},
        {"last", "最新价", 0, nullptr, "3130", "2"},
        {"upper limit", "涨停价", 0, nullptr, "3276", "2"},
        {"lower limit", "跌停价", 0, nullptr, "2964", "2"},
        {"limit of the own side", "停板价", 0, nullptr, "3276", "2"},
        {"market", "市价", 0, nullptr, "3276", "1"},
        {"trigger price", "触发价", 0, "3127", "3127", "2"},
        {"limit FOK at the given price", "限价FOK", 0, "3131", "3131", "2"},
        // What the book took before the dialogs' texts: mode codes, "0" and unnamed texts.
        {"mode code", "1", Json::Value(), nullptr, "3130", "2"},
        {"mode code two", "2", Json::Value(), nullptr, "3131", "2"},
        {"code zero", "0", Json::Value(), "3126", "3126", "2"},
        {"no category", "", Json::Value(), "3125", "3125", "2"},
        {"unnamed text with a price", "某价", 0, "3124", "3124", "2"},
    };
    // The last price must start below 3130: a condition that already holds could fire before the
    // case has cleared its announcements.
    SetBook("rb2505", {{3119, 50}}, {{3120, 50}}, 3120);
    engine->OnMarketMoved({&K("rb2505")});
    for (const Case& c : cases) {
        Json::Value reply;
        ASSERT_EQ(book->Add(account, Wrapper(c.category, c.offset, c.limitPrice), reply), 0) << c.what;
        const int id = reply["ConditionID"].asInt();
        // Clearing here makes orders[0] below the first order announced by this trigger, not one
        // left from adding the condition or from an earlier case.
        sent.clear();
        Trigger();
        EXPECT_EQ(One(id)["Status"].asString(), "25") << c.what << ": " << One(id)["StatusMsg"].asString();
        auto orders = SentWith(58007073);
        ASSERT_FALSE(orders.empty()) << c.what;
        EXPECT_EQ(orders[0]["129"].asString(), c.price) << c.what;
        EXPECT_EQ(orders[0]["40"].asString(), c.kind) << c.what;
        // Back below the trigger, and nothing left working for the next case.
        Json::Value working(Json::objectValue);
        // This filter takes whatever rb2505 order still works. A buy at 3129 or 2964 rests under
        // the ask of 3130, while one at 3130 or higher can fill at once.
        working["54"] = "SHFE";
        working["63"] = "rb2505";
        // The result is not checked, since a filled order leaves nothing to cancel. The call may
        // overwrite reply, so the condition's id was read from it earlier.
        engine->CancelOrders(reply, account, working);
        SetBook("rb2505", {{3119, 50}}, {{3120, 50}}, 3120);
        engine->OnMarketMoved({&K("rb2505")});
    }
}

// The missing price shows only when the condition fires: Add still accepts the request with 0, and
// the record then ends in status "27" with a message and no order announced.
TEST_F(CloudConditionCategory, ACategoryWithoutAPriceToUseEndsAsFailed)
{
    struct Case {
        const char* what;
        Json::Value category;
        Json::Value offset;
    } cases[] = {
        {"unnamed text", "某价", 0},
        {"opponent beyond two ticks", "对手价", 3},
        {"trigger price without one", "触发价", 0},
    };
    SetBook("rb2505", {{3119, 50}}, {{3120, 50}}, 3120);
    engine->OnMarketMoved({&K("rb2505")});
    for (const Case& c : cases) {
        Json::Value reply;
        ASSERT_EQ(book->Add(account, Wrapper(c.category, c.offset, nullptr), reply), 0) << c.what;
        const int id = reply["ConditionID"].asInt();
        sent.clear();
        Trigger();
        EXPECT_EQ(One(id)["Status"].asString(), "27") << c.what;
        EXPECT_FALSE(One(id)["StatusMsg"].asString().empty()) << c.what;
        EXPECT_TRUE(SentWith(58007073).empty()) << c.what;
        SetBook("rb2505", {{3119, 50}}, {{3120, 50}}, 3120);
        engine->OnMarketMoved({&K("rb2505")});
    }
}

} // namespace
} // namespace Zarn::Host::Testing
