// What the look tests share: the form opened on a folder of the test's own,
// the rows of its list, and the form's pixels as the screen shows them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "Harness.h"

namespace look {

class LookTest : public vx::test::ModuleTest {
protected:
    // Writes the files into the test's folder, stores it as the batch folder
    // and opens the form with the suite host's defaults in that language.
    HWND CreateWithFiles(const std::vector<std::string>& names, int language = 0);

    HWND List() const { return Control("T206_ListView_BatListe"); }
    // The row's label (the caption's part of the row) in screen coordinates;
    // an empty rectangle when there is no such row.
    RECT RowLabelOnScreen(int row) const;
    // The row showing this caption; -1 when none does.
    int RowOf(const std::string& caption) const;
    // Clicks a control in its middle.
    void ClickOn(const char* name);

    vx::test::TempFolder folder_{"vxlook"};
};

// The window's whole rectangle as the screen shows it, top-left at 0, 0.
vx::test::Picture ScreenOf(HWND hwnd);

// TryoutHost.exe from the program's folder, started with these options; it
// is closed as a user closes it when this goes, and ended only if it does
// not go then.
class TryoutHostProcess {
public:
    explicit TryoutHostProcess(const std::string& options);
    ~TryoutHostProcess();
    TryoutHostProcess(const TryoutHostProcess&) = delete;
    TryoutHostProcess& operator=(const TryoutHostProcess&) = delete;

    bool Started() const { return pi_.hProcess != nullptr; }
    // A visible top-level window of the process with this title; an empty
    // title means the module's form. Answers the module's "Big" box (a
    // screen of more than 96 dpi) while it waits.
    HWND WaitForWindow(const std::string& title, DWORD timeoutMs) const;

    static constexpr const char* kHostTitle = "Vendix73 Try-out Host";

private:
    PROCESS_INFORMATION pi_{};
};

}  // namespace look
