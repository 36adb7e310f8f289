/*
 * Gives a content window neutral answers to the host's calls and keeps the state the host sets and
 * reads back. The setters that have a getter only store the value and touch no real window, so a
 * derived type that overrides one takes over that bookkeeping too. Data units are held by id alone
 * and resolved through the kernel by one shared lookup. The context key, text and JSON form one
 * record, copied in and out under a single mutex.
 */
#include <ZarnFrame/ContentWindow.h>

#include <utility>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnInterface/KernelI.h>
#include <ZarnUtility/JsonDataUnit.h>

namespace Zarn::Kernel {

using Zarn::Utility::DynamicCast;
using Zarn::Utility::JsonDataUnit;

// MakeEmptyContextRecord is virtual, but during construction the call lands on this class's
// version, so an override in a derived type does not shape the initial key. It reads no members,
// so it can run before the later ones are built.
ContentWindow::ContentWindow() : m_id(NewGuidText()), m_contextKey(MakeEmptyContextRecord()) {}

ContentWindow::~ContentWindow() = default;

void ContentWindow::SetFocus() {}

void ContentWindow::SetParent(HWND parent)
{
    m_parent = parent;
}

HWND ContentWindow::GetParent() const
{
    return m_parent;
}

void ContentWindow::Redraw() {}

void ContentWindow::Show(bool shown)
{
    // IsShown answers from this flag, not from the window system; an override of Show that skips
    // it leaves IsShown at its old value.
    m_shown = shown;
}

void ContentWindow::Move(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

BOOL ContentWindow::PreTranslateMessage(MSG*)
{
    return FALSE;
}

HWND ContentWindow::GetHwnd() const
{
    return nullptr;
}

void ContentWindow::Close(const ParamMap&) {}

bool ContentWindow::Reserved9(std::intptr_t, std::intptr_t, std::intptr_t)
{
    return true;
}

void ContentWindow::SetHostObject(SharedHandle object)
{
    m_hostObject = std::move(object);
}

ContentWindow::SharedHandle ContentWindow::GetHostObject() const
{
    return m_hostObject;
}

void ContentWindow::Subclass(HWND) {}

bool ContentWindow::Reserved13(std::intptr_t)
{
    return false;
}

bool ContentWindow::Reserved14(std::string, std::intptr_t)
{
    return false;
}

bool ContentWindow::Reserved15(std::intptr_t)
{
    return false;
}

bool ContentWindow::Reserved16(std::intptr_t)
{
    return false;
}

const std::string& ContentWindow::GetId() const
{
    return m_id;
}

void ContentWindow::SetTypeName(const std::string& type)
{
    m_typeName = type;
}

const std::string& ContentWindow::GetTypeName() const
{
    return m_typeName;
}

bool ContentWindow::IsTypeName(const std::string& type) const
{
    return type == m_typeName;
}

void ContentWindow::SetPersistentDataID(const std::string& id, const ParamMap&)
{
    m_persistentDataId = id;
}

const std::string& ContentWindow::GetPersistentDataID(std::int32_t) const
{
    return m_persistentDataId;
}

ContentWindow::DataUnitHandle ContentWindow::GetPersistentData(std::int32_t)
{
    return LookUpDataUnit(m_persistentDataId);
}

void ContentWindow::SetTransientDataID(const std::string& id, const ParamMap&)
{
    m_transientDataId = id;
}

const std::string& ContentWindow::GetTransientDataID(std::int32_t) const
{
    return m_transientDataId;
}

ContentWindow::DataUnitHandle ContentWindow::GetTransientData(std::int32_t)
{
    return LookUpDataUnit(m_transientDataId);
}

ContentWindow::DataUnitHandle ContentWindow::LookUpDataUnit(const std::string& id)
{
    auto kernel = GetKernel();
    // An empty id, the state before any id is set, ends here without a query.
    if (kernel == nullptr || id.empty())
        return {};
    SharedHandle object;
    kernel->QueryObject(object, id);
    return DynamicCast<JsonDataUnit>(object);
}

void ContentWindow::SetUserData(std::int32_t data)
{
    m_userData = data;
}

std::int32_t ContentWindow::GetUserData() const
{
    return m_userData;
}

std::shared_ptr<std::string> ContentWindow::ExecuteCommand(const std::string& command, const ParamMap& params)
{
    if (command == "UpdateState") {
        auto state = params.find("State");
        // The end test comes first because the iterator may be read only when the key exists. The
        // comparison is case-sensitive: a State of "active", or no State at all, makes the window
        // inactive.
        m_active = state != params.end() && state->second == "Active";
    }
    return std::make_shared<std::string>();
}

std::shared_ptr<ContentWindow::ParamMapList> ContentWindow::BuildMenu(HMENU, std::int32_t, std::int32_t,
                                                                      std::int32_t, const ParamMapList&)
{
    // A null pointer, not an empty list, so callers must test it before use, unlike the answer of
    // ExecuteCommand.
    return nullptr;
}

std::int32_t ContentWindow::Reserved31(std::intptr_t, std::intptr_t)
{
    return 0;
}

bool ContentWindow::Reserved32(Json::Value& out)
{
    out = Json::Value();
    return true;
}

std::int32_t ContentWindow::Reserved33(SharedHandle)
{
    return 0;
}

Zarn::Interface::ContentWindowRecord ContentWindow::Reserved34()
{
    return {};
}

bool ContentWindow::IsShown() const
{
    return m_shown;
}

bool ContentWindow::IsActive() const
{
    return m_active;
}

void ContentWindow::GetContextRecord(Zarn::QuoteKey& key, std::string& text, Json::Value& json) const
{
    // Holding the lock over all three copies keeps a reader from getting the key of one record
    // with the text of another.
    std::lock_guard<std::mutex> lock(m_contextLock);
    key = m_contextKey;
    text = m_contextText;
    json = m_contextJson;
}

void ContentWindow::SetContextRecord(const Zarn::QuoteKey& key, const std::string& text, const Json::Value& json)
{
    std::lock_guard<std::mutex> lock(m_contextLock);
    m_contextKey = key;
    m_contextText = text;
    m_contextJson = json;
}

Zarn::QuoteKey ContentWindow::MakeEmptyContextRecord() const
{
    return Zarn::QuoteKey{-1, "", -1, -1};
}

void ContentWindow::GetContextText(std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_contextLock);
    text = m_contextText;
}

} // namespace Zarn::Kernel
