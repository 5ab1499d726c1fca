// Typing in the folder field: every change stores the folder and lists it at
// once; an emptied field is stored and lists nothing; a key that cannot be
// written stops the change with a message, but a folder it holds already is
// still listed.
#include <windows.h>
#include <aclapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BatchListFixture.h"

namespace batchlist {
namespace {

using namespace vx::test;

class BatchListFolderField : public BatchListTest {};

TEST_F(BatchListFolderField, TypingCBaWritesFiveTimesAndListsTheRootForCColonAndCColonBackslash) {
    RootFile root("vxbl-wurzel.bat", "@echo aus der Wurzel\r\n");
    ASSERT_TRUE(root.Made()) << "could not make " << root.Path();
    const std::vector<std::string> rootBatches = NamesMatching("C:\\*.bat");
    ASSERT_NE(std::find(rootBatches.begin(), rootBatches.end(), root.Name()), rootBatches.end());
    // The partial path "C" is relative: keep the current directory where no folder "C" is.
    TempFolder here("vxbl-here");
    CurrentDirectoryScope cwd(here.Path());
    ASSERT_TRUE(cwd.Changed());

    ASSERT_NE(CreateForm(), nullptr);
    ClickInto(Field());
    struct Step {
        wchar_t key;
        const char* field;
        std::vector<std::string> rows;
    };
    const Step steps[] = {
        {L'C', "C", {}},
        {L':', "C:", rootBatches},
        {L'\\', "C:\\", rootBatches},
        {L'B', "C:\\B", {}},
        {L'a', "C:\\Ba", {}},
    };
    int writes = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("after typing up to \"") + step.field + "\"");
        // Gone before each key: back after it only if this key wrote it.
        ASSERT_TRUE(ForgetStoredFolder());
        Input().Type(std::wstring(1, step.key));
        EXPECT_EQ(FieldText(), step.field) << "folder field";
        const std::optional<std::string> stored = StoredFolder();
        if (stored) ++writes;
        EXPECT_EQ(stored, std::optional<std::string>(step.field)) << "BatchDir";
        EXPECT_EQ(Rows(), step.rows) << "batch list; expected " << Show(step.rows) << ", got " << Show(Rows());
        EXPECT_EQ(State(), kNoSelection);
    }
    EXPECT_EQ(writes, 5) << "writes of BatchDir for five keys";
}

TEST_F(BatchListFolderField, AnEmptiedFieldIsStoredAndListsNothingNotEvenTheDrivesRoot) {
    TempFolder folder("vxbl-leer");
    ASSERT_TRUE(folder.Write("vxbl-nur-hier.bat", "@echo im Ordner\r\n"));
    RootFile root("vxbl-nur-hier.bat", "@echo in der Wurzel\r\n");
    ASSERT_TRUE(root.Made()) << "could not make " << root.Path();
    // "\name" is the root of the current drive: make that C:.
    CurrentDirectoryScope cwd(folder.Path());
    ASSERT_TRUE(cwd.Changed());

    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    ASSERT_EQ(Rows(), std::vector<std::string>{"vxbl-nur-hier.bat"});
    ClickRow(0);
    ASSERT_EQ(State(), kFileShown);
    EmptyTheFieldWithKeys();
    EXPECT_EQ(FieldText(), "") << "folder field";
    EXPECT_EQ(StoredFolder(), std::optional<std::string>("")) << "BatchDir after emptying the field";
    EXPECT_EQ(Rows(), std::vector<std::string>{}) << "the rows go, as for a folder that is not there";
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(State(), kNoSelection);
}

// Takes every right but reading away from a key for everyone, and gives them
// back when it goes.
class ReadOnlyKey {
public:
    ReadOnlyKey(HKEY root, const std::string& path) : root_(root), path_(path) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root_, path_.c_str(), 0, READ_CONTROL | WRITE_DAC, &key) != ERROR_SUCCESS) return;
        DWORD size = 0;
        RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
        old_.resize(size);
        if (size == 0 ||
            RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, old_.data(), &size) != ERROR_SUCCESS) {
            RegCloseKey(key);
            old_.clear();
            return;
        }
        SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
        PSID everyone = nullptr;
        AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
        EXPLICIT_ACCESSA access = {};
        access.grfAccessPermissions = KEY_READ;
        access.grfAccessMode = SET_ACCESS;
        access.grfInheritance = NO_INHERITANCE;
        access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        access.Trustee.ptstrName = static_cast<LPSTR>(everyone);
        PACL acl = nullptr;
        if (SetEntriesInAclA(1, &access, nullptr, &acl) == ERROR_SUCCESS) {
            SECURITY_DESCRIPTOR sd;
            InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
            SetSecurityDescriptorDacl(&sd, TRUE, acl, FALSE);
            applied_ = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd) == ERROR_SUCCESS;
            LocalFree(acl);
        }
        FreeSid(everyone);
        RegCloseKey(key);
    }
    ~ReadOnlyKey() {
        if (!applied_) return;
        HKEY key = nullptr;
        if (RegOpenKeyExA(root_, path_.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) return;
        RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, reinterpret_cast<PSECURITY_DESCRIPTOR>(old_.data()));
        RegCloseKey(key);
    }
    ReadOnlyKey(const ReadOnlyKey&) = delete;
    ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;

    // The key refuses a write to this very process now.
    bool Works() const {
        if (!applied_) return false;
        HKEY key = nullptr;
        const LONG rc = RegOpenKeyExA(root_, path_.c_str(), 0, KEY_READ | KEY_WRITE, &key);
        if (rc == ERROR_SUCCESS) RegCloseKey(key);
        return rc == ERROR_ACCESS_DENIED;
    }

private:
    HKEY root_;
    std::string path_;
    std::vector<BYTE> old_;
    bool applied_ = false;
};

TEST_F(BatchListFolderField, AFolderThatCannotBeStoredIsListedAndToldOnceAndNoSaveGoesThere) {
    TempFolder folder("vxbl-gesperrt");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(folder.MakeFolder("sub"));
    // The same name in the other folder: a save that followed the field
    // instead of the file shown would write over it.
    ASSERT_TRUE(folder.Write("sub\\eins.bat", "@echo anders\r\n"));
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    ASSERT_EQ(Rows(), std::vector<std::string>{"eins.bat"});
    ClickRow(0);
    ASSERT_EQ(State(), kFileShown);

    ReadOnlyKey locked(HKEY_LOCAL_MACHINE, reg::kTessarine);
    if (!locked.Works()) GTEST_SKIP() << "this registry lets the test's own process write the key whatever its "
                                         "security says (Wine run as root): a write cannot be made to fail";
    Dialogs().Expect({.text = "Tessarine", .answer = IDOK, .times = -1});
    ClickInto(Field());
    Input().Key(VK_END);
    // One key at a time: keys typed while a message is up would go to it.
    for (wchar_t key : std::wstring(L"\\sub")) {
        Input().Type(std::wstring(1, key));
        Pump(100);
        if (key == L'\\') {
            EXPECT_TRUE(Dialogs().WaitForBoxes(1, 2000)) << "no message after the first change";
        }
    }
    Pump(300);
    EXPECT_EQ(FieldText(), folder.PathOf("sub")) << "the field keeps what was typed";
    EXPECT_EQ(Dialogs().CountMatching({.text = "Tessarine"}), 1) << "told once, not at every keystroke";
    for (const SeenDialog& box : Dialogs().Seen()) {
        EXPECT_NE(box.Text().find("BatchDir"), std::string::npos) << "the message should name the value: "
                                                                  << box.Summary();
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"}) << box.Summary();
    }
    EXPECT_EQ(Rows(), std::vector<std::string>{"eins.bat"}) << "the list shows the folder the field names";
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(State(), kNoSelection);
    EXPECT_EQ(StoredFolder(), std::optional<std::string>(folder.Path())) << "BatchDir";

    // The host's save has nothing to save: the other folder's file keeps its
    // text (a save question about it would be answered Yes).
    Dialogs().Expect({.text = "eins.bat", .answer = IDYES, .times = -1});
    Module().SaveChanges();
    Pump(300);
    EXPECT_EQ(folder.Read("sub\\eins.bat"), "@echo anders\r\n");
    EXPECT_EQ(folder.Read("eins.bat"), "@echo eins\r\n");
}

TEST_F(BatchListFolderField, AStoredFolderInAKeyThatCannotBeWrittenIsStillListed) {
    TempFolder folder("vxbl-nurlesen");
    ASSERT_TRUE(folder.Write("zwei.bat", "@echo zwei\r\n"));
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(StoreFolder(folder.Path()));
    // As for a user who may read under HKEY_LOCAL_MACHINE but not write there.
    ReadOnlyKey locked(HKEY_LOCAL_MACHINE, reg::kTessarine);
    if (!locked.Works()) GTEST_SKIP() << "this registry lets the test's own process write the key whatever its "
                                         "security says (Wine run as root): a write cannot be made to fail";

    ASSERT_NE(CreateForm(), nullptr);
    EXPECT_EQ(FieldText(), folder.Path()) << "folder field";
    EXPECT_EQ(Rows(), (std::vector<std::string>{"eins.bat", "zwei.bat"})) << "the stored folder should be listed";
    EXPECT_EQ(State(), kNoSelection);
    CheckNoUnexpectedBoxes();  // the folder it holds already needs no write

    // Another folder cannot be stored: told once, and the list follows the
    // field all the same (there and back).
    Dialogs().Expect({.text = "BatchDir", .answer = IDOK});
    ClickInto(Field());
    Input().Key(VK_END);
    Input().Type(L"x");
    EXPECT_TRUE(Dialogs().WaitForBoxes(1, 2000)) << "no message after a change that cannot be stored";
    EXPECT_EQ(Rows(), std::vector<std::string>{}) << "the list shows the folder typed, which is not there";
    Input().Key(VK_BACK);
    Pump(300);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"eins.bat", "zwei.bat"}));
    EXPECT_EQ(Dialogs().CountMatching({.text = "BatchDir"}), 1);
    EXPECT_EQ(StoredFolder(), std::optional<std::string>(folder.Path())) << "BatchDir";
}

TEST_F(BatchListFolderField, AnEmptiedFieldListsNothingAlsoWhenTheKeyCannotBeWritten) {
    TempFolder folder("vxbl-leer-gesperrt");
    ASSERT_TRUE(folder.Write("vxbl-nur-hier.bat", "@echo im Ordner\r\n"));
    RootFile root("vxbl-nur-hier.bat", "@echo in der Wurzel\r\n");
    ASSERT_TRUE(root.Made()) << "could not make " << root.Path();
    // "\name" is the root of the current drive: make that C:.
    CurrentDirectoryScope cwd(folder.Path());
    ASSERT_TRUE(cwd.Changed());
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    ASSERT_EQ(Rows(), std::vector<std::string>{"vxbl-nur-hier.bat"});
    ClickRow(0);
    ASSERT_EQ(State(), kFileShown);

    // As for a user who may read under HKEY_LOCAL_MACHINE but not write there.
    ReadOnlyKey locked(HKEY_LOCAL_MACHINE, reg::kTessarine);
    if (!locked.Works()) GTEST_SKIP() << "this registry lets the test's own process write the key whatever its "
                                         "security says (Wine run as root): a write cannot be made to fail";
    Dialogs().Expect({.text = "BatchDir", .answer = IDOK});
    EmptyTheFieldWithKeys();
    EXPECT_TRUE(Dialogs().WaitForBoxes(1, 2000)) << "no message after a change that cannot be stored";
    EXPECT_EQ(FieldText(), "") << "folder field";
    EXPECT_EQ(StoredFolder(), std::optional<std::string>(folder.Path())) << "BatchDir";
    // The old rows would now name files in the root of the current drive.
    EXPECT_EQ(Rows(), std::vector<std::string>{}) << "the rows go, also when the empty folder cannot be stored";
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(State(), kNoSelection);
}

}  // namespace
}  // namespace batchlist
