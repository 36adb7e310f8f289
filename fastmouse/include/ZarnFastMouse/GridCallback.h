#pragma once
// What the ladder hands its owner: every click on a totals or row cell and every drop of a drag,
// with the grid's record (valid for the duration of the call). The grid never trades itself.
#include <ZarnFastMouse/FastMouseGrid.h>

class IGridCallback {
public:
    virtual ~IGridCallback() = default;
    virtual void OnSumBuy(FastMouseGridTotals* totals) = 0;
    virtual void OnSumSell(FastMouseGridTotals* totals) = 0;
    virtual void OnSumBuyHang(FastMouseGridTotals* totals) = 0;
    virtual void OnSumSellHang(FastMouseGridTotals* totals) = 0;
    virtual void OnRowBuy(FastMouseGridRow* row) = 0;
    virtual void OnRowSell(FastMouseGridRow* row) = 0;
    virtual void OnRowBuyHang(FastMouseGridRow* row) = 0;
    virtual void OnRowSellHang(FastMouseGridRow* row) = 0;
    virtual void OnSumBuyPosition(FastMouseGridTotals* totals) = 0;
    virtual void OnSumSellPosition(FastMouseGridTotals* totals) = 0;
    virtual void OnSumBuyCondition(FastMouseGridTotals* totals) = 0;
    virtual void OnSumSellCondition(FastMouseGridTotals* totals) = 0;
    virtual void OnRowBuyPosition(FastMouseGridRow* row) = 0;
    virtual void OnRowSellPosition(FastMouseGridRow* row) = 0;
    virtual void OnRowBuyCondition(FastMouseGridRow* row) = 0;
    virtual void OnRowSellCondition(FastMouseGridRow* row) = 0;
    virtual void OnDragBuyHang(FastMouseGridRow* from, FastMouseGridRow* to) = 0;
    virtual void OnDragSellHang(FastMouseGridRow* from, FastMouseGridRow* to) = 0;
    virtual void OnDragBuyPosition(FastMouseGridRow* from, FastMouseGridRow* to) = 0;
    virtual void OnDragSellPosition(FastMouseGridRow* from, FastMouseGridRow* to) = 0;
    virtual void OnDragBuyCondition(FastMouseGridRow* from, FastMouseGridRow* to) = 0;
    virtual void OnDragSellCondition(FastMouseGridRow* from, FastMouseGridRow* to) = 0;
};
