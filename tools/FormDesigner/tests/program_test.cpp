// The program's start (command line, settings, installations), its binding
// to the print runtime and the document's open and save questions.
#include "designer_support.h"

#include "FormDesigner/doc/app_options.h"
#include "KtUtils/form_designer.h"
#include "host/module_exports.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"

namespace designer_test {
namespace {

using namespace qvx::forms;

// Switches are recognised after '-' or '/' in any case, with the values of -u and -P attached
// directly. A leading '/' alone does not make a switch: "/al" is one, while "/daten/firma.FRM" is
// taken as the library. Of two files the first counts, so "b.frw" is dropped.
TEST(DesignerCommandLine, SwitchesAndTheLibrary)
{
    struct Case {
        std::vector<std::string> args;
        bool registry, al, qvx, ktr;
        const char* user;
        const char* path;
        const char* file;
    };
    const Case cases[] = {
        {{"/daten/firma.FRM", "-uAnna", "-KTR"}, false, false, false, true, "Anna", "", "/daten/firma.FRM"},
        {{"-registry", "/Registry", "-REGISTRY"}, true, false, false, false, "", "", ""},
        {{"/al", "-Qvx", "a.frw", "b.frw"}, false, true, true, false, "", "", "a.frw"},
        {{"-P/daten/formular.frm", "-ktr"}, false, false, false, true, "", "/daten/formular.frm", ""},
    };
    for (const Case& c : cases) {
        CommandLine line = ParseCommandLine(c.args);
        // Names the case by its first argument in every failure below.
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(line.registry, c.registry);
        EXPECT_EQ(line.al, c.al);
        EXPECT_EQ(line.qvx, c.qvx);
        EXPECT_EQ(line.ktr, c.ktr);
        EXPECT_EQ(line.user, c.user);
        EXPECT_EQ(line.libraryPath, c.path);
        EXPECT_EQ(line.file, c.file);
    }
}

// Gives each test a settings file of its own, which the helpers fill with the designer's profile
// and with installed products.
struct DesignerStart : DocFixture {
    void SetUp() override
    {
        DocFixture::SetUp();
        dir = qvx::testing::TestDir("designer-start");
        qvx::SetSettingsPath((dir / "settings.ini").string());
    }
    void TearDown() override { qvx::SetSettingsPath({}); }
    void setting(const char* name, const std::string& value)
    {
        // An ASSERT in a helper leaves only the helper; the test itself goes on after a failure.
        ASSERT_TRUE(RegistrySetValue(nullptr, ktutils::kFormDesignerSettings, name, value.c_str(), QVT_TEXT, 1));
    }
    // An installed product whose data folder holds a form library.
    void install(const std::string& name, const std::string& fullName)
    {
        fs::path data = dir / name;
        fs::create_directories(data);
        fs::copy_file(KONTORA_FORMS, data / "formular.frm");
        // For "Kontora" this gives "Kontora\KT", the part that shows up again in the form registry
        // key expected by the search test.
        std::string base = name + "\\" + kProductCode;
        ASSERT_TRUE(RegistrySetValue(nullptr, (base + "\\Directory").c_str(), "DataDir", data.c_str(), QVT_TEXT, 1));
        ASSERT_TRUE(RegistrySetValue(nullptr, (base + "\\Profile").c_str(), "FullName", fullName.c_str(), QVT_TEXT, 1));
    }
    fs::path dir;
};

TEST_F(DesignerStart, TheSuitesStartUsesTheProfileLibraryWithoutSearching)
{
    setting("GlobalLibrary", "/daten/formular.frm");
    setting("KontoraReg", "Software\\Velka\\QVX");
    // An installation is present as well, but its library must not win: the result below has to be
    // the path from the profile.
    install("Kontora", "Kontora Buchhaltung");
    Libraries libs = FindLibraries(ParseCommandLine({"firma.FRM", "-uAnna", "-KTR"}), ReadProfile(), nullptr);
    EXPECT_TRUE(libs.start);
    EXPECT_TRUE(libs.globalMode);
    EXPECT_EQ(libs.globalLibrary, "/daten/formular.frm");
    // The KontoraReg value with "\Formular" appended.
    EXPECT_EQ(libs.formRegistryKey, "Software\\Velka\\QVX\\Formular");

    // Maintenance mode works without global library, whatever the profile
    // says, and so does a start without a library in the profile.
    EXPECT_FALSE(FindLibraries(ParseCommandLine({"-QVX", "-KTR"}), ReadProfile(), nullptr).globalMode);
    // An empty value counts as no library. Kontora is still installed, but with -KTR the search
    // does not step in for it.
    setting("GlobalLibrary", "");
    EXPECT_FALSE(FindLibraries(ParseCommandLine({"-KTR"}), ReadProfile(), nullptr).globalMode);
}

TEST_F(DesignerStart, TheInstallationSearchFindsTheLibraryOrAsks)
{
    // None installed: no global library.
    EXPECT_FALSE(FindLibraries(ParseCommandLine({}), ReadProfile(), nullptr).globalMode);

    install("Kontora", "Kontora Buchhaltung");
    // A single installation is taken without asking, so no chooser is needed.
    Libraries one = FindLibraries(ParseCommandLine({}), ReadProfile(), nullptr);
    EXPECT_TRUE(one.globalMode);
    EXPECT_EQ(one.globalLibrary, (dir / "Kontora" / "formular.frm").string());
    EXPECT_EQ(one.formRegistryKey, "Software\\Velka\\QVX\\Kontora\\KT\\Formular");

    install("Handwerk", "Kontora Handwerk");
    std::vector<std::string> offered;
    // With two installations the callback gets the whole list and answers with an index into it;
    // the names are kept for the check below.
    Libraries chosen = FindLibraries(ParseCommandLine({}), ReadProfile(), [&](const std::vector<Installation>& all) {
        for (const Installation& i : all) offered.push_back(i.fullName);
        return 1;
    });
    ASSERT_EQ(offered.size(), 2u);
    // The order of the list is not fixed, so the expected folder is worked out from the name that
    // stood at index 1.
    EXPECT_EQ(chosen.globalLibrary,
              (dir / (offered[1] == "Kontora Handwerk" ? "Handwerk" : "Kontora") / "formular.frm").string());
    // A negative index means cancelled: the program is not to start, which differs from starting
    // without a global library.
    Libraries cancelled = FindLibraries(ParseCommandLine({}), ReadProfile(), [](const auto&) { return -1; });
    EXPECT_FALSE(cancelled.start);
    EXPECT_FALSE(cancelled.globalMode);
}

// The print runtime found by name, as the program binds it at its start.
TEST(DesignerRuntime, BindingFindsTheRuntimeAndReleasesAHeldForm)
{
    RegisterRuntimeExports();
    FormRuntime runtime;
    EXPECT_EQ(runtime.Unbind(), 0);  // nothing held: nothing happens
    ASSERT_TRUE(runtime.Bind());
    // Binding again while already bound succeeds too.
    ASSERT_TRUE(runtime.Bind());
    EXPECT_EQ(runtime.fieldSize(3), 42u);
    EXPECT_EQ(runtime.fieldSize(0x104), 57u);
    ASSERT_NE(runtime.functions().FormInit, nullptr);
    runtime.handle = runtime.functions().FormInit(nullptr, "Test");
    ASSERT_NE(runtime.handle, nullptr);
    // Releasing the form also clears the handle and the function table, so no stale pointer can be
    // called afterwards.
    EXPECT_EQ(runtime.Unbind(), 0);
    EXPECT_EQ(runtime.handle, nullptr);
    EXPECT_FALSE(runtime.bound());
    EXPECT_EQ(runtime.functions().GetFieldSizeFromType, nullptr);

    // A runtime whose FormExit refuses keeps the handle; without the
    // library nothing binds and the header length is 0.
    qvx::ModuleExports refusing(kRuntimeLibrary);
    // The unary plus turns the lambda into a plain function pointer.
    refusing.add(
        "_FormExit@4", +[](HFORM) -> BOOL { return 0; });
    qvx::RegisterModule(std::move(refusing));
    FormRuntime stubborn;
    // A made-up value that is only compared; the refusing FormExit ignores its argument.
    stubborn.handle = reinterpret_cast<HFORM>(0x10);
    stubborn.Unbind();
    EXPECT_EQ(stubborn.handle, reinterpret_cast<HFORM>(0x10));
    EXPECT_EQ(stubborn.fieldSize(3), 0u);  // that library has no such function
    // Cleared so that the made-up handle cannot reach the real runtime, which is registered again
    // before this object goes out of scope.
    stubborn.handle = nullptr;

    qvx::UnregisterModule(kRuntimeLibrary);
    FormRuntime missing;
    EXPECT_FALSE(missing.Bind());
    EXPECT_EQ(missing.fieldSize(1), 0u);
    // The module table outlives the test, so the runtime is put back for the tests that follow.
    RegisterRuntimeExports();
}

struct DocumentQuestions : DocFixture {};

TEST_F(DocumentQuestions, OpeningNeedsAChosenForm)
{
    const std::string library = CopyOfDefaultLibrary();
    FormDoc doc;
    open(doc, library, "Kassenbuchstamm");
    EXPECT_EQ(doc.title(), "Kassenbuchstamm");
    // The title is tied to the form's name, so a title set from outside has no effect.
    doc.SetTitle("anders");
    EXPECT_EQ(doc.title(), "Kassenbuchstamm");

    // A cancelled choice leaves the document as it was.
    EXPECT_FALSE(doc.OnOpenDocument("/anderswo.frm", [](const std::string&, std::string&) { return false; }));
    EXPECT_EQ(doc.libraryPath(), library);
    EXPECT_EQ(doc.formName(), "Kassenbuchstamm");

    // Registry mode takes the form of the settings, and fails without one.
    FormDoc registry(Settings(false, {}, true));
    // No chooser is passed: in this mode the form's name comes from the settings and nobody is
    // asked.
    EXPECT_FALSE(registry.OnOpenDocument(library, nullptr));
    EXPECT_TRUE(registry.formName().empty());
    registry.setSettings(Settings(false, {}, true, "Kassenbuchstamm"));
    EXPECT_TRUE(registry.OnOpenDocument(library, nullptr));
    EXPECT_EQ(registry.formName(), "Kassenbuchstamm");
}

TEST_F(DocumentQuestions, SaveIfModifiedAsksAndSavesOnYesOnly)
{
    const std::string library = CopyOfDefaultLibrary();
    FormDoc doc;
    open(doc, library, "Kassenbuchstamm");
    doc.LoadBlock(Default, "Kopf", kHead, false);
    ASSERT_NE(doc.GetBlockHeader(kHead), nullptr);

    EXPECT_EQ(doc.SaveIfModified(true), IDNO);  // unchanged: no question
    EXPECT_TRUE(ShownTexts().empty());

    // Compared after the answer No, to show that it writes nothing.
    const Bytes before = FileBytes(library);
    doc.band(kHead).elements.pop_back();
    // Taking an element out of the list directly does not go through the editor, so the document
    // is marked as changed by hand.
    doc.SetModifiedFlag();
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(doc.SaveIfModified(true), IDCANCEL);
    // Cancel keeps the document marked as changed, so the question comes again; No clears the mark
    // without saving.
    EXPECT_TRUE(doc.IsModified());
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(doc.SaveIfModified(true), IDNO);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(FileBytes(library), before);
    auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].plain, "Das Formular 'Kassenbuchstamm' wurde geändert.\nWollen Sie die Änderungen speichern?");
    EXPECT_EQ(shown[0].caption, "Warnung");

    // The answer No cleared the mark, but the element is still gone from the band, so marking it
    // again gives Yes something to save.
    doc.SetModifiedFlag();
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(doc.SaveIfModified(true), IDYES);
    FormDoc again;
    open(again, library, "Kassenbuchstamm");
    again.LoadBlock(Default, "Kopf", kHead, false);
    // The fresh document reads the file and has to show the shortened list.
    EXPECT_EQ(again.band(kHead).elements.size(), doc.band(kHead).elements.size());
}

}  // namespace
}  // namespace designer_test
