// Whether the tip may be used on the running Windows: the running version
// (OsType) against the versions the tip is valid for (ValidOsMask), and the
// switch "BSControl" that turns the check off.
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "Harness.h"

namespace {

using namespace vx::test;

// Each test creates the form with a chosen OsType, ValidOsMask and BSControl, reads the controls'
// state back, and frees the form before the next combination. The helpers state the expected state
// per control name, so a control added to the form must be sorted into one of them if it stays
// usable on a gated tip or starts disabled on a valid one.
class AvailabilityGate : public ModuleTest {
protected:
    // The controls that stay usable on a Windows the tip is not valid for.
    static bool StaysEnabledWhenGated(const std::string& name) {
        // Any name missing from this set is expected to be disabled on a gated tip.
        static const std::set<std::string> kept = {"StaticTextTitle", "MemoHelpD", "MemoHelpUS",
                                                   "HotSpeedButtonInfo", "HotSpeedButtonRegistry"};
        return kept.count(name) != 0;
    }
    // Disabled by design even on a valid tip (nothing is selected yet).
    static bool DisabledByDesign(const std::string& name) {
        // Asked only for a usable tip. On a gated one these two are expected disabled anyway,
        // since the set above does not hold them.
        return name == "T206_SpeedButton_BatDel" || name == "T206_SpeedButton_BatRUN";
    }

    // Every control whose enabled state differs from the expected one, as
    // "name: expected enabled, got disabled" lines; empty when all match.
    std::string EnabledMismatches(HWND form, bool gated) {
        // Goes through all controls instead of stopping at the first difference. A control without
        // a window adds a line too, so an empty result also means that every control was found.
        std::ostringstream out;
        for (const std::string& name : AllControlNames()) {
            HWND control = FindControl(form, name);
            if (!control) {
                out << "  " << name << ": no window\n";
                continue;
            }
            // HotSpeedButtonOK, for example, is expected disabled when gated and enabled
            // otherwise; T206_SpeedButton_BatDel is expected disabled in both cases.
            const bool expected = gated ? StaysEnabledWhenGated(name) : !DisabledByDesign(name);
            const bool got = IsEnabled(control);
            if (got != expected)
                out << "  " << name << ": expected " << (expected ? "enabled" : "disabled") << ", got "
                    << (got ? "enabled" : "disabled") << "\n";
        }
        return out.str();
    }
};

std::string BsText(std::optional<DWORD> value) {
    // Tests whether a value is present, not whether it is nonzero: a stored 0 gives "BSControl 0",
    // and only nullopt gives "no BSControl".
    return value ? "BSControl " + std::to_string(*value) : std::string("no BSControl");
}

TEST_F(AvailabilityGate, DisablesAllButHelpInfoAndRegistryWhenTheTipIsNotValid) {
    struct Row {
        int os;
        DWORD mask;
        // Written out per row, not computed from os and mask, so a new row needs it worked out by
        // hand.
        bool valid;  // the mask has the running version's bit
    };
    // Bit n-1 stands for OsType n: 13 is bit 0x1000, 18 is 0x20000; 0 and 19
    // have no bit, so no mask makes the tip valid for them.
    const Row rows[] = {
        {0, 0, false},           {0, 0xFFFFFFFF, false},
        {13, 0, false},          {13, 0x1000, true},      {13, 0xFFFFEFFF, false}, {13, 0xFFFFFFFF, true},
        {18, 0, false},          {18, 0x20000, true},     {18, 0xFFFDFFFF, false}, {18, 0xFFFFFFFF, true},
        {19, 0, false},          {19, 0x40000, false},    {19, 0xFFFFFFFF, false},
    };
    // Every row runs with the value absent, 1 and 0, which makes 39 forms for the 13 rows.
    const std::optional<DWORD> switches[] = {std::nullopt, 1, 0};
    for (const Row& row : rows) {
        for (const std::optional<DWORD>& bs : switches) {
            std::ostringstream label;
            // std::hex stays in force on the stream, so the decimal OsType has to come before it.
            // BsText builds its own string and is not affected.
            label << "OsType " << row.os << ", ValidOsMask 0x" << std::hex << row.mask << ", " << BsText(bs);
            SCOPED_TRACE(label.str());
            // Set on every pass, for nullopt too, because the previous row ended with the switch
            // at 0.
            SetBsControl(bs);
            auto args = DefaultCreateArgs();
            args.os = row.os;
            args.validOsMask = row.mask;
            HWND form = CreateForm(args);
            ASSERT_NE(form, nullptr);
            // A missing switch counts as on; only a stored 0 lifts the gate. OsType 13 with mask
            // 0xFFFFEFFF is gated without the value and with 1, but not with 0. The test of bs
            // comes first because *bs must not be read when it is empty.
            const bool gated = !row.valid && (!bs || *bs != 0);
            EXPECT_EQ(EnabledMismatches(form, gated), "")
                << "controls whose state is wrong for a " << (gated ? "gated" : "usable") << " tip";
            // Windows keeps input from the children of a disabled window while their own enabled
            // flags stay set, so the comparison above would not show a disabled form.
            EXPECT_TRUE(IsEnabled(form)) << "the form itself stays enabled";
            ASSERT_TRUE(FreeAllForms());
        }
    }
}

// The rows leave args.os at its default, so the mask 0x1000 makes a valid tip only as long as that
// default is OsType 13.
TEST_F(AvailabilityGate, TheStoredBatchFolderIsListedOnlyWhenTheTipIsUsable) {
    TempFolder folder("vxgate");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(folder.Write("zwei.bat", "@echo zwei\r\n"));
    struct Row {
        const char* label;
        DWORD mask;
        std::optional<DWORD> bs;
        bool usable;
    };
    const Row rows[] = {{"valid tip", 0x1000, std::nullopt, true},
                        {"not valid", 0, std::nullopt, false},
                        {"not valid, BSControl 1", 0, 1, false},
                        {"not valid, BSControl 0", 0, 0, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The reset comes before the two writes, so that each row starts without the values of the
        // row before, and all of it precedes CreateForm.
        ASSERT_TRUE(reg::ResetModuleKeys());
        ASSERT_TRUE(reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", folder.Path()));
        SetBsControl(row.bs);
        auto args = DefaultCreateArgs();
        args.validOsMask = row.mask;
        HWND form = CreateForm(args);
        ASSERT_NE(form, nullptr);
        // The vectors are compared in order, so eins.bat must be listed before zwei.bat. A gated
        // tip must show neither the files nor the folder, although BatchDir is stored in both
        // cases.
        const std::vector<std::string> expectedRows =
            row.usable ? std::vector<std::string>{"eins.bat", "zwei.bat"} : std::vector<std::string>{};
        EXPECT_EQ(WindowText(Control("T206_Edit_BatVerz")), row.usable ? folder.Path() : "") << "folder field";
        EXPECT_EQ(ListViewRows(Control("T206_ListView_BatListe")), expectedRows) << "batch list";
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(AvailabilityGate, BsControlOfTheWrongTypeIsReportedAndTheFormStillComesUp) {
    struct Row {
        const char* label;
        DWORD type;
        std::string data;
    };
    // The explicit lengths keep the zero bytes, at which a plain literal would end; a REG_SZ value
    // is stored with its terminator. The binary row holds the same four bytes as a DWORD 1, so
    // only its type is wrong.
    const Row rows[] = {{"a string \"1\"", REG_SZ, std::string("1\0", 2)},
                        {"a string \"0\"", REG_SZ, std::string("0\0", 2)},
                        {"four binary bytes", REG_BINARY, std::string("\1\0\0\0", 4)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(reg::ResetModuleKeys());
        ASSERT_TRUE(reg::SetRaw(HKEY_CURRENT_USER, reg::kTessarine, "BSControl", row.type, row.data.data(),
                                static_cast<DWORD>(row.data.size())));
        // Registered before CreateForm because the box comes up during the creation.
        Dialogs().Expect({.text = "BSControl", .answer = IDOK});
        auto args = DefaultCreateArgs();
        args.caption = "Tipp mit falschem Schalter";
        HWND form = CreateForm(args);
        ASSERT_NE(form, nullptr) << "no form after the error";
        EXPECT_TRUE(IsWindowVisible(form));
        EXPECT_EQ(WindowText(Control("StaticTextTitle")), "Tipp mit falschem Schalter") << "title line";

        const std::vector<SeenDialog> seen = Dialogs().Seen();
        // An ASSERT, because front() below needs at least one element.
        ASSERT_EQ(seen.size(), 1u) << "boxes during ModulCreate";
        const SeenDialog& box = seen.front();
        EXPECT_NE(box.Text().find("BSControl"), std::string::npos) << "the message should name the value: "
                                                                   << box.Summary();
        EXPECT_NE(box.Text().find("Tessarine"), std::string::npos) << "the message should name the key: "
                                                                   << box.Summary();
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"}) << box.Summary();
        // Compares the stored type only: a module that replaced the value with a proper DWORD
        // would fail here.
        EXPECT_EQ(reg::ValueType(HKEY_CURRENT_USER, reg::kTessarine, "BSControl"), std::optional<DWORD>(row.type))
            << "the module changed the value";
        CheckNoUnexpectedBoxes();
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
