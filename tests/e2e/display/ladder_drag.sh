#!/usr/bin/env bash
# ladder_drag.sh ZARN_HOST ADDIN (on a virtual display: tests/display/with_xvfb.sh)
# A person on the fast-mouse ladder: picks au2508, stops the ladder following the last price,
# double-clicks the buy column ten rows under the last price (a working buy order), confirms,
# then drags that working order two rows further down and confirms the new price.
source "$(dirname "$0")/lib.sh" "$@"
export ZARN_HOST_PASSWORD=888888
start_host --login 880001 --instruct ShowFastMousePanel

panel=$(wait_window 快鼠下单面板)
read -r px py < <(origin "$panel")
echo "the fast-mouse panel at $px,$py"
# The ladder's client area starts inside its border at (6, 57) of the panel; its rows are 24
# pixels high; the working buy orders show in the column at x 127, the buy prices at x 194.
gx=$((px + 6)) gy=$((py + 57))

# The panel opens centred on the host's main window, its top edge above the screen when the
# main window is lower than the panel; it opens with the contract picker focused.
if ((py + 40 >= 0)); then
  click $((px + 640)) $((py + 40))
fi
type_text au2508
key Return
click $((px + 625)) $((py + 785))  # 最新价自动居中 off: the rows stay where they are
sleep 1

# The black line between the asks and the bids sits under the last price's row.
divider() {
  shot "$work/ladder.png"
  convert "$work/ladder.png" -crop "1x900+$((gx + 300))+$gy" txt:- |
    awk -F'[,:]' '/#000000/ && !found { print $2; found = 1 }'
}
line=$(divider)
[[ -n $line ]] || fail "the ladder shows no line under the last price"
row=$((gy + line + 12 + 24 * 10))
to=$((row + 48))

double_click $((gx + 194)) "$row"
wait_window 下单确认 >/dev/null
key Return
wait_transcript '"Call":"InsertOrderWithConfirmProcess","Confirmed":true' "confirmed order"
until_true 10 has_text $((gx + 97)) $((row - 8)) 60 16 || fail "no working order shows at its row"

# The drag: press on the working order, move down in steps, let go two rows lower.
xdotool mousemove $((gx + 127)) "$row" mousedown 1
for step in 12 24 36 48; do
  sleep 0.05
  xdotool mousemove $((gx + 127)) $((row + step))
done
xdotool mouseup 1
wait_window 改单确认 >/dev/null
shot "$work/confirm.png"
key Return
wait_transcript '"Call":"ModifyOrderWithConformProcess","Confirmed":true' "confirmed price change"
until_true 10 has_text $((gx + 97)) $((to - 8)) 60 16 || fail "the working order does not show at its new row"
until_true 10 bash -c "! { $(declare -f shot darkest has_text); work=$work; has_text $((gx + 97)) $((row - 8)) 60 16; }" ||
  fail "the working order still shows at its old row"
echo "ladder drag: order placed and moved on the display"
