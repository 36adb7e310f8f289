#pragma once
// The contract picker: an editable combo box over the three levels of the host's catalogue
// (products; under a futures product its contracts, under an option product its series; under
// a series its options). Its list holds the contract codes of every level in order; typing
// narrows it to the codes that begin with the text (ZRUI_OnHotKey). The picker's edit is its
// child, so "the focus is in the picker" means the focus window's parent is the picker.
//
//     m_cmbContract.SetLevel1(products);    // "au" -> "黄金", "au期权" -> "黄金期权"
//     m_cmbContract.SetLevel2(groups);      // "au" -> {"au2506", "au2508"}, "au期权" -> {"au2506期权"}
//     m_cmbContract.SetLevel3(series);      // "au2506期权" -> {"au2506C760", "au2506P760"}
#include <map>
#include <string>
#include <vector>

#include <KVCtrls/ZrComboBox2.h>

class CZrStockCombox2 : public CZrComboBox2 {
public:
    using TextMap = std::map<std::string, std::string>;
    using TextListMap = std::map<std::string, std::vector<std::string>>;

    CZrStockCombox2();

    void SetLevel1(const TextMap& entries);
    void SetLevel2(const TextListMap& groups);
    void SetLevel3(const TextListMap& series);
    // Empties the levels and the list.
    void Clear();
    // Every contract code of the levels, first-level entry by entry: a second-level key with a
    // third-level list stands for that list, one without for itself; with only the first level
    // set, its keys.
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
