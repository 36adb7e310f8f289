/*
 * Replaces secrets in JSON values and plain text with a fixed mask. Mask walks a value in place
 * and hides members by their key name, and passes the remaining strings to MaskText, which looks
 * for the values registered through AddSecret. The mutex guards that list, so secrets may be added
 * while other threads mask.
 */
#include <ZarnHost/Redactor.h>

#include <algorithm>
#include <cctype>

namespace Zarn::Host {

bool Redactor::IsSecretKey(const std::string& key)
{
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Matches anywhere in the lowered key, so "UserPassword" and "old_pwd" both count.
    for (const char* word : {"password", "passwd", "pwd", "密码"})
        if (lower.find(word) != std::string::npos)
            return true;
    return false;
}

void Redactor::AddSecret(const std::string& secret)
{
    // An empty string is found at every position, so it must not enter the list.
    if (secret.empty())
        return;
    std::lock_guard lock(m_mutex);
    if (std::find(m_secrets.begin(), m_secrets.end(), secret) == m_secrets.end())
        m_secrets.push_back(secret);
}

void Redactor::Mask(Json::Value& value) const
{
    if (value.isObject()) {
        for (const std::string& key : value.getMemberNames()) {
            // The member is replaced whatever its type, so a number or a whole object under such a
            // key is hidden too.
            if (IsSecretKey(key))
                value[key] = kMask;
            else
                Mask(value[key]);
        }
    } else if (value.isArray()) {
        for (Json::Value& element : value)
            Mask(element);
    } else if (value.isString()) {
        std::string text = value.asString();
        std::string masked = text;
        MaskText(masked);
        if (masked != text)
            value = masked;
    }
}

void Redactor::MaskText(std::string& text) const
{
    // A letter, digit or byte of a multi-byte character next to the match makes it part of a
    // longer value (an account "880012" around a password "12"), which stays as it is.
    auto word = [](unsigned char c) { return std::isalnum(c) != 0 || c >= 0x80; };
    // Locked here for one string at a time; Mask calls itself without holding the lock.
    std::lock_guard lock(m_mutex);
    for (const std::string& secret : m_secrets) {
        for (std::size_t at = text.find(secret); at != std::string::npos;) {
            const std::size_t end = at + secret.size();
            const bool whole = (at == 0 || !word(static_cast<unsigned char>(text[at - 1]))) &&
                               (end == text.size() || !word(static_cast<unsigned char>(text[end])));
            if (whole) {
                text.replace(at, secret.size(), kMask);
                // Goes on behind the inserted mask. Searching the mask itself would never end for
                // a secret that occurs in it.
                at = text.find(secret, at + std::char_traits<char>::length(kMask));
            } else {
                // Moves on by one byte only, so a match that overlaps the rejected one is still
                // tried.
                at = text.find(secret, at + 1);
            }
        }
    }
}

} // namespace Zarn::Host
