/*
 * Builds the toolkit's word tables for both languages at compile time and chooses between them at
 * run time. The templates take the language as their parameter, so one list of TextIds serves both
 * tables. kReasons pairs system error codes with texts, and kToolkitTexts refers to the kReasons
 * of its own language, taking the count from the array's size, so a new row needs no second edit.
 * SetLanguage stores Language, which Text(TextId) reads on its next call, and hands over the
 * matching table. The tables have static storage, so the pointer stays valid while the module is
 * loaded.
 */
#include "FrameLanguage.h"

#include "LanguageTexts.h"
#include "ModuleState.h"
#include "ToolkitTexts.h"

namespace {

// Own words for the codes a file, a folder or the registry most often
// fail with; the system's wording would be in the system's language.
template <int32_t language>
constexpr vx::ReasonWords kReasons[] = {
    {ERROR_FILE_NOT_FOUND, TextIn(language, TextId::ReasonFileNotFound)},
    {ERROR_PATH_NOT_FOUND, TextIn(language, TextId::ReasonPathNotFound)},
    {ERROR_ACCESS_DENIED, TextIn(language, TextId::ReasonAccessDenied)},
    {ERROR_NOT_ENOUGH_MEMORY, TextIn(language, TextId::ReasonNoMemory)},
    {ERROR_OUTOFMEMORY, TextIn(language, TextId::ReasonNoMemory)},
    {ERROR_WRITE_PROTECT, TextIn(language, TextId::ReasonWriteProtect)},
    {ERROR_NOT_READY, TextIn(language, TextId::ReasonNotReady)},
    {ERROR_WRITE_FAULT, TextIn(language, TextId::ReasonWriteFault)},
    {ERROR_READ_FAULT, TextIn(language, TextId::ReasonReadFault)},
    {ERROR_SHARING_VIOLATION, TextIn(language, TextId::ReasonSharing)},
    {ERROR_LOCK_VIOLATION, TextIn(language, TextId::ReasonLock)},
    {ERROR_HANDLE_DISK_FULL, TextIn(language, TextId::ReasonDiskFull)},
    {ERROR_DISK_FULL, TextIn(language, TextId::ReasonDiskFull)},
    {ERROR_BAD_NETPATH, TextIn(language, TextId::ReasonBadNetPath)},
    {ERROR_FILE_EXISTS, TextIn(language, TextId::ReasonExists)},
    {ERROR_ALREADY_EXISTS, TextIn(language, TextId::ReasonExists)},
    {ERROR_INVALID_NAME, TextIn(language, TextId::ReasonInvalidName)},
    {ERROR_FILENAME_EXCED_RANGE, TextIn(language, TextId::ReasonNameTooLong)},
    {ERROR_DIRECTORY, TextIn(language, TextId::ReasonFolderName)},
};

// The toolkit's words, from the module's table of that language.
template <int32_t language>
constexpr vx::ToolkitTexts kToolkitTexts = {
    .pickerCaption = TextIn(language, TextId::PickerCaption),
    .pickerPath = TextIn(language, TextId::PickerPath),
    .pickerDirectories = TextIn(language, TextId::PickerDirectories),
    .pickerFiles = TextIn(language, TextId::PickerFiles),
    .pickerDrives = TextIn(language, TextId::PickerDrives),
    .pickerHelp = TextIn(language, TextId::PickerHelp),
    .ok = TextIn(language, TextId::ButtonOk),
    .cancel = TextIn(language, TextId::ButtonCancel),
    .code = TextIn(language, TextId::Code),
    .unknownReason = TextIn(language, TextId::UnknownReason),
    .reasons = kReasons<language>,
    .reasonCount = sizeof kReasons<language> / sizeof kReasons<language>[0],
    .noMemory = TextIn(language, TextId::NoMemory),
    .textTooLarge = TextIn(language, TextId::TextTooLarge),
    .windowNotMade = TextIn(language, TextId::WindowNotMade),
    .dialogNotMade = TextIn(language, TextId::DialogNotMade),
    .keyNotOpened = TextIn(language, TextId::KeyNotOpened),
    .keyNotOpen = TextIn(language, TextId::KeyNotOpen),
    .valueNotRead = TextIn(language, TextId::ValueNotRead),
    .valueNotWritten = TextIn(language, TextId::ValueNotWritten),
    .valueOfOtherType = TextIn(language, TextId::ValueOfOtherType),
    .typeString = TextIn(language, TextId::TypeString),
    .typeExpandString = TextIn(language, TextId::TypeExpandString),
    .typeBinary = TextIn(language, TextId::TypeBinary),
    .typeNumber = TextIn(language, TextId::TypeNumber),
    .typeStrings = TextIn(language, TextId::TypeStrings),
    .typeNumber64 = TextIn(language, TextId::TypeNumber64),
    .typeUnknown = TextIn(language, TextId::TypeUnknown),
    .shellNoResources = TextIn(language, TextId::ShellNoResources),
    .shellNoAssociation = TextIn(language, TextId::ShellNoAssociation),
    .shellAssociationIncomplete = TextIn(language, TextId::ShellAssociationIncomplete),
    .shellSharing = TextIn(language, TextId::ShellSharing),
    .shellNoAnswer = TextIn(language, TextId::ShellNoAnswer),
    .shellLibraryMissing = TextIn(language, TextId::ShellLibraryMissing),
    .pressAction = TextIn(language, TextId::PressAction),
};

}  // namespace

// Changes only what is looked up from now on: a hint or caption already set on a control keeps its
// old words. TfrmTippTemplate::Sprache therefore calls this first and then sets its hints and the
// menu caption again through Text.
void SetLanguage(int32_t language) {
    // Stored as it came, not reduced to 0 or 1: a 2 stays 2, so code that reads Language must
    // compare with 1 and take the rest as German.
    Language = language;
    // A template argument must be known at compile time, so the run-time value can only choose
    // between two ready instances: 1 gives kToolkitTexts<1>, while 0, 2 or -1 give
    // kToolkitTexts<0>.
    vx::SetTexts(language == 1 ? &kToolkitTexts<1> : &kToolkitTexts<0>);
}
