#pragma once
// Asks the host's quote-subscription service to subscribe again what the open windows show;
// the exercise and self-hedge panels call it when a contract change leaves them without one.
// Looked up afresh on every call; without a kernel, registry or service nothing happens.
void RefreshQuoteSubscription();

// The form that names the panel's quote handler; the handler is not read.
template <class QuoteHandler>
void RefreshQuoteSubscription(const QuoteHandler&)
{
    RefreshQuoteSubscription();
}
