#pragma once
// CWinThread, CWinApp and the module-state guard.
//
// An application object is a static instance of a CWinApp subclass; AfxGetApp returns the
// latest one still alive. AFX_MANAGE_STATE does nothing: there is one module state here.
#include <ZarnPlatform/AfxWnd.h>

class CWinThread : public CCmdTarget {
public:
    CWinThread() = default;
    ~CWinThread() override = default;

    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Offers the message to the bound windows from its target up to the main window.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnIdle(LONG count);
    // Retrieves one message, offers it to PreTranslateMessage, translates and dispatches it;
    // false at WM_QUIT.
    virtual BOOL PumpMessage();
    // The message loop; returns ExitInstance's result.
    virtual int Run();
    CWnd* GetMainWnd() { return m_pMainWnd; }
};

class CWinApp : public CWinThread {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;

    BOOL InitInstance() override;
    int ExitInstance() override;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// Shows a message box owned by the main window; returns the button pressed (IDOK, ...).
int AfxMessageBox(LPCTSTR text, UINT type = 0, UINT helpId = 0);

struct AFX_MODULE_STATE {};
AFX_MODULE_STATE* AfxGetStaticModuleState();
AFX_MODULE_STATE* AfxGetModuleState();

class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE*) noexcept {}
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 zarnManagedState_(p)
