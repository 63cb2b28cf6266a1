// The import from another company file: two companies made from the
// shipped SKR 03 chart, the other one filled through the product's store
// functions; the run of the importer into the current company with its
// protocol: customers with their correspondence, the overwrite modes, the
// article tables and the stock rule, the groups with their collective
// accounts, a file that cannot be opened.
#include "KtApi/company_copy/company_copy_importer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KtAbf/quantities.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtApi/import/import_protocol.h"
#include "KtApi/import/import_wizard.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain2/correspondence.h"
#include "KtMain2/tests/accounts_support.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "host/host_dialogs.h"
#include "ids/KtApi.h"
#include "fixture/made_file_cache.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace company_copy_test {
namespace {

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
using qvx::LongField;
using qvx::MoneyField;
using qvx::TextField;

constexpr char kSkr03[] = "SKR03 für Personengesellschaften und Einzelunternehmen";
constexpr char kCustomer[] = "D000010";
constexpr char kSecondCustomer[] = "D000011";

class CompanyCopy : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        ledger::test::LedgerTest::SetUp();
        if (HasFatalFailure()) return;
        const fs::path stamm = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        source_ = stamm.parent_path() / "Alt.ktr";
        current_ = stamm.parent_path() / "Neu.ktr";
        ASSERT_NO_FATAL_FAILURE(make(source_));
        ASSERT_NO_FATAL_FAILURE(make(current_));
        ASSERT_NO_FATAL_FAILURE(open(source_));
    }

    // A company as the set-up wizard makes it from the chart.
    void make(const fs::path& path)
    {
        tagKDATE today{};
        GetCurDate(&today);
        const int year = today.year;
        ASSERT_TRUE(qvx::fixture::CopyMadeFile("company-copy-skr03-" + std::to_string(year), path,
                                               [&](const fs::path& file) {
                                                   return ktutils::CreateCompanyFromChart(
                                                       window(), {file.string(), "MAND", "Mandant GmbH", 49, kSkr03,
                                                                  year});
                                               }));
    }
    // The company the window works on from now.
    void open(const fs::path& path)
    {
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(path.string().c_str()));
    }

    void storeCustomer(const char* number, const char* name)
    {
        masterdata::test::StoreNewPerson(window(), number, [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, name);
            SetFieldValue(r, k::PersKtoOrt, "Regensburg");
        });
    }
    void addLetter(const char* person, const char* text)
    {
        tagKDATE today{};
        GetCurDate(&today);
        ASSERT_NE(AddKorrespondenz(window(), person, &today, text, "", 0, "", 0), 0) << text;
    }
    // The stock figures as the article dialog stores them.
    void storeStock(const char* article, int stock, int tierQuantity)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        SetFieldValue(r.get(), k::ArtMengeNr, article);
        qvx::SetMoneyField(r.get(), k::ArtBestand, Currency(stock));
        qvx::SetMoneyField(r.get(), k::ArtMinBestand, Currency(1));
        const tagCY tier = Currency(tierQuantity).Cy();
        SetVectorFieldValue(r.get(), k::ArtStaffelMenge, 0, &tier);
        ArtCalcVerfuegbar(r.get());
        SetFieldValue(r.get(), k::ArtMengeNr, article);
        ASSERT_TRUE(dbStore(r.get(), k::ArtMengeNr)) << article;
    }

    // The importer's run into the current company with the options; its
    // protocol.
    std::string run(tagIMPORTOPTIONS& options)
    {
        std::snprintf(options.ImpPfad, sizeof options.ImpPfad, "%s", source_.string().c_str());
        CImportProtokoll protocol;
        EXPECT_TRUE(protocol.Open(window()));
        {
            ktapi::ImportRunObjects objects(options, &protocol, nullptr);
            CKTRW32Import importer;
            EXPECT_TRUE(importer.Init(window()));
            EXPECT_TRUE(importer.Import(&options));
        }
        protocol.Close();
        std::ifstream in(protocol.Path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string name(const char* person)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
        SetFieldValue(r.get(), k::PersKtoNummer, person);
        return dbFind(r.get(), k::PersKtoNummer) ? TextField(r.get(), k::PersKtoName1) : "(fehlt)";
    }
    std::multiset<std::string> letters(const char* person)
    {
        std::multiset<std::string> texts;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sperskor", 3));
        for (bool on = r && dbGetFirst(r.get(), 0); on; on = dbGetNext(r.get(), 0))
            if (TextField(r.get(), k::PersKorrNummer) == person) texts.insert(TextField(r.get(), k::PersKorrKurzbez));
        return texts;
    }
    qvx::RecordPtr stock(const char* article)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 3));
        SetFieldValue(r.get(), k::ArtMengeNr, article);
        EXPECT_TRUE(dbFind(r.get(), k::ArtMengeNr)) << article;
        return r;
    }
    static bool holds(const std::string& protocol, const std::string& line)
    {
        return protocol.find(line) != std::string::npos;
    }

    fs::path source_, current_;
};

tagIMPORTOPTIONS Customers(LONG overwrite)
{
    tagIMPORTOPTIONS o{};
    o.ImpKunden = 1;
    o.ImpOverwrite = overwrite;
    return o;
}

// Customers overwritten with the other company's: their correspondence is
// exactly the other company's afterwards, rows only the current company
// had are gone; a new customer arrives with its letters. The protocol
// names the table, each row and the counters.
TEST_F(CompanyCopy, CustomersWithTheirCorrespondence)
{
    storeCustomer(kCustomer, "Huber alt");
    addLetter(kCustomer, "Angebot");
    addLetter(kCustomer, "Rechnung");
    storeCustomer(kSecondCustomer, "Maier");
    addLetter(kSecondCustomer, "Mahnung");
    ASSERT_NO_FATAL_FAILURE(open(current_));
    storeCustomer(kCustomer, "Huber neu");
    addLetter(kCustomer, "nur im neuen Mandanten");

    tagIMPORTOPTIONS o = Customers(0);
    const std::string protocol = run(o);
    EXPECT_EQ(name(kCustomer), "Huber alt");
    EXPECT_EQ(name(kSecondCustomer), "Maier");
    EXPECT_EQ(letters(kCustomer), (std::multiset<std::string>{"Angebot", "Rechnung"}));
    EXPECT_EQ(letters(kSecondCustomer), (std::multiset<std::string>{"Mahnung"}));
    for (const char* line : {"------ Der Import in die Tabelle  Kundenstamm  wurde gestartet ------",
                             "Datensatz 'D000010/Huber alt' aktualisiert", "Datensatz 'D000011/Maier' geschrieben",
                             "          ------  Kunden : Korrespondenz  --------",
                             "          Datensatz 'D000010/Angebot' geschrieben", "Import beendet",
                             "  2 Datensätze gelesen"})
        EXPECT_TRUE(holds(protocol, line)) << line << "\n" << protocol;
    EXPECT_FALSE(holds(protocol, "Komunikationsdaten")) << "a table without rows writes no lines";
}

// "Datensatz überspringen": the existing customer stays as it is, with its
// own correspondence; the new one is written with its letters.
TEST_F(CompanyCopy, SkippedCustomerKeepsItsRows)
{
    storeCustomer(kCustomer, "Huber alt");
    addLetter(kCustomer, "Angebot");
    storeCustomer(kSecondCustomer, "Maier");
    addLetter(kSecondCustomer, "Mahnung");
    ASSERT_NO_FATAL_FAILURE(open(current_));
    storeCustomer(kCustomer, "Huber neu");
    addLetter(kCustomer, "nur im neuen Mandanten");

    tagIMPORTOPTIONS o = Customers(1);
    const std::string protocol = run(o);
    EXPECT_EQ(name(kCustomer), "Huber neu");
    EXPECT_EQ(letters(kCustomer), (std::multiset<std::string>{"nur im neuen Mandanten"}));
    EXPECT_EQ(letters(kSecondCustomer), (std::multiset<std::string>{"Mahnung"}));
    EXPECT_TRUE(holds(protocol, "Datensatz 'D000010/Huber alt' bereits vorhanden -> wird ignoriert")) << protocol;
}

// "fragen": the question names the row and the table; its answer for all
// rows overwrites the rest of the table without asking again, and the
// code tables copied with the customers (asking cleared) never ask.
TEST_F(CompanyCopy, AskedOnceThenOverwrittenForAll)
{
    storeCustomer(kCustomer, "Huber alt");
    storeCustomer(kSecondCustomer, "Maier alt");
    ASSERT_NO_FATAL_FAILURE(open(current_));
    storeCustomer(kCustomer, "Huber neu");
    storeCustomer(kSecondCustomer, "Maier neu");
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDOK);

    tagIMPORTOPTIONS o = Customers(2);
    run(o);
    // The dunning levels ask on their own (their table has its own
    // question); none of the customers' code tables asks.
    std::vector<std::string> customers, others;
    for (const auto& box : qvx::HeadlessMessages().shown())
        (box.plain.find("' Kundenstamm '") != std::string::npos ? customers : others).push_back(box.plain);
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_NE(customers[0].find("Der Datensatz  'D000010' , 'Huber alt' in der"), std::string::npos) << customers[0];
    for (const std::string& text : others) EXPECT_NE(text.find("' Mahnstufen '"), std::string::npos) << text;
    EXPECT_EQ(name(kCustomer), "Huber alt");
    EXPECT_EQ(name(kSecondCustomer), "Maier alt");
}

// Articles without their stock: a new stock row arrives without quantities
// and discount tiers, an existing one stays; the units of measure are
// overwritten whatever the mode, which the options keep afterwards.
TEST_F(CompanyCopy, ArticlesWithoutStock)
{
    ASSERT_NO_FATAL_FAILURE(ktabf2::test::StoreArticle(window(), "NEU-1", "Neuer Artikel", Currency(10)));
    ASSERT_NO_FATAL_FAILURE(storeStock("NEU-1", 7, 10));
    ASSERT_NO_FATAL_FAILURE(ktabf2::test::StoreArticle(window(), "DA-1", "Vorhanden alt", Currency(20)));
    ASSERT_NO_FATAL_FAILURE(storeStock("DA-1", 9, 0));
    ASSERT_NO_FATAL_FAILURE(open(current_));
    ASSERT_NO_FATAL_FAILURE(ktabf2::test::StoreArticle(window(), "DA-1", "Vorhanden neu", Currency(25)));
    ASSERT_NO_FATAL_FAILURE(storeStock("DA-1", 3, 0));

    tagIMPORTOPTIONS o{};
    o.ImpArtikel = 1;
    o.ImpArtStamm = 1;
    o.ImpArtMengen = 0;
    o.ImpOverwrite = 1;
    const std::string protocol = run(o);
    EXPECT_EQ(o.ImpOverwrite, 0) << "the units of measure are always overwritten";
    qvx::RecordPtr fresh = stock("NEU-1");
    EXPECT_EQ(MoneyField(fresh.get(), k::ArtBestand), Currency());
    EXPECT_EQ(MoneyField(fresh.get(), k::ArtMinBestand), Currency());
    tagCY tier{};
    GetVectorFieldValue(fresh.get(), k::ArtStaffelMenge, 0, &tier);
    EXPECT_EQ(Currency(tier), Currency());
    EXPECT_EQ(MoneyField(stock("DA-1").get(), k::ArtBestand), Currency(3));
    EXPECT_TRUE(holds(protocol, "Datensatz 'DA-1/Vorhanden alt' bereits vorhanden -> wird ignoriert")) << protocol;
}

// Supplier groups only: the group rows of the other company with a
// collective account changed by the user are written with it.
TEST_F(CompanyCopy, SupplierGroupsWithTheirNewCollectiveAccount)
{
    ASSERT_NO_FATAL_FAILURE(masterdata::test::StoreKey(window(), {2, 7, "Großhandel", 0, false, "1600"}));
    ASSERT_NO_FATAL_FAILURE(masterdata::test::StoreKey(window(), {1, 7, "Kundengruppe", 0, false, "1400"}));
    ASSERT_NO_FATAL_FAILURE(open(current_));

    ktapi::company_copy::GroupRows rows =
        ktapi::company_copy::ReadGroups(window(), source_.string(), false, true, false);
    ASSERT_FALSE(rows.empty());
    for (const qvx::RecordPtr& r : rows) EXPECT_EQ(LongField(r.get(), k::SchlbezTyp), 2);
    for (qvx::RecordPtr& r : rows)
        if (LongField(r.get(), k::SchlbezNr) == 7) SetFieldValue(r.get(), k::SchlbezSammelKonto, "1610");
    tagIMPORTOPTIONS o{};
    ktapi::company_copy::WriteGroups(nullptr, window(), o, rows, 2);

    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 3));
    qvx::SetLongField(r.get(), k::SchlbezTyp, 2);
    qvx::SetLongField(r.get(), k::SchlbezNr, 7);
    ASSERT_TRUE(dbFind(r.get(), k::SchlbezTypNr));
    EXPECT_EQ(TextField(r.get(), k::SchlbezBez), "Großhandel");
    EXPECT_EQ(TextField(r.get(), k::SchlbezSammelKonto), "1610");
    qvx::SetLongField(r.get(), k::SchlbezTyp, 1);
    qvx::SetLongField(r.get(), k::SchlbezNr, 7);
    EXPECT_FALSE(dbFind(r.get(), k::SchlbezTypNr)) << "no customer group";
}

// A file that cannot be opened: each table writes the block that says so
// and the run goes on with the next; nothing is written.
TEST_F(CompanyCopy, OtherCompanyNotOpened)
{
    ASSERT_NO_FATAL_FAILURE(open(current_));
    source_ = source_.parent_path() / "gibtsnicht.ktr";
    tagIMPORTOPTIONS o = Customers(0);
    o.ImpTextbausteine = 1;
    const std::string protocol = run(o);
    EXPECT_TRUE(holds(protocol, "Die Tabelle: ' Kundenstamm ' aus der Datenbank: '" + source_.string() +
                                    "' konnte nicht geöffnet werden."))
        << protocol;
    EXPECT_TRUE(holds(protocol, "Der Import aus der Tabelle: ' Standardtexte (Textbausteine) ' wurde abgebrochen"))
        << protocol;
    EXPECT_FALSE(fs::exists(source_)) << "a read-only open makes no file";
}

// The importer in the "Datenübernahme-Assistent": chosen by its name, the
// other company's file as its path; on first use all article and group
// boxes are ticked, "Artikelstamm" takes the other article boxes with it;
// the group table lists the groups of the kinds ticked, number and name
// fixed, the collective account open; the finish copies and shows the
// protocol.
TEST_F(CompanyCopy, ThroughTheWizard)
{
    namespace s = ids::KtApi;
    storeCustomer(kCustomer, "Huber alt");
    ASSERT_NO_FATAL_FAILURE(masterdata::test::StoreKey(window(), {2, 7, "Großhandel", 0, false, "S160000"}));
    ASSERT_NO_FATAL_FAILURE(open(current_));
    // The importer's switch, on for this test only (the settings outlive it).
    struct Switch {
        HWND window;
        ~Switch() { RegistrySetValue(window, "DatenImport", "Kontora 32 Bit", nullptr, QVT_ULONG, 1); }
    } companyCopy{window()};
    const DWORD on = 1;
    ASSERT_TRUE(RegistrySetValue(window(), "DatenImport", "Kontora 32 Bit", &on, QVT_ULONG, 1));
    qvx::ClearDialogScripts();
    qvx::HeadlessHostDialogs().reset();

    const WORD table = CKTRW32Import::kGroupTable;
    auto rowOf = [&](qvx::DlgDriver& d, const char* group) {
        for (int r = 0; r < d.rows(table); ++r)
            if (d.cellText(table, r, k::SchlbezBez) == group) return r;
        return -1;
    };
    qvx::ScriptDialog("Datenübernahme-Assistent", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.selectText(s::itImpQuellen, "fremder Mandant"));
        ASSERT_TRUE(d.next());
        EXPECT_TRUE(d.enter(s::itImpPfad, source_.string()));
        EXPECT_TRUE(d.setCheck(s::itImpStammdaten, 1));
        ASSERT_TRUE(d.next());
        for (WORD item : {s::itImpKunden, s::itImpLieferanten, s::itImpArtikel}) EXPECT_TRUE(d.setCheck(item, 1));
        ASSERT_TRUE(d.next());

        // The article page: everything ticked, and all of it follows
        // "Artikelstamm".
        for (WORD item = CKTRW32Import::kArtStamm; item <= CKTRW32Import::kLastArticleBox; ++item)
            EXPECT_EQ(d.checked(item), 1) << item;
        EXPECT_TRUE(d.click(CKTRW32Import::kArtStamm));
        for (WORD item = CKTRW32Import::kArtStamm; item <= CKTRW32Import::kLastArticleBox; ++item)
            EXPECT_EQ(d.checked(item), 0) << item;
        EXPECT_TRUE(d.click(CKTRW32Import::kArtStamm));
        EXPECT_EQ(d.checked(CKTRW32Import::kLastArticleBox), 1);
        ASSERT_TRUE(d.next());

        // The group page: only the supplier groups once the others are
        // cleared; the collective account fitted to the new chart.
        for (WORD item : {CKTRW32Import::kKundengruppen, CKTRW32Import::kLieferantengruppen,
                          CKTRW32Import::kMitarbeitergruppen})
            EXPECT_EQ(d.checked(item), 1) << item;
        EXPECT_TRUE(d.click(CKTRW32Import::kKundengruppen));
        EXPECT_TRUE(d.click(CKTRW32Import::kMitarbeitergruppen));
        const int row = rowOf(d, "Großhandel");
        ASSERT_GE(row, 0);
        EXPECT_FALSE(d.cellEditable(table, row, k::SchlbezNr));
        EXPECT_FALSE(d.cellEditable(table, row, k::SchlbezBez));
        EXPECT_TRUE(d.enterCell(table, row, k::SchlbezSammelKonto, "1610"));
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.next());
        EXPECT_TRUE(d.ok());
    });
    RunImportWizard(window());
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);

    EXPECT_EQ(name(kCustomer), "Huber alt");
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 3));
    qvx::SetLongField(r.get(), k::SchlbezTyp, 2);
    qvx::SetLongField(r.get(), k::SchlbezNr, 7);
    ASSERT_TRUE(dbFind(r.get(), k::SchlbezTypNr));
    EXPECT_EQ(TextField(r.get(), k::SchlbezSammelKonto), "S161000") << "account 1610 as the account mask keeps it";
    const auto views = qvx::HeadlessHostDialogs().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_TRUE(holds(views[0].text, "Lieferantengruppen werden importiert.")) << views[0].text;
    EXPECT_TRUE(holds(views[0].text, "      7 : Großhandel Konto : S161000  geschrieben.")) << views[0].text;
}

}  // namespace
}  // namespace company_copy_test
