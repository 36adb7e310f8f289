#pragma once
// The order control's confirmation: a modal dialog (template 52001) with the question and the
// list of what will be sent, and the buttons 确定 / 取消.
//
//     if (!KVCtrls::ConfirmRequests(owner, "下单确认", "买入 开仓 IF2312 1手 价格 3520.2 投机")) return 1;
#include <string>

#include <ZarnInterface/WinTypes.h>

namespace KVCtrls {

inline constexpr UINT IDD_KV_CONFIRM = 52001;
inline constexpr int IDC_KV_CONFIRM_TEXT = 52011;

// True when the user confirmed (OK), false for Cancel or a closed dialog.
bool ConfirmRequests(HWND owner, const std::string& title, const std::string& text);

} // namespace KVCtrls
