// The master lists of the person accounts (selection dialog, recorded print
// jobs, export, print failure) and the dunning letter of one account.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/dunning_print.h"
#include "KtMain2/person_lists.h"
#include "KtMain2/tests/accounts_support.h"
#include "db/db.h"
#include "db/export_file.h"
#include "host/module_exports.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using Texts = std::vector<std::string>;

// The first letter of number decides the kind of account, and store derives the kind field from
// it. The defaults let a test row name just what sets it apart: Person{"K000001", "LIEFER"}
// becomes a supplier in Bern with group 0, no selection mark and price group 1.
struct Person {
    std::string number;
    std::string shortName;
    std::string city = "Bern";
    LONG group = 0;
    std::string selection = {};
    LONG priceGroup = 1;
};

// The blocks of the first page, each once, in the order they first print.
std::vector<int> firstPageBlocks(const RecordedListPrint& print)
{
    // The search over the ids found so far keeps first-print order without sorting. A block
    // printed once per row counts once: 1, 5, 7, 7, 7 gives {1, 5, 7}. The print needs at least
    // one page, so callers check the number of jobs first.
    std::vector<int> out;
    for (const auto& [id, name] : print.pages().at(0).blocks)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

// Gives each test seven person accounts: three customers, one supplier, two employees and one
// address. The customers are chosen so that number, short name and group each put them in a
// different order, which makes a wrong sort visible in the printed numbers.
class PersonLists : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        // By number the customers run 1, 2, 3; by short name ALPHA, BETA, GAMMA, so 2, 1, 3; by
        // group 2 and 3 (both group 1) before 1 (group 2). ALPHA has no selection mark and GAMMA
        // alone has price group 3, and the range tests build on both.
        for (const Person& p : {Person{"D000001", "BETA", "Zürich", 2, "S1"}, Person{"D000002", "ALPHA", "Basel", 1},
                                Person{"D000003", "GAMMA", "Bern", 1, "S2", 3}, Person{"K000001", "LIEFER"},
                                Person{"M000001", "MÜLLER"}, Person{"M000002", "HUBER"}, Person{"A000001", "ADRESSE"}})
            store(p);
    }

    void store(const Person& p)
    {
        // The RecordPtr gives the record back on every way out, including the early return of a
        // failed ASSERT. That return leaves just this helper, not the calling SetUp, and it is why
        // the helper has to return void.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(r);
        // Addresses are numbered with A but carry the kind R; for the other accounts the letter of
        // the number is the kind itself.
        const char kind = p.number[0] == 'A' ? 'R' : p.number[0];
        SetFieldValue(r.get(), k::PersKtoNummer, p.number.c_str());
        SetFieldValue(r.get(), k::PersKtoArt, &kind);
        SetFieldValue(r.get(), k::PersKtoKurzbez, p.shortName.c_str());
        SetFieldValue(r.get(), k::PersKtoName1, (p.shortName + " AG").c_str());
        SetFieldValue(r.get(), k::PersKtoStrasse, "Hauptstrasse 1");
        SetFieldValue(r.get(), k::PersKtoOrt, p.city.c_str());
        SetFieldValue(r.get(), k::PersKtoGruppe, &p.group);
        SetFieldValue(r.get(), k::PersKtoSelmerkmal, p.selection.c_str());
        SetFieldValue(r.get(), k::PersKtoPreisGruppe, &p.priceGroup);
        // The number is passed on failure because SetUp stores seven accounts through this one
        // line.
        ASSERT_TRUE(dbStore(r.get(), k::PersKtoNummer)) << p.number;
    }

    void storeExtras(const std::string& employee, const Texts& info)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sMAZus", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::MAZusNummer, employee.c_str());
        // Relies on the ids of the info fields following one another: text i goes to MAZusInfo1 +
        // i, so the eighth text (i = 7) lands in Info8. Empty texts are written too, which keeps
        // the later ones in their places.
        for (std::size_t i = 0; i < info.size(); ++i)
            SetFieldValue(r.get(), static_cast<WORD>(k::MAZusInfo1 + i), info[i].c_str());
        ASSERT_TRUE(dbStore(r.get(), k::MAZusNummer));
    }

    // Runs the list of the kind with the list choice ("" leaves it) and the
    // order; the dialog then ends with the button.
    LONG runList(char kind, const std::string& list, const std::string& sort, WORD button = 1,
                 PRINTFILTERPROC filter = nullptr)
    {
        // The script has to be in place before PersKtoPrintLists opens the dialog. It may capture
        // the parameters by reference because the dialog has ended by the time that call, and so
        // runList, returns.
        qvx::ScriptDialog("PersktoPrn", [&](qvx::DlgDriver& d) {
            // The dialog for addresses hides the list choice, so that kind passes "" and the
            // selection is skipped instead of failing.
            if (!list.empty()) {
                EXPECT_TRUE(d.selectText(m::itPersPrnListe, list));
            }
            // The entries depend on the kind: sorting by group is called "Kundengruppe" for
            // customers and "Lieferantengruppe" for suppliers.
            EXPECT_TRUE(d.selectText(m::itPersPrnSortierung, sort)) << sort;
            // Button 1 is OK and prints; other ids, such as the clipboard or file export, are
            // clicked as buttons of their own and end the dialog as well.
            EXPECT_TRUE(button == 1 ? d.ok() : d.click(button));
        });
        return PersKtoPrintLists(window(), nullptr, kind, 0, filter, nullptr);
    }
};

TEST_F(PersonLists, EachKindPrintsItsFormWithItsBlocksTitleAndRows)
{
    // The first three members are what the dialog is given, the others what the print must show:
    // form, title, block ids of the first page and account numbers in printed order.
    struct Case {
        char kind;
        std::string list, sort, form, title;
        std::vector<int> blocks;
        Texts numbers;
    };
    for (const Case& c : {
             // The sort changes the layout as well as the order: the customer list prints blocks
             // 1, 5, 7 by short name but 2, 6, 7 by group, while address lists print 1, 3, 4 for
             // each kind tried. For the employees HUBER comes before MÜLLER, hence M000002 first.
             Case{'D', "Stammdatenliste", "Kurzbezeichnung", "Kundenliste", "Kunden sortiert nach Kurzbezeichnung",
                  {1, 5, 7}, {"D000002", "D000001", "D000003"}},
             Case{'D', "Stammdatenliste", "Kundengruppe", "Kundenliste", "Kunden sortiert nach Kundengruppe",
                  {2, 6, 7}, {"D000002", "D000003", "D000001"}},
             Case{'D', "Adressliste", "Nummer", "Adressliste", "Kundenadressen sortiert nach Nummer", {1, 3, 4},
                  {"D000001", "D000002", "D000003"}},
             Case{'K', "Stammdatenliste", "Lieferantengruppe", "Lieferantenliste",
                  "Lieferanten sortiert nach Lieferantengruppe", {2, 6, 7}, {"K000001"}},
             Case{'M', "Adressliste", "Kurzbezeichnung", "Adressliste",
                  "Mitarbeiter adressensortiert nach Kurzbezeichnung", {1, 3, 4}, {"M000002", "M000001"}},
             Case{'R', "", "Nummer", "Adressliste", "Adressen sortiert nach Nummer", {1, 3, 4}, {"A000001"}},
         }) {
        SCOPED_TRACE(c.title);
        // Made anew in each round and before the list runs, so that the job count of 1 and page 0
        // belong to this case alone.
        RecordedListPrint print(company());
        EXPECT_EQ(runList(c.kind, c.list, c.sort), 1);
        // An ASSERT, because the lines below read the last form and the first page, which exist
        // only after a print.
        ASSERT_EQ(print.jobs(), 1);
        EXPECT_EQ(qvx::forms::DefaultRecordingOutput().last.formName, c.form);
        EXPECT_EQ(print.pages().at(0).systemFieldText(8)->text, c.title);
        EXPECT_EQ(firstPageBlocks(print), c.blocks);
        // The comparison covers order as well as content: a missing row, a row of another kind or
        // a wrong sort each fail here.
        EXPECT_EQ(PrintedField(print, "PersKtoNummer"), c.numbers);
    }
    // Checked once after the loop, so a message box from any of the cases fails the test.
    EXPECT_EQ(Messages(), Texts{});
}

TEST_F(PersonLists, EmployeesPrintTheirInfoLinesAndEmptyOnesWithoutExtras)
{
    // Fills the first and the last of the eight info fields and leaves the six between them empty,
    // so a shift by one field would show at either end. M000002 gets no extras record at all.
    storeExtras("M000001", {"Führerschein B", "", "", "", "", "", "", "Ersthelfer"});
    RecordedListPrint print(company());
    EXPECT_EQ(runList('M', "Stammdatenliste", "Nummer"), 1);
    ASSERT_EQ(print.jobs(), 1);
    // One value is expected although two employees are on file: the line of M000002 must not
    // repeat the text of M000001, the row before it.
    EXPECT_EQ(PrintedField(print, "Info1"), Texts{"Führerschein B"});
    EXPECT_EQ(PrintedField(print, "Info8"), Texts{"Ersthelfer"});
    EXPECT_EQ(print.pages().at(0).allText().find('?'), std::string::npos) << "M000002 has no extras";
}

TEST_F(PersonLists, TheRangesAndTheBrowserFilterNarrowTheList)
{
    // Returning 0 drops the record and 1 keeps it. The lambda captures nothing, which is what lets
    // it convert to the plain function pointer that PersKtoPrintLists takes.
    PRINTFILTERPROC notGamma = [](tagWUXRECORD* r, void*) {
        return qvx::TextField(r, k::PersKtoKurzbez) == "GAMMA" ? 0 : 1;
    };
    // from and to are the ids of the two range fields, low and high the texts typed there. An
    // empty high leaves the range open at the top, and a null filter lets each row in the range
    // through.
    struct Case {
        WORD from, to;
        std::string low, high;
        PRINTFILTERPROC filter;
        Texts numbers;
    };
    // S1 to S2 drops ALPHA, which has no selection mark. Short names from "B" on drop ALPHA as
    // well and keep BETA and GAMMA. Numbers from D000002 on leave ALPHA and GAMMA, and the filter
    // then removes GAMMA, so range and filter work together.
    for (const Case& c : {Case{m::itPersPrnSelKzVon, m::itPersPrnSelKzBis, "S1", "S2", nullptr, {"D000001", "D000003"}},
                          Case{m::itPersPrnKurzbezVon, m::itPersPrnKurzbezBis, "B", "", nullptr, {"D000001", "D000003"}},
                          Case{m::itPersPrnNummerVon, m::itPersPrnNummerBis, "D000002", "", notGamma, {"D000002"}}}) {
        RecordedListPrint print(company());
        qvx::ScriptDialog("PersktoPrn", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(c.from, c.low));
            EXPECT_TRUE(d.enter(c.to, c.high));
            // Fixes the order of the expected numbers; without it the list would come sorted by
            // short name, the first entry.
            EXPECT_TRUE(d.selectText(m::itPersPrnSortierung, "Nummer"));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_EQ(PersKtoPrintLists(window(), nullptr, 'D', 0, c.filter, nullptr), 1);
        EXPECT_EQ(PrintedField(print, "PersKtoNummer"), c.numbers) << c.low << "-" << c.high;
    }
    // Customers with a price group above the chosen one are left out.
    RecordedListPrint print(company());
    // GAMMA's group 3 is the highest on file and sets the preset upper end. Choosing 2 drops GAMMA
    // and keeps the two customers with group 1. The sort is left alone here, so ALPHA (D000002)
    // prints before BETA (D000001).
    qvx::ScriptDialog("PersktoPrn", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.curIndex(m::itPersPrnPreisBis), 3) << "price groups 0 to 3 preset";
        EXPECT_TRUE(d.select(m::itPersPrnPreisBis, 2));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(PersKtoPrintLists(window(), nullptr, 'D', 0, nullptr, nullptr), 1);
    EXPECT_EQ(PrintedField(print, "PersKtoNummer"), (Texts{"D000002", "D000001"}));
}

TEST_F(PersonLists, ExportGoesToTheClipboardOrAFileWithTheAccountColumns)
{
    // The bank columns show the connections the person dialog stores, the
    // one payments use first: with no active one marked, the first by bank
    // code.
    CBankListe banks;
    banks.FillComboBankVerbindung(window(), nullptr, 0, "K000001", 0, FALSE);
    // The higher bank code is added first on purpose: the export must put 10010010 before
    // 37040044, so the order of entry cannot pass for the order by code.
    banks.AddBank({"37040044", "Commerzbank Köln", "DE89370400440532013000"});
    banks.AddBank({"10010010", "Postbank Berlin", "DE02100100100006820101"});
    ASSERT_EQ(banks.UpdateBankVerbindung(), 1);
    EXPECT_EQ(runList('K', "", "Nummer", m::itPersPrnZwischenablage), 1);
    // An empty clipboard becomes an empty text, so the checks below fail with a readable message
    // instead of an exception.
    std::istringstream clip(qvx::CurrentExportClipboard().text().value_or(""));
    std::string header, row, rest;
    std::getline(clip, header);
    std::getline(clip, row);
    std::getline(clip, rest);
    // 43 tabs separate 44 columns.
    EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), 43) << header;
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(header.rfind("Kontonummer\tAnrede\tZu Händen\tName 1", 0), 0u) << header;
    EXPECT_EQ(row.rfind("K000001\t", 0), 0u) << row;
    Texts cells;
    std::istringstream cellStream(row);
    // Empty cells between two tabs are kept, so positions stay true: "a", tab, tab, "b" gives
    // three cells. An empty last cell is not delivered, which is why the row is not expected to
    // have the full 44.
    for (std::string cell; std::getline(cellStream, cell, '\t');) cells.push_back(cell);
    // Has to stop the test: the next check builds a range up to begin() + 37, which must not lie
    // beyond the end.
    ASSERT_GE(cells.size(), 37u) << row;
    // Indexes 33 to 36, the 34th to 37th columns, hold two pairs of bank code and IBAN.
    EXPECT_EQ(Texts(cells.begin() + 33, cells.begin() + 37),
              (Texts{"10010010", "DE02100100100006820101", "37040044", "DE89370400440532013000"}))
        << row;
    EXPECT_EQ(rest, "") << "only the supplier";

    const std::string path = (std::filesystem::path(company().folder()) / "lieferanten.txt").string();
    // The answer of the file dialog is set beforehand, since the export asks for the path while
    // runList is still running.
    qvx::HeadlessFiles().pick(path);
    EXPECT_EQ(runList('K', "", "Nummer", m::itPersPrnExport), 1);
    ASSERT_EQ(qvx::HeadlessFiles().requests().size(), 1u) << "the file export asks for the file";
    // Opened only after the export has returned. The first line is the header, so the account is
    // looked for in the second.
    std::ifstream file(path);
    std::string first, second;
    std::getline(file, first);
    std::getline(file, second);
    EXPECT_EQ(second.rfind("K000001", 0), 0u) << second;
}

TEST_F(PersonLists, AFailedPrintSaysSoAndOtherKindsDoNothing)
{
    // Sets up the print by hand instead of through RecordedListPrint, because the hook below must
    // report a failure. The print selection is answered in advance with "all".
    qvx::InstallListPrint();
    qvx::HeadlessHostDialogs().reset();
    qvx::PrintSelectionChoice all;
    all.all = true;
    qvx::HeadlessHostDialogs().answerSelection(all);
    // -1 stands for a failed job; the list must then return 0 and show one message.
    qvx::SetListPrintHook([](const qvx::ListPrintJob&) { return -1; });
    EXPECT_EQ(runList('D', "Stammdatenliste", "Nummer"), 0);
    // The hook outlives the call it was set for, so it is taken out again here. The check above is
    // an EXPECT, which lets the test reach this line even when it fails.
    qvx::SetListPrintHook({});
    EXPECT_EQ(Messages(), Texts{"Es ist ein Fehler beim Druck der Liste aufgetreten!"});

    // No dialog is scripted for this call: an unknown kind is turned away before a dialog opens.
    EXPECT_EQ(PersKtoPrintLists(window(), nullptr, 'X', 0, nullptr, nullptr), 0);
    qvx::ScriptDialog("PersktoPrn", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    EXPECT_EQ(PersKtoPrintLists(window(), nullptr, 'D', 0, nullptr, nullptr), 0);
    // The messages add up over the whole test, so the count of 1 shows that neither the unknown
    // kind nor the cancelled dialog added one.
    EXPECT_EQ(Messages().size(), 1u) << "nothing more to say";
}

TEST_F(PersonLists, TheDialogOffersTheRangesOfTheKind)
{
    // Some flags stand for visible and others for enabled: a supplier's price range is shown but
    // greyed, while an address hides it. An empty picture means that no screenshot is compared.
    struct Case {
        char kind;
        std::string caption;
        bool representative, vatId, priceShown, priceEnabled, selection, list;
        std::string picture;
    };
    for (const Case& c : {Case{'D', "Kundenliste", true, true, true, true, true, true, "persktoprn-kunden.png"},
                          Case{'K', "Lieferantenlisten", false, true, true, false, true, true, ""},
                          Case{'M', "Mitarbeiterlisten", false, false, true, false, true, true, ""},
                          Case{'R', "Adressenlisten", false, false, false, false, false, false,
                               "persktoprn-adressen.png"}}) {
        qvx::ScriptDialog("PersktoPrn", [&](qvx::DlgDriver& d) {
            // Stands inside the script so that a failure in the checks below names the kind being
            // shown.
            SCOPED_TRACE(c.caption);
            EXPECT_EQ(d.caption(), c.caption);
            EXPECT_EQ(d.visible(m::itPersPrnVertreterVon), c.representative);
            EXPECT_EQ(d.visible(m::itPersPrnUstIdVon), c.vatId);
            EXPECT_EQ(d.visible(m::itPersPrnPreisVon), c.priceShown);
            EXPECT_EQ(d.enabled(m::itPersPrnPreisVon), c.priceEnabled);
            EXPECT_EQ(d.enabled(m::itPersPrnSelKzVon), c.selection);
            EXPECT_EQ(d.visible(m::itPersPrnListe), c.list);
            const char prefix = c.kind == 'R' ? 'A' : c.kind;
            // The presets span the whole number range of the kind, for an address A000000 to
            // A999999, as addresses are numbered with A and not with their kind R.
            EXPECT_EQ(d.text(m::itPersPrnNummerVon), std::string(1, prefix) + "000000");
            EXPECT_EQ(d.text(m::itPersPrnNummerBis), std::string(1, prefix) + "999999");
            EXPECT_EQ(d.entries(m::itPersPrnSortierung).front(), "Kurzbezeichnung");
            EXPECT_EQ(d.curIndex(m::itPersPrnSortierung), 0);
            if (!c.picture.empty()) Picture(d.window(), c.picture);
            EXPECT_TRUE(d.cancel());
        });
        // Each script ends with cancel, so each kind must return 0 and nothing is printed.
        EXPECT_EQ(PersKtoPrintLists(window(), nullptr, c.kind, 0, nullptr, nullptr), 0);
    }
}

TEST_F(PersonLists, TheVatIdLookUpWritesTheCountrysPrefix)
{
    qvx::RecordPtr country(dbCreateOpenRecord(window(), nullptr, "sLand", 1));
    ASSERT_TRUE(country);
    const LONG austria = 43;
    SetFieldValue(country.get(), k::LandCode, &austria);
    SetFieldValue(country.get(), k::LandLand, "Österreich");
    SetFieldValue(country.get(), k::LandEGUstKz, "AT");
    ASSERT_TRUE(dbStore(country.get(), 0));
    qvx::ScriptDialog("PersktoPrn", [](qvx::DlgDriver& d) {
        // The look-up opens the country list from within the dialog, so this second script must be
        // in place before d.lookup is called.
        qvx::ScriptBrowser("BrLand", [](qvx::BrowseDriver& list) {
            const auto rows = list.visibleRows();
            // Finds the row by the code in its first column, so the test does not depend on where
            // the country stands in the list.
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (!rows[i].empty() && rows[i][0] == "43") {
                    EXPECT_TRUE(list.select(static_cast<long>(i)));
                }
            EXPECT_TRUE(list.choose()) << list.error();
        });
        EXPECT_TRUE(d.lookup(m::itPersPrnUstIdBis));
        // The prefix goes into the field the look-up was started from; the lower end of the range
        // stays empty.
        EXPECT_EQ(d.text(m::itPersPrnUstIdBis), "AT");
        EXPECT_EQ(d.text(m::itPersPrnUstIdVon), "");
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(PersKtoPrintLists(window(), nullptr, 'K', 0, nullptr, nullptr), 0);
}

// The ledger's dunning print as the tests stand it in: what it was asked.
struct DunningCall {
    // The start values differ from what the test expects, so an argument that was not passed on
    // shows: fees starts TRUE and must become FALSE, the groups start at -1 and must become 0 and
    // 99.
    int calls = 0;
    LONG mode = -1;
    BOOL letters = FALSE, statements = FALSE, fees = TRUE;
    std::string first, last;
    LONG firstGroup = -1, lastGroup = -1;
    tagKDATE printDate{}, dueDate{};
    // A pointer that is not null and is only compared, not followed. The test expects nullptr,
    // which a null start value could not tell apart from an untouched field.
    const tagKDATE* further = reinterpret_cast<const tagKDATE*>(1);
};
// Global because the print is called through a plain function that has no place for a context;
// SetUp resets it for each test.
DunningCall g_dunning;

// The parameters must match the ledger's export exactly, since the caller reaches this function
// through its registered address.
LONG recordDunning(HWND, LONG mode, BOOL letters, BOOL statements, const char* first, const char* last,
                   LONG firstGroup, LONG lastGroup, tagKDATE printDate, tagKDATE dueDate, BOOL fees,
                   const tagKDATE* further)
{
    // The old count is read before the assignment replaces the whole struct, so calls goes up
    // while the rest shows the latest call. first and last become strings of their own and stay
    // valid after the caller's buffers are gone; further keeps just the pointer.
    g_dunning = {g_dunning.calls + 1, mode, letters, statements, fees, first, last, firstGroup, lastGroup,
                 printDate, dueDate, further};
    return 1;
}

// Works on an account record that is filled but not stored, as PersKtoDunningLetter is handed the
// record itself. The ledger's print is missing unless a test calls installDunningPrint.
class DunningLetter : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        g_dunning = {};
        account_.reset(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(account_);
        SetFieldValue(account_.get(), k::PersKtoNummer, "D000012");
        SetFieldValue(account_.get(), k::PersKtoName1, "Muster AG");
        SetFieldValue(account_.get(), k::PersKtoOrt, "Bern");
    }
    void TearDown() override
    {
        // The registration is shared by the whole process. Left in place, it would make the next
        // installDunningPrint fail and hide the case of the missing print.
        if (registered_) qvx::UnregisterModule(ktmain2::kDunningLibrary);
        MasterDataTest::TearDown();
    }
    void installDunningPrint()
    {
        // Returns before registered_ is set, so TearDown does not remove a module that someone
        // else registered.
        ASSERT_FALSE(qvx::IsModuleRegistered(ktmain2::kDunningLibrary));
        qvx::RegisterModule(qvx::ModuleExports(ktmain2::kDunningLibrary).add(ktmain2::kDunningExport, &recordDunning));
        registered_ = true;
    }
    qvx::RecordPtr account_;
    bool registered_ = false;
};

bool sameDate(const tagKDATE& a, const tagKDATE& b) { return a.day == b.day && a.month == b.month && a.year == b.year; }

TEST_F(DunningLetter, PrintsThisOneAccountWithTheDatesOfTheDialog)
{
    installDunningPrint();
    tagKDATE today{};
    GetCurDate(&today);
    qvx::ScriptDialog("MahnDlgNV", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Mahnung drucken");
        EXPECT_EQ(d.rows(m::itMahnDaten), 1);
        // Compares the two cells with each other instead of with a fixed text, so the date format
        // does not matter. Two empty cells would be equal as well, which the next check rules out.
        EXPECT_EQ(d.cellText(m::itMahnDaten, 0, m::MahnStichtag), d.cellText(m::itMahnDaten, 0, m::MahnDatum));
        EXPECT_FALSE(d.cellText(m::itMahnDaten, 0, m::MahnDatum).empty()) << "both dates start as today";
        Picture(d.window(), "mahndlgnv.png");
        // Changes only the due date. The print date keeps its preset, so a mix-up of the two would
        // show in the date checks below.
        EXPECT_TRUE(d.enterCell(m::itMahnDaten, 0, m::MahnStichtag, "31.12.2040"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(PersKtoDunningLetter(window(), account_.get()), 1);
    ASSERT_EQ(g_dunning.calls, 1);
    EXPECT_EQ(g_dunning.mode, ktmain2::kDunningInfoPrint);
    EXPECT_TRUE(g_dunning.letters && g_dunning.statements);
    EXPECT_FALSE(g_dunning.fees);
    // The ledger's print takes a range of accounts; the same number at both ends narrows it to
    // this one, with customer groups 0 to 99 let through.
    EXPECT_EQ(g_dunning.first, "D000012");
    EXPECT_EQ(g_dunning.last, "D000012");
    EXPECT_EQ(g_dunning.firstGroup, 0);
    EXPECT_EQ(g_dunning.lastGroup, 99);
    EXPECT_TRUE(sameDate(g_dunning.printDate, today));
    EXPECT_TRUE(sameDate(g_dunning.dueDate, tagKDATE{31, 12, 2040})) << "a due date in the future passes unchanged";
    EXPECT_EQ(g_dunning.further, nullptr);

    // Cancelling returns 0 and must not reach the print, so the count stays at 1.
    qvx::ScriptDialog("MahnDlgNV", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    EXPECT_EQ(PersKtoDunningLetter(window(), account_.get()), 0);
    EXPECT_EQ(g_dunning.calls, 1);
    EXPECT_EQ(Messages(), Texts{});
}

TEST_F(DunningLetter, NeedsNameAndCityAndTheLedgersDunningPrint)
{
    for (WORD field : {WORD(k::PersKtoName1), WORD(k::PersKtoOrt)}) {
        // Each round empties one field on a copy, so the other field stays filled and account_ is
        // still complete for the last call.
        qvx::RecordPtr copy(CreateDuplicateRecord(account_.get()));
        CopyRecord(copy.get(), account_.get());
        SetFieldValue(copy.get(), field, "");
        EXPECT_EQ(PersKtoDunningLetter(window(), copy.get()), 0);
    }
    // Name and city are filled and the dialog ends with OK, but installDunningPrint was not
    // called, so the letter fails on the missing print and adds the third message.
    qvx::ScriptDialog("MahnDlgNV", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    EXPECT_EQ(PersKtoDunningLetter(window(), account_.get()), 0);
    const std::string missing = "Die Felder für 'Name1' und 'Ort' müssen ausgefüllt und abgespeichert sein!";
    EXPECT_EQ(Messages(), (Texts{missing, missing, "Der Mahndruck ist in dieser Version noch nicht enthalten."}));
}

}  // namespace
}  // namespace masterdata::test
