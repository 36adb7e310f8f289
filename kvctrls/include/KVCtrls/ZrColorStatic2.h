#pragma once
// A label of up to five parts, each with its own text, colour and font, drawn one after the
// other ("可平/今 " in black, "3/1" in red). It keeps the static's click and double-click
// notifications (SS_NOTIFY).
//
//     m_stcClose.SetColorText(0, "可平 ", 0);
//     m_stcClose.SetColorText(1, "3", 0x0000FF);
#include <functional>
#include <string>

#include <json/value.h>

#include <ZarnPlatform/Afx.h>

class CZrColorStatic2 : public CWnd {
public:
    static constexpr int kParts = 5;
    using ClickFn = std::function<void(const Json::Value&)>;

    CZrColorStatic2();
    ~CZrColorStatic2() override;

    // A null font: the label's own font.
    void SetColorText(int part, const std::string& text, COLORREF colour, HFONT font = nullptr);
    // Colour and font of a part, and what a click on that part calls (with {"Part": part}).
    void SetColorTextEx(int part, COLORREF colour, HFONT font, ClickFn onClick, ClickFn onDoubleClick = {});
    void SetPartText(int part, const std::string& text);
    const std::string& GetPartText(int part) const;
    COLORREF GetPartColor(int part) const;
    // The parts joined, as a reader of the label sees them.
    std::string GetFullText() const;
    // 0 left-aligned, 1 centred, 2 right-aligned.
    void SetDrawFormat(int format);
    void SetBkColor(COLORREF colour);
    void SetTextBkColor(COLORREF colour);
    void Clear();

protected:
    void TextChanged();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonUp(UINT flags, CPoint point);

private:
    struct Part {
        std::string text;
        COLORREF colour = 0;
        HFONT font = nullptr;
        ClickFn onClick;
        ClickFn onDoubleClick;
        CRect drawn;
    };
    Part m_parts[kParts];
    int m_nFormat = 0;
    COLORREF m_clrBk = 0xF0F0F0;
    bool m_bOwnBk = false;
    COLORREF m_clrTextBk = 0;
    bool m_bTextBk = false;

    DECLARE_MESSAGE_MAP()
};
