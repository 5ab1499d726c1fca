#include "FrameLanguage.h"

#include "MainTippU.h"
#include "ToolkitTexts.h"

namespace {

// Own words for the codes a file, a folder or the registry most often
// fail with; the system's wording would be in the system's language.
constexpr vx::ReasonWords kEnglishReasons[] = {
    {ERROR_FILE_NOT_FOUND, "the file was not found"},
    {ERROR_PATH_NOT_FOUND, "the path was not found"},
    {ERROR_ACCESS_DENIED, "access was denied"},
    {ERROR_NOT_ENOUGH_MEMORY, "there is not enough memory"},
    {ERROR_OUTOFMEMORY, "there is not enough memory"},
    {ERROR_WRITE_PROTECT, "the medium is write-protected"},
    {ERROR_NOT_READY, "the drive is not ready"},
    {ERROR_WRITE_FAULT, "the drive could not write"},
    {ERROR_READ_FAULT, "the drive could not read"},
    {ERROR_SHARING_VIOLATION, "another program is using the file"},
    {ERROR_LOCK_VIOLATION, "another program has locked a part of the file"},
    {ERROR_HANDLE_DISK_FULL, "the disk is full"},
    {ERROR_DISK_FULL, "the disk is full"},
    {ERROR_BAD_NETPATH, "the network path was not found"},
    {ERROR_FILE_EXISTS, "the file exists already"},
    {ERROR_ALREADY_EXISTS, "the file exists already"},
    {ERROR_INVALID_NAME, "the name is not valid"},
    {ERROR_FILENAME_EXCED_RANGE, "the name or the path is too long"},
    {ERROR_DIRECTORY, "the folder name is not valid"},
};

constexpr vx::ReasonWords kGermanReasons[] = {
    {ERROR_FILE_NOT_FOUND, "die Datei wurde nicht gefunden"},
    {ERROR_PATH_NOT_FOUND, "der Pfad wurde nicht gefunden"},
    {ERROR_ACCESS_DENIED, "der Zugriff wurde verweigert"},
    {ERROR_NOT_ENOUGH_MEMORY, "der Arbeitsspeicher reicht nicht aus"},
    {ERROR_OUTOFMEMORY, "der Arbeitsspeicher reicht nicht aus"},
    {ERROR_WRITE_PROTECT, "der Datenträger ist schreibgeschützt"},
    {ERROR_NOT_READY, "das Laufwerk ist nicht bereit"},
    {ERROR_WRITE_FAULT, "das Laufwerk konnte nicht schreiben"},
    {ERROR_READ_FAULT, "das Laufwerk konnte nicht lesen"},
    {ERROR_SHARING_VIOLATION, "ein anderes Programm verwendet die Datei"},
    {ERROR_LOCK_VIOLATION, "ein anderes Programm hat einen Teil der Datei gesperrt"},
    {ERROR_HANDLE_DISK_FULL, "der Datenträger ist voll"},
    {ERROR_DISK_FULL, "der Datenträger ist voll"},
    {ERROR_BAD_NETPATH, "der Netzwerkpfad wurde nicht gefunden"},
    {ERROR_FILE_EXISTS, "die Datei ist bereits vorhanden"},
    {ERROR_ALREADY_EXISTS, "die Datei ist bereits vorhanden"},
    {ERROR_INVALID_NAME, "der Name ist ungültig"},
    {ERROR_FILENAME_EXCED_RANGE, "der Name oder der Pfad ist zu lang"},
    {ERROR_DIRECTORY, "der Ordnername ist ungültig"},
};

vx::ToolkitTexts EnglishTexts() {
    vx::ToolkitTexts texts = vx::EnglishToolkitTexts();
    texts.reasons = kEnglishReasons;
    texts.reasonCount = sizeof kEnglishReasons / sizeof kEnglishReasons[0];
    return texts;
}

const vx::ToolkitTexts kEnglish = EnglishTexts();

constexpr vx::ToolkitTexts kGerman = {
    "Verzeichnis auswählen", "Pfad:", "&Verzeichnisse:", "Dateien: (*.*)", "&Laufwerke:", "&Hilfe", "OK",
    "Abbrechen",
    "Code", "unbekannter Fehler", kGermanReasons, sizeof kGermanReasons / sizeof kGermanReasons[0],
    "Der Arbeitsspeicher reicht nicht aus, um diesen Befehl zu beenden.",
    "Der Text mit %1 Zeichen ist länger, als dieses Eingabefeld aufnehmen kann.",
    "Das Fenster von %1 kann nicht erstellt werden",
    "Der Dialog konnte nicht geöffnet werden",
    "Der Registry-Schlüssel %1 kann nicht geöffnet werden",
    "Der Registry-Schlüssel für den Wert „%1“ ist nicht geöffnet.",
    "Der Registry-Wert „%1“ in %2 kann nicht gelesen werden",
    "Der Registry-Wert „%1“ in %2 kann nicht geschrieben werden",
    "Der Registry-Wert „%1“ in %2 enthält %3; erwartet wurde %4.",
    "eine Zeichenfolge (REG_SZ)", "eine erweiterbare Zeichenfolge (REG_EXPAND_SZ)", "Binärdaten (REG_BINARY)",
    "eine 32-Bit-Zahl (REG_DWORD)", "eine Liste von Zeichenfolgen (REG_MULTI_SZ)", "eine 64-Bit-Zahl (REG_QWORD)",
    "Daten eines unbekannten Typs",
    "dem System fehlen Speicher oder Ressourcen", "diesem Dateityp ist kein Programm zugeordnet",
    "die Dateizuordnung ist unvollständig", "eine Freigabeverletzung ist aufgetreten",
    "das Programm hat der Shell nicht geantwortet", "eine Bibliothek, die die Shell braucht, fehlt",
    "Drücken",
};

}  // namespace

void SetLanguage(int32_t language) {
    Language = language;
    vx::SetTexts(language == 1 ? &kEnglish : &kGerman);
}
