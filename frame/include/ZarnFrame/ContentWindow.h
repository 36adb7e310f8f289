#pragma once
// The framework's content window: every ContentWindowI operation with its default, and the
// state the host asks back. A window type derives from it and overrides what it needs:
//
//     class CWMyPanel : public Zarn::Kernel::ContentWindow {
//         HWND GetHwnd() const override { return m_dlg.m_hWnd; }
//         void Move(int32_t x, int32_t y, int32_t w, int32_t h) override { ::MoveWindow(...); }
//     };
//     Handle<ContentWindowI> window = MakeShared<CWMyPanel>();
//     window->SetTypeName("CWMyPanel");
//     Handle<JsonDataUnit> settings = window->GetPersistentData(0);   // empty when none
//
// Everything but the context record belongs to the user-interface thread; the context key,
// text and JSON are read and written as one unit under the context lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include <json/value.h>

#include <ZarnInterface/ContentWindowI.h>
#include <ZarnInterface/ParamMap.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnInterface/WinTypes.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Kernel {

class ContentWindow : public Zarn::Interface::ContentWindowI {
public:
    using ParamMap = Zarn::Interface::ParamMap;
    using ParamMapList = Zarn::Interface::ParamMapList;
    using SharedHandle = Zarn::Utility::Handle<Zarn::Utility::Shared>;
    using DataUnitHandle = Zarn::Utility::Handle<Zarn::Utility::JsonDataUnit>;

    ContentWindow();
    ContentWindow(const ContentWindow&) = delete;
    ContentWindow& operator=(const ContentWindow&) = delete;
    ~ContentWindow() override;

    void SetFocus() override;
    void SetParent(HWND parent) override;
    HWND GetParent() const override;
    void Redraw() override;
    void Show(bool shown) override;
    void Move(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    HWND GetHwnd() const override;
    void Close(const ParamMap& params) override;
    bool Reserved9(std::intptr_t a, std::intptr_t b, std::intptr_t c) override;
    void SetHostObject(SharedHandle object) override;
    SharedHandle GetHostObject() const override;
    void Subclass(HWND hwnd) override;
    bool Reserved13(std::intptr_t a) override;
    bool Reserved14(std::string text, std::intptr_t a) override;
    bool Reserved15(std::intptr_t a) override;
    bool Reserved16(std::intptr_t a) override;
    const std::string& GetId() const override;
    void SetTypeName(const std::string& type) override;
    const std::string& GetTypeName() const override;
    bool IsTypeName(const std::string& type) const override;
    void SetPersistentDataID(const std::string& id, const ParamMap& params) override;
    const std::string& GetPersistentDataID(std::int32_t which) const override;
    // Looked up afresh at the kernel on every call; empty without a kernel, an id, a
    // registered object, or when the object is not a data unit.
    DataUnitHandle GetPersistentData(std::int32_t which) override;
    void SetTransientDataID(const std::string& id, const ParamMap& params) override;
    const std::string& GetTransientDataID(std::int32_t which) const override;
    DataUnitHandle GetTransientData(std::int32_t which) override;
    void SetUserData(std::int32_t data) override;
    std::int32_t GetUserData() const override;
    // "UpdateState" makes the window active when "State" is exactly "Active", inactive
    // otherwise; other commands change nothing. The answer is always an empty text.
    std::shared_ptr<std::string> ExecuteCommand(const std::string& command, const ParamMap& params) override;
    std::shared_ptr<ParamMapList> BuildMenu(HMENU menu, std::int32_t a, std::int32_t b, std::int32_t c,
                                            const ParamMapList& items) override;
    std::int32_t Reserved31(std::intptr_t a, std::intptr_t b) override;
    bool Reserved32(Json::Value& out) override;
    std::int32_t Reserved33(SharedHandle object) override;
    Zarn::Interface::ContentWindowRecord Reserved34() override;
    bool IsShown() const override;
    bool IsActive() const override;
    void GetContextRecord(Zarn::QuoteKey& key, std::string& text, Json::Value& json) const override;
    void SetContextRecord(const Zarn::QuoteKey& key, const std::string& text, const Json::Value& json) override;
    Zarn::QuoteKey MakeEmptyContextRecord() const override;
    // Under the context lock too: the record may be written from another thread meanwhile.
    void GetContextText(std::string& text) const override;

private:
    static DataUnitHandle LookUpDataUnit(const std::string& id);

    SharedHandle m_hostObject;
    HWND m_parent = nullptr;
    std::int32_t m_userData = 0;
    bool m_shown = false;
    bool m_active = false;
    std::string m_typeName;
    const std::string m_id;
    std::string m_persistentDataId;
    std::string m_transientDataId;
    mutable std::mutex m_contextLock;
    Zarn::QuoteKey m_contextKey;
    Json::Value m_contextJson;
    std::string m_contextText;
};

} // namespace Zarn::Kernel
