/*
 * Looks up a help text by id and kind and returns a pointer to zero-terminated storage that
 * belongs to the library, so a caller frees nothing. FindHelpText chooses by id and then by kind:
 * the texts for id 206 are constants, while id 3 goes through LongText, which fills a large static
 * buffer on the first request for a kind. Null means that no text exists, which callers can tell
 * from the empty text of id 2.
 */
#include "HelpTexts.h"

#include <cstdio>
#include <cstring>

namespace merotext {

namespace {

enum Kind { kGerman = 2, kEnglish = 4, kRegistryKey = 5 };

bool KnownKind(int kind) { return kind == kGerman || kind == kEnglish || kind == kRegistryKey; }

// Help id 206: the batch manager.
const char kBatchGerman[] =
    "Der Batch Verwalter/Generator verwaltet die Batch-Dateien eines Ordners.\r\n"
    "Wählen Sie zuerst einen Ordner: Alle Batch-Dateien darin werden aufgelistet.\r\n"
    "Markieren Sie eine Datei, um ihren Inhalt im Editor anzusehen und zu ändern.\r\n"
    "„Neu“ legt eine neue Batch-Datei an, „OK“ speichert die Änderungen.\r\n"
    "„Löschen“ entfernt die markierte Datei.\r\n"
    "„Ausführen“ startet die markierte Batch-Datei.";

const char kBatchEnglish[] =
    "The Batch Manager/Generator manages the batch files of a folder.\r\n"
    "First choose a folder: all batch files in it are listed.\r\n"
    "Select a file to view its contents in the editor and change them.\r\n"
    "\"New\" creates a new batch file, \"OK\" saves the changes.\r\n"
    "\"Delete\" removes the selected file.\r\n"
    "\"Run\" starts the selected batch file.";

const char kBatchKey[] = "HKEY_LOCAL_MACHINE\\Software\\Merovax\\Tessarine";

// Help id 3: texts for the limits of whoever shows them.
constexpr std::size_t kOneLineLength = 1048576;
constexpr int kManyLines = 2000;

struct OneLongLine {
    char text[kOneLineLength + 1];
    OneLongLine() noexcept {
        static const char pattern[] = "Ein sehr langer Hilfetext ohne Zeilenumbruch. ";
        const std::size_t n = sizeof pattern - 1;
        // The pattern has 46 characters without its zero, so i = 46 starts it again; the final
        // index 1048575 falls on offset 5, which cuts the text off inside a word.
        for (std::size_t i = 0; i < kOneLineLength; ++i) text[i] = pattern[i % n];
        text[kOneLineLength] = '\0';
    }
};

struct ManyLines {
    static constexpr std::size_t kLineMax = 64;
    char text[kManyLines * kLineMax];
    ManyLines() noexcept {
        std::size_t at = 0;
        for (int line = 1; line <= kManyLines; ++line)
            at += std::snprintf(text + at, sizeof text - at, "%sLine %d of a long help text.",
                                line > 1 ? "\r\n" : "", line);
    }
};

// Built on first use (thread-safe statics); never freed while loaded.
const char* LongText(int kind) noexcept {
    if (kind == kGerman) {
        static const OneLongLine line;
        return line.text;
    }
    if (kind == kEnglish) {
        static const ManyLines lines;
        return lines.text;
    }
    return nullptr;
}

}  // namespace

const char* FindHelpText(int helpId, int kind) noexcept {
    switch (helpId) {
    case 1:  // a tip without any text
        return nullptr;
    case 2:  // a tip whose texts are all empty
        return KnownKind(kind) ? "" : nullptr;
    case 3:
        return LongText(kind);
    case 206:
        if (kind == kGerman) return kBatchGerman;
        if (kind == kEnglish) return kBatchEnglish;
        if (kind == kRegistryKey) return kBatchKey;
        return nullptr;
    default:
        return nullptr;
    }
}

}  // namespace merotext
