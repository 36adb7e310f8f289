/*
 * Lets an existing window act as a content window: the attached handle is used while it names a
 * live window, and the base's handle otherwise. Menus come back as an empty list, never null, and
 * notifications are ignored unless overridden.
 */
#include <KVCtrls/ZRXContentWindow2.h>

ZRXContentWindow2::ZRXContentWindow2() = default;

ZRXContentWindow2::~ZRXContentWindow2()
{
    DetachHandler();
}

void ZRXContentWindow2::AttachHwnd(HWND hwnd)
{
    m_hAttached = hwnd;
}

HWND ZRXContentWindow2::GetHwnd() const
{
    return ::IsWindow(m_hAttached) ? m_hAttached : Zarn::Kernel::ContentWindow::GetHwnd();
}

void ZRXContentWindow2::Subclass(HWND hwnd)
{
    // Only records the handle; no window procedure is replaced.
    AttachHwnd(hwnd);
}

std::shared_ptr<ZRXContentWindow2::ParamMapList> ZRXContentWindow2::BuildMenu(HMENU, std::int32_t, std::int32_t,
                                                                             std::int32_t, const ParamMapList&)
{
    return std::make_shared<ParamMapList>();
}

void ZRXContentWindow2::OnZarnNotify(std::uint32_t, const Json::Value&, const Json::Value&) {}
