#pragma once
// CObject, run-time class information and CCmdTarget, the roots of the MFC-shaped classes.
//
// A class with run-time class information declares and defines it so:
//     class CDlgTradeNormal : public CZrDlgOrderPanelBase {
//         DECLARE_DYNAMIC(CDlgTradeNormal)
//     };
//     IMPLEMENT_DYNAMIC(CDlgTradeNormal, CZrDlgOrderPanelBase)          // in the .cpp
// after which GetRuntimeClass()->m_lpszClassName is "CDlgTradeNormal" and
// IsKindOf(RUNTIME_CLASS(CZrDlgOrderPanelBase)) holds.
#include <ZarnPlatform/WinBase.h>

struct CRuntimeClass {
    const char* m_lpszClassName;
    CRuntimeClass* (*m_pfnGetBaseClass)();

    CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    static CRuntimeClass* GetThisClass();
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)             \
public:                                         \
    static CRuntimeClass* GetThisClass();       \
    CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                              \
    CRuntimeClass* class_name::GetThisClass()                                       \
    {                                                                               \
        static CRuntimeClass info{#class_name, &base_class_name::GetThisClass};     \
        return &info;                                                               \
    }                                                                               \
    CRuntimeClass* class_name::GetRuntimeClass() const { return GetThisClass(); }

#define DECLARE_DYNCREATE(class_name) DECLARE_DYNAMIC(class_name)
#define IMPLEMENT_DYNCREATE(class_name, base_class_name) IMPLEMENT_DYNAMIC(class_name, base_class_name)

class CCmdTarget;

// One entry of a message map; see AfxMsgMap.h for the makers.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_*; WM_COMMAND and WM_NOTIFY entries also match nCode and the id range
    UINT nCode;
    UINT nID;
    UINT nLastID;
    // Unpacks the message, calls the member handler and packs its result.
    LRESULT (*pfn)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
    std::size_t nCount;
};

// Declares a class's message map; the map itself is a constexpr table (AfxMsgMap.h).
#define DECLARE_MESSAGE_MAP()                     \
public:                                           \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

class CCmdTarget : public CObject {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }

    // The first entry along the map chain (the class's own map first) for which `match` holds.
    template <class Match>
    const AFX_MSGMAP_ENTRY* FindMessageEntry(Match&& match) const
    {
        for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
            for (std::size_t i = 0; i < map->nCount; ++i) {
                if (match(map->lpEntries[i]))
                    return &map->lpEntries[i];
            }
        }
        return nullptr;
    }
};
