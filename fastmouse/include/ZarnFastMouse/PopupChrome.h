#pragma once
// The drawing pieces the fast-mouse windows share: theme brushes and fonts renewed in place, a
// client-sized back buffer (the ladder's too), and for the pop-ups the background with its
// caption band and caption text, and dragging by that band.
//
//     PopupChrome::RenewBrush(m_hBackBrush, background);
//     m_buffer.Renew(client);
//     PopupChrome::PaintCaption(m_buffer.dc, {client, m_hBackBrush}, {band, m_hBandBrush}, text);
#include <string>

#include <ZarnPlatform/Afx.h>

namespace PopupChrome {

// A solid brush of `colour` in place of `brush`, the old one deleted.
void RenewBrush(HBRUSH& brush, COLORREF colour);
// The theme font `item` (the framework's default face when the theme lacks it), its height
// scaled to the screen, in place of `font`, the old one deleted.
void RenewThemeFont(HFONT& font, const std::string& item);

// A memory DC with a bitmap the size of a window's client, selected.
struct BackBuffer {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;

    BackBuffer() = default;
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;
    ~BackBuffer() { Drop(); }

    // A new buffer of `client`'s size, compatible with the screen.
    void Renew(const RECT& client);
    void Drop();
};

struct Area {
    RECT rect;
    HBRUSH brush;
};
struct CaptionText {
    const std::string& text;
    HFONT font;
    COLORREF colour;
    int inset; // from the band's left edge
};
// The client filled with its brush, the band with its own, the text on the band: one line,
// vertically centred, transparent.
void PaintCaption(HDC dc, const Area& client, const Area& band, const CaptionText& caption);

// A press inside `band` moves `window` as a system caption would.
void DragByBand(CWnd& window, CPoint point, const RECT& band);

} // namespace PopupChrome
