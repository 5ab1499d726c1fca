// The try-out host names the module in the language it asks for, unless a
// caption is given: what a host passes as the caption is the form's title.
#include "LookTest.h"

namespace look {
namespace {

using namespace vx::test;

// TryoutHost.exe with these options; the caption its module form shows.
std::string FormCaptionOfTryoutHost(const std::string& options) {
    TryoutHostProcess host(options);
    HWND form = host.WaitForWindow("", 15000);
    return form ? WindowText(form) : "<no form>";
}

class TryoutHostCaption : public HostTest {};

TEST_F(TryoutHostCaption, FollowsTheLanguageUnlessOneIsGiven) {
    struct Row {
        const char* options;
        const char* caption;
    };
    const Row rows[] = {
        {"", "Batch Verwalter/Generator"},
        {"--lang 0", "Batch Verwalter/Generator"},
        {"--lang 1", "Batch Manager"},
        {"--lang 1 --caption Stapel", "Stapel"},
        {"--caption Stapel --lang 1", "Stapel"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("TryoutHost.exe ") + row.options);
        EXPECT_EQ(FormCaptionOfTryoutHost(row.options), row.caption);
    }
}

}  // namespace
}  // namespace look
