// The busy blocks of every heap of the process, counted by heap and size.
// A block kept per form shows as many more blocks of one size: one a form
// under Wine 8, and under Wine 10, whose heap packs small blocks in groups
// of 31 that HeapWalk shows as one block each, one group for every form or
// every few. Wine 10 also keeps an emptied group of one size or another now
// and then: a block or two more of a size, which tells of no leak. So the
// growth that counts is that of the sizes with more than a few new blocks.
#pragma once
#include <windows.h>

#include <cstdint>

namespace vx::test::reliability {

class HeapCensus {
public:
    // Counts now; allocates nothing (the table is the object's own).
    void Take();
    // The bytes of the blocks `later` has beyond this census, in the sizes
    // of which it has more than `few` blocks more.
    std::int64_t GrowthBeyond(const HeapCensus& later, long few) const;
    // The sizes that grew by more than `few` blocks: "1008 x +160, ...".
    void Print(const char* label, const HeapCensus& later, long few) const;
    bool Complete() const { return complete_; }

private:
    struct Entry {
        HANDLE heap;
        DWORD size;
        long count;
    };
    static constexpr unsigned kSlots = 8192;
    void Add(HANDLE heap, DWORD size);
    long CountOf(HANDLE heap, DWORD size) const;

    Entry table_[kSlots] = {};
    bool complete_ = true;  // false when the table ran full
};

}  // namespace vx::test::reliability
