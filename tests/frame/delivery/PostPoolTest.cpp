#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

#include <ZarnFrame/PostPool.h>

#include "TestWindow.h"

namespace {

using namespace ZarnTest;

using namespace std::chrono_literals;

// Exposes the serial restart so it can be reached without two billion posts.
template <class T>
class RestartablePool : public CPostPool<T> {
public:
    using CPostPool<T>::SetLastSerial;
};

// Whether another thread can draw a serial now, i.e. lock A is free. Guarded, so a leaked lock
// fails the test instead of hanging it.
template <class T>
bool ProducersCanPost(CPostPool<T>& pool, const T& item)
{
    auto attempt = std::async(std::launch::async, [&] {
        auto posting = pool.Post(item);
        posting.Commit();
        return posting.Serial();
    });
    if (attempt.wait_for(10s) != std::future_status::ready) {
        ADD_FAILURE() << "lock A is still held";
        std::abort(); // the blocked producer cannot be joined
    }
    return attempt.get() > 0;
}

TEST(PostPoolTest, SerialsCountFromOneAndTakingRemovesTheItem)
{
    CPostPool<msg_item_s> pool;
    std::int32_t first, second;
    {
        auto posting = pool.Post(msg_item_s{58007160, Json::Value("a")});
        first = posting.Serial();
        posting.Commit();
    }
    {
        auto posting = pool.Post(msg_item_s{7, Json::Value("b")});
        second = posting.Serial();
        posting.Commit();
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    msg_item_s item;
    ASSERT_TRUE(pool.Take(second, item));
    EXPECT_EQ(item.id, 7);
    EXPECT_EQ(item.data, Json::Value("b"));
    EXPECT_FALSE(pool.Take(second, item)) << "an item is taken once";
    EXPECT_FALSE(pool.Take(99, item));
    EXPECT_EQ(pool.Size(), 1u);
}

TEST(PostPoolTest, AnUncommittedPostingRemovesItsItemAndFreesTheProducers)
{
    CPostPool<std::string> pool;
    {
        auto posting = pool.Post("dropped");
        EXPECT_EQ(pool.Size(), 1u);
    } // the window message was never posted
    EXPECT_EQ(pool.Size(), 0u);
    EXPECT_TRUE(ProducersCanPost(pool, std::string("next")));

    // An exception between drawing the serial and posting the message leaves nothing behind.
    try {
        auto posting = pool.Post("thrown");
        throw std::runtime_error("post failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(pool.Size(), 1u) << "only the committed item is left";
    EXPECT_TRUE(ProducersCanPost(pool, std::string("after")));
}

TEST(PostPoolTest, TheSerialRestartsAtOneAndKeepsItemsStillWaiting)
{
    struct Case {
        const char* what;
        std::int32_t lastSerial;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {"restart after the largest serial", CPostPool<int>::kLastSerial - 1, {CPostPool<int>::kLastSerial, 1, 2}},
        {"a last serial out of range restarts too", CPostPool<int>::kLastSerial, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartablePool<int> pool;
        pool.SetLastSerial(c.lastSerial);
        std::vector<std::int32_t> serials;
        for (int i = 0; i < 3; ++i) {
            auto posting = pool.Post(100 + i);
            serials.push_back(posting.Serial());
            posting.Commit();
        }
        EXPECT_EQ(serials, c.expected);
        // Every item survives the restart and is found under its own serial.
        for (int i = 0; i < 3; ++i) {
            int value = 0;
            ASSERT_TRUE(pool.Take(serials[i], value));
            EXPECT_EQ(value, 100 + i);
        }
    }
}

TEST(PostPoolTest, ARestartSkipsSerialsStillTaken)
{
    RestartablePool<int> pool;
    for (int i = 0; i < 2; ++i)
        pool.Post(i).Commit(); // serials 1 and 2 wait
    pool.SetLastSerial(CPostPool<int>::kLastSerial);
    auto posting = pool.Post(42);
    EXPECT_EQ(posting.Serial(), 3);
    posting.Commit();

    int value = 0;
    ASSERT_TRUE(pool.Take(1, value));
    EXPECT_EQ(value, 0);
    ASSERT_TRUE(pool.Take(3, value));
    EXPECT_EQ(value, 42);
}

TEST(PostPoolTest, ADestroyedPoolHoldsNothing)
{
    auto pool = std::make_unique<CPostPool<Json::Value>>();
    Json::Value big(Json::arrayValue);
    big.append("payload");
    pool->Post(big).Commit();
    pool.reset(); // AddressSanitizer reports the item if it leaked
}

class PostToTest : public ::testing::Test {
protected:
    TestWindow window;
    CPostPool<msg_item_s> pool;
};

TEST_F(PostToTest, TheWindowGetsThePoolAndTheSerial)
{
    std::int32_t serial = pool.PostTo(window.Hwnd(), msg_item_s{58007160, Json::Value(5)});
    ASSERT_GT(serial, 0);
    ASSERT_TRUE(window.PumpUntil([&] { return !window.Posted().empty(); }));

    const PostedMsg& got = window.Posted().front();
    EXPECT_EQ(got.message, WM_POSTED_PLATFORM_MSG);
    EXPECT_TRUE(pool.IsPool(got.wParam));
    EXPECT_EQ(got.lParam, serial);
    msg_item_s item;
    ASSERT_TRUE(pool.Take(static_cast<std::int32_t>(got.lParam), item));
    EXPECT_EQ(item.id, 58007160);
    EXPECT_EQ(item.data, Json::Value(5));
}

TEST_F(PostToTest, NothingIsStoredWhenTheWindowIsGoneOrThePostFails)
{
    HWND dead = window.Hwnd();
    window.Destroy();
    EXPECT_EQ(pool.PostTo(dead, msg_item_s{1, Json::Value()}), 0);
    EXPECT_EQ(pool.PostTo(nullptr, msg_item_s{1, Json::Value()}), 0);
    EXPECT_EQ(pool.Size(), 0u);

    // A full queue refuses the message after the window check passed: the item goes again and
    // the next producer is not blocked.
    TestWindow full;
    full.FillQueue();
    EXPECT_EQ(pool.PostTo(full.Hwnd(), msg_item_s{2, Json::Value()}), 0);
    EXPECT_EQ(pool.Size(), 0u);
    EXPECT_TRUE(ProducersCanPost(pool, msg_item_s{3, Json::Value()}));
}

// Taking an item also takes the committed items after it out of the map; each is still given
// once, by its own serial, in any order, and an item whose post is not settled stays in the map
// so that a failed post still removes it.
TEST(PostPoolTest, ItemsTakenAheadAreGivenOnceByTheirOwnSerial)
{
    CPostPool<msg_item_s> pool;
    for (int i = 1; i <= 5; ++i)
        pool.Post(msg_item_s{i, Json::Value(i * 10)}).Commit();
    {
        auto posting = pool.Post(msg_item_s{6, Json::Value(60)});

        msg_item_s item;
        ASSERT_TRUE(pool.Take(1, item));
        EXPECT_EQ(item.data, Json::Value(10));
        EXPECT_EQ(pool.Size(), 5u) << "four taken ahead and the unsettled one";
        for (int serial : {4, 2, 3}) {
            ASSERT_TRUE(pool.Take(serial, item)) << serial;
            EXPECT_EQ(item.id, serial);
            EXPECT_EQ(item.data, Json::Value(serial * 10));
        }
        EXPECT_FALSE(pool.Take(3, item)) << "given once";
        EXPECT_EQ(pool.Size(), 2u);
    } // the post failed: its item goes, which it can only if it was not taken ahead
    EXPECT_EQ(pool.Size(), 1u) << "only serial 5 is left";
    msg_item_s item;
    ASSERT_TRUE(pool.Take(5, item));
    EXPECT_EQ(item.data, Json::Value(50));
    EXPECT_EQ(pool.Size(), 0u);
}

} // namespace
