/*
 * These tests check the intrusive reference count behind Handle: when it rises and falls, and when
 * the object dies. Each object adds one to a local counter in its destructor, so a test can tell a
 * late, early or double destruction from the right one. The rest covers empty handles, casts
 * between interfaces, and moves.
 */
#include "ZarnUtility/Handle.h"

#include <gtest/gtest.h>

using Zarn::Utility::DynamicCast;
using Zarn::Utility::Handle;
using Zarn::Utility::NullHandleException;
using Zarn::Utility::Shared;

namespace {

// Counts destructions so tests can see exactly when an object dies.
struct Probe : virtual Shared {
    explicit Probe(int* destroyed) : destroyed(destroyed) {}
    ~Probe() override { ++*destroyed; }
    int* destroyed;
};

// Two unrelated interfaces for the cast test. Virtual inheritance gives a Holder one Shared base,
// and so one count, though it reaches Shared by two paths.
struct HolderI : virtual Shared {};
struct OtherI : virtual Shared {};

// An object that holds the only reference to another one.
struct Holder : HolderI, Probe {
    explicit Holder(int* destroyed) : Probe(destroyed) {}
    Handle<Shared> held;
};

TEST(HandleTest, CountStartsAtZeroAndLastHandleDestroys)
{
    int destroyed = 0;
    auto* probe = new Probe(&destroyed);
    // A new object has no owner until the first handle takes it, which raises the count from 0 to
    // 1.
    EXPECT_EQ(probe->GetRef(), 0);
    {
        Handle<Probe> h(probe);
        EXPECT_EQ(probe->GetRef(), 1);
        Handle<Probe> copy = h;
        EXPECT_EQ(probe->GetRef(), 2);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(HandleTest, NoDeleteFlagKeepsObjectAliveAtZero)
{
    int destroyed = 0;
    auto* probe = new Probe(&destroyed);
    probe->SetNoDelete(true);
    { Handle<Probe> h(probe); }
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(probe->GetRef(), 0);
    {
        Handle<Probe> again(probe);
        EXPECT_EQ(probe->GetRef(), 1);
        // Clearing the flag while a handle still holds the object lets the release at the end of
        // this block destroy it.
        probe->SetNoDelete(false);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(HandleTest, AssigningTheHeldPointerLeavesCountUnchanged)
{
    int destroyed = 0;
    Handle<Probe> h(new Probe(&destroyed));
    Probe* raw = h.GetRaw();
    // Releasing before referencing would take the count from 1 to 0 here and destroy the object
    // that is being assigned.
    h = raw;
    h.Assign(raw);
    h = h;
    EXPECT_EQ(raw->GetRef(), 1);
    EXPECT_EQ(destroyed, 0);
}

TEST(HandleTest, AssignmentReferencesNewBeforeReleasingOld)
{
    // B holds the last reference to `holder`; the handle A inside it holds the only reference
    // to `inner`. Assigning A to B must leave `inner` alive in B.
    int destroyed = 0;
    // Both objects count into the same variable: 1 means the holder is gone, 2 means the inner one
    // followed.
    auto* holder = new Holder(&destroyed);
    auto* inner = new Probe(&destroyed);
    holder->held = inner;
    Handle<Shared> b(static_cast<HolderI*>(holder));
    ASSERT_EQ(inner->GetRef(), 1);

    // The right-hand handle lives inside the object this assignment destroys, so inner must gain
    // its second reference before the holder is released; its count goes 1, 2, 1.
    b = holder->held;
    EXPECT_EQ(destroyed, 1); // only the holder died
    ASSERT_EQ(b.GetRaw(), static_cast<Shared*>(inner));
    EXPECT_EQ(inner->GetRef(), 1);
    b.Release();
    EXPECT_EQ(destroyed, 2);
}

TEST(HandleTest, EmptyHandleTestsWithoutThrowingAndThrowsOnRead)
{
    Handle<Probe> empty;
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(empty.IsNull());
    EXPECT_FALSE(static_cast<bool>(empty));
    EXPECT_EQ(empty.GetRaw(), nullptr);
    try {
        (void)empty.Get();
        FAIL() << "Get on an empty handle must throw";
    } catch (const NullHandleException& e) {
        EXPECT_STREQ(e.what(), "include/ZarnUtility/Handle.h:36: Zarn::NullHandleException");
    }
    // The arrow and star operators check for null like Get, so the call on the missing object is
    // never reached.
    EXPECT_THROW((void)empty->GetRef(), NullHandleException);
    EXPECT_THROW((void)*empty, NullHandleException);
}

TEST(HandleTest, DynamicCastSharesTheObjectOrGivesEmpty)
{
    int destroyed = 0;
    Handle<Shared> base(static_cast<HolderI*>(new Holder(&destroyed)));
    Handle<HolderI> asHolder = DynamicCast<HolderI>(base);
    ASSERT_NE(asHolder, nullptr);
    EXPECT_EQ(base->GetRef(), 2);
    // A Holder is no OtherI, so the cast gives an empty handle, as does casting an empty one;
    // neither throws.
    EXPECT_EQ(DynamicCast<OtherI>(base), nullptr);
    EXPECT_EQ(DynamicCast<HolderI>(Handle<Shared>()), nullptr);
    base.Release();
    asHolder.Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(HandleTest, MoveTransfersWithoutTouchingTheCount)
{
    int destroyed = 0;
    Handle<Probe> a(new Probe(&destroyed));
    Handle<Probe> b(std::move(a));
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b->GetRef(), 1);
    Handle<Probe> c;
    c = std::move(b);
    EXPECT_EQ(c->GetRef(), 1);
    // Moving a handle onto itself must neither empty it nor drop its reference.
    c = std::move(c);
    EXPECT_EQ(c->GetRef(), 1);
    c.Release();
    EXPECT_EQ(destroyed, 1);
}

static_assert(sizeof(Handle<Shared>) == sizeof(void*), "a handle holds a single pointer");

} // namespace
