#include "parts/sha256.h"

#include <memory>
#include <new>

#include <openssl/evp.h>

namespace brivel {

std::string sha256_hex(Bytes bytes) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        // libcrypto fails here only when it cannot have memory.
        throw std::bad_alloc();
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int k = 0; k < length; ++k) {
        text.push_back(kDigits[digest[k] >> 4]);
        text.push_back(kDigits[digest[k] & 0xF]);
    }
    return text;
}

}  // namespace brivel
