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
}

void RegisterStandardControls()
{
    EnsureDialogClass();
    EnsureStandardControlClasses();
}

} // namespace Zarn::Platform
