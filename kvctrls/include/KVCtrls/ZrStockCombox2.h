#pragma once
// The contract picker: an editable combo box over the three levels of the host's catalogue
// (exchanges, their products, the products' contracts). Its list holds the contract codes of
// every level in order; typing narrows it to the codes that begin with the text (ZRUI_OnHotKey).
// The picker's edit is its child, so "the focus is in the picker" means the focus window's
// parent is the picker.
//
//     m_cmbContract.SetLevel1(exchanges);   // "SHFE" -> "上期所"
//     m_cmbContract.SetLevel2(products);    // "SHFE" -> {"au", "rb"}
//     m_cmbContract.SetLevel3(contracts);   // "au" -> {"au2506", "au2508"}
#include <map>
#include <string>
#include <vector>

#include <KVCtrls/ZrComboBox2.h>

class CZrStockCombox2 : public CZrComboBox2 {
public:
    using TextMap = std::map<std::string, std::string>;
    using TextListMap = std::map<std::string, std::vector<std::string>>;

    CZrStockCombox2();

    void SetLevel1(const TextMap& exchanges);
    void SetLevel2(const TextListMap& products);
    void SetLevel3(const TextListMap& contracts);
    // Empties the levels and the list.
    void Clear();
    // Every contract code of the levels, exchange by exchange, product by product; with only
    // the first level (or the first two) set, the keys of the deepest level set.
    std::vector<std::string> AllCodes() const;
    // Refills the list with the codes that begin with `prefix` (case ignored); every code for "".
    int Narrow(const std::string& prefix);
    // The picker's edit (a child of the picker), or null for a list-only picker.
    HWND GetEditWnd() const;
    void SetTextColors(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled);
    void SetDropImage(Gdiplus::Image* image, int states);

private:
    void Refill(const std::string& prefix);

    TextMap m_level1;
    TextListMap m_level2;
    TextListMap m_level3;
    Gdiplus::Image* m_pDropImage = nullptr;
};
