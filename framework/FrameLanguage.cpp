#include "FrameLanguage.h"

#include "LanguageTexts.h"
#include "MainTippU.h"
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
    TextIn(language, TextId::PickerCaption), TextIn(language, TextId::PickerPath),
    TextIn(language, TextId::PickerDirectories), TextIn(language, TextId::PickerFiles),
    TextIn(language, TextId::PickerDrives), TextIn(language, TextId::PickerHelp),
    TextIn(language, TextId::ButtonOk), TextIn(language, TextId::ButtonCancel),
    TextIn(language, TextId::Code), TextIn(language, TextId::UnknownReason),
    kReasons<language>, sizeof kReasons<language> / sizeof kReasons<language>[0],
    TextIn(language, TextId::NoMemory), TextIn(language, TextId::TextTooLarge),
    TextIn(language, TextId::WindowNotMade), TextIn(language, TextId::DialogNotMade),
    TextIn(language, TextId::KeyNotOpened), TextIn(language, TextId::KeyNotOpen),
    TextIn(language, TextId::ValueNotRead), TextIn(language, TextId::ValueNotWritten),
    TextIn(language, TextId::ValueOfOtherType),
    TextIn(language, TextId::TypeString), TextIn(language, TextId::TypeExpandString),
    TextIn(language, TextId::TypeBinary), TextIn(language, TextId::TypeNumber),
    TextIn(language, TextId::TypeStrings), TextIn(language, TextId::TypeNumber64),
    TextIn(language, TextId::TypeUnknown),
    TextIn(language, TextId::ShellNoResources), TextIn(language, TextId::ShellNoAssociation),
    TextIn(language, TextId::ShellAssociationIncomplete), TextIn(language, TextId::ShellSharing),
    TextIn(language, TextId::ShellNoAnswer), TextIn(language, TextId::ShellLibraryMissing),
    TextIn(language, TextId::PressAction),
};

}  // namespace

void SetLanguage(int32_t language) {
    Language = language;
    vx::SetTexts(language == 1 ? &kToolkitTexts<1> : &kToolkitTexts<0>);
}
