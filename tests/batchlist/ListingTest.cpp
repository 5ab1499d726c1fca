// Which entries of a folder the list shows, and in which order.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BatchListFixture.h"

namespace batchlist {
namespace {

using namespace vx::test;

// The order of CompareString with SORT_STRINGSORT, where a hyphen or an
// apostrophe counts as much as any other sign.
std::vector<std::string> SortedAsStringSort(std::vector<std::string> names) {
    // Only CSTR_LESS_THAN counts as less, so two names that compare equal keep their given order,
    // which is why the sort is a stable one. The -1 lengths let CompareStringA find each name's
    // end itself.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareStringA(LOCALE_USER_DEFAULT, SORT_STRINGSORT, a.c_str(), -1, b.c_str(), -1) == CSTR_LESS_THAN;
    });
    return names;
}

class BatchListListing : public BatchListTest {};

TEST_F(BatchListListing, EveryEntryNamedDotBatIsListedWhateverItsAttributesSortedAsTheListControlCompares) {
    TempFolder folder("vxbl-liste");
    struct Entry {
        const char* name;
        DWORD attributes;  // 0: a plain file
        bool folder;
    };
    // Each of the first rows varies one thing: an attribute, the case of the extension, a folder
    // instead of a file, or a first sign outside a to z. What they share is a name ending in
    // ".bat", and that alone should get them listed.
    const Entry listed[] = {
        {"zeta.bat", 0, false},
        {"Versteckt.bat", FILE_ATTRIBUTE_HIDDEN, false},
        {"system.bat", FILE_ATTRIBUTE_SYSTEM, false},
        {"nurlesen.bat", FILE_ATTRIBUTE_READONLY, false},
        {"X.BAT", 0, false},
        {"Mixed.Bat", 0, false},
        {"dir.bat", 0, true},
        {"_unten.bat", 0, false},
        {"\xC4pfel.bat", 0, false},
        {"10.bat", 0, false},
        {"9.bat", 0, false},
        {"a b.bat", 0, false},
        // lstrcmp's word sort weighs hyphens and apostrophes less than a
        // string sort does: these pairs come out the other way round there.
        {"ab.bat", 0, false},
        {"a-c.bat", 0, false},
        {"x1.bat", 0, false},
        {"x-1.bat", 0, false},
        {"its.bat", 0, false},
        {"it's.bat", 0, false},
    };
    // Near misses: "bat" lacks the dot, and "zeta.bat.txt" has ".bat" in the middle but not at the
    // end.
    const Entry unlisted[] = {
        {"notizen.txt", 0, false},
        {"bat", 0, false},
        {"zeta.bat.txt", 0, false},
        {"start.cmd", 0, false},
        {"unterordner", 0, true},
    };
    std::vector<std::string> names;
    for (const Entry& e : listed) names.push_back(e.name);
    // Makes a folder or a small file, as the row says, and passes on whether that worked, so the
    // loops below can name the entry that failed.
    auto make = [&](const Entry& e) {
        return e.folder ? folder.MakeFolder(e.name) : folder.Write(e.name, "@echo\r\n");
    };
    for (const Entry& e : listed) ASSERT_TRUE(make(e)) << e.name;
    for (const Entry& e : unlisted) ASSERT_TRUE(make(e)) << e.name;
    // Attributes last: a read-only file cannot be written.
    for (const Entry& e : listed) {
        if (!e.attributes) continue;
        ASSERT_TRUE(SetFileAttributesA(folder.PathOf(e.name).c_str(), e.attributes)) << e.name;
        // Reads the attribute back, since a file system may accept the call and still drop it. The
        // row would then test no more than a plain file does.
        ASSERT_TRUE(GetFileAttributesA(folder.PathOf(e.name).c_str()) & e.attributes)
            << "the file system here does not keep the attribute " << e.attributes << " of " << e.name;
    }
    // Worked out at run time, because lstrcmp follows the user's locale and a fixed list could be
    // wrong on another machine.
    const std::vector<std::string> expected = SortedAsLstrcmp(names);
    std::vector<std::string> byBytes = names;
    std::sort(byBytes.begin(), byBytes.end());
    // Guards the test itself: were both orders the same, a list sorted by bytes would pass too. By
    // bytes "X.BAT" comes before "a b.bat", as capitals have lower codes than small letters.
    ASSERT_NE(expected, byBytes) << "the names should tell the list control's order from a byte order";
    const std::vector<std::string> byStringSort = SortedAsStringSort(names);
    ASSERT_NE(expected, byStringSort) << "the names should tell the list control's order from a string sort's: "
                                      << Show(byStringSort);

    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    EXPECT_EQ(Rows(), expected) << "expected " << Show(expected) << "\n got " << Show(Rows());
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(State(), kNoSelection);
}

TEST_F(BatchListListing, AVirtualListWithWholeRowSelectionOrWithComctl32Version400APlainOne) {
    // The suite runs a second time acting as on Windows 95 and NT 4.
    char asked[16] = {};
    // The buffer starts zeroed, so without the variable the comparison with "4.00" fails and the
    // newer kind of list is expected.
    GetEnvironmentVariableA("VX73_COMCTL32_VERSION", asked, sizeof asked);
    const bool version400 = std::string(asked) == "4.00";
    TempFolder folder("vxbl-art");
    for (const char* name : {"a.bat", "b.bat", "c.bat"}) ASSERT_TRUE(folder.Write(name, "@echo\r\n"));
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    const LONG style = GetWindowLongA(List(), GWL_STYLE);
    // The extended styles are not part of GWL_STYLE; the control gives them only in answer to its
    // own message.
    const LRESULT extended = SendMessageA(List(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    std::printf("[ list     ] %s\n", version400 ? "as with comctl32 4.00" : "with this Windows' comctl32");
    // One line serves both runs: under 4.00 the style bit must be missing, otherwise it must be
    // set. The same goes for the next check.
    EXPECT_EQ((style & LVS_OWNERDATA) != 0, !version400) << "owner data";
    EXPECT_EQ((extended & LVS_EX_FULLROWSELECT) != 0, !version400) << "whole-row selection";
    // The rows must read the same whether the list holds the items itself or asks its owner for
    // them.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a.bat", "b.bat", "c.bat"}));
}

}  // namespace
}  // namespace batchlist
