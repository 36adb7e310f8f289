#pragma once
// The MFC-shaped classes of the window system: include this one header.
#include <ZarnPlatform/Windows.h>

#include <ZarnPlatform/AfxApp.h>
#include <ZarnPlatform/AfxMsgMap.h>
#include <ZarnPlatform/AfxObject.h>
#include <ZarnPlatform/AfxString.h>
#include <ZarnPlatform/AfxTypes.h>
#include <ZarnPlatform/AfxWnd.h>

// CDC, CPen, CBrush, CFont; CDialog, CDialogEx and DDX, when those parts of the platform exist.
#if __has_include(<ZarnPlatform/AfxGdi.h>)
#include <ZarnPlatform/AfxGdi.h>
#endif
#if __has_include(<ZarnPlatform/AfxDialog.h>)
#include <ZarnPlatform/AfxDialog.h>
#endif
