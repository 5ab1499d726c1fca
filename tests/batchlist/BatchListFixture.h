// What the batch list tests share: the form's folder field, list and editor
// read back as a user sees them, real clicks on list rows, the stored folder
// in HKLM, and small helpers for files in the drive root and the current
// directory.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Harness.h"

namespace batchlist {

// The four control states the folder and list code sets.
struct ListState {
    bool editorShown = false;  // the editor group's Visible
    bool deleteEnabled = false;
    bool runEnabled = false;
    bool okEnabled = false;
    bool operator==(const ListState&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ListState& state);

// Right after creation without a stored folder: OK as
// the frame leaves it.
inline constexpr ListState kNoFolderYet{false, false, false, true};
// After every rebuild of the list and after the selection was cleared.
inline constexpr ListState kNoSelection{false, false, false, false};
// A file is shown in the editor.
inline constexpr ListState kFileShown{true, true, true, false};

// Names as the list control orders its captions (lstrcmp).
std::vector<std::string> SortedAsLstrcmp(std::vector<std::string> names);
// The names FindFirstFile gives for a pattern, in the order lstrcmp sorts them.
std::vector<std::string> NamesMatching(const std::string& pattern);

// "{"a", "b"}" for failure messages.
std::string Show(const std::vector<std::string>& names);

// A file of the test's own in the root of drive C:, removed again with the object.
class RootFile {
public:
    RootFile(std::string name, std::string_view bytes);
    ~RootFile();
    RootFile(const RootFile&) = delete;
    RootFile& operator=(const RootFile&) = delete;
    const std::string& Name() const { return name_; }
    std::string Path() const { return "C:\\" + name_; }
    bool Made() const { return made_; }

private:
    std::string name_;
    bool made_ = false;
};

// Changes the process's current directory (with an empty text: keeps it) and
// puts the old one back.
class CurrentDirectoryScope {
public:
    explicit CurrentDirectoryScope(const std::string& folder);
    ~CurrentDirectoryScope();
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;
    bool Changed() const { return changed_; }

private:
    std::string old_;
    bool changed_ = false;
};

class BatchListTest : public vx::test::ModuleTest {
protected:
    HWND Field() const { return Control("T206_Edit_BatVerz"); }
    HWND List() const { return Control("T206_ListView_BatListe"); }
    HWND Editor() const { return Control("T206_Memo"); }
    HWND FolderButton() const { return Control("T206_SpeedButton_BatVerz"); }

    std::string FieldText() const { return vx::test::WindowText(Field()); }
    std::string EditorText() const { return vx::test::WindowText(Editor()); }
    std::vector<std::string> Rows() const { return vx::test::ListViewRows(List()); }
    int Selection() const { return vx::test::ListViewSelection(List()); }
    ListState State() const;

    // "BatchDir" under HKLM: its text, or nothing when there is no such
    // string value.
    static std::optional<std::string> StoredFolder();
    static bool StoreFolder(const std::string& folder);
    static bool ForgetStoredFolder();

    // Stores the folder and makes the form with the suite host's defaults.
    HWND CreateWithFolder(const std::string& folder);

    // A real click into the middle of a row (the label part; a row out of
    // view is first scrolled in with the mouse wheel), and into the list
    // below its last row.
    void ClickRow(int index);
    void ClickBelowTheRows();
    // A real click into an edit, which puts the caret there.
    void ClickInto(HWND edit);
    // Real keys that select the whole field and delete it: one change.
    void EmptyTheFieldWithKeys();

    // Clicks the folder button; once the folder picker is up, `drive` runs
    // on a second thread with the picker's window (this thread meanwhile
    // runs the picker's loop). The picker's path line as it first showed
    // is returned; nullopt when no picker came up. A picker still open after
    // `drive` is cancelled, with a failure.
    std::optional<std::string> UsePicker(const std::function<void(HWND picker)>& drive);
};

}  // namespace batchlist
