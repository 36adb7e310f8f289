#pragma once
// The dialog base of every panel the shell hosts: it keeps what the shell gives (account, menu,
// function and extra texts, work area, placement), runs the initialisation hooks in a fixed
// order and paints through a memory DC.
//
// OnInitDialog: DoDataExchange (binding), InitUI, InitWindow, LoadTheme, then the order-panel
// base's SubscribeMsg, then Resize(SIZE_RESTORED, client width, client height).
#include <string>

#include <json/value.h>

#include <KVCtrls/ZrDlg2.h>
#include <ZarnInterface/StkPtr.h>

class CZrDlgOperate2 : public CZrDlg2 {
public:
    CZrDlgOperate2(UINT templateId, CWnd* parent, const Json::Value& account = Json::Value());
    ~CZrDlgOperate2() override;

    BOOL OnInitDialog() override;
    // Pre-translation offered by the shell; TRUE swallows the message.
    virtual BOOL PreTansMsg(MSG* msg);
    virtual void InitUI();
    virtual void InitWindow();
    virtual void SleepAction();
    virtual void OnPreDestroy();
    virtual int KeyUpOrDown(UINT key);
    virtual void SetMenuFuncKey(const std::string& key);
    virtual void SyncPrice(const Json::Value& params);
    virtual void ChangeStock(const Zarn::STKPTR& record, const Json::Value& options);
    virtual void CallStockChangeInstruct(const Zarn::STKPTR& record, const Json::Value& params);
    virtual void Paint(CDC* dc, const CRect& client);
    virtual void LoadTheme();
    virtual void Resize(UINT type, int cx, int cy);

    void SetAccountID(const Json::Value& account);
    void SetFuncStr(const std::string& text);
    void SetExtStr(const std::string& text);
    void SetWorkArea(int area);
    void SetMenuInfo(int menuNo, const std::string& menuName, int flag);
    void SetReqNo(const Json::Value& reply);
    void InitOrderParam(const Json::Value& placement);

    const Json::Value& GetAccountID() const { return m_jsAccount; }
    const std::string& GetMenuFuncKey() const { return m_strMenuFuncKey; }
    const std::string& GetFuncStr() const { return m_strFuncStr; }
    int GetFuncNo() const { return m_iFuncNo; }
    const std::string& GetExtStr() const { return m_strExtStr; }
    int GetWorkArea() const { return m_iWorkArea; }
    int GetMenuNo() const { return m_iMenuNo; }
    const std::string& GetMenuName() const { return m_strMenuName; }
    const std::string& GetReqNo() const { return m_strReqNo; }

    Json::Value m_jsAccount;
    Json::Value m_jsOrderParam;   // the placement of InitOrderParam
    COLORREF m_clrBackGround = 0xF0F0F0;
    COLORREF m_clrBackGround2 = 0xFFFFFF;
    CRect m_rcClient;
    CDC m_memDC;                  // the paint surface Paint draws into
    bool m_bControlsBound = false;

protected:
    // Between LoadTheme and Resize in OnInitDialog; the order-panel base subscribes here.
    virtual void OnHooksInitialised();

public:
    // Message handlers, public so that derived maps can name them.
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);

protected:
    std::string m_strMenuFuncKey;
    std::string m_strFuncStr;
    int m_iFuncNo = 0;
    std::string m_strExtStr;
    int m_iWorkArea = 0;
    int m_iMenuNo = 0;
    std::string m_strMenuName;
    std::string m_strReqNo;
    bool m_bHooksReady = false;
    CBitmap m_memBitmap;
    CSize m_memSize;

    DECLARE_MESSAGE_MAP()
};
