/*
 * Checks the locking of a shared JSON value: who holds it, how deep the hold goes and what is
 * released after an error. The hold belongs to a thread and is counted, so each Lock or successful
 * TryLock needs its own unlock on the same thread. Since the holder never waits for itself, a test
 * can see a hold only from outside, which is why most tests probe through a second thread.
 */
#include "ZarnUtility/JsonDataUnit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using Zarn::Utility::Handle;
using Zarn::Utility::JsonDataUnit;
using Zarn::Utility::JsonDataVisitor;
using Zarn::Utility::NullHandleException;

namespace {

// TryLock from another thread: true while someone holds the unit. A thread that got it gives
// it straight back.
bool BusyFromAnotherThread(JsonDataUnit& unit)
{
    bool busy = false;
    std::thread([&] {
        // TryLock returns true for busy, so false means that this thread now holds the unit and
        // must release it before it ends.
        busy = unit.TryLock();
        if (!busy)
            unit.Unlock();
    }).join();
    return busy;
}

// Counts before adding its mark, so the first visit to a two-member object gives 2 and the next
// one gives 3.
struct CountMembers : JsonDataVisitor {
    void VisitValue(Json::Value& result, Json::Value* value) override
    {
        result = static_cast<Json::UInt>(value->size());
        (*value)["visited"] = true;
    }
};

Handle<JsonDataUnit> NewUnit(const Json::Value& initial = Json::Value())
{
    return Handle<JsonDataUnit>(new JsonDataUnit(initial));
}

TEST(JsonDataUnitThreadTest, LockIsTheHoldersHoweverDeep)
{
    auto unit = NewUnit();
    Json::Value* first = unit->Lock();
    Json::Value* second = unit->Lock(); // the holder does not wait for itself
    // Nested locks hand out the same value, not a copy.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(BusyFromAnotherThread(*unit));
    unit->Unlock();
    // One unlock for two locks leaves the unit held.
    EXPECT_TRUE(BusyFromAnotherThread(*unit));
    unit->Unlock();
    EXPECT_FALSE(BusyFromAnotherThread(*unit));
}

TEST(JsonDataUnitThreadTest, TryLockAnswersBusyNotSuccess)
{
    auto unit = NewUnit();
    EXPECT_FALSE(unit->TryLock()); // free: now held
    EXPECT_FALSE(unit->TryLock2()); // the holder again: still held, one level deeper
    EXPECT_TRUE(BusyFromAnotherThread(*unit));
    // The plain and the numbered calls share one count, so these two unlocks undo the two
    // successful tries above.
    unit->Unlock2();
    unit->Unlock();
    EXPECT_FALSE(BusyFromAnotherThread(*unit));
}

TEST(JsonDataUnitThreadTest, HolderMayUseEveryOperationWhileHolding)
{
    auto unit = NewUnit(Json::Value(1));
    Json::Value* value = unit->Lock();
    // Locks again internally, which works only because the holder may nest. The value is replaced
    // in place, so the pointer obtained before still shows the new content.
    unit->Set(Json::Value(2));
    EXPECT_EQ(unit->Get(), Json::Value(2));
    EXPECT_EQ(*value, Json::Value(2));
    unit->Unlock();
    EXPECT_FALSE(BusyFromAnotherThread(*unit));
}

TEST(JsonDataUnitThreadTest, StrayUnlockFromAnotherThreadDoesNotFreeTheHold)
{
    auto unit = NewUnit();
    unit->Lock();
    // Unlocking without holding has no effect, so the hold taken above survives.
    std::thread([&] { unit->Unlock(); }).join();
    EXPECT_TRUE(BusyFromAnotherThread(*unit));
    unit->Unlock();
    EXPECT_FALSE(BusyFromAnotherThread(*unit));
}

TEST(JsonDataUnitThreadTest, SetMovesOrCopiesAndGetCopies)
{
    auto unit = NewUnit(Json::Value("initial"));
    Json::Value moved(Json::objectValue);
    moved["WorkMode"] = 1;
    unit->Set(std::move(moved));
    // The move leaves the source null, which shows that the content was taken over and not copied.
    EXPECT_TRUE(moved.isNull());
    EXPECT_EQ(unit->Get()["WorkMode"], 1);

    Json::Value copied(Json::objectValue);
    copied["WorkMode"] = 2;
    unit->Set(copied);
    EXPECT_EQ(copied["WorkMode"], 2);

    // Get returns a copy; changing it leaves the unit at 2.
    Json::Value out = unit->Get();
    out["WorkMode"] = 3;
    EXPECT_EQ(unit->Get()["WorkMode"], 2);
}

TEST(JsonDataUnitThreadTest, VisitRunsTheVisitorOnTheValue)
{
    Json::Value initial(Json::objectValue);
    initial["a"] = 1;
    initial["b"] = 2;
    auto unit = NewUnit(initial);
    EXPECT_EQ(unit->Visit(Handle<JsonDataVisitor>(new CountMembers)), 2u);
    EXPECT_EQ(unit->Visit2(Handle<JsonDataVisitor>(new CountMembers)), 3u);
    EXPECT_TRUE(unit->Get()["visited"].asBool());
}

TEST(JsonDataUnitThreadTest, EmptyVisitorThrowsAndGivesTheLockBack)
{
    auto unit = NewUnit();
    // The handle is empty, so the visit fails after taking the lock and has to release it on the
    // way out.
    EXPECT_THROW(unit->Visit(Handle<JsonDataVisitor>()), NullHandleException);
    EXPECT_FALSE(BusyFromAnotherThread(*unit));
    // Thrown while the caller already held the unit: only the visit's own level is given back.
    unit->Lock();
    EXPECT_THROW(unit->Visit(Handle<JsonDataVisitor>()), NullHandleException);
    EXPECT_TRUE(BusyFromAnotherThread(*unit));
    unit->Unlock();
    EXPECT_FALSE(BusyFromAnotherThread(*unit));
}

TEST(JsonDataUnitThreadTest, ConcurrentWritersUnderTheLockLoseNothing)
{
    auto unit = NewUnit(Json::Value(0));
    constexpr int kThreads = 4;
    constexpr int kRounds = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                // Read, add and write happen under one hold. If the lock let two threads in
                // together, increments would be lost and the sum would fall short of 4 * 500 =
                // 2000.
                Json::Value* value = unit->Lock();
                *value = value->asInt() + 1;
                unit->Unlock();
            }
        });
    // The threads refer to unit by reference, so they must finish before it is read and goes out
    // of scope.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(unit->Get().asInt(), kThreads * kRounds);
}

} // namespace
