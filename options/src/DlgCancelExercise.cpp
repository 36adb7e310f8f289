// The abandon-exercise page: its two shapes (ordinary and automatic-exercise options), the
// confirmation and the abandon request.
#include <ZarnOptions/DlgCancelExercise.h>

#include <KVCtrls/ZRUI.h>
#include <KVCtrls/ZRXCtrlConfig2.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// With quantityAsText set, SetQuantityText writes the string as it stands, so ResetInputs can
// leave the box truly blank for an automatic-exercise option. applyId must stay equal to the id in
// this page's message map, or the bound button and the click handler part ways.
constexpr ExercisePageTraits kAbandonTraits{
    .templateId = 1608,
    .applyId = 2308,
    .exercisableId = 2804,
    .quantityPlaceId = 1708,
    .quantityAsText = true,
    .logPrefix = "放弃行权",
    .cancelLine = "放弃行权|用户取消|",
    .passwordLine = "放弃行权：密码验证失败，放弃行权申请终止。",
    .failurePrefix = "放弃行权|失败|",
    .failureSuffix = "|",
    .successLine = "放弃行权|操作提交成功|",
};

} // namespace

IMPLEMENT_DYNAMIC(CDlgCancelExercise, CDlgExerciseBase)

CDlgCancelExercise::CDlgCancelExercise(CWnd* parent, const Json::Value& params)
    : CDlgExerciseBase(kAbandonTraits, parent, params)
{
}

CDlgCancelExercise::~CDlgCancelExercise() = default;

const AFX_MSGMAP* CDlgCancelExercise::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgCancelExercise;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnBnClicked<2308, &T::OnBtnApply>(),
    };
    static constexpr AFX_MSGMAP map{&CDlgExerciseBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgCancelExercise::DoDataExchange(CDataExchange* dx)
{
    CDlgExerciseBase::DoDataExchange(dx);
    DDX_Control(dx, 2801, m_stcQuantityLabel);
}

// When the catalogue service is unavailable the answer is false, so the page falls back to its
// ordinary shape.
bool CDlgCancelExercise::IsAutomatic() const
{
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    return catalogue != nullptr && catalogue->IsAutoExerciseOption(m_jsContract);
}

// The base asks this before it writes a position count. Answering false keeps UpdatePosition and
// TakePositionRow from overwriting the "--" that ResetInputs shows for an automatic option.
bool CDlgCancelExercise::ShowsExercisable() const
{
    return !IsAutomatic();
}

void CDlgCancelExercise::FillHedgeCombo()
{
    // The list starts at the user's default hedge flag for futures; the page's flag follows
    // only when the user picks an entry.
    char hedge = m_cHedgeFlag;
    // With no configuration service, or an empty setting, the list starts at the page's current
    // flag. Only the first character of the setting counts.
    if (Handle<ZRXConfigI> config = GetZRXConfigSvc()) {
        const std::string flag = config->GetDefaultHedgeFlag("期货");
        if (!flag.empty())
            hedge = flag[0];
    }
    PanelFamily::FillHedgeList(m_cmbHedge, m_jsContract, hedge);
    m_cmbHedge.SetBkColor(CZRXCtrlConfig2::m_sclrBackGround);
}

// Defaults for an ordinary option are written first and then overridden for an automatic one, so
// the order of the steps matters. The disabled quantity box is also a signal: the base stops
// filling it and OnBtnApply stops asking for a number.
void CDlgCancelExercise::ResetInputs()
{
    SetQuantityText("1");
    SetExercisableText("0");
    const bool automatic = IsAutomatic();
    EnableControl(m_editVolume, !automatic);
    if (automatic)
        SetQuantityText("");
    // The choice is hidden because the request for an automatic option carries a fixed hedge flag.
    if (m_cmbHedge.GetSafeHwnd() != nullptr)
        m_cmbHedge.ShowWindow(automatic ? SW_HIDE : SW_SHOW);
    if (automatic)
        SetExercisableText("--");
    EnableControl(m_stcQuantityLabel, !automatic);
    if (m_btnApply.GetSafeHwnd() != nullptr) {
        const char* caption = automatic ? "放弃自动行权" : "放弃行权";
        m_btnApply.SetWindowText(caption);
    }

    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    // Only contracts of this style separate today's position from earlier ones. For the others
    // both radios end up disabled and unchecked, and ExercisableQuantity counts the whole long
    // position.
    const bool split = catalogue != nullptr && catalogue->IsShfeStyleContract(m_jsContract);
    EnableControl(m_stcProperty, split);
    EnableControl(m_btnToday, split);
    EnableControl(m_btnEarlier, split);
    SetChecked(m_btnToday, split);
    SetChecked(m_btnEarlier, false);
    EnableControl(m_btnApply, m_bContractValid);
}

// Contract "X" with valuation 1 and quantity "3" gives "X为实值期权，放弃行权3手，确认吗？". With valuation 0 and
// an empty quantity it gives "X，放弃行权，确认吗？", the form used when no quantity is asked.
std::string CDlgCancelExercise::ConfirmationText(const std::string& contract, int valuation,
                                                 const std::string& quantity)
{
    std::string text = contract;
    if (valuation == 1)
        text.append("为实值期权");
    text.append("，放弃行权");
    if (!quantity.empty())
        text.append(quantity).append("手");
    text.append("，确认吗？");
    return text;
}

// Checks run from account to gate, contract, quantity, confirmation and password, and a failure at
// any of them returns before a request is built. The account handle is taken at the start and kept
// for SendExercise.
void CDlgCancelExercise::OnBtnApply()
{
    Handle<EntityAccountMgrI> accounts = GetEntityAccountMgrSvc();
    if (accounts == nullptr)
        return;
    Handle<EntityAccountI> account;
    accounts->GetAccount(account, m_jsAccount["EAccountID"]);
    if (account == nullptr) {
        Notice("账号不存在！");
        return;
    }
    if (!OptionRequest::PassTradingGate(m_jsAccount, GetSafeHwnd()))
        return;
    if (!m_bContractValid) {
        Notice("请选择一个期权合约！");
        return;
    }
    // The box's enabled state, set by ResetInputs, decides whether a quantity is required. When it
    // is disabled, quantity stays empty and the confirmation leaves the number out.
    const bool asksQuantity = m_editVolume.GetSafeHwnd() != nullptr && m_editVolume.IsWindowEnabled();
    std::string quantity;
    if (asksQuantity) {
        const int q = m_editVolume.GetValue();
        if (q <= 0) {
            Notice("放弃行权数量应大于0！");
            return;
        }
        quantity = FormatText("%d", q);
    }
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    Handle<OptionsDataSvcI> options = GetOptionsDataSvc();
    if (catalogue == nullptr || options == nullptr)
        return;
    Zarn::STKPTR record;
    catalogue->GetStockPtr(record, m_jsAccount, m_jsContract);
    // Starting from 0 means the in-the-money wording appears only if the lookup reports 1.
    int valuation = 0;
    options->GetOptionValuation(record, valuation);
    const std::string text = ConfirmationText(JsonGetString(m_jsContract, "ContractCode", ""), valuation,
                                              asksQuantity ? quantity : std::string());
    // Any answer but OK, closing the box included, is logged as a cancellation.
    if (ZRUI_MsgBox(&m_btnApply, text, "确认提示", 0, ZRUI_MB_OKCANCEL) != IDOK) {
        WriteLog(LOG_OPERATION, m_jsAccount, Traits().cancelLine, "", "");
        return;
    }
    if (!OptionRequest::RecheckPassword(m_jsAccount, "行权入口", Traits().passwordLine))
        return;

    const bool automatic = catalogue->IsAutoExerciseOption(m_jsContract);
    Json::Value item(Json::objectValue);
    item[FID_EXCHANGE] = JsonGetString(m_jsContract, "ExchangeCode", "");
    item[FID_CONTRACT] = JsonGetString(m_jsContract, "ContractCode", "");
    // An automatic-exercise option is abandoned whole: the exchange's form of that request has
    // fixed values.
    item[FID_HEDGE_FLAG] = automatic ? "1" : std::string(1, m_cHedgeFlag);
    // For an ordinary option, "2" goes out when today's radio is ticked and "1" otherwise. A
    // contract without the split has neither radio ticked, so it sends "1".
    item[FID_OFFSET_FLAG] = automatic ? "1" : (IsChecked(m_btnToday) ? "2" : "1");
    item[FID_HEDGE_AFTER_EXERCISE] = "0";
    item[FID_EXERCISE_VOLUME] = automatic ? "0" : quantity;
    // Both pages send STEP_EXERCISE. An ordinary abandon is told apart by "2" here, where the
    // exercise page sends "1"; the automatic form also sends "1", but with volume "0".
    item[FID_EXERCISE_ACTION] = automatic ? "1" : "2";
    SendExercise(*account, item);
}
