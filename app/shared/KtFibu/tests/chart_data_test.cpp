// The charts of accounts the build makes from app/data/charts: every chart
// of the catalogue loads into a company and its tables hang together, and
// companies set up in the wizard from the charts' templates post an invoice
// with the country's normal rate onto the chart's tax account.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "KtFibu/closing/consistency_check.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/booking_types.h"
#include "KtFibu/postings/charts_of_accounts.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/posting_support.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/setup_wizard.h"
#include "KtUtils/tlninfo.h"
#include "KtMain2/person_browse.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "ids/KtUtils.h"
#include "utils/files.h"
#include "utils/strings.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace {

using ledger::test::LedgerTest;
using ledger::test::Messages;

class ShippedChartsTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        stamm_ = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        GetCurDate(&today_);
    }

    bool rowExists(const char* table, WORD field, const std::string& value)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, ktutils::kOpenRead));
        if (!r) return false;
        SetFieldValue(r.get(), field, value.c_str());
        return dbKeyFind(r.get(), field) != 0;
    }

    // Customer D000001 of group 1, whose collective account the chart names.
    void storeCustomer()
    {
        qvx::RecordPtr customer(dbCreateOpenRecord(window(), nullptr, "*sPersKto", ktutils::kOpenReadWrite));
        ASSERT_TRUE(customer);
        const char kind = 'D';
        const LONG group = 1;
        SetFieldValue(customer.get(), k::PersKtoNummer, "D000001");
        SetFieldValue(customer.get(), k::PersKtoArt, &kind);
        SetFieldValue(customer.get(), k::PersKtoKurzbez, "KUNDE");
        SetFieldValue(customer.get(), k::PersKtoGruppe, &group);
        ASSERT_TRUE(dbStore(customer.get(), k::PersKtoNummer));
    }

    bool accountExists(const std::string& account) { return rowExists("*sSachKto", k::SachKtoNummer, account); }

    bool keyDescriptionExists(LONG kind, LONG number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", ktutils::kOpenRead));
        if (!r) return false;
        SetFieldValue(r.get(), k::SchlbezTyp, &kind);
        SetFieldValue(r.get(), k::SchlbezNr, &number);
        return dbFind(r.get(), k::SchlbezTypNr) != 0;
    }

    // Visits every row of the table in the order of the key.
    template <typename Visit>
    void eachRow(HINSTANCE library, const char* table, WORD key, Visit visit)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), library, table, ktutils::kOpenRead));
        ASSERT_TRUE(r) << table;
        for (BOOL more = dbGetFirst(r.get(), key); more; more = dbGetNext(r.get(), key)) visit(r.get());
    }

    // Account numbers the chart's account file holds more than once.
    std::vector<std::string> repeatedAccounts(const std::string& file)
    {
        const std::optional<std::string> text = qvx::ReadWholeFile((stamm_ / file).string());
        EXPECT_TRUE(text) << file;
        std::vector<std::string> lines = qvx::split(text.value_or(""), '\n');
        std::set<std::string> seen;
        std::vector<std::string> repeated;
        for (std::size_t i = 2; i < lines.size(); ++i) {
            const std::string number = qvx::split(lines[i], '\t').front();
            if (!number.empty() && !seen.insert(number).second) repeated.push_back(number);
        }
        return repeated;
    }

    // What does not hang together in the loaded chart, one text per finding.
    std::vector<std::string> chartFindings(bool swiss)
    {
        std::vector<std::string> findings;
        auto account = [&](const std::string& what, const std::string& number) {
            if (!number.empty() && !accountExists(number)) findings.push_back(what + ": " + number);
        };
        eachRow(nullptr, "*sSachKto", k::SachKtoNummer, [&](tagWUXRECORD* r) {
            const std::string number = qvx::TextField(r, k::SachKtoNummer);
            const char type = qvx::CharField(r, k::SachKtoStArt);
            const LONG key = qvx::LongField(r, k::SachKtoStSchl);
            if ((type == ktfibu::kOutputTax || type == ktfibu::kInputTax) &&
                GetStTab(window(), type, key, &today_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0) != 1)
                findings.push_back(number + ": Steuerschlüssel " + type + std::to_string(key) + " fehlt");
            const std::string line = qvx::TextField(r, k::SachKtoSysAuswertKz1);
            if (!line.empty() && !rowExists("*sBilzTxt", k::BilanzTxtKz, line))
                findings.push_back(number + ": Bilanzposition " + line + " fehlt");
            // The tax adviser's DATEV knows the account by its own four digits.
            const std::string datev = qvx::TextField(r, k::SachKtoDATEVNr);
            if ("S" + datev + "00" != number) findings.push_back(number + ": DATEV-Konto \"" + datev + "\"");
            if (qvx::LongField(r, k::SachKtoDATEVAuto) && !(type == ktfibu::kOutputTax || type == ktfibu::kInputTax))
                findings.push_back(number + ": DATEV-Automatik ohne Steuer");
        });
        // Every output tax key is a tax rate an article can carry, and the
        // articles' revenue group 0 posts to the tax keys' revenue accounts.
        eachRow(ktfibu::Instance(), "$sStTab", ids::KtFibu::StTabTypNummerGueltigab, [&](tagWUXRECORD* r) {
            const ktfibu::TaxKeyEntry e = ktfibu::ReadTaxKey(r);
            if (e.type == ktfibu::kOutputTax && e.rate.Value() && !keyDescriptionExists(7, e.number))
                findings.push_back("Artikel-Steuersatz " + std::to_string(e.number) + " fehlt");
        });
        if (!keyDescriptionExists(9, 0)) findings.push_back("Erlösgruppe 0 fehlt");
        eachRow(ktfibu::Instance(), "$sStTab", ids::KtFibu::StTabTypNummerGueltigab, [&](tagWUXRECORD* r) {
            const ktfibu::TaxKeyEntry e = ktfibu::ReadTaxKey(r);
            const std::string key = std::string(1, e.type) + std::to_string(e.number);
            for (const std::string* a :
                 {&e.taxAccount, &e.discountAccount, &e.revenueAccount, &e.taxAccountNotDue, &e.downPaymentAccount})
                account("Steuerschlüssel " + key, *a);
            // A year taxed on payment holds the tax on the not-due account
            // until the payment; Swiss input tax is not checked for it.
            if (e.rate.Value() && e.taxAccountNotDue.empty() && !(swiss && e.type == ktfibu::kInputTax))
                findings.push_back("Steuerschlüssel " + key + ": kein Konto für nicht fällige Steuer");
        });
        eachRow(nullptr, "*sSchlbez", k::SchlbezTypNr,
                [&](tagWUXRECORD* r) { account("Sammelkonto", qvx::TextField(r, k::SchlbezSammelKonto)); });
        eachRow(nullptr, "*sBilzTxt", k::BilanzTxtKz, [&](tagWUXRECORD* r) {
            const std::string sum = qvx::TextField(r, k::BilanzTxtSummenbezug);
            if (!sum.empty() && !rowExists("*sBilzTxt", k::BilanzTxtKz, sum))
                findings.push_back(qvx::TextField(r, k::BilanzTxtKz) + ": Summe " + sum + " fehlt");
        });
        eachRow(nullptr, "*sUstVor", k::UstVorZeile,
                [&](tagWUXRECORD* r) { account("Vergleichskonto", qvx::TextField(r, k::UstVorVergleichsKto)); });
        return findings;
    }

    // A company set up in the wizard from the chart and opened.
    void setUpCompany(const char* country, const char* chart, const std::string& file)
    {
        qvx::ScriptDialog("Mandant anlegen", [&](qvx::DlgDriver& d) {
            ASSERT_TRUE(d.next());
            EXPECT_TRUE(d.enter(k::FKonstKurzbez, file));
            EXPECT_TRUE(d.enter(u::itWizDatei, file));
            EXPECT_TRUE(d.selectText(u::itWizLand, country));
            for (int i = 0; i < 6 && d.page() != ktutils::kWizChart; ++i) ASSERT_TRUE(d.next());
            ASSERT_EQ(d.page(), ktutils::kWizChart);
            EXPECT_TRUE(d.selectText(u::itWizKontenrahmen, chart));
            if (file == "Skr03") ledger::test::Picture(d.window(), "charts_wizard_de.png");
            ASSERT_TRUE(d.next());
            ASSERT_TRUE(d.next());
            EXPECT_TRUE(d.ok());
        });
        std::string path;
        ASSERT_TRUE(ktutils::RunSetupWizard(window(), path)) << ::testing::PrintToString(Messages());
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info));
        ASSERT_TRUE(info->SetMandantDatei(path.c_str())) << ::testing::PrintToString(Messages());
    }

    tagKDATE today_{};
    fs::path stamm_;
};

// The catalogue lists exactly the charts built; each one loads, names no
// account twice, and every tax key, fixed account, collective account,
// balance-sheet line and comparison account it names exists.
TEST_F(ShippedChartsTest, EveryChartLoadsAndHangsTogether)
{
    const std::optional<ktfibu::ChartCatalogue> catalogue = ktfibu::ChartCatalogue::Read(window());
    ASSERT_TRUE(catalogue);
    std::vector<int> numbers;
    for (const ktfibu::ChartEntry& e : catalogue->charts()) numbers.push_back(e.number);
    EXPECT_EQ(numbers, (std::vector<int>{3, 4, 13, 23, 24, 41, 42, 43, 44}));
    EXPECT_EQ(catalogue->defaultChart(), 3);
    for (const ktfibu::ChartEntry& chart : catalogue->charts()) {
        SCOPED_TRACE(chart.name);
        EXPECT_EQ(repeatedAccounts(catalogue->value(chart.number, "sSachKto")), std::vector<std::string>{});
        ASSERT_EQ(FibuInitSKR(window(), chart.number, 0), 1) << ::testing::PrintToString(Messages());
        EXPECT_GT(ledger::test::CountRows(window(), "*sSachKto"), 40);
        EXPECT_EQ(chartFindings(catalogue->value(chart.number, "Land") == "41"), std::vector<std::string>{});
        // The tax table is checked in a company of the chart's country
        // (the wizard's companies); this one is German.
        EXPECT_EQ(FibuCheck(window(), ktfibu::kCheckFixedAccounts | ktfibu::kCheckSupplierGroups |
                                          ktfibu::kCheckCustomerGroups),
                  1)
            << (Messages().empty() ? "" : Messages().back());
        char rounding[16] = "";
        EXPECT_GT(GetFestKto(window(), nullptr, ktfibu::kFestRundung, rounding, today_.year), 0);
        qvx::HeadlessMessages().answer(IDYES);
        ASSERT_EQ(FibuDeleteSKR(window(), 0), 1);
        EXPECT_EQ(ledger::test::CountRows(window(), "*sSachKto"), 0);
    }
}

// A company per country set up in the wizard from its chart's template:
// an invoice of 100 to a customer on the chart's revenue account, with the
// account's automatic tax key, puts the normal rate's tax on the chart's
// tax account; the chart's balance-sheet and VAT-return texts came along.
TEST_F(ShippedChartsTest, CompaniesSetUpInTheWizardPostWithTheirNormalRate)
{
    struct Case {
        const char* country;
        const char* chart;
        const char* file;
        const char* revenue;
        const char* taxAccount;
        Currency rate;
        const char* vatReturnNumber;  // the normal rate's number on the VAT return
    };
    const Case cases[] = {
        {"Deutschland", "SKR03 für Personengesellschaften und Einzelunternehmen", "Skr03", "S840000", "S177600",
         Currency(19), "81"},
        {"Deutschland", "SKR04 für Personengesellschaften und Einzelunternehmen", "Skr04", "S440000", "S380600",
         Currency(19), "81"},
        {"Österreich", "RLG-Kontenrahmen (Stat. wahlweise)", "Rlg", "S400000", "S350000", Currency(20), "022"},
        {"Schweiz", "Kontenplan für KMU (Personengesellschaften)", "Kmu", "S320000", "S220000", Currency(8, 1000),
         "303"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        ASSERT_NO_FATAL_FAILURE(setUpCompany(c.country, c.chart, c.file));

        EXPECT_GT(ledger::test::CountRows(window(), "*sBilzTxt"), 10);
        std::set<std::string> vatNumbers;
        eachRow(nullptr, "*sUstVor", k::UstVorZeile,
                [&](tagWUXRECORD* r) { vatNumbers.insert(qvx::TextField(r, k::UstVorNr)); });
        EXPECT_TRUE(vatNumbers.count(c.vatReturnNumber)) << c.vatReturnNumber;

        ASSERT_NO_FATAL_FAILURE(storeCustomer());

        LONG key = -1;
        ASSERT_EQ(
            GetKontoInfo(window(), c.revenue, today_.year, nullptr, nullptr, nullptr, nullptr, &key, nullptr, TRUE), 1);
        const tagKDATE voucher{15, 1, today_.year};
        Currency rate;
        ASSERT_EQ(GetUStSatz(window(), key, &voucher, &rate), 1);
        EXPECT_EQ(rate, c.rate);
        const PERIODE period = MakePeriode(1, today_.year);
        ktfibu::CBuchungsAutomat engine;
        ASSERT_TRUE(engine.Open(window(), ktfibu::kBuchAutoSteuer));
        Currency tax = c.rate, discount;
        const DWORD number = engine.BuchungsSatz(1, -1, period, "RE-1", voucher, "Rechnung", nullptr, "D000001",
                                                 c.revenue, Currency(100), 'U', 'H', key, &tax, 0, nullptr, &discount,
                                                 nullptr, 0, nullptr, nullptr, nullptr, 0);
        EXPECT_NE(number, 0u) << engine.GetErrorText();
        ASSERT_TRUE(engine.Close(true));
        EXPECT_EQ(ledger::test::ReadBalance(window(), c.taxAccount, period).haben, c.rate);
        EXPECT_EQ(ledger::test::ReadBalance(window(), c.revenue, period).haben, Currency(100));
    }
}

// A company made from each shipped chart by the set-up (not the test
// fixture) has the business transactions with their tree, the expert
// mask's types and the currency list of its country, and posts with them:
// an invoice of 100 plus the normal rate's tax to a customer, whose item a
// payment with 2 % discount settles.
TEST_F(ShippedChartsTest, CompaniesMadeFromEveryChartPostAnInvoiceAndItsDiscountedPayment)
{
    struct Case {
        LONG country;
        const char* chart;
        const char* revenue;
        const char* bank;
        const char* currency;  // ISO code of the ledger currency
        Currency gross;
    };
    const Case cases[] = {
        {49, "SKR03 für Personengesellschaften und Einzelunternehmen", "S840000", "S120000", "EUR", Currency(119)},
        {49, "SKR04 für Personengesellschaften und Einzelunternehmen", "S440000", "S180000", "EUR", Currency(119)},
        {49, "Kontenrahmen für Freiberufler", "S840000", "S120000", "EUR", Currency(119)},
        {49, "SKR03 für Kapitalgesellschaften", "S840000", "S120000", "EUR", Currency(119)},
        {49, "SKR04 für Kapitalgesellschaften", "S440000", "S180000", "EUR", Currency(119)},
        {43, "RLG-Kontenrahmen (Stat. wahlweise)", "S400000", "S280000", "EUR", Currency(120)},
        {43, "Kontenrahmen für Freiberufler", "S400000", "S280000", "EUR", Currency(120)},
        {41, "Kontenplan für KMU (Personengesellschaften)", "S320000", "S102000", "CHF", Currency(108, 1000)},
        {41, "Kontenplan für KMU (AG's)", "S320000", "S102000", "CHF", Currency(108, 1000)},
    };
    constexpr LONG kInvoice = 2007, kPayment = 2001;  // business transactions of every template
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        const std::string path = (stamm_.parent_path() / ("Rahmen" + std::to_string(++made) + ".ktr")).string();
        ASSERT_TRUE(
            ktutils::CreateCompanyFromChart(window(), {path, "RAHMEN", "Rahmen GmbH", c.country, c.chart, today_.year}))
            << ::testing::PrintToString(Messages());
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info));
        ASSERT_TRUE(info->SetMandantDatei(path.c_str())) << ::testing::PrintToString(Messages());

        int transactions = 0, expert = 0;
        eachRow(ktfibu::Instance(), "$sBuchArt", ids::KtFibu::BuchArtNr, [&](tagWUXRECORD* r) {
            const char mask = qvx::CharField(r, ids::KtFibu::BuchArtMaske);
            transactions += mask == 0;
            expert += mask == ktfibu::kMaskExpert;
        });
        EXPECT_GE(transactions, 10);
        EXPECT_GE(expert, 10);
        EXPECT_GE(ledger::test::CountRows(window(), "$GEVOBaum"), 2);
        // The expert mask finds its types for an invoice and a payment.
        LONG invoiceType = -1, paymentType = -1;
        EXPECT_EQ(FindExpBuchArt(window(), &invoiceType, 0, "D", "E", "-", "U", 0, ktfibu::kMaskExpert), 1);
        EXPECT_EQ(FindExpBuchArt(window(), &paymentType, 0, "F", "D", "-", "-", 0, ktfibu::kMaskExpert), 1);
        EXPECT_GE(invoiceType, ktfibu::kFirstReservedGevoNumber);
        EXPECT_GE(paymentType, ktfibu::kFirstReservedGevoNumber);
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &constants, FALSE));
        char iso[8] = "";
        KtGetISOWaehrungCode(qvx::LongField(constants, k::FKonstFibuWaehrung), iso);
        EXPECT_STREQ(iso, c.currency);

        ASSERT_NO_FATAL_FAILURE(storeCustomer());

        // The chart's tax proposals: a domestic supplier's article of the
        // normal rate (designation 1) gets the input-tax key of that rate, a
        // domestic customer's the output-tax key.
        const tagKDATE voucher{15, 1, today_.year};
        const LONG inputKey = ktfibu::ProposedTaxKey(window(), ktfibu::kProposalSupplierArticle, 1, 1);
        Currency inputRate;
        EXPECT_EQ(GetVStSatz(window(), inputKey, &voucher, &inputRate), 1) << "V" << inputKey;
        EXPECT_EQ(inputRate, c.gross - Currency(100));
        EXPECT_EQ(ktfibu::ProposedTaxKey(window(), ktfibu::kProposalCustomerArticle, 1, 1), 1);

        // The values the standard mask takes from its business transactions.
        LONG invoiceItem = 0, paymentItem = 0;
        char taxKind = 0, taxSide = 0;
        ASSERT_EQ(GetBuchArt(window(), kInvoice, &invoiceItem, &taxKind, &taxSide, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr),
                  1);
        ASSERT_EQ(GetBuchArt(window(), kPayment, &paymentItem, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr),
                  1);
        LONG key = -1;
        ASSERT_EQ(
            GetKontoInfo(window(), c.revenue, today_.year, nullptr, nullptr, nullptr, nullptr, &key, nullptr, TRUE), 1);
        const Currency tax = c.gross - Currency(100);
        const Currency discount = c.gross * Currency(2) / Currency(100);
        const Currency paid = c.gross - discount;
        BUCHHANDLE h = nullptr;
        ASSERT_TRUE(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h));
        DWORD number = 0;
        const PERIODE period = MakePeriode(1, today_.year);
        EXPECT_NE(BuchungWriteSingleSatz(h, &number, 1, period, "RE-1", {15, 1, today_.year}, "Rechnung", nullptr,
                                         "D000001", c.revenue, Currency(100).Cy(), taxKind, taxSide, key, &tax.Cy(),
                                         invoiceItem, "RE-1", nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, -1),
                  0u);
        EXPECT_NE(BuchungWriteSingleSatz(h, &number, 1, period, "ZE-1", {20, 1, today_.year}, "Zahlung", nullptr,
                                         c.bank, "D000001", paid.Cy(), '-', '-', 0, nullptr, paymentItem, "RE-1",
                                         &discount.Cy(), nullptr, 0, nullptr, nullptr, nullptr, 0, -1),
                  0u);
        std::string error;
        BuchungGetError(h, &error);
        ASSERT_TRUE(BuchungClose(h, 1)) << error;
        const ledger::test::ItemState item = ledger::test::ReadItem(window(), "D000001", "RE-1");
        EXPECT_TRUE(item.exists);
        EXPECT_EQ(item.brutto, c.gross);
        EXPECT_EQ(item.rest, Currency());
        EXPECT_EQ(item.skonto, discount);
        EXPECT_EQ(item.ausgleich, 1);
    }
}

// The sample company the build makes opens and holds its year: the
// postings, the items left open after the dunning run that reminded of
// them, the half-year closed, and December's two invoices of order
// processing (numbered R...) posted after the dunning run.
TEST_F(ShippedChartsTest, TheSampleCompanyOpensWithItsYear)
{
    const fs::path copy = stamm_.parent_path() / "beispiel.ktr";
    fs::copy_file(KONTORA_SAMPLE_COMPANY, copy, fs::copy_options::overwrite_existing);
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(GetTlnInfo(window(), &info));
    ASSERT_TRUE(info->SetMandantDatei(copy.string().c_str())) << ::testing::PrintToString(Messages());
    EXPECT_EQ(ledger::test::CountRows(window(), "$bBuchung"), 39);
    qvx::RecordPtr reminders(dbCreateOpenRecord(window(), ktfibu::Instance(), "*MahnPositionen", 3));
    ASSERT_TRUE(reminders);
    EXPECT_EQ(dbGetRecordCount(reminders.get()), 3);
    int open = 0;
    eachRow(ktfibu::Instance(), "$bOpoMain", ids::KtFibu::OpMainMainIndex, [&](tagWUXRECORD* r) {
        if (qvx::LongField(r, ids::KtFibu::OpMainAusgleich) == 0) {
            ++open;
            const std::string number = qvx::TextField(r, ids::KtFibu::OpMainNummer);
            EXPECT_EQ(qvx::LongField(r, ids::KtFibu::OpMainMahnKz), number[0] == 'R' ? 0 : 1) << number;
        }
    });
    EXPECT_EQ(open, 5);
    LONG closedThrough = 0;
    ASSERT_TRUE(ktfibu::LedgerInfo(window(), 2025, ktfibu::kInfoClosedThrough, &closedThrough));
    EXPECT_EQ(closedThrough, 6);
    EXPECT_EQ(ledger::test::ReadBalance(window(), "S840000", MakePeriode(1, 2025)).haben, Currency(3530));
}

// A new customer of a company set up in the wizard: the lists of its
// dialog come filled from what the set-up brought along: the shipped
// countries, the chart's tax groups and customer groups, the company's
// currencies, and the tax calculations in German.
TEST_F(ShippedChartsTest, ANewCustomerOfAWizardCompanyFindsItsListsFilled)
{
    ASSERT_NO_FATAL_FAILURE(setUpCompany("Deutschland", "SKR03 für Personengesellschaften und Einzelunternehmen", "Neu"));
    using Texts = std::vector<std::string>;
    Texts countries, taxGroups, groups, currencies, taxModes;
    qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
            countries = d.entries(k::PersKtoLaendercode);
            EXPECT_TRUE(d.selectPage(6));
            taxGroups = d.entries(k::PersKtoStSchl);
            groups = d.entries(k::PersKtoGruppe);
            currencies = d.entries(k::PersKtoDefWaehrungIdx);
            taxModes = d.entries(k::PersKtoStBerechnung);
            ledger::test::Picture(d.window(), "neuer_kunde_fibu.png");
            EXPECT_TRUE(d.cancel());
        });
        list.newRow();
        EXPECT_TRUE(list.close());
    });
    BrowsePersKto(window(), nullptr, nullptr, 'D');
    EXPECT_GT(countries.size(), 20u);
    EXPECT_NE(std::find(countries.begin(), countries.end(), "Deutschland"), countries.end());
    EXPECT_EQ(taxGroups, (Texts{"1 Kunden Inland", "2 Kunden EU", "3 Kunden Drittland"}));
    EXPECT_EQ(groups, (Texts{"1 Kunden Inland", "2 Kunden EU", "3 Kunden Drittland"}));
    EXPECT_EQ(currencies, (Texts{"DM", "\u20ac"}));
    EXPECT_EQ(taxModes, (Texts{"Keine Steuer", "Inklusive", "Exklusive"}));
}

}  // namespace
