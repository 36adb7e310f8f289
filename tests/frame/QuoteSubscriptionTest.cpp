/*
 * Checks that a refresh looks up the subscription service through the host and hands it a null
 * JSON value. The fakes record both the lookups and the values, so the tests can show that nothing
 * is cached and that a missing link in the chain ends the call quietly.
 */
#include "ZarnFrame/QuoteSubscription.h"

#include <gtest/gtest.h>

#include <ZarnInterface/QuoteSubscribeSvcI.h>

#include "FakeHost.h"

using Zarn::Utility::Handle;

namespace {

struct Quotes : fake::Service<Zarn::Interface::QuoteSubscribeSvcI> {
    Quotes() : Service("Zarn.Platform.Service.QuoteSubscribeSvc") {}
    // Keeps each value so that a test can count calls and inspect what was passed.
    void Refresh(const Json::Value& what) override { refreshed.push_back(what); }
    std::vector<Json::Value> refreshed;
};

using QuoteSubscriptionTest = fake::HostTest;

TEST_F(QuoteSubscriptionTest, RefreshesWithANullValueLookingUpEveryTime)
{
    Handle<Quotes> quotes = Register(new Quotes);
    RefreshQuoteSubscription();
    RefreshQuoteSubscription(42); // the handler form
    ASSERT_EQ(quotes->refreshed.size(), 2u);
    EXPECT_TRUE(quotes->refreshed[0].isNull());
    // Two calls make two registry queries, so not even the registry is kept between them.
    EXPECT_EQ(kernel->objectQueries.size(), 2u);
    EXPECT_EQ(apis->queried, (std::vector<std::string>(2, "Zarn.Platform.Service.QuoteSubscribeSvc")));
}

TEST_F(QuoteSubscriptionTest, MissingPiecesDoNothing)
{
    RefreshQuoteSubscription(); // no such service
    Register(new fake::PlainService("Zarn.Platform.Service.QuoteSubscribeSvc"));
    RefreshQuoteSubscription(); // another type
    kernel->objects.clear();
    RefreshQuoteSubscription(); // no registry
    // Only the first two calls reached the registry; the third stopped at the kernel.
    EXPECT_EQ(apis->queried.size(), 2u);
}

TEST_F(QuoteSubscriptionTest, WithoutAKernelNothingHappensAndNothingThrows)
{
    Handle<Quotes> quotes = Register(new Quotes);
    SetKernel(nullptr);
    EXPECT_NO_THROW(RefreshQuoteSubscription());
    EXPECT_TRUE(quotes->refreshed.empty());
    EXPECT_TRUE(kernel->objectQueries.empty());
}

} // namespace
