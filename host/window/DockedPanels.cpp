#include "DockedPanels.h"

#include <cstdio>

#include <ZarnHost/Host.h>

namespace Zarn::Host {

namespace {

constexpr DockedPanel kDockedPanels[] = {
    {1503, "传统下单", 472, 515},  {1501, "闪电下单", 472, 385}, {1502, "三键下单", 472, 378},
    {1529, "工具栏下单", 1180, 34}, {kEmbeddedPanel, "嵌入式下单", 0, 0}, {kExerciseContainer, "行权/自对冲", 0, 0},
    {1516, "行权", 628, 463},       {1517, "放弃行权", 346, 463}, {1518, "自对冲", 466, 499},
};

} // namespace

std::span<const DockedPanel> DockedPanels()
{
    return kDockedPanels;
}

const DockedPanel* FindDockedPanel(int number)
{
    for (const DockedPanel& panel : kDockedPanels)
        if (panel.number == number)
            return &panel;
    return nullptr;
}

ZRXTemplate::FuncRequest PanelRequest(HWND parent, std::int32_t function, int panel, const std::string& menuName)
{
    ZRXTemplate::FuncRequest request;
    request.hParent = parent;
    request.nFuncNo = function;
    char text[64];
    std::snprintf(text, sizeof text, "ZRXConfig,-%d-@", panel);
    ZRXTemplate::SetRequestText(request.szFuncStr, text);
    ZRXTemplate::SetRequestText(request.szMenuName, menuName);
    return request;
}

Json::Value Placement(int left, int top, int right, int bottom)
{
    Json::Value placement(Json::objectValue);
    placement["L"] = left;
    placement["T"] = top;
    placement["R"] = right;
    placement["B"] = bottom;
    return placement;
}

Zarn::Utility::Handle<Zarn::Interface::ZRXI> AddinService(Host& host)
{
    return host.Apis().Find<Zarn::Interface::ZRXI>(std::string(Zarn::Interface::kServicePrefix) + kAddinService);
}

Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI> EngineService(Host& host)
{
    return host.Apis().Find<Zarn::Interface::ZRXEngineI>(std::string(Zarn::Interface::kServicePrefix) + "ZRXEngine");
}

} // namespace Zarn::Host
