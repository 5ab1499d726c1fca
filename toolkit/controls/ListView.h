// The report-style list of captions: one column, one selectable row at a
// time, whole-row selection. The captions live here and the control asks
// for them as it draws (a virtual list), so filling it with many rows is one
// step instead of one insertion per row. With comctl32 4.00 (Windows 95, NT
// 4), which has neither virtual lists nor whole-row selection, it is a plain
// list filled row by row with redraw off (100,000 rows in about 2 s).
#pragma once
#include "Callback.h"
#include "Owned.h"
#include "Text.h"
#include "Vector.h"

#include "Control.h"

namespace vx {

class LabelTip;

class ListView : public Control {
public:
    ListView(Component* owner, Control* parent, bool border);
    ~ListView() override;

    void AddColumn(const String& caption, int width);
    // Keeps the captions sorted in the order the list control compares them.
    void SetSorted(bool sorted) { sorted_ = sorted; }

    // Replaces every row; no row is selected afterwards and no change event
    // is raised on the way. `data` (empty, or one text per caption) is kept
    // with the rows, in their order.
    // False, and the rows as they were, when the memory for sorting them was refused.
    [[nodiscard]] bool SetItems(Vector<String> captions, Vector<String> data = {});
    void Clear() { static_cast<void>(SetItems({})); }  // no rows: nothing to sort

    int Count() const { return static_cast<int>(items_.size()); }
    const String& Item(int index) const { return items_[index]; }
    // What the program keeps with the row; its caption when that is empty.
    const String& ItemData(int index) const {
        return index < static_cast<int>(data_.size()) && !data_[index].empty() ? data_[index] : items_[index];
    }
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    // Scrolls the row into view.
    void EnsureVisible(int row);
    // The first row in view; ScrollToRow brings `top` there again after the
    // rows were set anew (which shows the top).
    int TopRow() const;
    void ScrollToRow(int top);

    void SetColor(COLORREF color) override;

    // Raised whenever a row's selection changes, by the user or the program:
    // once for each message of the list that changed it, after that message.
    Callback<void()> onChange;
    // Raised for a click into the list with the row clicked (-1 below the
    // rows), after any change of the selection it made.
    Callback<void(int row)> onItemClick;

    // The order the list control uses for its captions: the locale's,
    // case-sensitive (lstrcmp).
    // False, and the captions as they were, when the memory for it was refused.
    [[nodiscard]] static bool SortCaptions(Vector<String>& captions);
    // The captions' indices in that order; equal captions keep their order.
    static Vector<size_t> SortOrder(const Vector<String>& captions);

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    LRESULT OnNotify(NMHDR* header) override;
    void OnHandleCreated() override;

private:
    // The row a typed text selects: the first from `start` on (round to the
    // top with LVFI_WRAP) whose caption begins with it (LVFI_PARTIAL) or is it,
    // case ignored; -1 for none.
    int FindItem(const String& typed, UINT flags, int start) const;
    LRESULT ListWndProc(UINT msg, WPARAM wp, LPARAM lp);
    // The change event now, or once the list's message being handled is done.
    void RaiseChange();
    void RaisePendingChange();

    const bool ownerData_;

    // Shows a cut caption whole (see LabelTip.h).
    void AddLabelTip();
    void InsertColumn(int index);
    void ApplyColor();
    // Puts the rows into an empty list.
    void AddRows();

    struct Column {
        String caption;
        int width;
    };
    Vector<Column> columns_;
    // The colour of the selected row while the list has no focus.
    COLORREF UnfocusedMark() const;

    Owned<LabelTip> labelTip_;
    Vector<String> items_;
    Vector<String> data_;
    bool sorted_ = false;
    int quiet_ = 0;
    int depth_ = 0;  // messages of the list being handled, nested
    bool changePending_ = false;
};

}  // namespace vx
