#pragma once
// The try-out host's main window: the module's ModulChanged/ModulNr values,
// a log of the "Merovax" messages it receives, and buttons for the calls
// and for the host messages to the module's form.
#include <windows.h>

#include <string>

#include "hostlib/ModuleClient.h"
#include "Options.h"

namespace tryout {

class HostWindow {
public:
    HostWindow(vx::host::ModuleClient& client, const Options& options);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Creates and shows the window beside the place the form will take.
    bool Open(HINSTANCE instance);
    HWND Handle() const { return hwnd_; }
    // For the message loop: is the message for this window or a control of it?
    bool Owns(const MSG& msg) const;

    // ModulCreate with the command line's settings; tells the outcome.
    void CreateModule();
    // ModulFree, if ModulCreate was called; ends the polling.
    void FreeForm();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    void Build();
    // A control at its place for 96 dpi, scaled to the screen.
    HWND Add(const char* cls, const char* text, DWORD style, DWORD exStyle, int x, int y, int w,
             int h, int id);
    int Scaled(int pixels) const { return MulDiv(pixels, dpi_, 96); }
    void OnCommand(int id);
    void OnHostMessage(WPARAM code, LPARAM arg);
    void WidenLog(HWND log, const std::string& line);
    void Save();
    void SendToForm(WPARAM code, LPARAM arg, const char* what);
    void RefreshValues();
    void Status(const std::string& text);
    void ShowError(const std::string& title, const std::string& text);

    vx::host::ModuleClient& client_;
    const Options& options_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    int dpi_ = 96;          // the screen's pixels per inch
    HWND focus_ = nullptr;  // restored when the window is activated again
    bool active_ = false;   // ModulCreate done, ModulFree not yet
    std::string shownChanged_, shownNr_;
    int logExtent_ = 0;     // the list box's horizontal extent
};

}  // namespace tryout
