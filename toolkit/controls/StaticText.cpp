/*
 * Describes a STATIC window and picks its text and background colours, searching up the parents
 * when its own colour is clDefault.
 */
#include "StaticText.h"

namespace vx {

StaticText::StaticText(Component* owner, Control* parent) : Control(owner, parent) {
    // SS_NOPREFIX shows an ampersand in the text as it is, not as a mnemonic mark.
    DescribeWindow("STATIC", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, true);
}

HBRUSH StaticText::OnCtlColor(HDC dc) {
    SetTextColor(dc, Enabled() ? TextColor() : GetSysColor(COLOR_GRAYTEXT));
    COLORREF back = Color();
    for (Control* p = Parent(); back == clDefault && p; p = p->Parent()) back = p->Color();
    // Reached when no parent up to the top has a colour either; the text colour is already set by
    // then.
    if (back == clDefault) return nullptr;
    SetBkColor(dc, back);
    if (back != Color() && Color() == clDefault) SetColor(back);  // cache the parent's colour as our brush
    return Brush();
}

}  // namespace vx
