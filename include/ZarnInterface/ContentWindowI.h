#pragma once
// A window the host places in its pages by type name. The host sets it up with SetTypeName,
// SetPersistentDataID, SetTransientDataID, SetParent, Show and Move, and marks it active with
// ExecuteCommand("UpdateState", {{"State", "Active"}}). The operations are in slot order.
#include <cstdint>
#include <memory>
#include <string>

#include <json/value.h>

#include <ZarnInterface/ParamMap.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnInterface/WinTypes.h>
#include <ZarnUtility/Handle.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Utility {
class JsonDataUnit;
}

namespace Zarn::Interface {

// The record answered by Reserved34; the default is all zero.
struct ContentWindowRecord {
    std::uint32_t words[4] = {0, 0, 0, 0};
};
static_assert(sizeof(ContentWindowRecord) == 16);

class ContentWindowI : public virtual Zarn::Utility::Shared {
public:
    virtual void SetFocus() = 0;
    virtual void SetParent(HWND parent) = 0;
    virtual HWND GetParent() const = 0;
    virtual void Redraw() = 0;
    virtual void Show(bool shown) = 0;
    virtual void Move(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) = 0;
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;
    virtual HWND GetHwnd() const = 0;
    virtual void Close(const ParamMap& params) = 0;
    virtual bool Reserved9(std::intptr_t a, std::intptr_t b, std::intptr_t c) = 0;
    virtual void SetHostObject(Zarn::Utility::Handle<Zarn::Utility::Shared> object) = 0;
    virtual Zarn::Utility::Handle<Zarn::Utility::Shared> GetHostObject() const = 0;
    virtual void Subclass(HWND hwnd) = 0;
    virtual bool Reserved13(std::intptr_t a) = 0;
    virtual bool Reserved14(std::string text, std::intptr_t a) = 0;
    virtual bool Reserved15(std::intptr_t a) = 0;
    virtual bool Reserved16(std::intptr_t a) = 0;
    virtual const std::string& GetId() const = 0;
    virtual void SetTypeName(const std::string& type) = 0;
    virtual const std::string& GetTypeName() const = 0;
    // Exact, case-sensitive comparison.
    virtual bool IsTypeName(const std::string& type) const = 0;
    virtual void SetPersistentDataID(const std::string& id, const ParamMap& params) = 0;
    virtual const std::string& GetPersistentDataID(std::int32_t which) const = 0;
    // The unit registered with the kernel under the persistent id, or empty.
    virtual Zarn::Utility::Handle<Zarn::Utility::JsonDataUnit> GetPersistentData(std::int32_t which) = 0;
    virtual void SetTransientDataID(const std::string& id, const ParamMap& params) = 0;
    virtual const std::string& GetTransientDataID(std::int32_t which) const = 0;
    virtual Zarn::Utility::Handle<Zarn::Utility::JsonDataUnit> GetTransientData(std::int32_t which) = 0;
    virtual void SetUserData(std::int32_t data) = 0;
    virtual std::int32_t GetUserData() const = 0;
    // Never a null pointer from the base: an empty text when the command has no answer.
    virtual std::shared_ptr<std::string> ExecuteCommand(const std::string& command, const ParamMap& params) = 0;
    virtual std::shared_ptr<ParamMapList> BuildMenu(HMENU menu, std::int32_t a, std::int32_t b, std::int32_t c,
                                                    const ParamMapList& items) = 0;
    virtual std::int32_t Reserved31(std::intptr_t a, std::intptr_t b) = 0;
    virtual bool Reserved32(Json::Value& out) = 0;
    virtual std::int32_t Reserved33(Zarn::Utility::Handle<Zarn::Utility::Shared> object) = 0;
    virtual ContentWindowRecord Reserved34() = 0;
    virtual bool IsShown() const = 0;
    virtual bool IsActive() const = 0;
    // The key, text and JSON are read and written as one unit.
    virtual void GetContextRecord(Zarn::QuoteKey& key, std::string& text, Json::Value& json) const = 0;
    virtual void SetContextRecord(const Zarn::QuoteKey& key, const std::string& text, const Json::Value& json) = 0;
    virtual Zarn::QuoteKey MakeEmptyContextRecord() const = 0;
    virtual void GetContextText(std::string& text) const = 0;
};

} // namespace Zarn::Interface
