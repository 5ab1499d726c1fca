// What the editing tests share: a batch folder of the test's own, the form
// opened on it, real clicks on its controls and real typing into its editor,
// the state of the controls in one value, the dialog texts of the batch
// manager, and the means to make a save fail for real (a file locked by the
// test, a small RAM disk that fills up or turns read-only). The name box's
// hand is the harness's (NameBoxHand.h).
#pragma once
#include <windows.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "Harness.h"

namespace vx::test::editing {

// ---- The batch manager's words, in German (language 0) or English (1) ----
// Written out here on purpose, not taken from the module's tables: a text
// changed there by mistake fails these tests.

struct Words {
    bool english = false;

    std::string SaveTitle() const { return english ? "Confirm Save" : "Speicherbestätigung"; }
    std::string SaveQuestion(const std::string& path) const {
        return english ? "Do you realy want to save " + path + " ?"
                       : "Soll die Datei " + path + " wirklich gespeichert werden ?";
    }
    std::string ReplaceQuestion(const std::string& path) const {
        return english ? "The file " + path + " already exists. Do you want to replace it ?"
                       : "Die Datei " + path + " existiert bereits. Soll sie ersetzt werden ?";
    }
    std::string DeleteTitle() const { return english ? "Confirm Delete" : "Löschbestätigung"; }
    std::string DeleteQuestion(const std::string& path) const {
        return english ? "Do you realy want to delete " + path + " ?"
                       : "Soll die Datei " + path + " wirklich gelöscht werden ?";
    }
    std::string NameCaption() const { return english ? "New Batch" : "Neuer Batch"; }
    std::string NamePrompt() const { return english ? "Enter a Filename:" : "Bitte geben Sie einen Dateinamen ein:"; }
    std::string MissingName() const {
        return english ? "You have to specify a filename ;-)"
                       : "Sie müssen schon einen Dateinamen angeben, sonst kann die Datei leider nicht "
                         "abgespeichert werden ;-)";
    }
    std::string CutView(const std::string& path) const {
        return english ? "The file " + path + " contains data that the editor cannot show; it was not saved."
                       : "Die Datei " + path + " enthält Daten, die der Editor nicht anzeigen kann; sie wurde "
                                               "nicht gespeichert.";
    }
    // Before an action drops text the editor holds unsaved (save title, Yes No Cancel).
    std::string ChangedFile(const std::string& path) const {
        return english ? "The file " + path + " has been changed. Do you want to save the changes ?"
                       : "Die Datei " + path + " wurde geändert. Sollen die Änderungen gespeichert werden ?";
    }
    std::string UnsavedNewBatch() const {
        return english ? "The new batch has not been saved yet. Do you want to save it ?"
                       : "Der neue Batch wurde noch nicht gespeichert. Soll er gespeichert werden ?";
    }
    // Before a save over a file that another program changed (save title, Yes No).
    std::string ChangedElsewhere(const std::string& path) const {
        return english ? "The file " + path +
                             " has been changed by another program since it was opened. Do you want to "
                             "overwrite it anyway ?"
                       : "Die Datei " + path +
                             " wurde seit dem Öffnen von einem anderen Programm geändert. Soll sie trotzdem "
                             "überschrieben werden ?";
    }
    // The start of the message when a start or a deletion failed; the reason follows.
    std::string RunFailedStart(const std::string& path) const {
        return english ? "The file " + path + " could not be started: "
                       : "Die Datei " + path + " konnte nicht gestartet werden: ";
    }
    std::string DeleteFailedStart(const std::string& path) const {
        return english ? "The file " + path + " could not be deleted: "
                       : "Die Datei " + path + " konnte nicht gelöscht werden: ";
    }
    // What a failed save or read says before its reason.
    std::string SaveFailedStart(const std::string& path) const {
        return english ? "Cannot save the file " + path + ": " : "Die Datei " + path + " kann nicht gespeichert werden: ";
    }
    std::string ReadFailedStart(const std::string& path) const {
        return english ? "Cannot read the file " + path + ": " : "Die Datei " + path + " kann nicht gelesen werden: ";
    }
    std::string ReadOnlyRefusal(const std::string& path) const {
        return SaveFailedStart(path) + (english ? "the file is read-only." : "die Datei ist schreibgeschützt.");
    }
    std::string TooLarge(const std::string& path) const {
        return english ? "The file " + path + " is too large for the editor."
                       : "Die Datei " + path + " ist zu groß für den Editor.";
    }
    std::string NoMemory() const {
        return english ? "Not enough memory to finish this command."
                       : "Der Arbeitsspeicher reicht nicht aus, um diesen Befehl zu beenden.";
    }
    // After a new batch saved under a name the list does not show.
    std::string SavedUnlisted(const std::string& path) const {
        return english ? "The file " + path +
                             " has been saved. It is not shown in the list, because its name does not end in "
                             "\".bat\"."
                       : "Die Datei " + path +
                             " wurde gespeichert. Sie erscheint nicht in der Liste, weil ihr Name nicht auf „.bat“ "
                             "endet.";
    }
    // The editor group's caption: plain, over a read-only file, over a cut view.
    std::string EditorCaption() const { return english ? "Edit Batch" : "Batch Bearbeitung"; }
    std::string ReadOnlyCaption() const {
        return english ? "Edit Batch (read-only)" : "Batch Bearbeitung (schreibgeschützt)";
    }
    std::string CutCaption() const {
        return english ? "Edit Batch (shown up to a zero byte, not saved)"
                       : "Batch Bearbeitung (nur bis zu einem Nullbyte gezeigt, nicht speicherbar)";
    }
};

// The title of the module's plain and error boxes.
inline constexpr const char* kAppTitle = "Vendix73";

// ---- What the controls show, in one value ----

struct Ui {
    bool editor = false;  // the editor group is visible
    bool del = false;     // Delete, Run and OK enabled
    bool run = false;
    bool ok = false;
    std::vector<std::string> rows;  // the list, in display order
    int selected = -1;

    bool operator==(const Ui&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Ui& ui);

// ---- A box as the test saw it ----

struct Box {
    std::string caption;
    std::string text;     // the static texts, joined by line breaks
    std::string buttons;  // by their ids: "Yes No", "OK", "OK Cancel"
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& box);
inline Box Question(const std::string& caption, const std::string& text) { return {caption, text, "Yes No"}; }
inline Box Message(const std::string& text) { return {kAppTitle, text, "OK"}; }
inline Box YesNoCancel(const std::string& caption, const std::string& text) {
    return {caption, text, "Yes No Cancel"};
}
inline Box NameBox(const Words& w) { return {w.NameCaption(), w.NamePrompt(), "OK Cancel"}; }

// ---- A box answered after something happened while it was up ----

// Waits on a thread of its own for the next box of this caption, runs
// `meanwhile` while the box is up (the form's handler is running then, so
// the list does not follow the folder), and answers it with the button. The
// watcher is told to leave that box to it.
class AnswerAfter {
public:
    AnswerAfter(DialogWatcher& watcher, const std::string& caption, int button, std::function<void()> meanwhile);
    ~AnswerAfter();
    AnswerAfter(const AnswerAfter&) = delete;
    AnswerAfter& operator=(const AnswerAfter&) = delete;
    // Pumps until it is done; false when no such box came.
    bool Done();

private:
    std::atomic<bool> finished_{false};
    bool answered_ = false;
    std::thread thread_;
};

// ---- Making things fail for real ----

// Holds a file open without sharing, as another program might.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release();

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The process's current directory, changed for a while.
class InDirectory {
public:
    explicit InDirectory(const std::string& path);
    ~InDirectory();
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;
    bool Changed() const { return changed_; }

private:
    std::string old_;
    bool changed_ = false;
};

// A small RAM disk (a Linux tmpfs) mounted for the test under /tmp and seen
// by Wine through Z:. Mounting needs root; Problem() tells why it failed.
// Runs a script with the Linux shell (/bin/sh, started from this Windows
// program) and waits for it; false on failure (output holds what it printed).
bool RunLinuxShell(const std::string& script, std::string* output);

// The Linux name of a Windows path (Wine's own call); empty elsewhere.
std::string UnixNameOf(const std::string& windowsPath);

class RamDisk {
public:
    explicit RamDisk(int kilobytes);
    ~RamDisk();
    RamDisk(const RamDisk&) = delete;
    RamDisk& operator=(const RamDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Problem() const { return problem_; }
    // The folder as Windows names it (Z:\tmp\...), without a trailing backslash.
    const std::string& Path() const { return windowsPath_; }
    std::string PathOf(std::string_view name) const { return windowsPath_ + "\\" + std::string(name); }
    // Remounts it read-only: no program may change anything on it, root neither.
    bool MakeReadOnly();

private:
    std::string unixPath_;
    std::string windowsPath_;
    bool mounted_ = false;
    std::string problem_;
};

// The names of the save's temporary files ("vx7*.tmp") left in a folder.
std::vector<std::string> TemporaryFilesIn(const std::string& folder);

// ---- The fixture ----

class EditingTest : public ModuleTest {
protected:
    void SetUp() override;

    const TempFolder& Folder() const { return folder_; }

    // Stores the test's folder as "BatchDir" and opens the form.
    HWND OpenForm(int language = 0) { return OpenFormOn(folder_.Path(), language); }
    // The same with another folder, or with no "BatchDir" at all.
    HWND OpenFormOn(const std::optional<std::string>& folder, int language = 0);
    // Frees the form and loads the DLL again: fresh flags, fresh boxes.
    void StartOver();

    // Real input on the form.
    void ClickOn(std::string_view control);
    void ClickRow(const std::string& caption);
    void ClickBelowTheRows();
    // The same clicks without waiting for the selection they normally make.
    void ClickOnRow(const std::string& caption);
    void ClickOnBelowTheRows();
    // Clicks into the editor, goes to the end of its text and types.
    void TypeAtEnd(std::wstring_view text);
    void PressInEditor(WORD vk, std::initializer_list<WORD> modifiers = {});
    // Empties the folder field with the keyboard (Home, Shift+End, Delete).
    void EmptyTheFolderField();
    // Clicks into the folder field, goes to its end and types (no waiting).
    void TypeIntoFolderField(std::wstring_view text);
    std::string FolderFieldText() const;
    // "BatchDir" under HKLM, nullopt when there is none.
    static std::optional<std::string> StoredFolder();

    Ui Now() const;
    std::string EditorText() const;

    // Every box seen since the last call, in order; forgets them and the
    // rules (a box no rule matched is also a failure).
    std::vector<Box> TakeBoxes();

    // Whether OK would now ask for a name (a new batch is in the editor):
    // ModulSaveChanges with the name box cancelled and every question
    // answered No. Changes nothing on disk; forgets what it heard and saw.
    bool AsksForAName();

    // Answers every box of this caption (and text, when given) with the button.
    void Answer(const std::string& caption, int button, const std::string& text = {});

    Words Texts() const { return Words{language_ == 1}; }

private:
    TempFolder folder_{"editing"};
    int language_ = 0;
};

}  // namespace vx::test::editing
