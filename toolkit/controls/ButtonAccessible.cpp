#include "ButtonAccessible.h"

#include <ole2.h>
#include <oleacc.h>

#include <new>
#include "Text.h"

#include "Application.h"
#include "SpeedButton.h"
#include "SystemLibrary.h"
#include "ToolkitTexts.h"

namespace vx {

namespace {

using CreateStdAccessibleObjectFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using SysAllocStringLenFn = BSTR(WINAPI*)(const OLECHAR*, UINT);
using CoDisconnectObjectFn = HRESULT(WINAPI*)(LPUNKNOWN, DWORD);

struct Api {
    CreateStdAccessibleObjectFn createStd = nullptr;
    LresultFromObjectFn lresultFromObject = nullptr;
    SysAllocStringLenFn sysAllocStringLen = nullptr;
    bool Complete() const { return createStd && lresultFromObject && sysAllocStringLen; }
};

// Loaded with the first question a client asks, and kept: the objects
// handed out may be used as long as the host runs. Only the system's own:
// where it has no oleacc.dll, the buttons have no accessible object.
const Api& Functions() {
    static const Api api = [] {
        Api a;
        HMODULE oleacc = LoadSystemLibrary("oleacc.dll");
        HMODULE oleaut = oleacc ? LoadSystemLibrary("oleaut32.dll") : nullptr;
        a.createStd = LibraryFunction<CreateStdAccessibleObjectFn>(oleacc, "CreateStdAccessibleObject");
        a.lresultFromObject = LibraryFunction<LresultFromObjectFn>(oleacc, "LresultFromObject");
        a.sysAllocStringLen = LibraryFunction<SysAllocStringLenFn>(oleaut, "SysAllocStringLen");
        return a;
    }();
    return api;
}

HRESULT ToBstr(const String& text, BSTR* out) {
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return E_FAIL;
    WideString wide;
    if (!wide.resize(static_cast<size_t>(n))) return E_OUTOFMEMORY;
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    *out = Functions().sysAllocStringLen(wide.data(), static_cast<UINT>(n));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// A client may hold an object after the host has freed the module, and its
// last Release runs the object's code: from the first object handed out, the
// module keeps itself loaded until the process ends, by one load of its own
// (GetModuleHandleEx's pin is not on Windows 95 and NT 4). Unloading it when
// the last object goes cannot be done safely: that Release would return into
// the unmapped code.
void KeepModuleLoaded() {
    static bool kept = false;
    if (kept) return;
    char path[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(Application::Instance(), path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    kept = LoadLibraryA(path) != nullptr;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_EMPTY || (child.vt == VT_I4 && child.lVal == CHILDID_SELF);
}

}  // namespace

// Our answers for name, role, state and action; the standard object's for
// everything else. It lives as long as a client holds it; the button only
// through its window handle, which Disconnect clears.
class ButtonAccessible::Object final : public IAccessible {
public:
    Object(HWND hwnd, IAccessible* inner) : hwnd_(hwnd), inner_(inner) {}

    void Detach() {
        hwnd_ = nullptr;
        if (inner_) inner_->Release();
        inner_ = nullptr;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // IEnumVARIANT, IOleWindow and the like: the standard object's.
        return inner_ ? inner_->QueryInterface(riid, out) : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG n = InterlockedDecrement(&refs_);
        if (n == 0) {
            Detach();
            delete this;
        }
        return static_cast<ULONG>(n);
    }

    // IDispatch: the interface is for early binding only.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible: ours
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        if (!IsSelf(child)) return E_INVALIDARG;
        SpeedButton* button = Button();
        if (!button) return RPC_E_DISCONNECTED;
        const String text = button->AccessibleName();
        if (text.Refused()) return E_OUTOFMEMORY;
        return ToBstr(text, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!description) return E_POINTER;
        *description = nullptr;
        if (!IsSelf(child)) return E_INVALIDARG;
        SpeedButton* button = Button();
        if (!button) return RPC_E_DISCONNECTED;
        // A captioned button is named by its caption; its hint then says more.
        const String caption = button->Caption();
        if (caption.Refused()) return E_OUTOFMEMORY;
        if (caption.empty() || button->Hint() == caption) return S_FALSE;
        return ToBstr(button->Hint(), description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        role->vt = VT_EMPTY;
        if (!IsSelf(child)) return E_INVALIDARG;
        if (!Button()) return RPC_E_DISCONNECTED;
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        state->vt = VT_EMPTY;
        if (!IsSelf(child)) return E_INVALIDARG;
        SpeedButton* button = Button();
        if (!button) return RPC_E_DISCONNECTED;
        VARIANT base;
        base.vt = VT_EMPTY;
        LONG bits = 0;
        if (SUCCEEDED(inner_->get_accState(child, &base)) && base.vt == VT_I4) bits = base.lVal;
        if (IsWindowEnabled(hwnd_)) bits |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == hwnd_) bits |= STATE_SYSTEM_FOCUSED;
        if (button->Pressed()) bits |= STATE_SYSTEM_PRESSED;
        if (button->Hot()) bits |= STATE_SYSTEM_HOTTRACKED;
        state->vt = VT_I4;
        state->lVal = bits;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!action) return E_POINTER;
        *action = nullptr;
        if (!IsSelf(child)) return E_INVALIDARG;
        if (!Button()) return RPC_E_DISCONNECTED;
        return ToBstr(Texts().pressAction, action);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child)) return E_INVALIDARG;
        if (!Button()) return RPC_E_DISCONNECTED;
        if (!IsWindowEnabled(hwnd_)) return E_FAIL;
        // Later, from the button's own message loop: the click may open a
        // modal box, which must not keep the client's call waiting.
        return PostMessageA(hwnd_, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
    }

    // IAccessible: the standard object's
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return inner_ ? inner_->get_accParent(parent) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return inner_ ? inner_->get_accChildCount(count) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return inner_ ? inner_->get_accChild(child, out) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return inner_ ? inner_->get_accValue(child, value) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return inner_ ? inner_->get_accHelp(child, help) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return inner_ ? inner_->get_accHelpTopic(file, child, topic) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return inner_ ? inner_->get_accKeyboardShortcut(child, shortcut) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return inner_ ? inner_->get_accFocus(child) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return inner_ ? inner_->get_accSelection(children) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return inner_ ? inner_->accSelect(flags, child) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return inner_ ? inner_->accLocation(left, top, width, height, child) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return inner_ ? inner_->accNavigate(direction, start, end) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return inner_ ? inner_->accHitTest(x, y, child) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~Object() = default;

    SpeedButton* Button() const {
        if (!hwnd_ || !inner_ || !IsWindow(hwnd_)) return nullptr;
        // The object answers for the button's own window only (SpeedButton's WM_GETOBJECT).
        return static_cast<SpeedButton*>(Control::FromHandle(hwnd_));
    }

    LONG refs_ = 1;
    HWND hwnd_;
    IAccessible* inner_;
};

bool ButtonAccessible::Answer(HWND button, WPARAM wp, LPARAM lp, LRESULT& result) noexcept {
    if (static_cast<LONG>(lp) != OBJID_CLIENT) return false;
    const Api& api = Functions();
    if (!api.Complete()) return false;
    if (!object_) {
        IAccessible* inner = nullptr;
        if (FAILED(api.createStd(button, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&inner))) ||
            !inner)
            return false;
        object_ = new Object(button, inner);  // null when the heap refuses
        if (!object_) {
            inner->Release();
            return false;
        }
    }
    KeepModuleLoaded();
    result = api.lresultFromObject(__uuidof(IAccessible), wp, static_cast<IAccessible*>(object_));
    return true;
}

void ButtonAccessible::Disconnect() noexcept {
    if (!object_) return;
    object_->Detach();
    // Stubs held for clients in other processes refer to code in this
    // module, which the host may unload.
    if (HMODULE ole32 = GetModuleHandleA("ole32.dll"))
        if (auto disconnect = LibraryFunction<CoDisconnectObjectFn>(ole32, "CoDisconnectObject"))
            disconnect(static_cast<IAccessible*>(object_), 0);
    object_->Release();
    object_ = nullptr;
}

}  // namespace vx
