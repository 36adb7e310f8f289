#pragma once
// A button drawn entirely from a skin image of the theme (the caption buttons, the lock and
// pop-out buttons), with a text format and a font per state for the buttons that show text.
#include <KVCtrls/ZrImageButton2.h>

class CSkinButton2 : public CZrImageButton2 {
public:
    CSkinButton2();

    // The image (owned by the theme) and its number of states.
    void SetBgImageInfo(Gdiplus::Image* image, int states);
    void SetBestSize(int cx, int cy);
    CSize GetBestSize() const;
    void SetFont(HFONT normal, HFONT hover, HFONT pressed);
    void SetTextFormat(UINT format);

protected:
    void DrawButton(CDC& dc, const CRect& client) override;

private:
    CSize m_best;
    HFONT m_hFonts[3] = {};
    UINT m_nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
};
