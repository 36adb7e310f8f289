#pragma once
// A dialog whose children follow its size by anchors: each corner of a child moves by a
// percentage of the dialog's growth (x %, y %). (0, 0)-(0, 0) keeps a child where it is,
// (100, 0)-(100, 0) keeps it at its distance from the right edge, (0, 0)-(100, 100) makes it
// grow with the dialog.
//
//     AddAnchor(1503, CSize(100, 0), CSize(100, 0));
#include <vector>

#include <KVCtrls/ZrDlg2.h>

class CResizableDialog2 : public CZrDlg2 {
public:
    CResizableDialog2(UINT templateId, CWnd* parent);
    ~CResizableDialog2() override;

    BOOL OnInitDialog() override;
    void AddAnchor(UINT id, CSize topLeft, CSize bottomRight);
    void AddAnchor(HWND child, CSize topLeft, CSize bottomRight);
    void RemoveAllAnchors();
    // Places every anchored child for the client size (cx, cy).
    void ArrangeLayout(int cx, int cy);

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();

private:
    struct Anchor {
        HWND child;
        CSize topLeft;
        CSize bottomRight;
        CRect start; // the child's rectangle at the start size, client coordinates
    };
    std::vector<Anchor> m_anchors;
    CSize m_start;
    bool m_bStarted = false;

    DECLARE_MESSAGE_MAP()
};
