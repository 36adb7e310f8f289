#pragma once
// The library's shared look: the colours its controls start from.
#include <ZarnInterface/WinTypes.h>

struct CZRXCtrlConfig2 {
    static COLORREF m_sclrBackGround;   // the common background of lists and edits
    static COLORREF m_sclrText;         // text
    static COLORREF m_sclrBorder;       // frames
    static COLORREF m_sclrHighlight;    // hover and selection
    static COLORREF m_sclrBuy;          // the buy side (red)
    static COLORREF m_sclrSell;         // the sell side (green)
    static COLORREF m_sclrDisabledText;
};
