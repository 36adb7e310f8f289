// Registers the dialog class and the standard control classes.
#include <ZarnPlatform/Controls.h>

#include "../dialog/DialogState.h"
#include "StandardClasses.h"

#include <mutex>

namespace Zarn::Platform {

void EnsureStandardControlClasses()
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    Controls::RegisterButtonClass();
    Controls::RegisterStaticClass();
    Controls::RegisterEditClass();
    Controls::RegisterListBoxClass();
    Controls::RegisterComboBoxClasses();
    Controls::RegisterScrollBarClass();
    Controls::RegisterListViewClass();
    Controls::RegisterTabControlClass();
    Controls::RegisterUpDownClass();
}

void RegisterStandardControls()
{
    EnsureDialogClass();
    EnsureStandardControlClasses();
}

namespace {
// Present before any code of the process creates a control by class name.
const bool kRegisteredAtLoad = (RegisterStandardControls(), true);
} // namespace

} // namespace Zarn::Platform
