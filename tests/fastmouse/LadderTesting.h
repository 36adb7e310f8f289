#pragma once
// The live panel with what the ladder tests add: the ladder's rows by price, clicks and drags on
// its cells as the mouse makes them, and working orders and positions placed in the stand-in
// engine.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>


#include <ZarnFrame/JsonAccess.h>

#include "../support/Json.h"
#include "FastMousePanelFixture.h"

namespace FastMouseTesting {

inline std::string Compact(const Json::Value& value)
{
    return JsonToCompactText(value);
}

using TestSupport::ParseJson;

class LadderFixture : public FastMousePanelFixture {
protected:
    // The ladder's row of a displayed price.
    FastMouseGridRow* Row(double price)
    {
        const int r = grid().RowOfPrice(static_cast<std::int32_t>(std::llround(price * panel->m_iPriceScale)));
        EXPECT_GE(r, 0) << price;
        return r >= 0 ? &grid().m_rows[r] : nullptr;
    }

    // The ladder refilled from the engine's lists, as the panel's position refresh does.
    void Refill()
    {
        grid().m_hedgeFlag = panel->m_cHedgeFlag;
        grid().FillHang();
        grid().FillPositions();
    }

    // A client point in the middle of the cell of column `column` on the row of `price`; the
    // ladder is scrolled only when the row is not shown.
    LPARAM Cell(std::int32_t column, double price)
    {
        const int r = grid().RowOfPrice(static_cast<std::int32_t>(std::llround(price * panel->m_iPriceScale)));
        EXPECT_GE(r, 0) << price;
        RECT header{};
        EXPECT_TRUE(grid().GetHeaderCellRect(column - 1, header)) << column;
        RECT client{};
        grid().GetClientRect(&client);
        const int h = grid().RowHeight();
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (int slot = 0; slot <= grid().VisibleSlots(); ++slot)
                if (grid().RowOfSlot(slot, client.bottom) == r)
                    return MAKELPARAM((header.left + header.right) / 2, 2 * h + slot * h + h / 2);
            grid().m_firstRow = std::max(0, r - 3);
        }
        ADD_FAILURE() << "row of " << price << " not shown";
        return 0;
    }
    LPARAM TotalsCell(std::int32_t column)
    {
        RECT header{};
        EXPECT_TRUE(grid().GetHeaderCellRect(column - 1, header)) << column;
        return MAKELPARAM((header.left + header.right) / 2, grid().RowHeight() + grid().RowHeight() / 2);
    }

    // A double click as the mouse makes it (click mode "双击"); a press on an own order or a
    // position starts the ladder's drag loop, which the release ends in place.
    void DoubleClickCell(LPARAM at)
    {
        grid().m_leaveTracking = true; // the test's pointer is not over the grid: no leave notice
        grid().SendMessage(WM_MOUSEMOVE, 0, at);
        grid().PostMessage(WM_LBUTTONUP, 0, at);
        grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        Zarn::Platform::Testing::PumpUntilIdle();
        grid().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        grid().SendMessage(WM_LBUTTONUP, 0, at);
        Settle();
    }

    // Pressed on one cell, moved and released on another.
    void Drag(std::int32_t fromColumn, double fromPrice, std::int32_t toColumn, double toPrice)
    {
        const LPARAM from = Cell(fromColumn, fromPrice);
        const LPARAM to = Cell(toColumn, toPrice);
        EXPECT_EQ(from, Cell(fromColumn, fromPrice)) << "both rows shown at once";
        grid().m_leaveTracking = true;
        grid().SendMessage(WM_MOUSEMOVE, 0, from);
        grid().PostMessage(WM_MOUSEMOVE, MK_LBUTTON, to);
        grid().PostMessage(WM_LBUTTONUP, 0, to);
        grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, from);
        Settle();
    }

    // A limit order that rests in the book (away from the quote); its engine record.
    Json::Value PlaceOrder(const std::string& exchange, const std::string& code, char direction, const std::string& price,
                           int volume = 1, char hedge = '1')
    {
        return SendOrder(TestSupport::LimitOrder(exchange, code, std::string(1, direction), price, volume, "0",
                                                 std::string(1, hedge)));
    }

    // The engine's cancellable orders of the panel's contract as "112@129x130" texts.
    std::vector<std::string> Working()
    {
        Json::Value filter(Json::objectValue);
        filter["54"] = panel->m_jsContract["54"];
        filter["63"] = panel->m_jsContract["63"];
        Json::Value options(Json::objectValue);
        options["CanBeCancelled"] = true;
        Json::Value list;
        engine->QueryOrders(list, account, filter, options);
        std::vector<std::string> out;
        for (const Json::Value& o : list) {
            const int left = std::atoi(o["130"].asString().c_str()) - std::atoi(o["113"].asString().c_str());
            std::string text = o["112"].asString();
            text.append("@").append(o["129"].asString()).append("x").append(std::to_string(left));
            out.push_back(text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // The engine's position rows of the panel's contract as "112/742:137@136" texts.
    std::vector<std::string> Held()
    {
        Json::Value filter(Json::objectValue);
        filter["54"] = panel->m_jsContract["54"];
        filter["63"] = panel->m_jsContract["63"];
        Json::Value list;
        engine->QueryPositions(list, account, filter, Json::Value());
        std::vector<std::string> out;
        for (const Json::Value& p : list) {
            std::string text = p["112"].asString();
            text.append("/").append(p["742"].asString()).append(":").append(p["137"].asString());
            out.push_back(text.append("@").append(p["136"].asString()));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    void Tick(CZrButton2& button, bool on) { button.SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }
    void SetQuantity(const std::string& text) { ::SetWindowText(panel->m_editVolume.GetEditWnd(), text.c_str()); }
};

} // namespace FastMouseTesting
