/*
 * Loads a module, resolves its exports into a table and calls them so that a structured exception
 * comes back as a result. Load has to succeed first; without a module the calls return their "not
 * called" values. Create and CallPlain pack function and arguments into a plain struct, run it
 * through RunGuarded and read the result from the same struct. The form is reached separately, by
 * window search and the registered message.
 */
#include "ModuleClient.h"

#include "ModuleWindows.h"
#include "RegisterCall.h"

namespace vx::host {

namespace {

const Export kExports[] = {Export::ModulNr, Export::ModulSaveChanges, Export::ModulChanged,
                           Export::ModulFree, Export::ModulCreate};

// The system's text ends in a line break, which is trimmed so that the result fits inside a
// sentence. Without a system text the number alone remains.
std::string WindowsErrorText(DWORD error) {
    char text[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             error, 0, text, sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ')) text[--n] = 0;
    std::string result = "Windows error " + std::to_string(error);
    if (n > 0) result += ": " + std::string(text, n);
    return result;
}

// The guarded calls: plain functions of plain data, nothing to destroy.
struct PlainCall {
    void* function;
    int result;
};
void RunPlain(void* p) {
    auto* call = static_cast<PlainCall*>(p);
    call->result = reinterpret_cast<int(__stdcall*)()>(call->function)();
}

struct RegisterCall {
    void* function;
    std::int32_t args[10];
    RegisterCallOutcome outcome;
};
void RunRegister(void* p) {
    auto* call = static_cast<RegisterCall*>(p);
    call->outcome = CallRegister10(call->function, call->args);
}

}  // namespace

const char* ExportName(Export which) {
    switch (which) {
    case Export::ModulNr: return "ModulNr";
    case Export::ModulSaveChanges: return "ModulSaveChanges";
    case Export::ModulChanged: return "ModulChanged";
    case Export::ModulFree: return "ModulFree";
    case Export::ModulCreate: return "ModulCreate";
    }
    return "?";
}

ModuleClient::~ModuleClient() { Unload(); }

std::string ModuleClient::DefaultPath() {
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A return value of MAX_PATH means the path was cut off; the folder then stays empty and the
    // bare DLL name is left to the loader's search.
    std::string folder(path, n < MAX_PATH ? n : 0);
    const auto slash = folder.find_last_of("\\/");
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    return folder + "Vendix73.dll";
}

bool ModuleClient::Load(const std::string& path) {
    Unload();
    path_ = path;
    lastError_.clear();
    missing_.clear();
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) {
        lastError_ = "Cannot load " + path + " (" + WindowsErrorText(GetLastError()) + ")";
        return false;
    }
    std::string missing;
    for (Export which : kExports) {
        FARPROC f = GetProcAddress(module, ExportName(which));
        // The enum starts at 1 and the table at 0, so ModulCreate = 5 lands in slot 4. Function()
        // uses the same shift.
        functions_[static_cast<int>(which) - 1] = reinterpret_cast<void*>(f);
        if (f) continue;
        missing_.push_back(ExportName(which));
        missing += std::string(missing.empty() ? "" : ", ") + ExportName(which);
    }
    if (!missing_.empty()) {
        lastError_ = path + " lacks the export(s) " + missing;
        // The addresses found so far point into the DLL that is about to be released. module_ is
        // still null here, so the client counts as unloaded.
        for (void*& f : functions_) f = nullptr;
        FreeLibrary(module);
        return false;
    }
    module_ = module;
    return true;
}

void ModuleClient::Unload() {
    if (!module_) return;
    // Hidden windows count as well, hence false. If one is found the DLL stays mapped, but the
    // client still forgets its handle and addresses.
    if (!vx::host::FindModuleWindow(module_, false)) FreeLibrary(module_);
    module_ = nullptr;
    for (void*& f : functions_) f = nullptr;
}

FARPROC ModuleClient::ExportByOrdinal(Export which) const {
    if (!module_) return nullptr;
    return GetProcAddress(module_, MAKEINTRESOURCEA(static_cast<WORD>(which)));
}

bool ModuleClient::OrdinalsMatchNames() const {
    if (!module_) return false;
    for (Export which : kExports)
        if (reinterpret_cast<void*>(ExportByOrdinal(which)) != Function(which)) return false;
    return true;
}

CreateResult ModuleClient::Create(const CreateArgs& a) {
    CreateResult result;
    if (!module_) return result;
    const std::int32_t count = a.constantStrings ? HostString::kConstant : 1;
    auto pass = [&](const std::string& text) -> std::int32_t {
        // Each text is its own heap object, so the pointers handed out stay valid when the vector
        // grows. Every call to Create adds two more.
        texts_.push_back(std::make_unique<HostString>(text, count));
        const HostString& kept = *texts_.back();
        const char* p = a.nullForEmpty ? kept.Pointer() : kept.Chars();
        return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(p));
    };
    // The order is that of the ModulCreate parameters: CallRegister10 puts the first three in
    // registers and pushes the other seven.
    RegisterCall call{Function(Export::ModulCreate),
                      {a.left, a.top, a.width, a.height, a.os, a.language, pass(a.caption),
                       pass(a.hint), static_cast<std::int32_t>(a.validOsMask), a.helpId},
                      {}};
    result.called = true;
    result.exception = RunGuarded(RunRegister, &call);
    lastException_ = result.exception;
    // After an exception the outcome was never filled in, so the result keeps its defaults, with
    // called set and the exception attached.
    if (!result.exception) {
        result.value = call.outcome.eax;
        result.stackDelta = call.outcome.stackDelta;
        result.stackBalanced = call.outcome.stackDelta == 0;
        result.registersKept = call.outcome.registersKept;
    }
    return result;
}

int ModuleClient::CallPlain(Export which) {
    if (!module_) return -1;
    PlainCall call{Function(which), 0};
    lastException_ = RunGuarded(RunPlain, &call);
    // A module may return -1 itself; LastException() tells the two apart. Without a module the
    // early return leaves the previous exception in place.
    return lastException_ ? -1 : call.result;
}

int ModuleClient::Free() { return CallPlain(Export::ModulFree); }
int ModuleClient::Changed() { return CallPlain(Export::ModulChanged); }
int ModuleClient::Nr() { return CallPlain(Export::ModulNr); }

SaveResult ModuleClient::SaveChanges() {
    SaveResult result;
    if (!module_) return result;
    result.called = true;
    result.value = CallPlain(Export::ModulSaveChanges);
    result.exception = lastException_;
    // Replaces the -1 from CallPlain, so a failed save reads as 0 and the exception carries the
    // reason.
    if (result.exception) result.value = 0;
    return result;
}

UINT ModuleClient::HostMessage() {
    // Windows gives the same number to everyone who registers the same string, which is how host
    // and module agree on it.
    static const UINT message = RegisterWindowMessageA("Merovax");
    return message;
}

HWND ModuleClient::FindModuleWindow(bool visibleOnly) const {
    return vx::host::FindModuleWindow(module_, visibleOnly);
}

bool ModuleClient::SendToForm(WPARAM code, LPARAM arg) const {
    HWND form = FindModuleWindow(true);
    if (!form) form = FindModuleWindow(false);  // a hidden form still takes "show"
    if (!form) return false;
    SendMessageA(form, HostMessage(), code, arg);
    return true;
}

}  // namespace vx::host
