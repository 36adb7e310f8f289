#pragma once
// Input as the hardware would deliver it: routed, turned into messages and queued.
#include "State.h"

namespace Zarn::Platform::Detail {

enum class MouseEvent { Move, Down, Up, Wheel };

// `button`: 0 left, 1 right, 2 middle. `keys`: extra MK_SHIFT / MK_CONTROL.
void InjectMouse(MouseEvent event, POINT screen, int button, UINT keys, int wheelDelta);
// `packet` is the character of a VK_PACKET press.
void InjectKey(UINT virtualKey, bool down, char32_t packet = 0);
// The character a key press gives with the current shift, caps and control state; 0 if none.
char32_t CharOfKey(UINT virtualKey);
void ResetInjectedInput();

} // namespace Zarn::Platform::Detail
