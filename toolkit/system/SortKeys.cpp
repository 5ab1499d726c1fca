#include "SortKeys.h"

#include <algorithm>
#include <cstring>

namespace vx {

Vector<size_t> LocaleOrder(const Vector<String>& texts, DWORD flags) {
    // The keys share one buffer, and a comparison is one memcmp.
    struct Keyed {
        size_t offset;
        size_t length;
        size_t index;
    };
    // A refused buffer gives no order (the caller tells the refusal): a key
    // is never written into a buffer that is not there.
    Vector<Keyed> keyed(texts.size());
    String keys;
    (void)keys.reserve(texts.size() * 64);  // a guess: the keys grow as they need
    String buffer(256, '\0');
    if (keyed.size() != texts.size() || buffer.size() != 256) return {};
    const DWORD map = LCMAP_SORTKEY | flags;
    for (size_t i = 0; i < texts.size(); ++i) {
        int n = LCMapStringA(LOCALE_USER_DEFAULT, map, texts[i].c_str(), -1, buffer.data(),
                             static_cast<int>(buffer.size()));
        if (n == 0) {
            n = LCMapStringA(LOCALE_USER_DEFAULT, map, texts[i].c_str(), -1, nullptr, 0);
            if (!buffer.resize(n > 0 ? n : 1)) return {};
            n = LCMapStringA(LOCALE_USER_DEFAULT, map, texts[i].c_str(), -1, buffer.data(), n);
        }
        const size_t length = n > 0 ? static_cast<size_t>(n) : 0;
        keyed[i] = {keys.size(), length, i};
        const size_t before = keys.size();
        if (keys.append(buffer.data(), length).size() != before + length) return {};
    }
    const char* base = keys.data();
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const int c = std::memcmp(base + a.offset, base + b.offset, std::min(a.length, b.length));
        if (c != 0) return c < 0;
        if (a.length != b.length) return a.length < b.length;
        // Equal for the locale: any fixed order.
        if (const int bytes = texts[a.index].compare(texts[b.index])) return bytes < 0;
        return a.index < b.index;
    });
    Vector<size_t> order;
    if (!order.reserve(keyed.size())) return {};
    for (const Keyed& k : keyed) (void)order.push_back(k.index);  // reserved
    return order;
}

bool PutInOrder(Vector<String>& texts, const Vector<size_t>& order) {
    if (order.size() != texts.size()) return false;
    Vector<String> sorted;
    if (!sorted.reserve(texts.size())) return false;
    for (const size_t i : order) (void)sorted.push_back(std::move(texts[i]));  // reserved
    texts = std::move(sorted);
    return true;
}

bool SortByLocale(Vector<String>& texts, DWORD flags) { return PutInOrder(texts, LocaleOrder(texts, flags)); }

}  // namespace vx
