// Which entries of a folder the list shows, and in which order.
#include <algorithm>
#include <string>
#include <vector>

#include "BatchListFixture.h"

namespace batchlist {
namespace {

using namespace vx::test;

// The order of CompareString with SORT_STRINGSORT, where a hyphen or an
// apostrophe counts as much as any other sign.
std::vector<std::string> SortedAsStringSort(std::vector<std::string> names) {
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
    const Entry unlisted[] = {
        {"notizen.txt", 0, false},
        {"bat", 0, false},
        {"zeta.bat.txt", 0, false},
        {"start.cmd", 0, false},
        {"unterordner", 0, true},
    };
    std::vector<std::string> names;
    for (const Entry& e : listed) names.push_back(e.name);
    auto make = [&](const Entry& e) {
        return e.folder ? folder.MakeFolder(e.name) : folder.Write(e.name, "@echo\r\n");
    };
    for (const Entry& e : listed) ASSERT_TRUE(make(e)) << e.name;
    for (const Entry& e : unlisted) ASSERT_TRUE(make(e)) << e.name;
    // Attributes last: a read-only file cannot be written.
    for (const Entry& e : listed) {
        if (!e.attributes) continue;
        ASSERT_TRUE(SetFileAttributesA(folder.PathOf(e.name).c_str(), e.attributes)) << e.name;
        ASSERT_TRUE(GetFileAttributesA(folder.PathOf(e.name).c_str()) & e.attributes)
            << "the file system here does not keep the attribute " << e.attributes << " of " << e.name;
    }
    const std::vector<std::string> expected = SortedAsLstrcmp(names);
    std::vector<std::string> byBytes = names;
    std::sort(byBytes.begin(), byBytes.end());
    ASSERT_NE(expected, byBytes) << "the names should tell the list control's order from a byte order";
    const std::vector<std::string> byStringSort = SortedAsStringSort(names);
    ASSERT_NE(expected, byStringSort) << "the names should tell the list control's order from a string sort's: "
                                      << Show(byStringSort);

    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    EXPECT_EQ(Rows(), expected) << "expected " << Show(expected) << "\n got " << Show(Rows());
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(State(), kNoSelection);
}

}  // namespace
}  // namespace batchlist
