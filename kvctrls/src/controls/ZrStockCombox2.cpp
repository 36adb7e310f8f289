#include <KVCtrls/ZrStockCombox2.h>

#include <strings.h>

CZrStockCombox2::CZrStockCombox2() = default;

void CZrStockCombox2::SetLevel1(const TextMap& entries)
{
    m_level1 = entries;
    Refill("");
}

void CZrStockCombox2::SetLevel2(const TextListMap& groups)
{
    m_level2 = groups;
    Refill("");
}

void CZrStockCombox2::SetLevel3(const TextListMap& series)
{
    m_level3 = series;
    Refill("");
}

void CZrStockCombox2::Clear()
{
    m_level1.clear();
    m_level2.clear();
    m_level3.clear();
    if (m_hWnd != nullptr)
        ResetContent();
}

std::vector<std::string> CZrStockCombox2::AllCodes() const
{
    std::vector<std::string> codes;
    // A picker given fewer levels lists the keys of its deepest one.
    if (m_level2.empty()) {
        for (const auto& entry : m_level1)
            codes.push_back(entry.first);
        return codes;
    }
    for (const auto& [entry, caption] : m_level1) {
        auto products = m_level2.find(entry);
        if (products == m_level2.end())
            continue;
        // A second-level key with a list of its own is a group of codes (an option series);
        // one without is a code (a futures contract listed under its product).
        for (const std::string& key : products->second) {
            auto contracts = m_level3.find(key);
            if (contracts != m_level3.end())
                codes.insert(codes.end(), contracts->second.begin(), contracts->second.end());
            else
                codes.push_back(key);
        }
    }
    return codes;
}

int CZrStockCombox2::Narrow(const std::string& prefix)
{
    Refill(prefix);
    return GetCount();
}

void CZrStockCombox2::Refill(const std::string& prefix)
{
    if (m_hWnd == nullptr)
        return;
    // The edit's text survives the refill: the user is typing into it.
    char text[256] = {};
    ::GetWindowText(m_hWnd, text, sizeof text);
    // Resetting the list also clears the edit, which is why the text is copied first and put back
    // at the end. The buffer keeps up to 255 characters.
    ResetContent();
    for (const std::string& code : AllCodes())
        if (prefix.empty() || strncasecmp(code.c_str(), prefix.c_str(), prefix.size()) == 0)
            AddString(code);
    ::SetWindowText(m_hWnd, text);
}

HWND CZrStockCombox2::GetEditWnd() const
{
    // Takes the first child window as the edit; the result is null when there is no child.
    return m_hWnd != nullptr ? ::GetWindow(m_hWnd, GW_CHILD) : nullptr;
}

void CZrStockCombox2::SetTextColors(COLORREF normal, COLORREF, COLORREF, COLORREF)
{
    // Only the first colour is used; the other three are ignored.
    SetTextColor(normal);
}

void CZrStockCombox2::SetDropImage(Gdiplus::Image* image, int)
{
    m_pDropImage = image;
    Invalidate();
}
