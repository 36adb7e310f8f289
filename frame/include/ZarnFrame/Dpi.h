#pragma once
// Layout sizes scaled by the screen's logical pixels per inch over 96. The screen is read once,
// at the first use (on the UI thread); scaling truncates toward zero.
//
//     int width = 13;
//     ScaleX(width);              // 16 at 120 dots per inch
//     int height = ScaledY(22);
#include <ZarnPlatform/Windows.h>

// Reads the screen's LOGPIXELSX and LOGPIXELSY into the factors; without a screen context it
// changes nothing and is tried again at the next use.
void InitDpiScale();
double GetDpiScaleX();
int& ScaleX(int& value);
int& ScaleY(int& value);
int ScaledY(int value);

// Invalidates, with erasing, every descendant window.
void InvalidateChildTree(HWND window);
// Gives every direct child WS_CLIPSIBLINGS and takes WS_EX_NOPARENTNOTIFY from it.
void AdjustChildStyles(HWND window);
