// CWinThread, CWinApp, the application and module-state accessors and AfxMessageBox.
#include <ZarnPlatform/Afx.h>
#include <ZarnPlatform/Testing.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Held for each access to the list behind Apps().
std::mutex g_appsMutex;
std::vector<CWinApp*>& Apps()
{
    // Allocated once and not freed, so a static CWinApp destroyed at exit can still remove itself.
    static auto* apps = new std::vector<CWinApp*>();
    return *apps;
}

} // namespace

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return 0;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    if (!msg)
        return FALSE;
    // Without a main window stop is null, and the walk goes on until a window has no parent.
    HWND stop = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    return CWnd::WalkPreTranslateTree(stop, msg);
}

BOOL CWinThread::OnIdle(LONG)
{
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    MSG msg;
    // GetMessage returns 0 for WM_QUIT and -1 for an error; either one ends Run.
    if (::GetMessage(&msg, nullptr, 0, 0) <= 0)
        return FALSE;
    // A message that was consumed here must not be dispatched as well, or it would act twice.
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

int CWinThread::Run()
{
    while (PumpMessage()) {
    }
    return ExitInstance();
}

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName), m_hInstance(::GetModuleHandle(nullptr))
{
    std::lock_guard lock(g_appsMutex);
    // The newest object sits at the back, where AfxGetApp looks. When it is destroyed, the one
    // constructed before it becomes current again.
    Apps().push_back(this);
}

CWinApp::~CWinApp()
{
    std::lock_guard lock(g_appsMutex);
    std::erase(Apps(), this);
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

CWinApp* AfxGetApp()
{
    // The mutex is not recursive, so this must not be called while g_appsMutex is held.
    std::lock_guard lock(g_appsMutex);
    return Apps().empty() ? nullptr : Apps().back();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return ::GetModuleHandle(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return ::GetModuleHandle(nullptr);
}

AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    // Both module-state accessors return this one object, built on first use.
    static AFX_MODULE_STATE state;
    return &state;
}

AFX_MODULE_STATE* AfxGetModuleState()
{
    return AfxGetStaticModuleState();
}

namespace {

int ShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
#if __has_include(<ZarnPlatform/MsgBox.h>)
    return ::MessageBox(owner, text, caption, type);
#else
    // Until the platform's message boxes exist, the automation hook answers (or OK does).
    using namespace Zarn::Platform::Testing;
    ModalInfo info;
    info.kind = ModalKind::MessageBox;
    info.title = caption ? caption : "";
    info.text = text ? text : "";
    info.buttons = type;
    info.owner = owner;
    ModalOffer offer = OfferModal(info);
    // FinishModal receives the ticket of this offer and the same result the caller gets.
    auto result = static_cast<int>(offer.answer.value_or(IDOK));
    FinishModal(offer.ticket, result);
    return result;
#endif
}

} // namespace

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    CWinApp* app = AfxGetApp();
    CWnd* main = AfxGetMainWnd();
    // With no main window the active window becomes the owner, so the box still blocks the window
    // in use.
    HWND owner = main ? main->GetSafeHwnd() : ::GetActiveWindow();
    return ShowMessageBox(owner, text, app && app->m_pszAppName ? app->m_pszAppName : "", type);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    return ShowMessageBox(m_hWnd, text, caption ? caption : "", type);
}
