// Arbitrary JSON texts as a centre would deliver them: each goes through a receiver's handler,
// the three post pools and WM_POSTED_PLATFORM_MSG to the receiver's window, and must come out
// of the pool on the window's thread exactly as it went in.
#include <json/reader.h>
#include <json/writer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "ZarnFrame/MsgReceiver.h"
#include "ZarnPlatform/Windows.h"

namespace {

class FuzzReceiver : public Zarn::Kernel::MsgReceiver {
public:
    FuzzReceiver()
    {
        static const ATOM registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = &FuzzReceiver::Procedure;
            wc.lpszClassName = "ZarnFuzzReceiver";
            return ::RegisterClass(&wc);
        }();
        (void)registered;
        m_hwnd = ::CreateWindowEx(0, "ZarnFuzzReceiver", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, this);
    }
    ~FuzzReceiver() override
    {
        DetachHandler();
        ::DestroyWindow(m_hwnd);
    }

    // The centre's side: the payload and its text are handed over through all three pools.
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value&) override
    {
        if (!PostItem(m_hwnd, static_cast<std::int32_t>(id), data) || !PostJson(m_hwnd, data)
            || !PostText(m_hwnd, Json::writeString(Json::StreamWriterBuilder(), data)))
            std::abort();
    }

    void Check(std::uint32_t id, const Json::Value& data)
    {
        m_expectedId = static_cast<std::int32_t>(id);
        m_expected = &data;
        m_taken = 0;
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        if (m_taken != 3)
            std::abort();
    }

private:
    static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            ::SetWindowLongPtr(hwnd, GWLP_USERDATA,
                               reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<FuzzReceiver*>(::GetWindowLongPtr(hwnd, GWLP_USERDATA));
        if (self == nullptr || message != WM_POSTED_PLATFORM_MSG)
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        msg_item_s item;
        Json::Value json;
        std::string text;
        // Items are handed back, so each input is rebuilt in the memory of the one before.
        if (self->TakeItem(wParam, lParam, item)) {
            if (item.id != self->m_expectedId || item.data != *self->m_expected)
                std::abort();
            ReturnItem(std::move(item));
        } else if (self->TakeJson(wParam, lParam, json)) {
            if (json != *self->m_expected)
                std::abort();
            ReturnJson(std::move(json));
        } else if (self->TakeText(wParam, lParam, text)) {
            if (text != Json::writeString(Json::StreamWriterBuilder(), *self->m_expected))
                std::abort();
        } else {
            std::abort(); // every hand-over finds its item once
        }
        ++self->m_taken;
        return 0;
    }

    HWND m_hwnd = nullptr;
    std::int32_t m_expectedId = 0;
    const Json::Value* m_expected = nullptr;
    int m_taken = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* begin = reinterpret_cast<const char*>(data);
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    try {
        if (!reader->parse(begin, begin + size, &value, &errors))
            return 0;
    } catch (const std::exception&) {
        return 0;
    }
    // One receiver for the whole run; it lives until the process ends.
    static FuzzReceiver* const receiver = new FuzzReceiver;
    // The identifier comes from the input too, when it carries one.
    static const std::string kFuncId = "3";
    const Json::Value* given = value.isObject() ? value.find(kFuncId.data(), kFuncId.data() + kFuncId.size()) : nullptr;
    std::uint32_t id = given != nullptr && given->isUInt() ? given->asUInt() : 58007160u;
    receiver->GetMsgHandler()->OnZarnNotify(id, value, Json::Value());
    receiver->Check(id, value);
    return 0;
}
