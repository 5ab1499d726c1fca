// The report-style list of captions: one column, one selectable row at a
// time, whole-row selection. The captions live here and the control asks
// for them as it draws (a virtual list), so filling it with many rows is one
// step instead of one insertion per row.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Control.h"

namespace vx {

class LabelTip;

class ListView : public Control {
public:
    ListView(Component* owner, Control* parent, bool border);
    ~ListView() override;

    void AddColumn(const std::string& caption, int width);
    // Keeps the captions sorted in the order the list control compares them.
    void SetSorted(bool sorted) { sorted_ = sorted; }

    // Replaces every row; no row is selected afterwards and no change event
    // is raised on the way.
    void SetItems(std::vector<std::string> captions);
    void Clear() { SetItems({}); }

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& Item(int index) const { return items_[index]; }
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    void SetColor(COLORREF color) override;

    // Raised whenever a row's selection changes, by the user or the program.
    std::function<void()> onChange;
    // Raised for a click into the list with the row clicked (-1 below the
    // rows), after any change of the selection it made.
    std::function<void(int row)> onItemClick;

    // The order the list control uses for its captions: the locale's,
    // case-sensitive (lstrcmp).
    static void SortCaptions(std::vector<std::string>& captions);

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    LRESULT OnNotify(NMHDR* header) override;

private:
    // Shows a cut caption whole (see LabelTip.h).
    void AddLabelTip();
    // The colour of the selected row while the list has no focus.
    COLORREF UnfocusedMark() const;

    std::unique_ptr<LabelTip> labelTip_;
    std::vector<std::string> items_;
    bool sorted_ = false;
    int quiet_ = 0;
};

}  // namespace vx
