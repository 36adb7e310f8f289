/*
 * Wraps a content window's shown or hidden state in a JSON message for the frame, and transfers
 * data ids from a parameter map to a window.
 */
#include <ZarnShell/ShellMessages.h>

#include <ZarnFrame/AttributeMap.h>
#include <ZarnFrame/PlatformMsgSend.h>
#include <ZarnInterface/ContentWindowI.h>

namespace Zarn::Shell {

void SendFrameState(const std::string& type, bool shown)
{
    Json::Value body(Json::objectValue);
    body["CW"] = type;
    body["State"] = "";
    body["Opt"] = shown ? "ShowFrameCW" : "HideFrameCW";
    Zarn::Kernel::PostFrameStateMsg(body);
}

void ApplyDataIds(Zarn::Interface::ContentWindowI& window, const Zarn::Interface::ParamMap& params)
{
    // An empty id is skipped, so it never replaces one the window already has.
    const std::string& persistent = MapGetString(params, "PersistentDataID");
    if (!persistent.empty())
        window.SetPersistentDataID(persistent, Zarn::Interface::ParamMap());
    const std::string& transient = MapGetString(params, "TransientDataID");
    if (!transient.empty())
        window.SetTransientDataID(transient, Zarn::Interface::ParamMap());
}

} // namespace Zarn::Shell
