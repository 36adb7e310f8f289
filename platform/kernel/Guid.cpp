// GUIDs from libuuid.
#include <ZarnPlatform/WinKernel.h>

#include <uuid/uuid.h>

#include <cstdlib>
#include <cstring>

RPC_STATUS UuidCreate(UUID* uuid)
{
    if (!uuid)
        return 1;
    uuid_t raw;
    uuid_generate(raw);
    // The text form lists Data1..Data3 most significant byte first, as uuid_unparse does.
    uuid->Data1 = (static_cast<DWORD>(raw[0]) << 24) | (static_cast<DWORD>(raw[1]) << 16) |
        (static_cast<DWORD>(raw[2]) << 8) | raw[3];
    // Shifts make the result independent of the host's byte order: bytes 0x12, 0x34 become 0x1234.
    uuid->Data2 = static_cast<WORD>((raw[4] << 8) | raw[5]);
    uuid->Data3 = static_cast<WORD>((raw[6] << 8) | raw[7]);
    std::memcpy(uuid->Data4, raw + 8, 8);
    return RPC_S_OK;
}

RPC_STATUS UuidToString(const UUID* uuid, RPC_CSTR* text)
{
    if (!uuid || !text)
        return 1;
    // Exact inverse of the packing in UuidCreate. Copying the struct as a whole would swap the
    // bytes of the first three fields on a little-endian host.
    uuid_t raw;
    raw[0] = static_cast<unsigned char>(uuid->Data1 >> 24);
    raw[1] = static_cast<unsigned char>(uuid->Data1 >> 16);
    raw[2] = static_cast<unsigned char>(uuid->Data1 >> 8);
    raw[3] = static_cast<unsigned char>(uuid->Data1);
    raw[4] = static_cast<unsigned char>(uuid->Data2 >> 8);
    raw[5] = static_cast<unsigned char>(uuid->Data2);
    raw[6] = static_cast<unsigned char>(uuid->Data3 >> 8);
    raw[7] = static_cast<unsigned char>(uuid->Data3);
    std::memcpy(raw + 8, uuid->Data4, 8);
    // 36 characters plus the terminating NUL. The caller owns the text and releases it with
    // RpcStringFree, which uses free(), so it has to come from malloc.
    auto* out = static_cast<char*>(std::malloc(37));
    if (!out)
        return 14; // RPC_S_OUT_OF_MEMORY
    uuid_unparse_lower(raw, out);
    *text = reinterpret_cast<RPC_CSTR>(out);
    return RPC_S_OK;
}

RPC_STATUS RpcStringFree(RPC_CSTR* text)
{
    if (text) {
        // Clearing the caller's pointer makes a second call harmless, since free() accepts null.
        std::free(*text);
        *text = nullptr;
    }
    return RPC_S_OK;
}

std::string Zarn::Platform::NewGuidString()
{
    // Needs no UUID struct: the raw bytes are already in the order uuid_unparse_lower expects.
    uuid_t raw;
    uuid_generate(raw);
    char out[37];
    uuid_unparse_lower(raw, out);
    return out;
}
