// Faults from the files, the help-text library, the host and the user, each
// ending in a clear message (in the user's language where the module words
// it, else the standard error box saying what failed and why) or in a
// correct save, and never in a crash or a lost byte: the batch files stay as
// the user last saved them and no temporary file is left behind.
//
// - a folder deleted while its files are listed: OK on the file shown, then
//   a row selected and OK;
// - help texts at the library's limits (a line of 1 MB, 2,000 lines);
// - a caption and a hint of 64 KB from the host;
// - names typed into the name box that Windows cannot take as they are:
//   reserved device names, path separators, 300 characters, characters the
//   ANSI code page cannot hold.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include <cstdio>
#include <string>
#include <vector>

#include "Reliability.h"

namespace {

using namespace vx::test;
using namespace vx::test::reliability;

// A SeenDialog cut down to what the tests compare. The defaulted equality needs all three strings
// to match exactly, so one comparison checks caption, wording and offered buttons together.
struct Box {
    std::string caption, text, buttons;
    bool operator==(const Box&) const = default;
};
// GoogleTest finds this by argument-dependent lookup when it prints a Box in a failed comparison
// or through PrintToString, so it has to stay in the same namespace as Box.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "box \"" << b.caption << "\": \"" << b.text << "\" [" << b.buttons << "]";
}

// Names the buttons by their ids and not by their labels, so the result does not depend on the
// language of the labels. The recorded order is kept: IDYES, IDNO, IDCANCEL gives "Yes No Cancel".
// An id outside these four gives "?", which then fails the comparison with an expected Box.
std::string ButtonsOf(const SeenDialog& d) {
    std::string out;
    for (int id : d.buttonIds) {
        const char* name = id == IDOK ? "OK" : id == IDCANCEL ? "Cancel" : id == IDYES ? "Yes" : id == IDNO ? "No" : "?";
        out += (out.empty() ? "" : " ") + std::string(name);
    }
    return out;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
// How the module ends a message with the system's reason for a missing path.
const char* const kPathNotFound = "der Pfad wurde nicht gefunden (Code 3).";

class FaultCatalogue : public ModuleTest {
protected:
    // Stores the folder as "BatchDir" and opens the form on it.
    HWND OpenOn(const std::string& folder, int language = 0) {
        // Has to come before CreateForm, so that the form finds this folder when it is created.
        EXPECT_TRUE(reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", folder));
        // Kept for NewBatchNamed, TakeBoxes and ExpectRefused, which recognise the name box by its
        // caption in this language.
        language_ = language;
        auto args = DefaultCreateArgs();
        args.language = language;
        HWND form = CreateForm(args);
        // Drops whatever was heard while the form was being created, so that later checks of
        // Heard() concern only what the test itself did.
        Listener().Clear();
        return form;
    }

    // Frees the form and loads the DLL again: fresh flags, fresh boxes.
    void StartOver() {
        // Comes first, while the boxes of the round just finished are still recorded; the Clear
        // below starts the next round with an empty listener.
        CheckNoUnexpectedBoxes();
        ASSERT_TRUE(UnloadModule());
        ASSERT_TRUE(LoadModule());
        Listener().Clear();
    }

    // Clicks with simulated input at the centre of the control, then pumps so that the click is
    // handled before the caller looks at the result. A failed ASSERT leaves only this helper: the
    // calling test goes on.
    void ClickOn(std::string_view control) {
        HWND hwnd = Control(control);
        ASSERT_NE(hwnd, nullptr);
        Input().Click(ScreenCentre(hwnd));
        Pump(20);
    }

    // Looks the row up by its exact caption, clicks on its label and waits until the list reports
    // that index as selected. With equal captions the first row is taken.
    void ClickRow(const std::string& caption) {
        HWND list = Control("T206_ListView_BatListe");
        ASSERT_NE(list, nullptr);
        const std::vector<std::string> rows = ListViewRows(list);
        const auto it = std::find(rows.begin(), rows.end(), caption);
        ASSERT_NE(it, rows.end()) << "no row \"" << caption << "\" in the list";
        const int index = static_cast<int>(it - rows.begin());
        RECT r{};
        // LVM_GETITEMRECT reads the wanted part of the row from the left field and then overwrites
        // the whole rectangle, so this has to be set before each send.
        r.left = LVIR_LABEL;
        ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)));
        // The rectangle is in client coordinates of the list, the click needs screen coordinates.
        // A label with left 4, top 20 and bottom 37 is clicked at client point (12, 28).
        Input().Click(ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2}));
        EXPECT_TRUE(PumpUntil([&] { return ListViewSelection(list) == index; }, 1000))
            << "the click did not select \"" << caption << "\"";
    }

    // Reads the window anew on each call, so the result shows what the list holds now, not what is
    // in the folder.
    std::vector<std::string> Rows() const { return ListViewRows(FindControl(Form(), "T206_ListView_BatListe")); }
    std::string EditorText() const { return WindowText(FindControl(Form(), "T206_Memo")); }

    // Clicks into the editor, goes to its end and types.
    void TypeInEditor(std::wstring_view text) {
        HWND memo = Control("T206_Memo");
        ASSERT_NE(memo, nullptr);
        ASSERT_TRUE(IsWindowVisible(memo)) << "the editor is not shown";
        Input().Click(ScreenCentre(memo));
        // The click gives the editor the focus but puts the caret wherever the centre of the
        // window falls; Ctrl+End makes the typed text an addition at the end.
        Input().Key(VK_END, {VK_CONTROL});
        // Taken before typing, since it builds on the present text. The typed part is converted
        // with Ansi because the editor's text is read back as ANSI bytes.
        const std::string expected = EditorText() + Ansi(text);
        Input().Type(text);
        EXPECT_TRUE(PumpUntil([&] { return EditorText() == expected; }, 2000))
            << "the editor shows \"" << EditorText() << "\" after typing";
    }

    // New, a line typed, OK, and the name typed into the name box; returns
    // what the name box showed.
    std::string NewBatchNamed(std::wstring_view line, std::wstring_view name) {
        ClickOn("T206_SpeedButton_BatAdd");
        TypeInEditor(line);
        NameBoxHand hand(Dialogs(), NameCaption(language_), {NameReply::TypeName, std::wstring(name)});
        ClickOn("HotSpeedButtonOK");
        EXPECT_TRUE(hand.Done()) << hand.Problem();
        return hand.shown;
    }

    // Every box seen since the last call, in order; forgets them and the rules.
    std::vector<Box> TakeBoxes() {
        Pump(20);
        std::vector<Box> boxes;
        for (const SeenDialog& d : Dialogs().Seen()) {
            // The name box is left out of the result, so an empty list means that no box came
            // apart from it.
            if (d.caption == NameCaption(language_)) continue;  // answered by the hand
            // An unexpected box is reported here and still goes into the list, so the caller's own
            // comparison fails as well and shows its wording.
            if (!d.expected) ADD_FAILURE() << "a box came that the test did not wait for: " << d.Summary();
            boxes.push_back({d.caption, d.Text(), ButtonsOf(d)});
        }
        Dialogs().ClearSeen();
        // Since the rules go too, each later step that may raise a box needs its own Answer or
        // Expect first.
        Dialogs().ClearRules();
        return boxes;
    }

    // Sets a rule for all boxes with this caption; times = -1 puts no limit on their number. The
    // rule holds until TakeBoxes clears it.
    void Answer(const std::string& caption, int button) {
        Dialogs().Expect({.caption = caption, .answer = button, .times = -1});
    }

    int language_ = 0;
};

// ---- A folder deleted while listed ----

TEST_F(FaultCatalogue, AFolderDeletedWhileListedEmptiesTheListIsToldOnSavingAndNothingComesBack) {
    TempFolder root("vxrel-weg");
    ASSERT_TRUE(root.MakeFolder("liste"));
    const std::string folder = root.PathOf("liste");
    ASSERT_TRUE(WriteFileBytes(folder + "\\a.bat", "@echo a\r\n"));
    ASSERT_TRUE(WriteFileBytes(folder + "\\b.bat", "@echo b\r\n"));
    ASSERT_NE(OpenOn(folder), nullptr);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"a.bat", "b.bat"}));
    // a.bat is in the editor when its folder goes.
    const std::string shownPath = folder + "\\a.bat";
    ClickRow("a.bat");
    ASSERT_EQ(EditorText(), "@echo a\r\n");
    // The folder goes once the module lets go of its watch (within two
    // seconds: the deletion waits for the last handle), and the list, which
    // follows the folder, is empty; the editor keeps the file's text.
    RemoveFolderTree(folder);
    EXPECT_TRUE(PumpUntil([&] { return GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES; }, 5000))
        << "the module keeps the deleted folder alive";
    EXPECT_TRUE(PumpUntil([&] { return Rows().empty(); }, 5000)) << "the list shows " << testing::PrintToString(Rows());
    EXPECT_EQ(EditorText(), "@echo a\r\n");

    // Typing and OK: the save is refused with its reason, the folder is not
    // made again, the host hears nothing.
    TypeInEditor(L"echo neu");
    Answer(SaveTitle(0), IDYES);
    Answer(kAppTitle, IDOK);
    ClickOn("HotSpeedButtonOK");
    std::vector<Box> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], (Box{SaveTitle(0), SaveQuestion(0, shownPath), "Yes No"}));
    EXPECT_TRUE(StartsWith(boxes[1].text, SaveFailedStart(0, shownPath)) && boxes[1].caption == kAppTitle &&
                boxes[1].buttons == "OK")
        << "expected \"" << SaveFailedStart(0, shownPath) << "<the reason>\", got " << boxes[1];
    EXPECT_TRUE(EndsWith(boxes[1].text, kPathNotFound)) << "the reason: the path is not there; " << boxes[1];
    std::printf("[ told     ] %s\n", boxes[1].text.c_str());
    EXPECT_EQ(NamesIn(root.Path()), std::vector<std::string>{}) << "the folder or a file came back";
    EXPECT_TRUE(Listener().Heard().empty()) << "a failed save must not tell the host it was applied";
    EXPECT_EQ(EditorText(), "@echo a\r\necho neu") << "the editor keeps the unsaved text";

    // The host's save meets the same, as the module's exception.
    Answer(SaveTitle(0), IDYES);
    vx::host::SaveResult saved = Module().SaveChanges();
    ASSERT_TRUE(saved.called);
    ASSERT_TRUE(saved.exception.has_value()) << "ModulSaveChanges returned " << saved.value;
    EXPECT_EQ(saved.exception->code, vx::host::kModuleExceptionCode);
    EXPECT_TRUE(StartsWith(saved.exception->message, SaveFailedStart(0, shownPath))) << saved.exception->message;
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{SaveTitle(0), SaveQuestion(0, shownPath), "Yes No"}}));
    EXPECT_EQ(NamesIn(root.Path()), std::vector<std::string>{}) << "the folder or a file came back";

    // A new batch cannot go there either. New asks first about the text
    // typed into the file that went (No drops it).
    Answer(SaveTitle(0), IDNO);
    Answer(kAppTitle, IDOK);
    const std::string shown = NewBatchNamed(L"echo x", L"x.bat");
    EXPECT_EQ(shown, "x.bat");
    boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], (Box{SaveTitle(0),
                             "Die Datei " + shownPath + " wurde geändert. Sollen die Änderungen gespeichert werden ?",
                             "Yes No Cancel"}));
    boxes.erase(boxes.begin());
    EXPECT_TRUE(StartsWith(boxes[0].text, SaveFailedStart(0, folder + "\\x.bat"))) << boxes[0];
    EXPECT_EQ(NamesIn(root.Path()), std::vector<std::string>{}) << "the folder or a file came back";
    EXPECT_TRUE(Listener().Heard().empty());
    ASSERT_TRUE(FreeAllForms());
}

// ---- Help texts at the library's limits ----

TEST_F(FaultCatalogue, HelpTextsOfAMegabyteLineAndOfTwoThousandLinesComeUpInTime) {
    const std::optional<std::string> oneLine = LibraryHelpText(3, 2);
    const std::optional<std::string> manyLines = LibraryHelpText(3, 4);
    ASSERT_TRUE(oneLine && manyLines) << "Merotext has no texts for help id 3";
    ASSERT_EQ(oneLine->size(), 1048576u);
    ASSERT_EQ(oneLine->find_first_of("\r\n"), std::string::npos) << "the German text should have no line break";
    for (int language : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        auto args = DefaultCreateArgs();
        args.helpId = 3;
        args.language = language;
        Stopwatch clock;
        const Created created = Create(args);
        const double createSeconds = clock.Seconds();
        ASSERT_NE(created.form, nullptr);
        EXPECT_TRUE(IsWindowVisible(created.form));
        // A bound for a hang, not a speed figure (those are the benchmark's):
        // a text handled line by line or character by character would take
        // many minutes; a machine busy with other work takes several times
        // the few seconds of a quiet one.
        EXPECT_LT(createSeconds, 90.0) << "ModulCreate with the long help texts";

        const std::string german = WindowText(Control("MemoHelpD"));
        const std::string english = WindowText(Control("MemoHelpUS"));
        std::string why;
        EXPECT_TRUE(SameApartFromBreaks(*oneLine, german, &why)) << "the German help text: " << why;
        EXPECT_LE(LongestLine(german), 1024u) << "the line reaches the word-wrapping memo unbroken";
        EXPECT_EQ(english, ToCrLf(*manyLines)) << "the 2,000 lines come through as they are";
        EXPECT_EQ(HasVisibleStyle(Control("MemoHelpD")), language != 1);
        EXPECT_EQ(HasVisibleStyle(Control("MemoHelpUS")), language == 1);

        // The form answers as usual.
        SendHostMessage(created.form, 10, 5);
        EXPECT_EQ(WindowPlace(created.form).left, 5);
        clock.Restart();
        EXPECT_EQ(Module().Free(), 1);
        const double freeSeconds = clock.Seconds();
        Pump(20);
        EXPECT_FALSE(IsWindow(created.form));
        std::printf("[ figures  ] help id 3, language %d: ModulCreate %.2f s, ModulFree %.2f s, German memo %zu "
                    "characters (longest line %zu), English memo %zu characters\n",
                    language, createSeconds, freeSeconds, german.size(), LongestLine(german), english.size());
        std::fflush(stdout);
    }
}

// ---- Host texts of 64 KB ----

TEST_F(FaultCatalogue, ACaptionAndAHintOf64KilobytesAreTakenWhole) {
    std::string big;
    // The running number makes nearly every stretch of the text different ("Tipp 0 Tipp 1 Tipp 2
    // ..."), so a piece that is missing or repeated shows up in the comparison.
    for (int i = 0; big.size() < 65536; ++i) big += "Tipp " + std::to_string(i) + " ";
    // The loop stops at or just past the limit, in the middle of a piece if need be; this cuts the
    // text to exactly 65,536 characters.
    big.resize(65536);
    for (bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "counted strings" : "constant strings");
        auto args = DefaultCreateArgs();
        args.caption = big;
        // The caption backwards: of the same length but with other contents, so a hint that landed
        // in the caption or the title line would be noticed.
        args.hint = std::string(big.rbegin(), big.rend());
        args.constantStrings = !counted;
        Stopwatch clock;
        const Created created = Create(args);
        const double seconds = clock.Seconds();
        ASSERT_NE(created.form, nullptr);
        EXPECT_TRUE(IsWindowVisible(created.form));
        EXPECT_LT(seconds, 5.0) << "ModulCreate with texts of 64 KB";
        // Compared inside EXPECT_TRUE so that a failure prints only the length and not two texts
        // of 64 KB.
        EXPECT_TRUE(WindowText(created.form) == big) << "the caption holds " << WindowText(created.form).size()
                                                     << " characters";
        EXPECT_TRUE(WindowText(Control("StaticTextTitle")) == big) << "the title line";
        SendHostMessage(created.form, 11, 7);
        EXPECT_EQ(WindowPlace(created.form).top, 7) << "the form answers as usual";
        EXPECT_EQ(Module().Free(), 1);
        Pump(20);
        EXPECT_FALSE(IsWindow(created.form));
        std::printf("[ figures  ] caption and hint of 65,536 characters: ModulCreate %.2f s\n", seconds);
    }
}

// ---- Names Windows cannot take as they are ----

// What the module says when it refuses a typed name, in both languages.
struct Refusal {
    // 1 gives the English wording, any other value the German one.
    int language = 0;
    bool English() const { return language == 1; }
    // The beginning shared by all refusals. The path is the folder with the typed name appended
    // just as it was typed, not a resolved path.
    std::string Start(const std::string& path) const {
        return English() ? "The file cannot be saved as " + path + ": "
                         : "Die Datei kann nicht als " + path + " gespeichert werden: ";
    }
    std::string Another() const {
        // The German letters are written as code page 1252 bytes, because the box texts are
        // compared as ANSI strings. In the messages below, \x84 and \x93 are the German opening
        // and closing quotation marks.
        return English() ? " Please choose another name." : " Bitte w\xE4hlen Sie einen anderen Namen.";
    }
    // The part is only the reserved piece of the name, while the path holds everything typed: for
    // sub\nul.bat the path ends in "sub\nul.bat" and the part is "nul.bat".
    std::string Device(const std::string& path, const std::string& part) const {
        return Start(path) +
               (English() ? "\"" + part + "\" is a name Windows reserves for a device."
                          : "\x84" + part + "\x93 ist ein Name, den Windows f\xFCr ein Ger\xE4t reserviert.") +
               Another();
    }
    std::string Character(const std::string& path, char c) const {
        std::string text = Start(path) + (English() ? "a file name cannot contain the character \"" + std::string(1, c) + "\"."
                                                    : "Ein Dateiname darf das Zeichen \x84" + std::string(1, c) +
                                                          "\x93 nicht enthalten.");
        // A "?" may not have been typed at all: it also stands in for a character lost in the
        // conversion to ANSI. That is why this character alone gets a further sentence.
        if (c == '?')
            text += English() ? " A character that the system's code page cannot hold is shown as \"?\"."
                              : " Ein Zeichen, das die Codepage des Systems nicht darstellen kann, erscheint als "
                                "\x84?\x93.";
        return text + Another();
    }
    std::string TooLong(const std::string& path) const {
        // Counts the whole path, not just the name: a folder of 40 characters, the separator and a
        // name of 300 make 341. The limit of 259 is MAX_PATH (260) less the terminating null.
        const std::string n = std::to_string(path.size());
        // The German literal is split after \xF6 on purpose: a hex escape takes in all hex digits
        // that follow, so the "c" of "chstens" would otherwise become part of it.
        return Start(path) +
               (English() ? "the path has " + n + " characters, Windows allows at most 259."
                          : "Der Pfad hat " + n + " Zeichen, Windows erlaubt h\xF6" "chstens 259.") +
               (English() ? " Please choose a shorter name." : " Bitte w\xE4hlen Sie einen k\xFCrzeren Namen.");
    }
};

// Heard() is compared with this whole list, so a correct save must send exactly one notice and
// nothing besides.
const std::vector<HostNotice> kApplied = {{9999, 2}};

class NewNames : public FaultCatalogue {
protected:
    void SetUp() override {
        FaultCatalogue::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the setup would go on with a module that is not ready.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(root_.MakeFolder("batches"));
        folder_ = root_.PathOf("batches");
        ASSERT_TRUE(WriteFileBytes(folder_ + "\\alt.bat", kOld));
    }

    // A refused name: the one box says `told`, nothing on disk changed, the
    // host heard nothing, and the new batch is still in the editor: the
    // host's save asks for a name again and raises the module's exception
    // with the same words.
    void ExpectRefused(const std::wstring& typed, const std::string& told, const std::vector<std::string>& rootNames) {
        std::vector<Box> boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0], (Box{kAppTitle, told, "OK"}));
        std::printf("[ told     ] %s\n", boxes[0].text.c_str());
        ExpectNothingWritten(rootNames);
        EXPECT_TRUE(Listener().Heard().empty()) << "a refused name must not tell the host it was applied";
        EXPECT_EQ(Module().Changed(), 1);
        EXPECT_EQ(EditorText(), "echo Hallo") << "the editor keeps the new batch";

        NameBoxHand hand(Dialogs(), NameCaption(language_), {NameReply::TypeName, typed});
        const vx::host::SaveResult saved = Module().SaveChanges();
        EXPECT_TRUE(hand.Done()) << "the host's save: " << hand.Problem();
        ASSERT_TRUE(saved.called);
        ASSERT_TRUE(saved.exception.has_value()) << "ModulSaveChanges returned " << saved.value;
        EXPECT_EQ(saved.exception->code, vx::host::kModuleExceptionCode);
        EXPECT_EQ(saved.exception->message, told);
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{}) << "the host reports it, the module shows no box";
        ExpectNothingWritten(rootNames);
        EXPECT_TRUE(Listener().Heard().empty());
    }

    // Expects alt.bat to be the only entry in the folder, so it suits only tests in which no
    // earlier row saved anything or made a subfolder there.
    void ExpectNothingWritten(const std::vector<std::string>& rootNames) {
        EXPECT_EQ(NamesIn(folder_), std::vector<std::string>{"alt.bat"}) << "the folder";
        // Wrapping the expected bytes in an optional makes a missing file a plain mismatch, with
        // no need to check for it first.
        EXPECT_EQ(ReadFileBytes(folder_ + "\\alt.bat"), std::optional<std::string>(kOld)) << "alt.bat changed";
        EXPECT_EQ(NamesIn(root_.Path()), rootNames) << "the folder above";
        EXPECT_TRUE(TemporaryFilesIn(folder_).empty()) << "temporary files left";
    }

    static constexpr const char* kOld = "echo alt\r\n";
    TempFolder root_{"vxrel-name"};
    std::string folder_;
};

TEST_F(NewNames, NamesWindowsReservesForDevicesAreRefusedBeforeTheDiskIsTouched) {
    struct Row {
        const wchar_t* typed;
        int language;
        const char* part;  // the reserved part of the name
    };
    // The rows vary what must not matter: upper or lower case, an extension, several extensions, a
    // space before the dot and a folder in front. The folder "sub" does not exist here, yet the
    // message must name the device and not the missing path.
    const Row rows[] = {{L"CON", 0, "CON"},           {L"NUL.bat", 0, "NUL.bat"},     {L"com1.bat", 1, "com1.bat"},
                        {L"LPT1", 1, "LPT1"},         {L"Prn .BAT", 0, "Prn .BAT"},   {L"aux.txt.bat", 1, "aux.txt.bat"},
                        {L"sub\\nul.bat", 0, "nul.bat"}};
    for (const Row& row : rows) {
        const std::string typed = Ansi(row.typed);
        SCOPED_TRACE(testing::Message() << "\"" << typed << "\", language " << row.language);
        ASSERT_NE(OpenOn(folder_, row.language), nullptr);
        Answer(kAppTitle, IDOK);
        EXPECT_EQ(NewBatchNamed(L"echo Hallo", row.typed), typed) << "the name box";
        ExpectRefused(row.typed, Refusal{row.language}.Device(folder_ + "\\" + typed, row.part), {"batches"});
        // The forms have to be freed before StartOver unloads the DLL whose code runs them. The
        // next row then begins with a freshly loaded module.
        ASSERT_TRUE(FreeAllForms());
        StartOver();
    }
}

TEST_F(NewNames, PathSeparatorsSaveWhereTheyLeadOrSayWhyNot) {
    ASSERT_TRUE(CreateDirectoryA((folder_ + "\\sub").c_str(), nullptr));
    struct Row {
        const wchar_t* typed;
        const char* savedAt;  // below the root; null: refused with the system's reason
    };
    const Row rows[] = {{L"sub\\x.bat", "batches\\sub\\x.bat"},
                        {L"sub/y.bat", "batches\\sub\\y.bat"},
                        {L"..\\oben.bat", "oben.bat"},
                        {L"fehlt\\x.bat", nullptr}};
    for (const Row& row : rows) {
        const std::string typed = Ansi(row.typed);
        SCOPED_TRACE("\"" + typed + "\"");
        ASSERT_NE(OpenOn(folder_), nullptr);
        Answer(kAppTitle, IDOK);
        EXPECT_EQ(NewBatchNamed(L"echo Hallo", row.typed), typed);
        if (row.savedAt) {
            const std::string at = root_.PathOf(row.savedAt);
            EXPECT_EQ(TakeBoxes(), std::vector<Box>{}) << "a correct save asks nothing more";
            EXPECT_EQ(ReadFileBytes(at), std::optional<std::string>("echo Hallo")) << at;
            EXPECT_EQ(Rows(), std::vector<std::string>{"alt.bat"}) << "the list is rebuilt from the folder";
            EXPECT_FALSE(HasVisibleStyle(Control("T206_GroupBox_Batch"))) << "the editor after the save";
            EXPECT_EQ(Listener().Heard(), kApplied);
            EXPECT_TRUE(TemporaryFilesIn(folder_).empty() && TemporaryFilesIn(folder_ + "\\sub").empty() &&
                        TemporaryFilesIn(root_.Path()).empty())
                << "temporary files left";
        } else {
            const std::string path = folder_ + "\\" + typed;
            const std::vector<Box> boxes = TakeBoxes();
            ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
            EXPECT_TRUE(StartsWith(boxes[0].text, SaveFailedStart(0, path)) &&
                        boxes[0].text.size() > SaveFailedStart(0, path).size() + 3 && boxes[0].caption == kAppTitle)
                << "expected \"" << SaveFailedStart(0, path) << "<the reason>\", got " << boxes[0];
            EXPECT_TRUE(EndsWith(boxes[0].text, kPathNotFound)) << "the reason: the path is not there; " << boxes[0];
            std::printf("[ told     ] %s\n", boxes[0].text.c_str());
            EXPECT_EQ(NamesIn(folder_), (std::vector<std::string>{"alt.bat", "sub"})) << "no folder was made";
            EXPECT_TRUE(TemporaryFilesIn(folder_).empty()) << "temporary files left";
            EXPECT_TRUE(Listener().Heard().empty());
            EXPECT_EQ(EditorText(), "echo Hallo") << "the editor keeps the new batch";
        }
        EXPECT_EQ(ReadFileBytes(folder_ + "\\alt.bat"), std::optional<std::string>(kOld));
        ASSERT_TRUE(FreeAllForms());
        StartOver();
    }
    EXPECT_EQ(NamesIn(folder_ + "\\sub"), (std::vector<std::string>{"x.bat", "y.bat"}));
    EXPECT_EQ(NamesIn(root_.Path()), (std::vector<std::string>{"batches", "oben.bat"}));
}

TEST_F(NewNames, AThreeHundredCharacterNameIsRefusedAsTooLong) {
    // 296 letters and the 4 characters of ".bat" make 300, which is over the limit of 259 however
    // short the folder's path is.
    const std::wstring typed = std::wstring(296, L'b') + L".bat";
    for (int language : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        ASSERT_NE(OpenOn(folder_, language), nullptr);
        Answer(kAppTitle, IDOK);
        EXPECT_EQ(NewBatchNamed(L"echo Hallo", typed), Ansi(typed)) << "the name box takes all 300 characters";
        ExpectRefused(typed, Refusal{language}.TooLong(folder_ + "\\" + Ansi(typed)), {"batches"});
        ASSERT_TRUE(FreeAllForms());
        StartOver();
    }
}

TEST_F(NewNames, CharactersTheCodePageCannotHoldAreRefusedThoseItHoldsAreSaved) {
    // Code page 1252 holds the euro sign (0x80) and the umlauts, no CJK
    // character: that reaches the ANSI name box as '?'.
    ASSERT_EQ(GetACP(), 1252u) << "the rows are written for code page 1252";
    struct Row {
        const wchar_t* typed;
        int language;
        const char* shown;     // in the name box, ANSI
        bool saved;            // else refused for the character below
        char character = 0;
    };
    const Row rows[] = {{L"\u20AC.bat", 0, "\x80.bat", true},
                        {L"\u00C4rger.bat", 1, "\xC4rger.bat", true},
                        {L"\u6F22\u5B57.bat", 0, "??.bat", false, '?'},
                        {L"\u6F22\u5B57.bat", 1, "??.bat", false, '?'},
                        {L"x.bat:strom", 0, "x.bat:strom", false, ':'}};
    // Grows with each saved row, because all rows share one folder; a refused row must leave it as
    // it was.
    std::vector<std::string> listed = {"alt.bat"};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "\"" << row.shown << "\", language " << row.language);
        ASSERT_NE(OpenOn(folder_, row.language), nullptr);
        Answer(kAppTitle, IDOK);
        EXPECT_EQ(NewBatchNamed(L"echo Hallo", row.typed), row.shown) << "the name box";
        if (row.saved) {
            EXPECT_EQ(TakeBoxes(), std::vector<Box>{});
            EXPECT_EQ(ReadFileBytes(folder_ + "\\" + row.shown), std::optional<std::string>("echo Hallo"));
            listed.push_back(row.shown);
            // std::string compares bytes as unsigned, so the order is alt.bat, then the name
            // starting with 0x80, then the one starting with 0xC4.
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(NamesIn(folder_), listed);
            // Sorted in a copy because only the set of names matters here, not the order in which
            // the list shows them.
            std::vector<std::string> rows = Rows();
            std::sort(rows.begin(), rows.end());
            EXPECT_EQ(rows, listed) << "the saved file is listed under the name it was given";
            EXPECT_EQ(Listener().Heard(), kApplied);
        } else {
            // Nothing of this row on disk; what earlier rows saved stays.
            std::vector<Box> boxes = TakeBoxes();
            ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
            const std::string told = Refusal{row.language}.Character(folder_ + "\\" + row.shown, row.character);
            EXPECT_EQ(boxes[0], (Box{kAppTitle, told, "OK"}));
            std::printf("[ told     ] %s\n", boxes[0].text.c_str());
            EXPECT_EQ(NamesIn(folder_), listed);
            EXPECT_TRUE(TemporaryFilesIn(folder_).empty());
            EXPECT_TRUE(Listener().Heard().empty());
            EXPECT_EQ(EditorText(), "echo Hallo") << "the editor keeps the new batch";
        }
        EXPECT_EQ(ReadFileBytes(folder_ + "\\alt.bat"), std::optional<std::string>(kOld));
        ASSERT_TRUE(FreeAllForms());
        StartOver();
    }
}

TEST_F(NewNames, TextTheCodePageCannotHoldIsSavedAsTheEditorShowsIt) {
    // The editor is an ANSI window that converts what is typed to the OEM
    // character set and back: a character either set cannot hold shows as
    // its stand-in at once, and the file gets exactly what the editor shows.
    ASSERT_NE(OpenOn(folder_), nullptr);
    ClickOn("T206_SpeedButton_BatAdd");
    Input().Type(L"echo \u6F22 \u20AC \u00E4");
    ASSERT_TRUE(PumpUntil([&] { return EditorText().size() == 10; }, 2000)) << "the editor shows " << EditorText();
    const std::string shown = EditorText();
    EXPECT_EQ(shown.substr(0, 5), "echo ");
    Answer(kAppTitle, IDOK);
    NameBoxHand hand(Dialogs(), NameCaption(0), {NameReply::TypeName, L"text.bat"});
    ClickOn("HotSpeedButtonOK");
    ASSERT_TRUE(hand.Done()) << hand.Problem();
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{});
    EXPECT_EQ(HexBytes(ReadFileBytes(folder_ + "\\text.bat").value_or("<missing>")), HexBytes(shown))
        << "the file holds what the editor showed";
    std::printf("[ saved    ] the editor showed and the file holds %s\n", HexBytes(shown).c_str());
    ASSERT_TRUE(FreeAllForms());
}

}  // namespace

