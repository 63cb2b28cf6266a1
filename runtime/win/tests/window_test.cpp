/*
 * Checks the window layer, the messages a host answers and the lazy loading of library resources.
 * The Window tests build small trees of handles and look at properties, message handlers, order
 * and destruction. The HostMessages tests share a fixture that attaches a filled HeadlessHost to a
 * main window, then read its answers through SendMessage as text, flags or raw byte blocks with
 * fixed offsets. The last test registers a loader and counts its runs. Windows and modules live in
 * tables shared by the whole process, so tests destroy the windows they create.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "win/host.h"
#include "win/module.h"
#include "win/window.h"

namespace {

// Puts the low byte first, whatever the machine's own order: the bytes 01 02 give 0x0201, which is
// 513.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Stops at the first zero byte, so a comparison also proves where the text in a fixed-width slot
// ends.
std::string cstr(const std::uint8_t* p) { return reinterpret_cast<const char*>(p); }

}  // namespace

TEST(Window, PropertyOfTopLevelFoundFromAnyDescendant)
{
    HWND main = CreateWindowHandle(nullptr);
    HWND child = CreateWindowHandle(main);
    HWND grandchild = CreateWindowHandle(child);
    int context = 0;
    ASSERT_TRUE(SetProp(main, PROP_TLNINFO, &context));

    // The walk has to end at main from every depth, main itself included.
    for (HWND w : {main, child, grandchild}) {
        EXPECT_EQ(GetTopLevelWindow(w), main);
        EXPECT_EQ(GetProp(GetTopLevelWindow(w), PROP_TLNINFO), &context);
    }
    EXPECT_EQ(GetProp(child, PROP_TLNINFO), nullptr);  // properties are per window
    EXPECT_EQ(GetParent(grandchild), child);
    EXPECT_EQ(GetParent(main), nullptr);

    EXPECT_EQ(RemoveProp(main, PROP_TLNINFO), &context);
    EXPECT_FALSE(HasProp(main, PROP_TLNINFO));
    // A second removal finds nothing and gives null, so the value is handed back just once.
    EXPECT_EQ(RemoveProp(main, PROP_TLNINFO), nullptr);
    DestroyWindow(main);
}

TEST(Window, DestroyFreesChildrenAndStaleHandlesFail)
{
    HWND main = CreateWindowHandle(nullptr);
    HWND a = CreateWindowHandle(main);
    HWND b = CreateWindowHandle(a);
    // The handlers hold this vector by reference, so it has to outlive the windows; destroying
    // main at the end still appends to it.
    std::vector<HWND> destroyed;
    for (HWND w : {main, a, b})
        SetWindowProc(w, [&](HWND h, UINT m, WPARAM, LPARAM) -> LRESULT {
            if (m == WM_DESTROY) destroyed.push_back(h);
            return 0;
        });
    SetProp(main, PROP_DDE_SERVER, reinterpret_cast<void*>(1));

    // Takes only the branch below main: b goes along as a child of a, while main stays and loses a
    // from its list of children.
    EXPECT_TRUE(DestroyWindow(a));
    EXPECT_EQ(destroyed, (std::vector<HWND>{a, b}));  // the parent hears it first
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));
    EXPECT_TRUE(GetChildWindows(main).empty());
    EXPECT_EQ(GetTopLevelWindow(b), nullptr);
    EXPECT_FALSE(SetProp(b, PROP_TLNINFO, nullptr));
    // A dead handle has no handler to call, so the result is 0 and no error is raised.
    EXPECT_EQ(SendMessage(b, 1234, 0, 0), 0);
    EXPECT_FALSE(DestroyWindow(a));
    EXPECT_EQ(CreateWindowHandle(a), nullptr);  // no child of a dead window

    EXPECT_TRUE(DestroyWindow(main));
    EXPECT_FALSE(IsWindow(main));
}

TEST(Window, NamedPropertiesIgnoreCaseAndMessagesReachTheHandler)
{
    HWND w = CreateWindowHandle(nullptr, nullptr, "Kontora");
    int tag = 16;
    SetProp(w, "CtlClass", &tag);
    EXPECT_EQ(GetProp(w, "CTLCLASS"), &tag);
    // The u suffix picks the overload for numbers. The value 16 behind the named property plays no
    // part in the look-up.
    EXPECT_EQ(GetProp(w, 16u), nullptr);  // names and numbers are separate

    SetWindowProc(w, [](HWND, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return m == 1341 ? static_cast<LRESULT>(wp) + lp : 0;
    });
    // The handler adds both parameters, 40 + 2, which shows that each arrives unchanged.
    EXPECT_EQ(SendMessage(w, 1341, 40, 2), 42);
    EXPECT_EQ(GetWindowText(w), "Kontora");
    DestroyWindow(w);
}

TEST(Window, TopLevelWindowsInCreationOrder)
{
    HWND first = CreateWindowHandle(nullptr);
    HWND child = CreateWindowHandle(first);
    HWND second = CreateWindowHandle(nullptr);
    auto tops = GetTopLevelWindows();
    // Compares positions instead of the whole list, because the window table belongs to the
    // process and may hold windows from elsewhere.
    auto at = [&](HWND h) { return std::find(tops.begin(), tops.end(), h) - tops.begin(); };
    EXPECT_LT(at(first), at(second));
    EXPECT_EQ(std::find(tops.begin(), tops.end(), child), tops.end());
    DestroyWindow(first);
    DestroyWindow(second);
}

// Gives each test a fresh host attached to main, plus a child that has no handler of its own. A
// test may change the host's fields at any time, as the answers are read from it when a message
// arrives.
class HostMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.company_file = "/daten/Müller GmbH.ktr";
        host.participant = "Anna";
        host.data_folder = "/daten";
        host.app_folder = "/opt/kontora";
        host.temp_folder = "/tmp/kontora";
        host.print_flags = 0x200;
        host.variant_code = "7K-Variante";
        host.install_date = "01.02.2024";
        host.app = {"KtrWin", 0, "Kontora", {"Teilnehmer", "Mandant wählen"}};
        // Only Zavi and Abf have right names. That decides the module numbers in
        // ModuleTableBlockLayout, where modules without rights are skipped.
        host.module_table = {
            {"KtSys", 1, "System", {}},
            {"Zavi", 2, "Finanzbuchhaltung", {"Buchen", "Abschluss", "Stammdaten"}},
            {"Regie", 3, "Navigator", {}},
            {"Abf", 6, "Auftragsbearbeitung", {"Rechnungen"}},
        };
        host.installed = {"Zavi", "Abf"};
        main = CreateWindowHandle(nullptr);
        child = CreateWindowHandle(main);
        ASSERT_TRUE(SetWindowHost(main, &host));
    }
    // Frees child as well. It runs before the host member is destroyed, so main never outlives the
    // host it points to.
    void TearDown() override { DestroyWindow(main); }

    // Sends a message that writes text into a buffer and checks that the result is the text's
    // length and that the terminator fits within size.
    std::string text(UINT msg, WPARAM wp = 0, std::size_t size = HOST_TEXT_BUFFER)
    {
        // Filled with 'X', so a terminator found in it was written by the host and was not there
        // before.
        std::vector<char> buf(size + 8, 'X');
        LRESULT n = SendMessage(main, msg, wp, reinterpret_cast<LPARAM>(buf.data()));
        std::string s = buf.data();
        EXPECT_EQ(static_cast<std::size_t>(n), s.size());
        EXPECT_LT(s.size(), size);
        return s;
    }

    HeadlessHost host;
    HWND main = nullptr;
    HWND child = nullptr;
};

TEST_F(HostMessages, TextAnswers)
{
    EXPECT_EQ(text(HM_COMPANY_FILE), "/daten/Müller GmbH.ktr");
    EXPECT_EQ(text(HM_PARTICIPANT_NAME), "Anna");
    EXPECT_EQ(text(HM_DATA_FOLDER), "/daten");
    EXPECT_EQ(text(HM_APP_FOLDER), "/opt/kontora");
    EXPECT_EQ(text(HM_TEMP_FOLDER), "/tmp/kontora");
    EXPECT_EQ(text(HM_APP_TITLE), "Kontora");
    EXPECT_EQ(text(HM_VARIANT_CODE, 20, 20), "7K-Variante");
    // The variant code and the installation date are cut to the buffer given.
    EXPECT_EQ(text(HM_VARIANT_CODE, 3, 3), "7K");
    // Nine bytes hold eight characters and the terminator, so "01.02.2024" loses its last two
    // digits.
    EXPECT_EQ(text(HM_INSTALL_DATE, 9, 9), "01.02.20");
    host.install_date.clear();
    EXPECT_EQ(text(HM_INSTALL_DATE, 9, 9), "");
    // A cut never splits a character: "Mü" needs 3 bytes and a terminator.
    host.variant_code = "Mü";
    // Three bytes leave room for two before the terminator. The second would be the first half of
    // "ü", so only "M" remains.
    EXPECT_EQ(text(HM_VARIANT_CODE, 3, 3), "M");

    DWORD flags = 0;
    // The flags come back through the pointer in lParam; the result 1 only says that the message
    // was answered.
    EXPECT_EQ(SendMessage(main, HM_PRINT_FLAGS, 0, reinterpret_cast<LPARAM>(&flags)), 1);
    EXPECT_EQ(flags, 0x200u);
}

TEST_F(HostMessages, HostFoundFromChildAndNotificationsCounted)
{
    EXPECT_EQ(GetWindowHost(child), &host);
    EXPECT_EQ(SendMessage(child, HM_PARTICIPANT_NAME, 0, 0), 0);  // only the main window answers

    // Matches "Zavi" in the installed list without regard to case.
    EXPECT_EQ(SendMessage(main, HM_MODULE_INSTALLED, 0, reinterpret_cast<LPARAM>("zavi")), 1);
    EXPECT_EQ(SendMessage(main, HM_MODULE_INSTALLED, 0, reinterpret_cast<LPARAM>("Zvk")), 0);
    SendMessage(main, HM_START_MODULE, 0, 'b');
    SendMessage(main, HM_FIRST_START_DONE, 0, 0);
    SendMessage(main, HM_DB_PASSWORD, 0, 0);
    EXPECT_EQ(host.start_modules, std::vector<char>{'b'});
    EXPECT_EQ(host.first_start_done, 1);
    EXPECT_EQ(host.password_requests, 1);
    host.close_all_result = false;
    EXPECT_EQ(SendMessage(main, HM_CLOSE_ALL, 0, 0), 0);

    // Detaching the host ends both the look-up from the child and the answers of main.
    SetWindowHost(main, nullptr);
    EXPECT_EQ(GetWindowHost(child), nullptr);
    EXPECT_EQ(SendMessage(main, HM_PARTICIPANT_NAME, 0, 0), 0);
}

TEST_F(HostMessages, OtherMessagesReachTheHandlerInstalledBefore)
{
    HWND w = CreateWindowHandle(nullptr);
    // Has to be installed before SetWindowHost, which passes on to it the messages the host does
    // not answer.
    SetWindowProc(w, [](HWND, UINT m, WPARAM, LPARAM) -> LRESULT { return m == 5000 ? 7 : 0; });
    SetWindowHost(w, &host);
    EXPECT_EQ(SendMessage(w, 5000, 0, 0), 7);
    // One host can serve two windows: main still answers after w was attached to it.
    EXPECT_EQ(text(HM_PARTICIPANT_NAME), "Anna");
    DestroyWindow(w);
}

TEST_F(HostMessages, ModuleTableBlockLayout)
{
    using namespace hostblock;
    // A wParam of -1 asks for the table of all modules; 0 and above ask for the block of a single
    // one.
    auto* table = reinterpret_cast<std::uint8_t*>(SendMessage(main, HM_MODULE_TABLE, static_cast<WPARAM>(-1), 0));
    ASSERT_NE(table, nullptr);
    // The count follows a block of 603 bytes, and the entries start right after its two bytes.
    EXPECT_EQ(u16(table + 603), 4);
    const char* names[] = {"KtSys", "Zavi", "Regie", "Abf"};
    const std::uint16_t kinds[] = {1, 2, 3, 6};
    for (int i = 0; i < 4; ++i) {
        // Entries are 217 bytes apart, so the fourth (i = 3) starts at 605 + 651 = 1256.
        const std::uint8_t* e = table + 605 + i * 217;
        EXPECT_EQ(cstr(e), names[i]);
        EXPECT_EQ(u16(e + 75), kinds[i]);
    }
    // The first call frees the table and gives 1; the same pointer is unknown after that and gives
    // 0.
    EXPECT_EQ(SendMessage(main, HM_FREE_MODULE_TABLE, 0, reinterpret_cast<LPARAM>(table)), 1);
    EXPECT_EQ(SendMessage(main, HM_FREE_MODULE_TABLE, 0, reinterpret_cast<LPARAM>(table)), 0);

    // Module number 2 is the second module with rights (Abf); 0 the application.
    auto* abf = reinterpret_cast<std::uint8_t*>(SendMessage(main, HM_MODULE_TABLE, 2, 0));
    ASSERT_NE(abf, nullptr);
    EXPECT_EQ(cstr(abf + 10), "Auftragsbearbeitung");
    EXPECT_EQ(cstr(abf + 75), "Rechnungen");
    // Abf has one right, so the second slot, at 75 + 33 = 108, starts with a zero byte.
    EXPECT_EQ(abf[75 + 33], 0);
    SendMessage(main, HM_FREE_MODULE_TABLE, 0, reinterpret_cast<LPARAM>(abf));

    auto zavi = HostModuleBlock(host, 1);
    ASSERT_EQ(zavi.size(), 603u);
    // Right names sit in slots of 33 bytes from offset 75, which puts the third at 141.
    EXPECT_EQ(cstr(zavi.data() + 75 + 2 * 33), "Stammdaten");
    EXPECT_EQ(cstr(HostModuleBlock(host, 0).data() + 75 + 33), "Mandant wählen");
    // Only two modules have rights, so number 3 has no block.
    EXPECT_EQ(SendMessage(main, HM_MODULE_TABLE, 3, 0), 0);
}

TEST_F(HostMessages, RightNamesAreCutToTheirSlots)
{
    // Too many names, each too long: 16 slots of 33 bytes fill the block exactly, 75 + 528 = 603,
    // and each keeps 32 characters and a terminator.
    host.app.rightNames.assign(20, std::string(40, 'r'));
    auto b = HostModuleBlock(host, 0);
    ASSERT_EQ(b.size(), 603u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(cstr(b.data() + 75 + i * 33), std::string(32, 'r'));
}

namespace {

int g_loads = 0;
// Adds its string to the instance it is given, as a library's real loader would, and counts the
// call.
void loadLazy(HINSTANCE inst)
{
    ++g_loads;
    ModuleAddString(inst, 1, "geladen");
}

// A library whose resources are linked in is listed before its first use,
// under its own spelling, and loads once when first read.
TEST(Modules, LinkedLibrariesAreListedBeforeTheirFirstUse)
{
    ModuleSetLoader("TrägeBibliothek", loadLazy);
    HINSTANCE listed = nullptr;
    for (HINSTANCE inst : ModuleList())
        if (ModuleName(inst) == "TrägeBibliothek") listed = inst;
    ASSERT_NE(listed, nullptr);
    // The "ä" is written the same in both spellings, as only A-Z and a-z are folded.
    EXPECT_EQ(ModuleFind("trägebibliothek"), listed);
    // Listing and finding a library must not load it; the look-up of a string below does.
    EXPECT_EQ(g_loads, 0);
    ASSERT_NE(ModuleFindString(listed, 1), nullptr);
    EXPECT_EQ(*ModuleFindString(listed, 1), "geladen");
    ModuleFindString(listed, 1);
    EXPECT_EQ(g_loads, 1);
}

}  // namespace
