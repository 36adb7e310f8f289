#pragma once
// Trading passwords are kept only as salted PBKDF2-HMAC-SHA256 digests; the clear text is
// compared and dropped, never stored or logged.
#include <cstdint>
#include <string>

namespace Zarn::Host {

// More rounds than this would hold a login up for seconds; a record asking for them is refused.
constexpr int kMaxHashIterations = 1'000'000;

struct PasswordRecord {
    std::string SaltHex;
    std::string DigestHex;
    int Iterations = 0;
};

// PBKDF2-HMAC-SHA256 with one 32-byte block, as lower-case hex.
std::string Pbkdf2Sha256Hex(const std::string& password, const std::string& salt, int iterations);
std::string Sha256Hex(const std::string& data);
// The same by the portable code, whatever instructions the processor offers (for tests).
std::string Sha256HexPortable(const std::string& data);
// Compares in time independent of where the digests differ; false for an iteration count
// outside 1 to kMaxHashIterations.
bool VerifyPassword(const PasswordRecord& record, const std::string& password);

} // namespace Zarn::Host
