/*
 * Computes SHA-256, HMAC and PBKDF2 digests and checks a password against a stored record. Finish
 * does the padding and feeds 64-byte blocks to a compress function, by default Compress, which
 * picks the processor's SHA instructions or the portable code. HmacKey stores the two states
 * reached after the padded key blocks, and Pbkdf2Sha256Hex starts its rounds from them.
 * VerifyPassword repeats that derivation with the record's salt and count and compares the hex
 * texts.
 */
#include "PasswordHash.h"

#include <array>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace Zarn::Host {

namespace {

using Digest = std::array<std::uint8_t, 32>;

// One constant per round. The portable code reads them singly, CompressShaNi four at a time, so
// the order must stay.
constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// The count must be 1 to 31, as a shift by 32 is undefined for this type; the callers use 2 to 25.
std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

constexpr std::uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// One 64-byte block into the state.
void CompressPortable(std::uint32_t h[8], const std::uint8_t* block)
{
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t* p = block + static_cast<std::size_t>(i) * 4;
        // SHA-256 reads words with the high byte first, whatever the machine's order: bytes 61 62
        // 63 80 give 0x61626380.
        w[i] = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
    for (int i = 16; i < 64; ++i) {
        std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t t1 = k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The order matters: each variable is handed on before it is overwritten, and t1 and t2
        // were taken from the old values.
        k = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
    }
    // The block's result is added to the state it started from, with sums wrapping at 32 bits.
    h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += k;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with the processor's SHA-256 instructions, four rounds a step; the state is kept as
// the instructions want it (ABEF and CDGH) and put back in order at the end.
__attribute__((target("sha,sse4.1,ssse3"))) void CompressShaNi(std::uint32_t h[8], const std::uint8_t* block)
{
    // This shuffle reverses the bytes inside each 32-bit word, the vector form of the
    // high-byte-first load in CompressPortable.
    const __m128i swap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h)), 0xB1);  // CDAB
    __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + 4)), 0x1B); // EFGH
    __m128i abef = _mm_alignr_epi8(abcd, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, abcd, 0xF0);
    const __m128i abefBefore = abef, cdghBefore = cdgh;
    __m128i w[16];
    for (int g = 0; g < 16; ++g) {
        if (g < 4) {
            w[g] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + g * 16)), swap);
        } else {
            // Four schedule words at once: the first part supplies the words 16 back plus s0 of
            // those 15 back, the byte shift picks the words 7 back across two registers. The next
            // instruction adds s1, including for the two words that depend on ones made in the
            // same step.
            const __m128i t = _mm_add_epi32(_mm_sha256msg1_epu32(w[g - 4], w[g - 3]), _mm_alignr_epi8(w[g - 1], w[g - 2], 4));
            w[g] = _mm_sha256msg2_epu32(t, w[g - 1]);
        }
        __m128i m = _mm_add_epi32(w[g], _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRound + g * 4)));
        // Two rounds use the low two words of m and return the new ABEF, while the old ABEF
        // becomes CDGH. The variables thus swap roles here, and the second call below, fed the
        // upper two words, swaps them back.
        cdgh = _mm_sha256rnds2_epu32(cdgh, abef, m);
        m = _mm_shuffle_epi32(m, 0x0E);
        abef = _mm_sha256rnds2_epu32(abef, cdgh, m);
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h), _mm_blend_epi16(feba, dchg, 0xF0));     // ABCD
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h + 4), _mm_alignr_epi8(dchg, feba, 8)); // EFGH
}

bool HasShaInstructions()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    // SSSE3 and SSE4.1 are tested as well as SHA because CompressShaNi uses shuffles and blends
    // from them. Running it on a processor without one of the three would stop the program with an
    // illegal instruction.
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSSE3) || !(c & bit_SSE4_1))
        return false;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA) != 0;
}
#endif

void Compress(std::uint32_t h[8], const std::uint8_t* block)
{
#if defined(__x86_64__) && defined(__GNUC__)
    // The processor is asked once, on the first call; C++ makes this initialisation safe between
    // threads.
    static const bool sha = HasShaInstructions();
    if (sha) {
        CompressShaNi(h, block);
        return;
    }
#endif
    CompressPortable(h, block);
}

// The digest of `prefixBytes` of whole blocks, already compressed into `state`, followed by `data`.
Digest Finish(const std::uint32_t state[8], std::uint64_t prefixBytes, const std::uint8_t* data, std::size_t size,
             void (*compress)(std::uint32_t*, const std::uint8_t*) = Compress)
{
    std::uint32_t h[8];
    // Working on a copy leaves the caller's state intact, which lets HmacKey reuse its two states
    // for message after message.
    std::memcpy(h, state, sizeof h);
    std::size_t done = 0;
    for (; size - done >= 64; done += 64)
        compress(h, data + done);
    // The rest, the 0x80 marker and the length in bits: one block, or two when the rest is long.
    std::uint8_t tail[128] = {};
    const std::size_t rest = size - done;
    // With nothing left over the copy is skipped, since data may be null for an empty input.
    if (rest > 0)
        std::memcpy(tail, data + done, rest);
    tail[rest] = 0x80;
    // The marker takes one byte and the length eight: a rest of 55 bytes fills 64 exactly and fits
    // one block, a rest of 56 needs two.
    const std::size_t blocks = rest + 1 + 8 <= 64 ? 1 : 2;
    // The length covers the prefix blocks too. An HMAC over 32 bytes has a 64-byte prefix, so 96
    // bytes or 768 bits.
    const std::uint64_t bits = (prefixBytes + size) * 8;
    // The length goes into the last eight bytes of the final block, lowest byte last.
    for (int i = 0; i < 8; ++i)
        tail[blocks * 64 - 1 - static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (i * 8));
    for (std::size_t b = 0; b < blocks; ++b)
        compress(h, tail + b * 64);
    Digest out{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            out[static_cast<std::size_t>(i * 4 + j)] = static_cast<std::uint8_t>(h[i] >> (24 - j * 8));
    return out;
}

Digest Sha256(const std::uint8_t* data, std::size_t size)
{
    return Finish(kInitial, 0, data, size);
}

// HMAC's key taken once: the states after its inner and its outer padded block, from which every
// message's HMAC costs two blocks fewer (a login's thousands of rounds).
struct HmacKey {
    std::uint32_t inner[8];
    std::uint32_t outer[8];

    explicit HmacKey(const std::string& key)
    {
        std::uint8_t block[64] = {};
        // A key of up to 64 bytes is used as it is and filled with zeros; a longer one is replaced
        // by its 32-byte digest.
        if (key.size() > 64) {
            const Digest k = Sha256(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
            std::memcpy(block, k.data(), k.size());
        } else {
            std::memcpy(block, key.data(), key.size());
        }
        std::uint8_t pad[64];
        for (std::size_t i = 0; i < 64; ++i)
            pad[i] = block[i] ^ 0x36;
        // Both states start from kInitial and take in exactly one 64-byte block, which is the
        // prefix length Mac must pass to Finish.
        std::memcpy(inner, kInitial, sizeof inner);
        Compress(inner, pad);
        for (std::size_t i = 0; i < 64; ++i)
            pad[i] = block[i] ^ 0x5c;
        std::memcpy(outer, kInitial, sizeof outer);
        Compress(outer, pad);
    }

    Digest Mac(const std::uint8_t* data, std::size_t size) const
    {
        // The inner digest becomes the message of the outer hash. For a 32-byte message each of
        // the two calls compresses one block.
        const Digest ih = Finish(inner, 64, data, size);
        return Finish(outer, 64, ih.data(), ih.size());
    }
};

std::string ToHex(const Digest& d)
{
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : d) {
        // The high half comes first and small values keep their zero, 0x0a giving "0a", so a
        // digest is always 64 characters.
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

} // namespace

std::string Sha256Hex(const std::string& data)
{
    return ToHex(Sha256(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

std::string Sha256HexPortable(const std::string& data)
{
    // Naming CompressPortable here bypasses the processor check in Compress; the result must equal
    // that of Sha256Hex.
    return ToHex(Finish(kInitial, 0, reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), CompressPortable));
}

std::string Pbkdf2Sha256Hex(const std::string& password, const std::string& salt, int iterations)
{
    const HmacKey key(password);
    // The salt's characters are hashed as they stand. VerifyPassword passes SaltHex undecoded, so
    // whoever creates a record must derive the digest from the same hex text.
    std::vector<std::uint8_t> first(salt.begin(), salt.end());
    // The block number 1, as four bytes with the high byte first. One block suffices because the
    // result is no longer than one digest.
    first.insert(first.end(), {0, 0, 0, 1});
    Digest u = key.Mac(first.data(), first.size());
    Digest t = u;
    // The first round is done above, so the loop starts at 1: a count of 3 runs it twice, and a
    // count of 1 returns the first MAC unchanged.
    for (int i = 1; i < iterations; ++i) {
        u = key.Mac(u.data(), u.size());
        for (std::size_t j = 0; j < t.size(); ++j)
            t[j] ^= u[j];
    }
    return ToHex(t);
}

bool VerifyPassword(const PasswordRecord& record, const std::string& password)
{
    // Checked before any hashing, so a record with a bad count or no digest costs no rounds.
    if (record.Iterations <= 0 || record.Iterations > kMaxHashIterations || record.DigestHex.empty())
        return false;
    std::string digest = Pbkdf2Sha256Hex(password, record.SaltHex, record.Iterations);
    if (digest.size() != record.DigestHex.size())
        return false;
    unsigned char diff = 0;
    // Differences gather in diff with no early exit. The comparison is by character, so DigestHex
    // must be in lower case: 'A' against 'a' leaves 0x20 and fails.
    for (std::size_t i = 0; i < digest.size(); ++i)
        diff |= static_cast<unsigned char>(digest[i] ^ record.DigestHex[i]);
    return diff == 0;
}

} // namespace Zarn::Host
