// The toolkit's heap for EditingFileCallsTests: the module's own (toolkit/
// Memory.cpp), which this program links in its place, with one addition: a
// test may have it refuse every block above a size, as a heap that runs
// short does. Without that it is the real heap.
#pragma once
#include <cstddef>

namespace vx::test {

// Refuses every block of more than `bytes` from now on; AllowAll ends it.
void RefuseBlocksAbove(size_t bytes);
void AllowAll();

// Refusal for as long as it lives.
class RefusedAbove {
public:
    explicit RefusedAbove(size_t bytes) { RefuseBlocksAbove(bytes); }
    ~RefusedAbove() { AllowAll(); }
    RefusedAbove(const RefusedAbove&) = delete;
    RefusedAbove& operator=(const RefusedAbove&) = delete;
};

}  // namespace vx::test
