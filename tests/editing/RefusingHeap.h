// The toolkit's heap for EditingFileCallsTests: the module's own (toolkit/
// Memory.cpp), which this program links in its place, with one addition: a
// test may have it refuse every block above a size, as a heap that runs
// short does. Without that it is the real heap.
#pragma once
#include <cstddef>

namespace vx::test {

// Refuses every block of more than `bytes` from now on; AllowAll ends it.
void RefuseBlocksAbove(size_t bytes);
// Refuses every block of exactly `bytes`: one piece singled out by its
// size (a string of n characters takes n + 1).
void RefuseBlocksOf(size_t bytes);
void AllowAll();

// Refusal for as long as it lives.
class RefusedAbove {
public:
    explicit RefusedAbove(size_t bytes) { RefuseBlocksAbove(bytes); }
    ~RefusedAbove() { AllowAll(); }
    RefusedAbove(const RefusedAbove&) = delete;
    RefusedAbove& operator=(const RefusedAbove&) = delete;
};

// Refusal of blocks of one size for as long as it lives.
class RefusedOf {
public:
    explicit RefusedOf(size_t bytes) { RefuseBlocksOf(bytes); }
    ~RefusedOf() { AllowAll(); }
    RefusedOf(const RefusedOf&) = delete;
    RefusedOf& operator=(const RefusedOf&) = delete;
};

}  // namespace vx::test
