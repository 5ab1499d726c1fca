// The texts of the frame and the batch manager in both languages, and the
// help texts from the help-text library.
#include <algorithm>
#include <string>

#include "Harness.h"

namespace {

using namespace vx::test;

// Each pass creates a form with one Language value, compares what its controls show, and frees it
// again, so no text can be left over from the language before.
class LanguageSwitch : public ModuleTest {};

// Decides how a row is read: Hint goes through HintOf, Caption through WindowText.
enum class Shown { Caption, Hint };

// One text of one control. A control with both a caption and a hint, such as HotSpeedButtonUndo,
// has two rows.
struct TextRow {
    const char* control;
    Shown what;
    const char* german;  // Windows-1252 bytes
    const char* english;
};

// Compared byte for byte, so spelling and trailing blanks count. A \x escape takes in every hex
// digit after it: "\xE4hlen" works because h is none, but before a letter from a to f the literal
// would have to be split.
const TextRow kTexts[] = {
    {"HotSpeedButtonUndo", Shown::Hint, "Setzt alles wieder auf die Standartwerte", "Restore defaults"},
    {"HotSpeedButtonOK", Shown::Hint, "\xC4nderungen werden gespeichert", "Changes will be saved immediately"},
    {"HotSpeedButtonRegistry", Shown::Hint, "Wert in der Registry nachschlagen", "Registry Lookup"},
    {"HotSpeedButtonInfo", Shown::Hint, "G\xFCltig f\xFCr ... ", "Valid to ..."},
    {"HotSpeedButtonUndo", Shown::Caption, "Abbrechen", "Cancel"},
    {"T206_GroupBoxBatVerz", Shown::Caption, "Batch Verzeichnis:", "Batch Directory:"},
    {"T206_SpeedButton_BatVerz", Shown::Hint, "Batch Verzeichnis ausw\xE4hlen", "Select Batch Directory"},
    {"T206_GroupBox_Liste", Shown::Caption, "Batch Liste", "Batches"},
    {"T206_GroupBox_Batch", Shown::Caption, "Batch Bearbeitung", "Edit Batch"},
    {"T206_SpeedButton_BatAdd", Shown::Hint, "Neuen Batch erstellen", "Create new Batch"},
    {"T206_SpeedButton_BatDel", Shown::Hint, "Markierten Batch entfernen", "Delete selected Batch"},
    {"T206_SpeedButton_BatRUN", Shown::Hint, "Markierten Batch starten", "Run selected Batch"},
    {"HotSpeedButtonOK", Shown::Caption, "", ""},
};

TEST_F(LanguageSwitch, OneSelectsEnglishEveryOtherValueGerman) {
    // 2 and -1 stand for the values outside the 0 and 1 pair; both must give German, just as 0
    // does.
    for (int language : {0, 1, 2, -1}) {
        const bool english = language == 1;
        SCOPED_TRACE(testing::Message() << "Language " << language);
        auto args = DefaultCreateArgs();
        args.language = language;
        args.caption = "Batch Verwalter/Generator";
        HWND form = CreateForm(args);
        ASSERT_NE(form, nullptr);

        // Both memos are designed at the same place in the form, so exactly one of them may be
        // visible.
        EXPECT_EQ(HasVisibleStyle(Control("MemoHelpD")), !english) << "German help text visible";
        EXPECT_EQ(HasVisibleStyle(Control("MemoHelpUS")), english) << "English help text visible";
        for (const TextRow& row : kTexts) {
            const char* what = row.what == Shown::Hint ? "hint" : "caption";
            HWND control = Control(row.control);
            const std::string got = row.what == Shown::Hint ? HintOf(control) : WindowText(control);
            const std::string expected = english ? row.english : row.german;
            // The bytes are logged as well because a lone Windows-1252 umlaut such as 0xC4 is not
            // valid UTF-8 and may be unreadable in the output.
            EXPECT_EQ(got, expected) << what << " of " << row.control << "; bytes expected " << HexBytes(expected)
                                     << ", got " << HexBytes(got);
        }
        // Not switched: the host's caption and the list's column.
        EXPECT_EQ(WindowText(form), "Batch Verwalter/Generator") << "form caption";
        EXPECT_EQ(ListViewColumnCaption(Control("T206_ListView_BatListe"), 0), "Batch Name") << "list column";
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(LanguageSwitch, OnlyTheGermanInfoHintEndsInABlank) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "Language " << language);
        auto args = DefaultCreateArgs();
        args.language = language;
        ASSERT_NE(CreateForm(args), nullptr);
        const std::string hint = HintOf(Control("HotSpeedButtonInfo"));
        // back() on an empty string is undefined, so an empty hint has to end the test here.
        ASSERT_FALSE(hint.empty());
        EXPECT_EQ(hint.back() == ' ', language != 1) << "Info hint \"" << hint << "\" (" << HexBytes(hint) << ")";
        ASSERT_TRUE(FreeAllForms());
    }
}

// The expected texts are read from the help-text library at run time instead of being written out
// here, so editing a help text needs no change to the test.
class HelpTexts : public ModuleTest {};

TEST_F(HelpTexts, BothMemosHoldTheLibrarysTextsForTheHelpId) {
    struct Row {
        const char* label;
        int helpId;
    };
    // Apart from 206, the rows cover ids for which the form must still come up, with its memos
    // matching the library and without any message.
    const Row rows[] = {{"the batch manager's texts", 206},
                        {"null texts", 1},
                        {"empty texts", 2},
                        {"an id the library does not know", 4711},
                        {"help id 0", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // 2 asks for the German text and 4 for the English one. No text at all becomes an empty
        // string, so the memo is then expected to be empty. Line ends are converted to CR LF, the
        // form a multiline edit control uses; otherwise the lengths would differ.
        const std::string german = ToCrLf(LibraryHelpText(row.helpId, 2).value_or(""));
        const std::string english = ToCrLf(LibraryHelpText(row.helpId, 4).value_or(""));
        // Without this check a library lacking the texts would pass unnoticed, since an empty memo
        // would match an empty expectation.
        if (row.helpId == 206) {
            ASSERT_FALSE(german.empty()) << "the help-text library has no German text for 206";
            ASSERT_FALSE(english.empty()) << "the help-text library has no English text for 206";
        }
        auto args = DefaultCreateArgs();
        args.helpId = row.helpId;
        HWND form = CreateForm(args);
        ASSERT_NE(form, nullptr);
        // Both memos are read from the same form, so the one hidden by the language must be filled
        // too.
        const std::string gotGerman = WindowText(Control("MemoHelpD"));
        const std::string gotEnglish = WindowText(Control("MemoHelpUS"));
        // Whole texts would flood the log: lengths and the first difference.
        EXPECT_EQ(gotGerman.size(), german.size()) << "length of the German help text";
        // The mismatch call gets both end iterators and so stops at the end of the shorter text.
        // If the memo holds only the first 100 bytes of a longer text, the reported position is
        // 100.
        EXPECT_TRUE(gotGerman == german) << "German help text differs at byte "
                                         << std::mismatch(german.begin(), german.end(), gotGerman.begin(),
                                                          gotGerman.end()).first - german.begin();
        EXPECT_EQ(gotEnglish.size(), english.size()) << "length of the English help text";
        EXPECT_TRUE(gotEnglish == english) << "English help text differs at byte "
                                           << std::mismatch(english.begin(), english.end(), gotEnglish.begin(),
                                                            gotEnglish.end()).first - english.begin();
        EXPECT_TRUE(Dialogs().Seen().empty()) << "a help text raised a message";
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
