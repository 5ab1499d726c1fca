// The whole caption of a list view row whose label is cut ("..."), shown as
// a tip while the pointer rests on the label. The list view's own label
// tips need Common Controls 5.80 and Wine draws none; this one asks the
// list view for everything (row under the pointer, label, text), so it
// works with every version and however the list holds its rows.
#pragma once
#include <windows.h>

#include "Text.h"

namespace vx {

class LabelTip {
public:
    explicit LabelTip(HWND list);
    ~LabelTip();
    LabelTip(const LabelTip&) = delete;
    LabelTip& operator=(const LabelTip&) = delete;

    // Every mouse message of the list view, before the list view handles it.
    void Relay(UINT msg, WPARAM wp, LPARAM lp);
    // The rows, the scroll position or the columns changed: no tip until the
    // pointer moves again.
    void Reset();
    // A notification the list view received; true when it came from the tip.
    bool OnNotify(const NMHDR* header, LRESULT& result);

private:
    void Track(POINT client);
    void SetTool(int row, const RECT& label, const String& text);

    HWND list_;
    HWND tip_ = nullptr;
    int row_ = -1;  // the row whose whole caption the tip holds
    RECT label_ = {0, 0, 0, 0};
};

}  // namespace vx
