#pragma once
// Input as the hardware would deliver it: routed, turned into messages and queued.
#include "State.h"

namespace Zarn::Platform::Detail {

enum class MouseEvent { Move, Down, Up, Wheel };

// Input is queued raw on the injecting thread, in order with everything else, and turned into
// messages when it comes up for retrieval, as the hardware input of Windows is: the window it
// goes to (capture, focus, the window under the point) and the key state seen by GetKeyState
// are those of that moment. GetAsyncKeyState and GetCursorPos follow the injection at once.
inline constexpr UINT kRawInput = 0x00FF0001; // never retrieved as such

// `button`: 0 left, 1 right, 2 middle. `keys`: extra MK_SHIFT / MK_CONTROL.
void InjectMouse(MouseEvent event, POINT screen, int button, UINT keys, int wheelDelta);
// `packet` is the character of a VK_PACKET press, or what another key types (0: the key's own).
void InjectKey(UINT virtualKey, bool down, char32_t packet = 0);
// Turns a raw input record (message kRawInput) into the messages it makes, queued next.
void ConvertRawInput(const MSG& raw);
// The character a key press gives with the current shift, caps and control state; 0 if none.
char32_t CharOfKey(UINT virtualKey);
void ResetInjectedInput();

} // namespace Zarn::Platform::Detail
