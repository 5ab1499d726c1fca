// A second ear for "Merovax", on a thread of its own: a hidden top-level
// window whose thread does nothing but wait for messages. A broadcast that
// reaches it by SendMessage blocks the sender until this thread has handled
// it, and InSendMessageEx tells it so; a posted message would not. So each
// notice here says whether it came the synchronous way.
#pragma once
#include <windows.h>

#include <cstdint>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

namespace vx::test {

struct SentNotice {
    std::int32_t code = 0;
    std::int32_t argument = 0;
    bool bySend = false;  // the sender waited for this thread (SendMessage), not posted
    bool operator==(const SentNotice&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SentNotice& notice);

class SentListener {
public:
    SentListener();
    ~SentListener();
    SentListener(const SentListener&) = delete;
    SentListener& operator=(const SentListener&) = delete;

    bool Ready() const { return hwnd_ != nullptr; }
    std::vector<SentNotice> Heard() const;
    void Clear();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void Run();

    mutable std::mutex mutex_;
    std::vector<SentNotice> heard_;
    HWND hwnd_ = nullptr;
    HANDLE ready_ = nullptr;
    std::thread thread_;
};

}  // namespace vx::test
