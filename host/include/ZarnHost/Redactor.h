#pragma once
// Keeps secrets out of logs and transcripts. Members whose key names a password ("password",
// "passwd", "pwd", "密码", in any letter case and inside longer keys such as "TradePassword")
// are masked, and every registered secret (the password of a login that succeeded) is masked
// wherever it stands whole in a text: as the whole value, or between characters that are
// neither letters nor digits, never as a part of a longer value.
#include <mutex>
#include <string>
#include <vector>

#include <json/value.h>

namespace Zarn::Host {

class Redactor {
public:
    static constexpr const char* kMask = "******";

    static bool IsSecretKey(const std::string& key);

    void AddSecret(const std::string& secret);
    void Mask(Json::Value& value) const;
    void MaskText(std::string& text) const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_secrets;
};

} // namespace Zarn::Host
