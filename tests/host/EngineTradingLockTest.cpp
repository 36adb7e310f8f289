// The trading lock: each change is announced once, in order with the engine's other messages.
#include <ZarnInterface/ZRXEngineI.h>

#include "EngineFixture.h"

namespace Zarn::Host::Testing {
namespace {

using Zarn::Interface::kMsgTradingLockChanged;

// Switches the engine's trading lock and reads the messages the fixture collects in sent. The
// first test checks that setting the lock to its present value stays silent; the second checks
// where lock messages fall among those caused by orders.
struct EngineTradingLock : EngineFixture {};

TEST_F(EngineTradingLock, EachChangeIsAnnouncedOnce)
{
    struct Step {
        bool lock;
        // The engine starts unlocked, so the first false changes nothing. Only the second, fourth
        // and sixth steps differ from the state before them.
        bool announced;
    } steps[] = {{false, false}, {true, true}, {true, false}, {false, true}, {false, false}, {true, true}};
    for (const Step& s : steps) {
        sent.clear();
        engine->SetTradingLocked(s.lock);
        EXPECT_EQ(engine->IsTradingLocked(), s.lock);
        auto told = SentWith(kMsgTradingLockChanged);
        ASSERT_EQ(told.size(), s.announced ? 1u : 0u) << "lock " << s.lock;
        if (s.announced) {
            EXPECT_EQ(told[0]["Locked"].asBool(), s.lock);
        }
    }
}

TEST_F(EngineTradingLock, TheLockIsAnnouncedBeforeTheOrdersItRefuses)
{
    SetBook("rb2505", {{3119, 50}}, {{3120, 50}}, 3120);
    // Messages from setting the book are dropped, so index 0 is the lock's.
    sent.clear();
    engine->SetTradingLocked(true);
    Json::Value reply;
    EXPECT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3120", 1)), kTradingLocked);
    engine->SetTradingLocked(false);
    EXPECT_EQ(engine->InsertOrder(reply, account, Order("SHFE", "rb2505", "0", "0", "3120", 1)), kAccepted);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].first, kMsgTradingLockChanged);
    EXPECT_TRUE(sent[0].second["Locked"].asBool());
    // More than two messages means the accepted order announced something too, after the two lock
    // changes.
    ASSERT_GT(sent.size(), 2u);
    // The unlock comes before anything the accepted order announces.
    EXPECT_EQ(sent[1].first, kMsgTradingLockChanged);
    EXPECT_FALSE(sent[1].second["Locked"].asBool());
}

} // namespace
} // namespace Zarn::Host::Testing
