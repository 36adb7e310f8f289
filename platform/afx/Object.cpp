// Run-time class information and CRect's non-inline members.
#include <ZarnPlatform/AfxObject.h>
#include <ZarnPlatform/AfxTypes.h>

#include <algorithm>

// Walks from this class towards the root and compares addresses, so each class must have a single
// info object. A class counts as derived from itself, and a null base gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->GetBaseClass()) {
        if (c == base)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CObject::GetThisClass()
{
    static CRuntimeClass info{"CObject", nullptr};
    return &info;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const
{
    // The virtual call starts the walk at the object's actual class.
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

CRuntimeClass* CCmdTarget::GetThisClass()
{
    // The base is given as a function, so it does not matter which class's info is built first.
    static CRuntimeClass info{"CCmdTarget", &CObject::GetThisClass};
    return &info;
}

CRuntimeClass* CCmdTarget::GetRuntimeClass() const
{
    return GetThisClass();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The null first member ends the chain of maps.
    static constexpr AFX_MSGMAP map{nullptr, nullptr, 0};
    return &map;
}

// Edges of 50 and 10 become 10 and 50.
void CRect::NormalizeRect() noexcept
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

bool CRect::IntersectRect(const RECT* a, const RECT* b) noexcept
{
    return ::IntersectRect(this, a, b) != FALSE;
}

bool CRect::UnionRect(const RECT* a, const RECT* b) noexcept
{
    return ::UnionRect(this, a, b) != FALSE;
}
