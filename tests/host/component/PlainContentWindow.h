/*
 * Gives each content-window operation a plain default, so a derived window overrides only what it
 * needs. Most setters store their value in a member and the matching getter returns it; operations
 * with nothing to store do nothing or return a fixed answer. The two data IDs go one step further:
 * asking for their data looks the stored ID up in the kernel at that moment. GetContextRecord and
 * SetContextRecord copy key, text and JSON together under a mutex of their own.
 */
#pragma once
// A content window with the plain default behaviour of every operation, for the host's tests
// and its test component: it keeps what the host sets and answers it back.
#include <mutex>
#include <string>

#include <uuid/uuid.h>

#include <ZarnInterface/ContentWindowI.h>
#include <ZarnInterface/KernelI.h>
#include <ZarnUtility/Handle.h>
#include <ZarnUtility/JsonDataUnit.h>

namespace Zarn::Host::Testing {

class PlainContentWindow : public Zarn::Interface::ContentWindowI {
public:
    // The kernel pointer is borrowed and may be null, in which case the data getters return empty
    // handles. The window's ID is generated here and has no setter, so it stays the same for the
    // object's whole life.
    PlainContentWindow(std::string type, Zarn::Interface::KernelI* kernel)
        : m_kernel(kernel), m_type(std::move(type)), m_id(NewId())
    {
    }

    void SetFocus() override {}
    void SetParent(HWND parent) override { m_parent = parent; }
    HWND GetParent() const override { return m_parent; }
    void Redraw() override {}
    void Show(bool shown) override { m_shown = shown; }
    void Move(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    HWND GetHwnd() const override { return nullptr; }
    // Clears only the shown flag; the stored IDs, type and user data survive a close.
    void Close(const Zarn::Interface::ParamMap&) override { m_shown = false; }
    bool Reserved9(std::intptr_t, std::intptr_t, std::intptr_t) override { return true; }
    void SetHostObject(Zarn::Utility::Handle<Zarn::Utility::Shared> object) override { m_hostObject = object; }
    Zarn::Utility::Handle<Zarn::Utility::Shared> GetHostObject() const override { return m_hostObject; }
    void Subclass(HWND) override {}
    bool Reserved13(std::intptr_t) override { return false; }
    bool Reserved14(std::string, std::intptr_t) override { return false; }
    bool Reserved15(std::intptr_t) override { return false; }
    bool Reserved16(std::intptr_t) override { return false; }
    const std::string& GetId() const override { return m_id; }
    void SetTypeName(const std::string& type) override { m_type = type; }
    const std::string& GetTypeName() const override { return m_type; }
    bool IsTypeName(const std::string& type) const override { return type == m_type; }
    void SetPersistentDataID(const std::string& id, const Zarn::Interface::ParamMap&) override { m_persistent = id; }
    // The index is ignored, so every index answers with the one stored ID.
    const std::string& GetPersistentDataID(std::int32_t) const override { return m_persistent; }
    Zarn::Utility::Handle<Zarn::Utility::JsonDataUnit> GetPersistentData(std::int32_t) override
    {
        return Unit(m_persistent);
    }
    void SetTransientDataID(const std::string& id, const Zarn::Interface::ParamMap&) override { m_transient = id; }
    const std::string& GetTransientDataID(std::int32_t) const override { return m_transient; }
    Zarn::Utility::Handle<Zarn::Utility::JsonDataUnit> GetTransientData(std::int32_t) override
    {
        return Unit(m_transient);
    }
    void SetUserData(std::int32_t data) override { m_userData = data; }
    std::int32_t GetUserData() const override { return m_userData; }
    std::shared_ptr<std::string> ExecuteCommand(const std::string& command,
                                                const Zarn::Interface::ParamMap& params) override
    {
        // UpdateState is the one command that changes anything. "Active" under State sets the
        // flag; a different value, or no State key at all, clears it.
        if (command == "UpdateState") {
            auto it = params.find("State");
            m_active = it != params.end() && it->second == "Active";
        }
        // An empty string rather than a null pointer, so the caller can dereference the answer
        // whatever the command was.
        return std::make_shared<std::string>();
    }
    std::shared_ptr<Zarn::Interface::ParamMapList> BuildMenu(HMENU, std::int32_t, std::int32_t, std::int32_t,
                                                             const Zarn::Interface::ParamMapList&) override
    {
        return nullptr;
    }
    std::int32_t Reserved31(std::intptr_t, std::intptr_t) override { return 0; }
    bool Reserved32(Json::Value& out) override
    {
        out = Json::Value();
        return true;
    }
    std::int32_t Reserved33(Zarn::Utility::Handle<Zarn::Utility::Shared>) override { return 0; }
    Zarn::Interface::ContentWindowRecord Reserved34() override { return {}; }
    bool IsShown() const override { return m_shown; }
    bool IsActive() const override { return m_active; }
    void GetContextRecord(Zarn::QuoteKey& key, std::string& text, Json::Value& json) const override
    {
        // Held across all three copies, so a reader gets the key, text and JSON of one and the
        // same SetContextRecord call.
        std::lock_guard lock(m_contextMutex);
        key = m_contextKey;
        text = m_contextText;
        json = m_contextJson;
    }
    void SetContextRecord(const Zarn::QuoteKey& key, const std::string& text, const Json::Value& json) override
    {
        std::lock_guard lock(m_contextMutex);
        m_contextKey = key;
        m_contextText = text;
        m_contextJson = json;
    }
    Zarn::QuoteKey MakeEmptyContextRecord() const override { return {}; }
    void GetContextText(std::string& text) const override { text = m_contextText; }

private:
    static std::string NewId()
    {
        uuid_t id;
        uuid_generate(id);
        // A UUID in text form is 36 characters, 32 hex digits and 4 hyphens; the 37th holds the
        // terminating zero.
        char text[37];
        uuid_unparse_lower(id, text);
        return text;
    }

    Zarn::Utility::Handle<Zarn::Utility::JsonDataUnit> Unit(const std::string& id)
    {
        // Without a kernel or an ID there is nothing to look up, and the caller gets an empty
        // handle it must test for.
        if (m_kernel == nullptr || id.empty())
            return {};
        Zarn::Utility::Handle<Zarn::Utility::Shared> object;
        m_kernel->QueryObject(object, id);
        return Zarn::Utility::DynamicCast<Zarn::Utility::JsonDataUnit>(object);
    }

    // Not owned and never deleted here, so the kernel has to outlive the window.
    Zarn::Interface::KernelI* m_kernel;
    Zarn::Utility::Handle<Zarn::Utility::Shared> m_hostObject;
    HWND m_parent = nullptr;
    std::int32_t m_userData = 0;
    bool m_shown = false;
    bool m_active = false;
    std::string m_type;
    std::string m_id;
    std::string m_persistent;
    std::string m_transient;
    // Mutable because GetContextRecord is const and still has to lock it.
    mutable std::mutex m_contextMutex;
    Zarn::QuoteKey m_contextKey;
    std::string m_contextText;
    Json::Value m_contextJson;
};

} // namespace Zarn::Host::Testing
