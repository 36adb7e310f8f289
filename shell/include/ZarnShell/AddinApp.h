#pragma once
// The add-in's application object: one static instance, alive from library load to unload. It
// owns the singleton docked panels and keeps the registry of the panels shown docked, to which
// the host's message pre-translation is offered.
#include <atomic>
#include <cstdint>
#include <set>

#include <json/value.h>

#include <KVCtrls/ZrDlgOperate2.h>
#include <ZarnInterface/FuncRequest.h>
#include <ZarnPlatform/Afx.h>

// Base with nothing but a virtual destructor: what a function factory of the host template is.
namespace ZRXTemplate {
class CZRXFuncFactory {
public:
    virtual ~CZRXFuncFactory() = default;
};
} // namespace ZRXTemplate

class CZRXAddinFutureApp : public CWinApp, public ZRXTemplate::CZRXFuncFactory {
public:
    CZRXAddinFutureApp();
    ~CZRXAddinFutureApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Offers the message to the registered panels in ascending address order: a panel holding
    // the focus gets every message, the others only WM_MOUSEMOVE. The first non-zero answer wins.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Destroys the singleton panels in their fixed order; embedded panels stay registered.
    void DestroyPanels();
    void RegisterPanel(CZrDlgOperate2* panel);
    void UnregisterPanel(CZrDlgOperate2* panel);
    const std::set<CZrDlgOperate2*>& Registry() const { return m_registry; }

    std::int32_t ShowDockedPanel(ZRXTemplate::FuncRequest* request, const Json::Value& account,
                                 const Json::Value& placement, const Json::Value& extra);
    std::int32_t HideDockedPanel(ZRXTemplate::FuncRequest* request);
    std::int32_t CloseEmbeddedPanel(ZRXTemplate::FuncRequest* request);

    // The embedded order panels (1535), one instance per distinct request, kept only in the
    // registry. Found by the request's parent window (the instance's own window, or the parent
    // of an instance of the same panel number, work area and "id:" extra text).
    bool FindEmbeddedPanel(const ZRXTemplate::FuncRequest& request, CZrDlgOperate2*& found) const;
    std::int32_t ShowEmbeddedPanel(ZRXTemplate::FuncRequest* request, const Json::Value& account,
                                   const Json::Value& placement);
    CZrDlgOperate2* CreateEmbeddedPanel(ZRXTemplate::FuncRequest* request, const Json::Value& account,
                                        const Json::Value& placement);
    std::int32_t HideEmbeddedPanel(ZRXTemplate::FuncRequest* request);
    // Unregisters the instance; destroys it only when the request names its own window.
    std::int32_t DestroyEmbeddedPanel(ZRXTemplate::FuncRequest* request);

    // Set from the host's main-window message on a centre thread, hence kept as a handle value.
    void SetMainWindow(HWND hwnd) { m_mainWindow.store(HwndToId(hwnd)); }
    HWND GetMainWindowHandle() const { return HwndFromId(m_mainWindow.load()); }

    // The singleton of a docked panel number, or null (also for numbers without a singleton).
    CZrDlgOperate2* Singleton(int panelNo) const;

private:
    CZrDlgOperate2** SingletonSlot(int panelNo);

    std::set<CZrDlgOperate2*> m_registry;
    CZrDlgOperate2* m_pExercise = nullptr;       // 1516
    CZrDlgOperate2* m_pFutureMini = nullptr;     // 1529
    CZrDlgOperate2* m_pTradeSpeed = nullptr;     // 1501
    CZrDlgOperate2* m_pTradeThree = nullptr;     // 1502
    CZrDlgOperate2* m_pTradeNormal = nullptr;    // 1503
    CZrDlgOperate2* m_pAutoHedge = nullptr;      // 1518
    CZrDlgOperate2* m_pCancelExercise = nullptr; // 1517
    std::atomic<std::uint32_t> m_mainWindow{0};
};

CZRXAddinFutureApp& GetAddinApp();

// The panel number of a request: the second '-'-separated field of its function text, read as
// a decimal integer (leading digits; 0 when there are none).
int PanelNumberOf(const ZRXTemplate::FuncRequest& request);
// "L", "T", "R", "B" of a placement, 0 where missing.
CRect PlacementRect(const Json::Value& placement);
// A panel's window handle as the panel functions answer it.
std::int32_t HandleValue(const CWnd& wnd);
