#!/usr/bin/env bash
# order_from_menu.sh ZARN_HOST ADDIN (on a virtual display: tests/display/with_xvfb.sh)
# A person's first order: logs in through the host's login dialog, opens the traditional panel
# from the main window's 指令 menu, types the contract, the quantity and the price, clicks 买入,
# confirms, and sees the order reach the engine and the new position in the positions list.
source "$(dirname "$0")/lib.sh" "$@"
start_host

wait_window 登录 >/dev/null
type_text 880001   # the account edit has the focus
key Tab
type_text 888888
key Return

main=$(wait_window zarn-host)
read -r mx my < <(origin "$main")
echo "the main window at $mx,$my"
# The positions list (bottom left) shows the account's four positions, one row each 19 pixels
# high; the first column's text starts 8 pixels in. Row 4 holds text, row 5 none yet: the new
# position makes a fifth row.
position_row() { echo $((my + 577 + 19 * $1)); }
until_true 10 has_text $((mx + 8)) $(($(position_row 4) - 8)) 80 16 || fail "the positions list shows no fourth row"
has_text $((mx + 8)) $(($(position_row 5) - 8)) 80 16 && fail "the positions list has a fifth row before the order"

click $((mx + 46)) $((my + 37))    # 指令
sleep 0.5
click $((mx + 80)) $((my + 61))    # its first entry, 弹出传统下单面板
panel=$(wait_window 交易)
read -r tx ty < <(origin "$panel")
echo "the traditional panel at $tx,$ty"

click $((tx + 100)) $((ty + 46))   # 合约
type_text cu2505
key Return
sleep 0.5
double_click $((tx + 120)) $((ty + 155))  # 数量
type_text 2
double_click $((tx + 120)) $((ty + 205))  # 价格: above the ask, so it fills
type_text 78400
shot "$work/form.png"
click $((tx + 127)) $((ty + 260))  # 买入
wait_window 下单确认 >/dev/null
key Return

ordered() {
  grep '"Call":"InsertOrderWithConfirmProcess","Confirmed":true' "$work/transcript.jsonl" 2>/dev/null |
    grep '"63":"cu2505"' | grep '"130":"2"' | grep -q '"129":"78400"'
}
until_true 20 ordered || fail "the transcript shows no confirmed order of 2 cu2505 at 78400"
until_true 10 has_text $((mx + 8)) $(($(position_row 5) - 8)) 80 16 || fail "no new position shows in the positions list"
echo "order from the menu: ordered, and the position shows"
