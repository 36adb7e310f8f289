/*
 * Creates content windows by type name and lists types for the host's menus. Create wraps the
 * panel types in a CWDlgTradePanel, builds FastMousePanelCW as a class of its own and returns an
 * empty handle for other names or a failed allocation. Both successful paths meet at ApplyDataIds,
 * which therefore works on a finished window. GetTypes reads its own table, so adding a type can
 * mean changing both.
 */
#include <ZarnShell/TradeCombProvider.h>

#include <iterator>
#include <new>

#include <ZarnFastMouse/FastMousePanelCW.h>
#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/ShellMessages.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// CWDlgEmbeddedFastTrade can be created but is not listed for the menus, while ArbitrageStkCW is
// listed and gets an empty handle from Create.
constexpr const char* kPanelTypes[] = {
    "CWDlgTradeCombEx",     "CWDlgTradeCombo",   "CWDlgTradePanel", "CWDlgTradeNormalPanel",
    "CWDlgTradeSpeedPanel", "CWDlgTradeThreePanel", "CWDlgTradeMini", "CWDlgTradeEmbedded",
    "CWExerciseCombo",      "CWAutoHedge",       "CWDlgEmbeddedFastTrade",
};

struct ListedType {
    const char* type;
    const char* name;
};

// What the host's menus offer; not the same list as what Create builds.
constexpr ListedType kListedTypes[] = {
    {"CWDlgTradeCombEx", "下单版组合"},      {"CWDlgTradeCombo", "下单版组合"},
    {"CWDlgTradeNormalPanel", "传统下单"},   {"CWDlgTradeSpeedPanel", "闪电下单"},
    {"CWDlgTradeThreePanel", "三键下单面板"}, {"CWDlgTradeEmbedded", "嵌入式下单面板"},
    {"PopupTradePanelCW", "弹出式下单面板"}, {"ArbitrageOrderPanel", "套利下单面板"},
    {"ArbitrageStkCW", "套利合约选择"},      {"CWExerciseCombo", "行权下单板"},
    {"CWAutoHedge", "自对冲"},               {"HotRankingTradePanelCW", "热点排名下单板"},
    {"CWDlgTradeMini", "工具栏下单"},
};

bool IsPanelType(const std::string& type)
{
    for (const char* t : kPanelTypes) {
        if (type == t)
            return true;
    }
    return false;
}

} // namespace

Handle<ContentWindowI> CWDlgTradeCombProvider::Create(const std::string& type, const ParamMap& params)
{
    Handle<ContentWindowI> result;
    if (IsPanelType(type)) {
        // The caller's map is const, and a "Type" already in it may differ; the copy makes the map
        // agree with the requested type.
        ParamMap copy = params;
        copy["Type"] = type;
        auto* window = new (std::nothrow) CWDlgTradePanel(copy);
        if (window == nullptr)
            return result;
        result = Handle<ContentWindowI>(window);
        result->SetTypeName(type);
        window->RegisterActivity();
    } else if (type == "FastMousePanelCW") {
        auto* window = new (std::nothrow) FastMousePanelCW(type, params);
        if (window == nullptr)
            return result;
        // This class takes the type in its constructor, so no SetTypeName call follows as it does
        // for the panels.
        result = Handle<ContentWindowI>(window);
    } else {
        return result;
    }
    Zarn::Shell::ApplyDataIds(*result, params);
    return result;
}

std::shared_ptr<ParamMapList> CWDlgTradeCombProvider::GetTypes()
{
    auto list = std::make_shared<ParamMapList>();
    for (const ListedType& t : kListedTypes)
        list->push_back(ParamMap{{"Type", t.type}, {"Name", t.name}, {"Public", "false"}, {"MenuName", t.name}});
    return list;
}
