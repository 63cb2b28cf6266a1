// General services: list items from string ranges, the system fields of a
// form, the fixed-asset count, standard table files and the form designer
// started with an argument vector.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "KtUtils/currencies.h"
#include "KtUtils/services.h"
#include "KtUtils/tests/ktutils_fixture.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "testing/wait.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace fs = std::filesystem;
using ktutils::testing::KtUtilsTest;

class Services : public KtUtilsTest {};

TEST_F(Services, FillComboStringsKeepsTheDistanceOfMissingIds)
{
    // Strings 9407, 9408, 9410 and 9411 exist, 9409 does not; the list is
    // the sort-key list of the dialog engine's selection prompt.
    HWND prompt = DlgOpen(window(), ModuleFind("QVXDlg"), "AUSWAHL", 0);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(FillComboStrings(prompt, 101, ModuleFind("KtUtils"), 9407, 9411, 100, 103), 1);
    ASSERT_EQ(DlgListGetSize(prompt, 101), 4);
    char text[128] = {};
    DlgListGetString(prompt, 101, 2, text, sizeof text);
    EXPECT_STREQ(text, "Protokolldatei einlesen");
    std::int16_t selected = 0;
    DlgGetItemValue(prompt, 101, QVT_SHORT, &selected);
    EXPECT_EQ(selected, 103);
    DlgClose(prompt);
}

// Print currencies: -1 fills in the ledger currency, the source and the
// currency that fits; with one currency the other one of the pair prints.
TEST_F(Services, FormSetSysFieldsFillsCompanyParticipantAndCurrencies)
{
    ASSERT_EQ(KtInitWaehrung(window()), 1);
    HFORM form = FormInit(window(), "Test");
    ASSERT_NE(form, nullptr);
    struct Case {
        int source, target, both, print;
        int wantSource, wantPrint, wantComplement;
        const char* code;
        const char* printCode;
    };
    const Case cases[] = {
        {1, 1, 0, -1, 1, 1, 0, "CHF", "EUR"},   // one currency, 1: prints in 0
        {0, 0, 0, -1, 0, 0, 1, "EUR", "CHF"},   // one currency, 0: prints in 1
        {-1, 2, 1, -1, 0, 2, 0, "USD", "EUR"},  // ledger currency EUR to USD, both shown
        {0, 2, 0, 1, 2, 2, 0, "USD", "EUR"},    // without both: the source prints
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source * 100 + c.target * 10 + c.print);
        ASSERT_EQ(FormSetSysFields(window(), form, "Titel", c.source, c.target, c.both, c.print), 1);
        EXPECT_EQ(form->SourceCurrency, c.wantSource);
        EXPECT_EQ(form->PrintCurrency, c.wantPrint);
        EXPECT_EQ(form->ComplementCurrency, c.wantComplement);
        EXPECT_EQ(form->SysFields[14], c.code);
        EXPECT_EQ(form->SysFields[17], c.printCode);
    }
    EXPECT_EQ(form->SysFields[5], "MUSTER");
    EXPECT_EQ(form->SysFields[6], "Test");
    EXPECT_EQ(form->SysFields[8], "Titel");
    EXPECT_EQ(form->SysFields[15], "US-Dollar");
    EXPECT_EQ(form->SysFields[16].rfind("Dieser Ausdruck wurde automatisch von Euro auf US-Dollar umgerechnet", 0), 0u);
    ASSERT_EQ(FormSetSysFields(window(), form, ids::KtUtils::sFormularDruck, 0, 0, 0, -1), 1);
    EXPECT_EQ(form->SysFields[8], "Formular wird gedruckt...");
    EXPECT_EQ(form->SysFields[16], "");
    FormExit(form);
}

TEST_F(Services, CountsAndSwitchesWithoutTheirTables)
{
    EXPECT_EQ(CountAnlagen(window()), 0);  // the fixed-asset table holds no asset yet
    char number[16] = "x";
    EXPECT_EQ(FindSachKonto(window(), "Kasse*", number, sizeof number), 0);
    const std::int32_t on = 1;
    ASSERT_TRUE(RegistrySetValue(window(), "Profile", "ZvkMitBtx", &on, QVT_BOOL, 0));
    EXPECT_EQ(ZvkMitBtx(window()), 1);
}

TEST_F(Services, DatevIsOnForAGermanCompanyUnlessTheProfileSaysOtherwise)
{
    struct Case {
        std::int32_t country;
        const std::int32_t* profile;  // null: no profile value
        int datev;
    };
    const std::int32_t off = 0, on = 1;
    const Case cases[] = {{49, nullptr, 1}, {43, nullptr, 0}, {41, nullptr, 0}, {49, &off, 0}, {43, &on, 1}};
    for (const Case& c : cases) {
        setCountry(c.country);
        if (c.profile) {
            ASSERT_TRUE(RegistrySetValue(window(), "Profile", "DATEV", c.profile, QVT_LONG, 0));
        }
        EXPECT_EQ(IsDATEVInstalled(window()), c.datev) << c.country << " " << (c.profile ? *c.profile : -1);
    }
}

// Exported to the STAMM folder and read back into an empty table.
TEST_F(Services, StandardTableFilesRoundTrip)
{
    char data[260] = {};
    ASSERT_TRUE(GetDataPath(window(), data, sizeof data));
    fs::create_directories(fs::path(data) / "STAMM");
    {
        qvx::RecordPtr plz(dbCreateOpenRecord(window(), nullptr, "sPlz", 1));
        ASSERT_NE(plz, nullptr);
        SetFieldValue(plz.get(), ids::KtrWin::PlzLandPlz, "80331");
        SetFieldValue(plz.get(), ids::KtrWin::PlzOrt, "München");
        ASSERT_TRUE(dbStore(plz.get(), ids::KtrWin::PlzLandPlz));
    }
    ASSERT_EQ(DoStdImportExport(window(), nullptr, "SPLZ.STD", "sPlz", ids::KtrWin::PlzLandPlz, FALSE), 1);
    ASSERT_TRUE(fs::exists(fs::path(data) / "STAMM" / "SPLZ.STD"));
    ASSERT_TRUE(dbCommandSQL(window(), "DELETE * FROM sPlz", {}));
    ASSERT_EQ(DoExtImport(window(), nullptr, "SPLZ.STD", "sPlz", ids::KtrWin::PlzLandPlz), 1);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM sPlz WHERE PlzOrt = ?", {"München"}), 1);
    EXPECT_EQ(DoStdImportExport(window(), nullptr, "SPLZ.STD", "GibtEsNicht", 0, TRUE), 0);
}

// The settings are written either way; the designer starts only when it is
// installed, and a participant name with blanks, quotes and a semicolon
// arrives as one argument.
TEST_F(Services, TheFormDesignerGetsItsArgumentsAsAVector)
{
    const fs::path app = fs::path(company().folder()) / "Programme";
    fs::create_directories(app);
    company().frame().app_folder = app.string();
    const std::string name = "Anna \"B\"; touch x";
    ASSERT_TRUE(SetTeilnehmer(window(), 1, name.c_str()));

    EXPECT_EQ(KtStartFormDesigner(window()), 1);
    std::string global;
    EXPECT_TRUE(RegistryGetString(window(), "Shared Tools\\FormDesigner.exe\\Settings", "GlobalLibrary", global, 1));
    EXPECT_EQ(fs::path(global).filename(), "formular.frm");

    const fs::path out = app / "argumente.txt";
    const fs::path program = app / ktutils::kFormDesignerProgram;
    {
        std::ofstream script(program);
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << ".tmp'\nmv '"
               << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(program, fs::perms::owner_all);
    EXPECT_EQ(KtStartFormDesigner(window()), 1);
    ASSERT_TRUE(qvx::testing::WaitUntil([&] { return fs::exists(out); }));
    std::ifstream in(out);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(fs::path(args[0]).filename(), "MUSTER.FRM");
    EXPECT_EQ(args[1], "-u" + name);
    EXPECT_EQ(args[2], "-KTR");
    EXPECT_FALSE(fs::exists(app / "x"));
}

}  // namespace

namespace {

// The accounts of the test application's dictionary (table 85).
enum : WORD { SachKtoNummer = 10880, SachKtoBezeichnung = 10881 };

// The account search on an application whose dictionary has the accounts.
TEST(AccountSearch, FindsTheFirstMatchInDescriptionOrder)
{
    qvx::fixture::FixtureCompany company(
        {.libraries = {"KtUtils"}, .applications = {{"KtUtilsTest", "", 0, "", {}, {}}}});
    qvx::RecordPtr konto(dbCreateOpenRecord(company.window(), nullptr, "*sSachKto", 1));
    ASSERT_NE(konto, nullptr);
    const std::pair<const char*, const char*> accounts[] = {
        {"1000", "Kasse"}, {"1001", "Kasse Filiale"}, {"1200", "Bank"}, {"8400", "Erlöse 19 %"}};
    for (const auto& [number, text] : accounts) {
        SetFieldValue(konto.get(), SachKtoNummer, number);
        SetFieldValue(konto.get(), SachKtoBezeichnung, text);
        ASSERT_TRUE(dbStore(konto.get(), SachKtoNummer));
    }
    struct Case {
        const char* pattern;
        int found;
        const char* number;
    };
    const Case cases[] = {
        {"Kasse*", 1, "1000"}, {"*Filiale", 1, "1001"}, {"Erl?se*", 1, "8400"}, {"B?nk", 1, "1200"}, {"Zins*", 0, ""}};
    for (const Case& c : cases) {
        char number[16] = {};
        EXPECT_EQ(FindSachKonto(company.window(), c.pattern, number, sizeof number), c.found) << c.pattern;
        EXPECT_STREQ(number, c.number) << c.pattern;
    }
}

}  // namespace
