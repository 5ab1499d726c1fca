// Loading a batch file's bytes into editor text and saving it back.
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "StdText.h"
#include "TextLines.h"

namespace {
// Every CR is followed by LF and every LF follows a CR.
bool OnlyCrLf(const std::string& s) {
    // A CR at the very end and an LF at the very start fail too, as their partner is missing.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n')) return false;
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return false;
    }
    return true;
}

// `broken` is `text` with line breaks put in: CR LF in place of a blank or
// between two characters, nothing else changed.
bool OnlyBreaksPutIn(std::string_view text, std::string_view broken) {
    size_t i = 0, j = 0;
    while (i < text.size() || j < broken.size()) {
        // Equal characters are matched first, so a break that the text already has counts as text
        // and not as one put in.
        if (i < text.size() && j < broken.size() && text[i] == broken[j]) {
            ++i, ++j;
        } else if (j + 1 < broken.size() && broken[j] == '\r' && broken[j + 1] == '\n') {
            j += 2;
            // A blank at this point may have given way to the break: for "a b" against "a\r\nb", j
            // goes from 1 to 3 and i from 1 to 2, and both then meet at the b.
            if (i < text.size() && text[i] == ' ') ++i;
        } else {
            return false;
        }
    }
    return true;
}

size_t LongestLine(std::string_view s) {
    size_t longest = 0, run = 0;
    for (char c : s) {
        // Either break character ends the run, so a CR LF adds nothing to a line's length, and a
        // text without breaks is one line.
        run = (c == '\r' || c == '\n') ? 0 : run + 1;
        if (run > longest) longest = run;
    }
    return longest;
}

size_t LineBreaks(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            // The LF of a pair is skipped, so "\r\n\n\r" has three breaks: the pair, the lone LF
            // and the lone CR.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            ++n;
        } else if (s[i] == '\n') {
            ++n;
        }
    }
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool cut = false;
    const std::string view = Std(vx::ToEditorText(View(bytes), &cut));

    const size_t zero = bytes.find('\0');
    VX_CHECK(cut == (zero != std::string_view::npos), "a zero byte is reported exactly when there is one");
    VX_CHECK(view.find('\0') == std::string::npos, "nothing from a zero byte on reaches the view");
    // Without a zero byte the count is npos and substr takes all the bytes.
    const std::string_view before = bytes.substr(0, zero);
    VX_CHECK(OnlyCrLf(view), "the view holds every line break as CR LF");
    // A lone CR or LF becomes a pair in the view, so the breaks are counted rather than compared
    // byte by byte.
    VX_CHECK(LineBreaks(view) == LineBreaks(before), "no line is added or lost");

    // The other characters come through unchanged and in order.
    std::string plain, plainView;
    for (char c : before)
        if (c != '\r' && c != '\n') plain += c;
    for (char c : view)
        if (c != '\r' && c != '\n') plainView += c;
    VX_CHECK(plain == plainView, "the text between the line breaks is kept");

    const std::string saved = Std(vx::ToFileBytes(View(view)));
    // The view holds only CR LF pairs by now, so saving has nothing left to convert.
    VX_CHECK(saved == view, "saving a loaded view writes it as it is");
    VX_CHECK(OnlyCrLf(saved), "a saved text has CR LF between lines");
    // A lone CR or LF at the end counts here, since it reaches the saved text as a full pair.
    const bool endsWithBreak = !before.empty() && (before.back() == '\n' || before.back() == '\r');
    VX_CHECK(endsWithBreak == (saved.size() >= 2 && saved.substr(saved.size() - 2) == "\r\n"),
             "no line break is added at the end");
    VX_CHECK(Std(vx::ToEditorText(View(saved))) == view, "load, save, load is stable");

    // Typed text (any bytes but zero) is saved with CR LF between its lines.
    const std::string typed = Std(vx::ToFileBytes(View(before)));
    // This text comes from the raw bytes, not from the view, so it can still hold lone CRs and LFs
    // before saving.
    VX_CHECK(OnlyCrLf(typed), "any editor text is saved with CR LF");
    VX_CHECK(LineBreaks(typed) == LineBreaks(before), "saving keeps the number of lines");
    // Long lines are broken, nothing else changes.
    const std::string broken = Std(vx::BreakLongLines(View(view), 16));
    std::string plainBroken;
    for (char c : broken)
        if (c != '\r' && c != '\n') plainBroken += c == ' ' ? '\0' : c;
    std::string plainSpaces;
    for (char c : view)
        if (c != '\r' && c != '\n') plainSpaces += c == ' ' ? '\0' : c;
    // Fewer is allowed, because a break can take the place of a blank.
    VX_CHECK(plainBroken.size() <= plainSpaces.size(), "breaking lines adds no characters but line breaks");
    size_t run = 0;
    for (char c : broken) {
        run = (c == '\r' || c == '\n') ? 0 : run + 1;
        VX_CHECK(run <= 16, "no line is longer than the limit");
    }
    VX_CHECK(OnlyCrLf(broken), "the broken text keeps CR LF line breaks");
    VX_CHECK(OnlyBreaksPutIn(view, broken), "breaking only puts in line breaks, at blanks or between characters");
    // A line of exactly 16 characters is within the limit and must stay whole.
    if (LongestLine(view) <= 16) VX_CHECK(broken == view, "text without a line beyond the limit is unchanged");
    // The limit the help memos use.
    const std::string helpText = Std(vx::BreakLongLines(View(view)));
    // Called without a limit, BreakLongLines must keep to 1024.
    VX_CHECK(LongestLine(helpText) <= 1024, "no help line is longer than 1024 characters");
    VX_CHECK(OnlyBreaksPutIn(view, helpText), "breaking help text only puts in line breaks");
    if (LongestLine(view) <= 1024) VX_CHECK(helpText == view, "help text of normal lines is unchanged");
    return 0;
}
