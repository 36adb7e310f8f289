#pragma once
// The Win32-shaped surface of the window system: include this one header.
#include <ZarnPlatform/PlatformLog.h>
#include <ZarnPlatform/WinBase.h>
#include <ZarnPlatform/WinConstants.h>
#include <ZarnPlatform/WinInput.h>
#include <ZarnPlatform/WinKernel.h>
#include <ZarnPlatform/WinMessage.h>
#include <ZarnPlatform/WinPaint.h>
#include <ZarnPlatform/WinScroll.h>
#include <ZarnPlatform/WinWindow.h>

// Drawing, dialogs, controls, menus and message boxes, when those parts of the platform exist.
#if __has_include(<ZarnPlatform/Gdi.h>)
#include <ZarnPlatform/Gdi.h>
#endif
#if __has_include(<ZarnPlatform/Dialog.h>)
#include <ZarnPlatform/Dialog.h>
#endif
#if __has_include(<ZarnPlatform/Controls.h>)
#include <ZarnPlatform/Controls.h>
#endif
#if __has_include(<ZarnPlatform/Menu.h>)
#include <ZarnPlatform/Menu.h>
#endif
#if __has_include(<ZarnPlatform/MsgBox.h>)
#include <ZarnPlatform/MsgBox.h>
#endif
