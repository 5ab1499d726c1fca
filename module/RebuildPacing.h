// How often the list may be listed again for changes of its folder: a
// large folder that changes all the time must not keep the host's thread
// busy. Plain arithmetic on tick counts (tested natively).
#pragma once
#include <cstdint>

// When the next rebuild for a change may run: not before the last one has
// been over for several times as long as it took, and never more often than
// the timer looks. A rebuild of 100,000 names (about 0.8 s) then takes at
// most a sixth of the host's time.
class RebuildPacing {
public:
    static constexpr uint32_t kTimesTheCost = 5;

    void Rebuilt(uint32_t startedAt, uint32_t endedAt) {
        lastEnd_ = endedAt;
        lastCost_ = endedAt - startedAt;
    }
    bool MayRebuild(uint32_t now) const { return now - lastEnd_ >= kTimesTheCost * lastCost_; }
    uint32_t LastCost() const { return lastCost_; }

private:
    uint32_t lastEnd_ = 0;
    uint32_t lastCost_ = 0;
};
