#include "LookTest.h"

#include <commctrl.h>

namespace look {

using namespace vx::test;

HWND LookTest::CreateWithFiles(const std::vector<std::string>& names, int language) {
    for (const std::string& name : names) EXPECT_TRUE(folder_.Write(name, "@echo " + name + "\r\n")) << name;
    EXPECT_TRUE(reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", folder_.Path()));
    auto args = DefaultCreateArgs();
    args.language = language;
    return CreateForm(args);
}

RECT LookTest::RowLabelOnScreen(int row) const {
    RECT label{};
    label.left = LVIR_LABEL;
    if (row < 0 || !SendMessageA(List(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label))) return RECT{};
    MapWindowPoints(List(), nullptr, reinterpret_cast<POINT*>(&label), 2);
    return label;
}

int LookTest::RowOf(const std::string& caption) const {
    const std::vector<std::string> rows = ListViewRows(List());
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == caption) return static_cast<int>(i);
    return -1;
}

void LookTest::ClickOn(const char* name) { Input().Click(ScreenCentre(Control(name))); }

Picture ScreenOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return CaptureScreen(r);
}

}  // namespace look
