/*
 * Tallies busy heap blocks in a fixed hash table keyed by heap and size, so that two snapshots can
 * be compared. Take empties the table and refills it through Add; GrowthBeyond and Print walk the
 * later table and look up each key in this one with CountOf.
 */
#include "HeapCensus.h"

#include <cstdio>

namespace vx::test::reliability {

namespace {
unsigned Slot(HANDLE heap, DWORD size) {
    return (static_cast<unsigned>(reinterpret_cast<UINT_PTR>(heap)) * 2654435761u ^ size * 40503u) %
           8192u;
}
}  // namespace

void HeapCensus::Add(HANDLE heap, DWORD size) {
    for (unsigned i = Slot(heap, size), n = 0; n < kSlots; i = (i + 1) % kSlots, ++n) {
        Entry& e = table_[i];
        // A count of 0 marks a free slot. Entries are never removed singly, so the first free slot
        // on the probe path proves the key absent.
        if (e.count == 0) {
            e = {heap, size, 1};
            return;
        }
        if (e.heap == heap && e.size == size) {
            ++e.count;
            return;
        }
    }
    complete_ = false;
}

long HeapCensus::CountOf(HANDLE heap, DWORD size) const {
    for (unsigned i = Slot(heap, size), n = 0; n < kSlots; i = (i + 1) % kSlots, ++n) {
        const Entry& e = table_[i];
        if (e.count == 0) return 0;
        if (e.heap == heap && e.size == size) return e.count;
    }
    return 0;
}

void HeapCensus::Take() {
    for (Entry& e : table_) e = {};
    complete_ = true;
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < count && i < 64; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        // Add must not allocate: a new block would change the heap in the middle of its walk.
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) Add(heaps[i], entry.cbData);
        HeapUnlock(heaps[i]);
    }
}

std::int64_t HeapCensus::GrowthBeyond(const HeapCensus& later, long few) const {
    std::int64_t bytes = 0;
    for (const Entry& e : later.table_) {
        if (e.count == 0) continue;
        // A size absent from this census counts as 0. With few at 3, going from 5 to 12 blocks of
        // 100 bytes adds 700; from 5 to 8 adds nothing.
        const long more = e.count - CountOf(e.heap, e.size);
        if (more > few) bytes += static_cast<std::int64_t>(more) * e.size;
    }
    return bytes;
}

void HeapCensus::Print(const char* label, const HeapCensus& later, long few) const {
    std::printf("[ heaps    ] %s: sizes with more than %ld new blocks:", label, few);
    bool any = false;
    for (const Entry& e : later.table_) {
        if (e.count == 0) continue;
        const long more = e.count - CountOf(e.heap, e.size);
        if (more > few) {
            std::printf(" %lu x %+ld,", static_cast<unsigned long>(e.size), more);
            any = true;
        }
    }
    std::printf("%s\n", any ? "" : " none");
    std::fflush(stdout);
}

}  // namespace vx::test::reliability
