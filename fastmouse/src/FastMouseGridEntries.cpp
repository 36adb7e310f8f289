// The callbacks behind the ladder's condition columns, which the panel keeps hidden, offered to
// automation by name, so a script reaches the condition-order flow the way the ladder would.
#include <ZarnFastMouse/FastMouseGrid.h>
#include <ZarnFastMouse/GridCallback.h>

#include <cstdio>

#include <ZarnPlatform/Testing.h>

namespace {

using Args = std::vector<double>;

// Checks the number of arguments and fills the error only when it is wrong. Any count other than 0
// or 1 is described as the two prices of a drag.
bool Arity(const Args& args, std::size_t wanted, std::string& error)
{
    if (args.size() == wanted)
        return true;
    error = wanted == 0 ? "takes no arguments"
            : wanted == 1 ? "takes the price of one row"
                          : "takes the prices of the row dragged from and the row dropped on";
    return false;
}

} // namespace

bool CFastMouseGrid::EntryReady(const std::vector<double>& args, std::size_t arity, std::string& error) const
{
    // The count is checked first, because the entries read args[0] and args[1] on the strength of
    // this method's success.
    if (!Arity(args, arity, error))
        return false;
    // As the ladder's clicks and drops: nothing before the first contract or without an owner.
    if (m_callback != nullptr && !m_contract.isNull())
        return true;
    error = "the ladder has no contract yet";
    return false;
}

// Looks a row up by price through NearestRow and writes to out only on success; on failure the
// caller gets a message naming the price instead.
bool CFastMouseGrid::EntryRow(double price, FastMouseGridRow& out, std::string& error) const
{
    const int index = NearestRow(price);
    if (index < 0 || index >= static_cast<int>(m_rows.size())) {
        char text[64];
        std::snprintf(text, sizeof text, "no row of the ladder holds the price %.6g", price);
        error = text;
        return false;
    }
    // A copy, as a click hands over the row it was on.
    out = m_rows[static_cast<std::size_t>(index)];
    return true;
}

// Called from OnCreate, since the entries are registered under the window's handle. The lambdas
// capture this, so they may run only while the grid exists.
void CFastMouseGrid::OfferEntries()
{
    namespace Testing = Zarn::Platform::Testing;
    Testing::OfferEntry(m_hWnd, "OnSumBuyCondition", [this](const Args& args, std::string& error) {
        if (!EntryReady(args, 0, error))
            return false;
        // Passes the live totals rather than a copy, as a click on the totals line does.
        m_callback->OnSumBuyCondition(&m_totals);
        return true;
    });
    Testing::OfferEntry(m_hWnd, "OnSumSellCondition", [this](const Args& args, std::string& error) {
        if (!EntryReady(args, 0, error))
            return false;
        m_callback->OnSumSellCondition(&m_totals);
        return true;
    });
    Testing::OfferEntry(m_hWnd, "OnRowBuyCondition", [this](const Args& args, std::string& error) {
        FastMouseGridRow row;
        // The order matters: EntryReady proves that there is exactly one argument before args[0]
        // is read, and the short circuit skips the lookup if it fails.
        if (!EntryReady(args, 1, error) || !EntryRow(args[0], row, error))
            return false;
        // The row is a local copy, so the pointer ends with this call; an owner that wants to keep
        // the data has to copy it. Changes made through the pointer do not reach the ladder.
        m_callback->OnRowBuyCondition(&row);
        return true;
    });
    Testing::OfferEntry(m_hWnd, "OnRowSellCondition", [this](const Args& args, std::string& error) {
        FastMouseGridRow row;
        if (!EntryReady(args, 1, error) || !EntryRow(args[0], row, error))
            return false;
        m_callback->OnRowSellCondition(&row);
        return true;
    });
    Testing::OfferEntry(m_hWnd, "OnDragBuyCondition", [this](const Args& args, std::string& error) {
        FastMouseGridRow from, to;
        // The first price is the row dragged from and the second the row dropped on. The callback
        // runs only if both were found, so it never sees half a drag.
        if (!EntryReady(args, 2, error) || !EntryRow(args[0], from, error) || !EntryRow(args[1], to, error))
            return false;
        m_callback->OnDragBuyCondition(&from, &to);
        return true;
    });
    Testing::OfferEntry(m_hWnd, "OnDragSellCondition", [this](const Args& args, std::string& error) {
        FastMouseGridRow from, to;
        // Both prices may lead to the same row; the two pointers still refer to separate copies.
        if (!EntryReady(args, 2, error) || !EntryRow(args[0], from, error) || !EntryRow(args[1], to, error))
            return false;
        m_callback->OnDragSellCondition(&from, &to);
        return true;
    });
}
