// The manual-exercise page: its own form rules, the confirmation and the exercise request.
#include <ZarnOptions/DlgExercise.h>

#include <cmath>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnFrame/Theme.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// With quantityAsText off, SetQuantityText converts its text to a number before it reaches the
// edit box. applyId has to match the id in GetThisMessageMap, because the base binds the button by
// one and clicks are routed by the other.
constexpr ExercisePageTraits kExerciseTraits{
    .templateId = 1701,
    .applyId = 1502,
    .exercisableId = 2309,
    .quantityPlaceId = 1709,
    .quantityAsText = false,
    .logPrefix = "行权",
    .cancelLine = "行权|用户取消行权操作|",
    .passwordLine = "行权：密码验证失败，行权申请终止。",
    .failurePrefix = "行权|失败|",
    .failureSuffix = "",
    .successLine = "行权|操作提交成功|",
};

} // namespace

IMPLEMENT_DYNAMIC(CDlgExercise, CDlgExerciseBase)

CDlgExercise::CDlgExercise(CWnd* parent, const Json::Value& params) : CDlgExerciseBase(kExerciseTraits, parent, params)
{
}

CDlgExercise::~CDlgExercise() = default;

// Messages without an entry here, such as the radio and picker notifications, go on to the base
// page's map.
const AFX_MSGMAP* CDlgExercise::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgExercise;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnBnClicked<1502, &T::OnBtnApply>(),
        OnBnClicked<3609, &T::OnBtnNoteLink>(),
        OnWm<WM_SETCURSOR, &T::OnSetCursor>(),
    };
    static constexpr AFX_MSGMAP map{&CDlgExerciseBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgExercise::DoDataExchange(CDataExchange* dx)
{
    CDlgExerciseBase::DoDataExchange(dx);
    DDX_Control(dx, 2406, m_btnSelfHedge);
    DDX_Control(dx, 3609, m_btnNoteLink);
}

void CDlgExercise::LoadTheme()
{
    CDlgExerciseBase::LoadTheme();
    m_btnSelfHedge.InitDefaultBmps();

    LOGFONTW font = ParseFontDescription({});
    ThemeFont(font, "帮助类文字字体");
    int height = font.lfHeight;
    // The theme's height is scaled for the display before the font is created, so the note grows
    // with the other text.
    font.lfHeight = ScaleX(height);
    // An MFC font object must give up its old handle before a new one is created in it; this lets
    // LoadTheme run again after a theme change.
    m_fontNote.DeleteObject();
    m_fontNote.CreateFontIndirect(&font);
    m_btnNoteLink.SetFont(m_fontNote, m_fontNote, m_fontNote);
    m_btnNoteLink.SetTextFormat(DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    m_btnNoteLink.SetTextColor(0x0000FF); // red whatever the theme says: the note is a warning
}

// Puts the form back to its starting state for the current contract. Without a catalogue service
// both tests are false, so the radios and the self-hedge box are disabled.
void CDlgExercise::ResetInputs()
{
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    const bool split = catalogue != nullptr && catalogue->IsShfeStyleContract(m_jsContract);
    const bool automatic = catalogue != nullptr && catalogue->IsAutoExerciseOption(m_jsContract);
    EnableControl(m_stcProperty, split);
    EnableControl(m_btnToday, split);
    EnableControl(m_btnEarlier, split);
    // SelfHedgeTicked looks at the tick and not at the enabled state, so a tick left from the
    // previous contract would still be sent if it were not cleared here.
    SetChecked(m_btnSelfHedge, false);
    EnableControl(m_btnSelfHedge, split || automatic);
    SetExercisableText("0");
    SetQuantityText("1");
    SetChecked(m_btnToday, split);
    SetChecked(m_btnEarlier, false);
    EnableControl(m_btnApply, m_bContractValid);
}

// Only valuation -1 adds the out-of-the-money warning: contract "X" with quantity 2 gives
// "X为虚值期权，行权2手，确认吗？". With any other valuation the middle phrase is left out.
std::string CDlgExercise::ConfirmationText(const std::string& contract, int valuation, int quantity)
{
    std::string text = contract;
    if (valuation == -1)
        text.append("为虚值期权");
    text.append("，行权").append(FormatText("%d", quantity)).append("手，确认吗？");
    return text;
}

bool CDlgExercise::SelfHedgeTicked() const
{
    return m_btnSelfHedge.GetSafeHwnd() != nullptr && m_btnSelfHedge.GetCheck() == BST_CHECKED;
}

// Builds the message as an array of separately styled pieces, so the self-hedge line can have its
// own colour. The second piece is present only when the box is ticked.
Json::Value CDlgExercise::ConfirmationParts(const std::string& text) const
{
    LOGFONTW font = ParseFontDescription({});
    ThemeFont(font, "通用文字字体");
    Json::Value part(Json::objectValue);
    // The height is rounded after scaling: 12 at a factor of 1.25 becomes 15.
    part["Size"] = static_cast<int>(std::lround(font.lfHeight * GetDpiScaleX()));
    part["Weight"] = 400;
    part["Fonts"] = font.lfFaceName;
    part["Color"] = 0;
    part["text"] = text;
    Json::Value parts(Json::arrayValue);
    // append stores a copy, so the same object can be recoloured and reused below without altering
    // the first piece.
    parts.append(part);
    if (SelfHedgeTicked()) {
        part["Color"] = 255;
        part["text"] = "启用行权后期货自对冲";
        parts.append(part);
    }
    return parts;
}

// The quantity is read once, before the confirmation, so the number the user agrees to is the
// number sent. The account is looked up only after the confirmation and the password check, and a
// missing account ends the request without a message.
void CDlgExercise::OnBtnApply()
{
    if (!OptionRequest::PassTradingGate(m_jsAccount, GetSafeHwnd()))
        return;
    if (!m_bContractValid) {
        Notice("请选择一个期权合约！");
        return;
    }
    const int quantity = m_editVolume.GetValue();
    if (quantity <= 0) {
        Notice("行权数量应大于0！");
        return;
    }
    Handle<OptionsDataSvcI> options = GetOptionsDataSvc();
    if (options == nullptr)
        return;
    int valuation = 0;
    options->GetOptionValuation(m_stkCur, valuation);
    const std::string text = ConfirmationText(JsonGetString(m_jsContract, "ContractCode", ""), valuation, quantity);
    Json::Value answer;
    if (ZRUI_MsgBoxEx(&m_btnApply, ConfirmationParts(text), "提示", ZRUI_MB_OKCANCEL, &answer) != IDOK) {
        WriteLog(LOG_OPERATION, m_jsAccount, Traits().cancelLine, "", "");
        return;
    }
    if (!OptionRequest::RecheckPassword(m_jsAccount, "行权入口", Traits().passwordLine))
        return;
    Handle<EntityAccountMgrI> accounts = GetEntityAccountMgrSvc();
    if (accounts == nullptr)
        return;
    Handle<EntityAccountI> account;
    accounts->GetAccount(account, m_jsAccount["EAccountID"]);
    if (account == nullptr)
        return;

    Json::Value item(Json::objectValue);
    item[FID_EXCHANGE] = JsonGetString(m_jsContract, "ExchangeCode", "");
    item[FID_CONTRACT] = JsonGetString(m_jsContract, "ContractCode", "");
    item[FID_HEDGE_FLAG] = std::string(1, m_cHedgeFlag);
    item[FID_OFFSET_FLAG] = IsChecked(m_btnToday) ? "2" : "1";
    // The tick is read again when the request is built; the confirmation showed its extra line
    // from the same test.
    item[FID_HEDGE_AFTER_EXERCISE] = SelfHedgeTicked() ? "1" : "0";
    item[FID_EXERCISE_VOLUME] = FormatText("%d", quantity);
    item[FID_EXERCISE_ACTION] = "1";
    SendExercise(*account, item);
}

// Shows the help cursor over the note link. Returning TRUE tells Windows the cursor is settled,
// otherwise default handling would replace it.
BOOL CDlgExercise::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // Window handles are compared, so the match does not depend on which CWnd object MFC passes
    // in.
    if (wnd != nullptr && m_btnNoteLink.GetSafeHwnd() != nullptr && wnd->GetSafeHwnd() == m_btnNoteLink.GetSafeHwnd()) {
        ::SetCursor(::LoadCursor(nullptr, IDC_HELP));
        return TRUE;
    }
    return CDlgExerciseBase::OnSetCursor(wnd, hitTest, message);
}

// The address comes from the configuration. With no service or an empty address the click does
// nothing.
void CDlgExercise::OnBtnNoteLink()
{
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    if (config == nullptr)
        return;
    std::string url;
    config->GetLinkUrl("大商所行权后期货自对冲说明链接", url, 0);
    if (!url.empty())
        ::ShellExecute(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
