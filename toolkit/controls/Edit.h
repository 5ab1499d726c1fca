// The single-line edit field and the multi-line memo. A change made by the
// user raises onChange; a change made by the program raises it only when
// the program asks (setting a different text), never for Clear.
#pragma once
#include "Callback.h"
#include "Text.h"

#include "Application.h"
#include "Control.h"

namespace vx {

// One bit each: a layout row carries them.
struct EditOptions {
    bool multiLine : 1 = false;
    bool readOnly : 1 = false;
    bool border : 1 = true;
    bool vScroll : 1 = false;
    bool hScroll : 1 = false;
    bool wordWrap : 1 = true;   // multi-line only
    bool oemConvert : 1 = false;
    bool tabStop : 1 = true;
};

class Edit : public Control {
public:
    Edit(Component* owner, Control* parent, const EditOptions& options = {});

    String Text() const { return Caption(); }
    // Sets the text; raises onChange when it differs from the current one.
    // An Error when the control refuses the text (it is left empty then).
    Error SetText(const String& text);
    void SetCaption(const String& text) override { Application::Report(SetText(text)); }
    // Sets the text without a change event.
    Error SetTextQuietly(const String& text) { return ReplaceText(text); }
    // Empties the field without a change event.
    void Clear();
    bool ReadOnly() const { return options_.readOnly; }
    // Typing does nothing while it is read-only (the field shows it greyed);
    // the program may still set its text.
    void SetReadOnly(bool readOnly);
    // Whether the user changed the text since it was set, or since
    // SetModified(false).
    bool Modified() const;
    void SetModified(bool modified);

    Callback<void()> onChange;

protected:
    void OnCommand(WORD code) override;
    void OnHandleCreated() override;
    void SetLongCaption(const String& text) override;
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    // Replaces the text without notifying; an Error when the control refuses it.
    Error ReplaceText(const String& text);

private:
    EditOptions options_;
    int quiet_ = 0;
};

class Memo : public Edit {
public:
    Memo(Component* owner, Control* parent, EditOptions options);

    // Replaces all lines in one update (no repaint line by line), raising
    // onChange when `notify` is set and the text changed.
    Error SetLines(const String& text, bool notify);
};

}  // namespace vx
