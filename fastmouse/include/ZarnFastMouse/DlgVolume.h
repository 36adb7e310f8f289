#pragma once
// The fast-mouse panel's quantity presets: eight groups of five order quantities, kept in the
// host's settings (section "快鼠配置"), one group of which is chosen. The owner runs it modally
// and, after IDOK, puts the chosen group's five quantities on its quick buttons:
//
//     CDlgVolume dlg(this);
//     dlg.m_strCaption = "预设下单数量";
//     if (dlg.DoModal() == IDOK && dlg.m_iChosenGroup >= 0)
//         use(dlg.m_nVolumes);
//
// A pop-up without a system caption: it paints its own caption band through a back buffer,
// carries a skinned close button there and is dragged by that band.
#include <cstdint>
#include <string>

#include <KVCtrls/ShadowDlg.h>
#include <KVCtrls/SkinButton2.h>
#include <ZarnFastMouse/PopupChrome.h>

class CDlgVolume : public CShadowDlg {
    DECLARE_DYNAMIC(CDlgVolume)

public:
    static constexpr int kGroups = 8;
    static constexpr int kGroupSize = 5;
    static constexpr int kFields = kGroups * kGroupSize;
    // The lowest and highest quantity a field takes.
    static constexpr int kMinVolume = 1;
    static constexpr int kMaxVolume = 999;

    // Radio of each group, in group order.
    static constexpr UINT kRadioIds[kGroups] = {1303, 1304, 1307, 1308, 1309, 1310, 1311, 1312};
    // The fields, group by group; field n (1-based) is entry n - 1.
    static constexpr UINT kFieldIds[kFields] = {
        3410, 1205, 3411, 1206, 1207, 3412, 1208, 3413, 1209, 1210, 3414, 1211, 3415, 1212,
        1213, 3416, 1214, 3417, 1215, 1216, 3418, 1217, 3419, 1218, 1219, 3420, 1220, 3421,
        1221, 1222, 3422, 1223, 3423, 1224, 1225, 3424, 1226, 3425, 1227, 1228,
    };
    // The built-in quantity of each field, in field order.
    static constexpr std::int32_t kDefaultVolumes[kFields] = {
        1,   2,   3,   4,   5,   2,   4,   6,   8,   10,  5,   10,  15,  20,  25,  10,  20,  30,  40,  50,
        20,  40,  60,  80,  100, 50,  100, 150, 200, 250, 100, 200, 300, 400, 500, 200, 400, 600, 800, 999,
    };

    explicit CDlgVolume(CWnd* parent);
    ~CDlgVolume() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    BOOL LoadTheme();
    void ResizeBackBuffer();

public:
    // Message handlers, public so that tests and derived maps can name them.
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnGroupRadio();
    void OnBtnRestoreDefaults();
    void OnBtnCloseCaption();
    LRESULT OnCtlColorBtn(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam);
    void OnEditChange();

    CSkinButton2 m_btnClose; // 3408
    CRect m_rcClient;
    CRect m_rcCaption;
    COLORREF m_clrCaptionText = 0;
    COLORREF m_clrBkgnd = 0xFFFFFF;
    bool m_bInitialized = false;
    PopupChrome::BackBuffer m_buffer;
    HFONT m_hCaptionFont = nullptr;
    HBRUSH m_hBkgndBrush = nullptr;
    HBRUSH m_hCaptionBrush = nullptr;
    std::string m_strCaption;
    // The chosen group's five quantities at OK, and that group (0-based); -1 and zeros until an
    // OK with a group checked.
    std::int32_t m_nVolumes[kGroupSize] = {};
    int m_iChosenGroup = -1;
    CEdit m_edtVolumes[kFields];

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // The first checked radio in group order, or -1.
    int CheckedGroup() const;
    // A field's quantity as OK stores it: its leading number kept to 1..999.
    std::int32_t FieldVolume(int index) const;
    void SetFieldVolume(int index, std::int32_t volume);
};
