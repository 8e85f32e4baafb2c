// The sources of copies: a rolling hash over the file's bytes, one pass
// for each length of copy asked for.
#include "code/copy_source.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace brivel {

namespace {

// Two hashes modulo primes below 2^31, taken together: a pass meets a
// false likely copy about once in 2^61 places.
struct Hash {
    static constexpr std::uint64_t kPrime1 = 2147483647;
    static constexpr std::uint64_t kPrime2 = 2147483629;
    static constexpr std::uint64_t kBase1 = 257;
    static constexpr std::uint64_t kBase2 = 263;
    std::uint64_t h1 = 0, h2 = 0;

    void add(std::uint8_t byte) {
        h1 = (h1 * kBase1 + byte + 1) % kPrime1;
        h2 = (h2 * kBase2 + byte + 1) % kPrime2;
    }
    // Takes off the byte that entered length places ago, whose weight is
    // now power1 and power2.
    void drop(std::uint8_t byte, std::uint64_t power1, std::uint64_t power2) {
        h1 = (h1 + kPrime1 - (byte + 1) * power1 % kPrime1) % kPrime1;
        h2 = (h2 + kPrime2 - (byte + 1) * power2 % kPrime2) % kPrime2;
    }
    std::uint64_t key() const { return h1 << 32 | h2; }
};

Hash hash_of(Bytes bytes) {
    Hash hash;
    for (std::uint8_t byte : bytes) hash.add(byte);
    return hash;
}

// One pass over held for the stretches of one length, given by index.
void find_of_length(std::span<const HeldBytes> held, std::span<const Bytes> stretches,
                    const std::vector<std::size_t>& indexes, std::size_t length,
                    std::vector<std::optional<std::uint16_t>>& sources) {
    std::unordered_multimap<std::uint64_t, std::size_t> wanted;
    for (std::size_t index : indexes) wanted.emplace(hash_of(stretches[index]).key(), index);
    std::size_t left = indexes.size();
    std::uint64_t power1 = 1, power2 = 1;  // the weight of a window's first byte
    for (std::size_t k = 1; k < length; ++k) {
        power1 = power1 * Hash::kBase1 % Hash::kPrime1;
        power2 = power2 * Hash::kBase2 % Hash::kPrime2;
    }
    for (const HeldBytes& piece : held) {
        const Bytes bytes = piece.bytes;
        if (bytes.size() < length) continue;
        Hash window = hash_of(bytes.first(length));
        for (std::size_t at = 0;; ++at) {
            auto [it, last] = wanted.equal_range(window.key());
            while (it != last) {
                const Bytes stretch = stretches[it->second];
                if (!std::equal(stretch.begin(), stretch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
                    ++it;
                    continue;
                }
                // Found: it is asked for no more.
                sources[it->second] = static_cast<std::uint16_t>(piece.address + at);
                it = wanted.erase(it);
                if (--left == 0) return;
            }
            if (at + length >= bytes.size()) break;
            window.drop(bytes[at], power1, power2);
            window.add(bytes[at + length]);
        }
    }
}

}  // namespace

std::vector<std::optional<std::uint16_t>> find_copy_sources(std::span<const HeldBytes> held,
                                                            std::span<const Bytes> stretches) {
    std::vector<std::optional<std::uint16_t>> sources(stretches.size());
    std::map<std::size_t, std::vector<std::size_t>> by_length;
    for (std::size_t index = 0; index < stretches.size(); ++index) {
        if (!stretches[index].empty()) by_length[stretches[index].size()].push_back(index);
    }
    for (const auto& [length, indexes] : by_length) find_of_length(held, stretches, indexes, length, sources);
    return sources;
}

}  // namespace brivel
