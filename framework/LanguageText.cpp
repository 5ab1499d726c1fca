/*
 * Looks texts up by the current Language at each call and fills placeholders through vx::Fill.
 */
#include "LanguageText.h"

#include "ModuleState.h"
#include "ToolkitTexts.h"

const char* Text(TextId id) { return TextIn(Language, id); }

vx::String Text(TextId id, const vx::String& v1, const vx::String& v2, const vx::String& v3, const vx::String& v4) {
    return vx::Fill(Text(id), v1, v2, v3, v4);
}
