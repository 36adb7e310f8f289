#pragma once
// Registration of each standard control class (StandardControls.cpp calls them all).

namespace Zarn::Platform::Controls {

bool RegisterButtonClass();
bool RegisterStaticClass();
bool RegisterEditClass();
bool RegisterComboBoxClasses();
bool RegisterListBoxClass();
bool RegisterScrollBarClass();
bool RegisterListViewClass();
bool RegisterTabControlClass();
bool RegisterUpDownClass();

} // namespace Zarn::Platform::Controls
