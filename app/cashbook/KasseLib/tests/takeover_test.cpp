// Order processing's cash sales in the cash book, on a company made from the
// shipped SKR 03 as the set-up wizard makes it: the register made by the
// cash book on the cash account that the order-processing constants name,
// a cash sale printed for good and posted in order processing; the voucher
// type of cash sales is the one the new company starts with. At the next
// load the sale is a posted receipt with the split row that pays its open
// item; its posting reversed in order processing takes the line out again,
// or, while the sale still waited, the waiting row.
// A write that fails on the way leaves line and transfer row as they were;
// a row that cannot come in stays, with its reason.
#include "KasseLib/takeover.h"

#include <functional>
#include <string>
#include <vector>

#include "AuftragLib/document_posting.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/tests/print_mode_fixture.h"
#include "KasseLib/lines.h"
#include "KasseLib/register_master.h"
#include "KasseLib/registers.h"
#include "KasseLib/voucher_types.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/periods.h"
#include "db/write_faults.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragLib.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

namespace kasse::takeover_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;
namespace kind = ktabf2::doc_kind;
using ktabf2::test::kArticle;
using ktabf2::test::kCustomer;

constexpr char kKasse[] = "S100000";  // the chart's "1000"
// The new company's voucher type of cash sales, after its five others,
// which its order-processing constants name.
constexpr LONG kBarverkaufArt = 6;

class Takeover : public printmode::test::PrintModeTest {
protected:
    void SetUp() override
    {
        PrintModeTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(DateToPeriode(window(), &today_, &period_));
        KassenDaten d;
        d.name = "Hauptkasse";
        d.konto = kKasse;
        d.eroeffDatum = tagKDATE{1, 1, static_cast<WORD>(year())};
        ASSERT_TRUE(FibuGetInfo(window(), 0, ktutils::kInfoLedgerCurrency, &d.waehrung));
        register_ = StoreNeueKasse(window(), &d);
        ASSERT_GT(register_, 0) << ::testing::PrintToString(shown());
        ASSERT_EQ(KasseAuswaehlen(window(), register_, period_), 1);
        shown();
    }

    // The order-processing constants' cash account and voucher type of cash
    // sales, as their dialog stores them.
    void setConstants(const char* konto, LONG belegArt)
    {
        orderConstants([&](tagWUXRECORD* c) {
            SetFieldValue(c, k::FKAbfKassenKonto, konto);
            qvx::SetLongField(c, k::FKAbfBelegArt, belegArt);
        });
    }

    // A cash sale of `cables` cables, printed for good with its amount paid
    // in cash and posted on the question after the print; its id.
    LONG sale(int cables)
    {
        Doc d = records();
        EXPECT_TRUE(create(d, kind::kBarverkauf, 0));
        tagCY quantity = Currency(cables).Cy();
        LONG position = 0;
        EXPECT_TRUE(ABFDocAddPosition(d.handle, 0, ktabf2::pos_type::kNormal, nullptr, kArticle, nullptr, nullptr,
                                      &quantity, 0, &position));
        LONG id = 0;
        EXPECT_FALSE(commit(d, &id).empty());
        load(id);
        const std::string paid = qvx::MoneyField(documents(), k::ABFDocBuchSumme).ToStr(2, 0);
        qvx::ScriptDialog("Inkasso", [&](qvx::DlgDriver& dlg) {
            EXPECT_TRUE(dlg.enter(t::itIkBar, paid)) << dlg.error();
            EXPECT_TRUE(dlg.ok()) << dlg.error();
        });
        qvx::HeadlessMessages().answer(IDYES);
        EXPECT_EQ(PrintDocument(window(), documents(), 0, 0), 1);
        EXPECT_GT(qvx::LongField(document(id).get(), k::ABFDocBuchNrBar), 0);
        shown();
        return id;
    }
    // Reverses the sale's posting in order processing (the ledger asks).
    void reverse(LONG id)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 1));
        qvx::SetLongField(r.get(), k::ABFDocId, id);
        ASSERT_TRUE(dbFind(r.get(), k::ABFDocId));
        qvx::HeadlessMessages().answer(IDOK);
        ASSERT_EQ(UnBuchSingleDoc(window(), r.get()), 1);
        shown();
    }

    // What the cash book does when it loads the current register.
    LONG takeOver()
    {
        KassenDaten d;
        GetKasseDaten(&d);
        return InsertAbfBuchungen(window(), &d);
    }
    std::vector<KassenZeile> lines() { return ReadZeilen(window(), register_, period_); }
    // The lines (running number, mark, voucher, split id), the split rows
    // and the waiting transfer rows.
    std::string state()
    {
        std::string text;
        for (const KassenZeile& z : lines())
            text += std::to_string(z.lfdNr) + z.verarb + z.belegNr + "/" + std::to_string(z.splitId) + " ";
        return text + "split " + std::to_string(rows("tKasSplit")) + " waiting " + std::to_string(rows("tKasTrans"));
    }
    static std::vector<std::string> shown()
    {
        std::vector<std::string> texts;
        for (const auto& m : qvx::HeadlessMessages().shown()) texts.push_back(m.plain);
        qvx::HeadlessMessages().reset();
        return texts;
    }

    LONG register_ = 0;
    PERIODE period_ = 0;
};

TEST_F(Takeover, EachCashSaleComesInAsAPostedReceiptAndGoesWhenItsPostingIsReversed)
{
    const LONG first = sale(4), second = sale(2);
    ASSERT_EQ(rows("tKasTrans"), 2);
    EXPECT_EQ(takeOver(), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{});

    const std::vector<KassenZeile> taken = lines();
    ASSERT_EQ(taken.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const qvx::RecordPtr d = document(i == 0 ? first : second);
        const std::string number = qvx::TextField(d.get(), k::ABFDocErfNr);
        const Currency total = qvx::MoneyField(d.get(), k::ABFDocBuchSumme);
        const KassenZeile& z = taken[i];
        EXPECT_EQ(z.lfdNr, LONG(i + 1)) << "each line its own running number";
        EXPECT_EQ(z.verarb, kUebernommen) << "already in the ledger";
        EXPECT_EQ(z.buchNr, DWORD(qvx::LongField(d.get(), k::ABFDocBuchNrBar)));
        EXPECT_EQ(z.buchPer, period_);
        EXPECT_EQ(z.belegNr, number);
        EXPECT_EQ(z.belegArt, kBarverkaufArt);
        EXPECT_TRUE(z.isEinnahme);
        EXPECT_EQ(z.einnahme, total);
        EXPECT_EQ(z.sachKto, kCustomer);
        EXPECT_EQ(z.opKontoNr, kCustomer);
        EXPECT_EQ(z.opNr, number);
        EXPECT_EQ(z.stArt, '-');
        // The split row pays the sale's open item.
        ktzvk::ZvkEinzelZahlung split;
        split.personKonto = kCustomer;
        ASSERT_EQ(KabuReadSplit(window(), z.splitId, &split), 1);
        EXPECT_EQ(split.Items()[0]->nummer, number);
        EXPECT_EQ(split.Items()[0]->brutto, total);
    }
    EXPECT_EQ(rows("tKasTrans"), 0);
    const std::string once = state();
    EXPECT_EQ(takeOver(), 1);
    EXPECT_EQ(state(), once) << "nothing comes in twice";

    reverse(first);
    ASSERT_EQ(rows("tKasTrans"), 1) << "the withdrawal";
    EXPECT_EQ(takeOver(), 1);
    const std::vector<KassenZeile> left = lines();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].belegNr, qvx::TextField(document(second).get(), k::ABFDocErfNr));
    EXPECT_EQ(rows("tKasSplit"), 1) << "the reversed sale's split row went with it";
    EXPECT_EQ(rows("tKasTrans"), 0);
}

// A sale reversed while it waited (here for the voucher type of cash sales)
// never comes in: its withdrawal takes its row along.
TEST_F(Takeover, ASaleReversedWhileItWaitedNeverComesIn)
{
    setConstants(kKasse, 0);
    const LONG id = sale(1);
    EXPECT_EQ(takeOver(), 1);
    EXPECT_EQ(shown().size(), 1u);
    ASSERT_EQ(state(), "split 0 waiting 1");
    reverse(id);
    EXPECT_EQ(takeOver(), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{}) << "nothing left to say";
    EXPECT_EQ(state(), "split 0 waiting 0");
    setConstants(kKasse, kBarverkaufArt);
    EXPECT_EQ(takeOver(), 1);
    EXPECT_EQ(state(), "split 0 waiting 0");
}

// The run shows its progress, a step a row; cancelled there, it keeps what
// came in and leaves the rest for the next load.
TEST_F(Takeover, ACancelledRunKeepsWhatCameInAndLeavesTheRest)
{
    sale(1);
    sale(2);
    qvx::HeadlessProgress().reset();
    qvx::HeadlessProgress().cancelAfter(1);
    EXPECT_EQ(takeOver(), 1);
    const auto progress = qvx::HeadlessProgress().shown();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].title, "Abf-Abgleich");
    EXPECT_EQ(progress[0].upper, 2);
    EXPECT_TRUE(progress[0].closed);
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(rows("tKasTrans"), 1);
    EXPECT_EQ(takeOver(), 1);
    EXPECT_EQ(lines().size(), 2u);
    EXPECT_EQ(rows("tKasTrans"), 0);
}

TEST_F(Takeover, AFailedWriteLeavesTheLineAndItsTransferRowAsTheyWere)
{
    const LONG id = sale(3);
    for (const char* step : {"Barverkauf", "Storno"}) {
        if (std::string(step) == "Storno") reverse(id);
        const std::string before = state();
        long n = 1;
        for (;; ++n) {
            qvx::db::RefuseWriteNumber(n);
            takeOver();
            const std::string table = qvx::db::RefusedWriteTable();
            qvx::db::RefuseWriteNumber(0);
            if (table.empty()) break;
            EXPECT_EQ(state(), before) << step << ": write " << n << " on " << table;
        }
        EXPECT_GT(n, 1) << step << ": no write failed";
        EXPECT_NE(state(), before) << step << ": tried again, it went through";
        EXPECT_EQ(rows("tKasTrans"), 0) << step;
        shown();
    }
    EXPECT_EQ(state(), "split 0 waiting 0");
}

TEST_F(Takeover, ARowThatCannotComeInStaysWithItsReason)
{
    const qvx::RecordPtr sold = document(sale(1));
    const DWORD posting = static_cast<DWORD>(qvx::LongField(sold.get(), k::ABFDocBuchNrBar));
    Belegart diverse;
    diverse.nummer = kBarverkaufArt + 1;
    diverse.konto = kDiverse;
    ASSERT_TRUE(StoreBelegart(window(), diverse));
    tagKDATE dayAfter{};
    JulianToDate(&dayAfter, DateToJulian(&today_) + 1);
    const std::string noVoucherType =
        "Es gibt keine Belegart für das Konto 'D000001'\nBitte legen Sie eine Belegart für dieses Konto an\nund "
        "tragen diese in den ABF-Konstanten ein.";

    const struct {
        const char* name;
        LONG land;
        std::function<void(KassenDaten&)> kasse;
        const char* konto;  // the order constants' cash account
        LONG belegArt;      // and voucher type of cash sales
        LONG result;
        std::vector<std::string> messages;
    } cases[] = {
        {"Bericht gedruckt",
         49,
         [&](KassenDaten& d) { d.gedrBis = period_ + 1; },
         kKasse,
         kBarverkaufArt,
         1,
         {"Der Kassenbericht wurde schon gedruckt. Es können keine weiteren Einträge vorgenommen werden."}},
        {"vor der Eröffnung",
         49,
         [&](KassenDaten& d) { d.eroeffDatum = dayAfter; },
         kKasse,
         kBarverkaufArt,
         1,
         {"Das Belegdatum der Buchung " + std::to_string(posting) + " liegt vor dem Eröffnungsdatum der Kasse"}},
        {"Belegart S DIV.", 49, [](KassenDaten&) {}, kKasse, kBarverkaufArt + 1, 1, {noVoucherType}},
        {"keine Belegart", 49, [](KassenDaten&) {}, kKasse, 0, 1, {noVoucherType}},
        {"Kasse auf anderem Konto",
         49,
         [](KassenDaten& d) {
             d.nummer += 1;
             d.konto = "S120000";
         },
         kKasse,
         kBarverkaufArt,
         1,
         {}},
        {"Kasse ohne Konto",
         49,
         [](KassenDaten& d) {
             d.nummer += 1;
             d.konto.clear();
         },
         "",
         kBarverkaufArt,
         0,
         {"Es wurde keine Kasse mit dem DM-Konto '', bzw. Euro-Konto '' gefunden.\nBitte legen Sie eine "
          "entsprechende Kasse für Barverkäufe an."}},
        {"keine Kasse auf dem Kassenkonto",
         49,
         [](KassenDaten&) {},
         "S100100",
         kBarverkaufArt,
         0,
         {"Es wurde keine Kasse mit dem DM-Konto 'S100100', bzw. Euro-Konto '' gefunden.\nBitte legen Sie eine "
          "entsprechende Kasse für Barverkäufe an."}},
        {"Österreich: Bericht gedruckt",
         43,
         [&](KassenDaten& d) { d.gedrBis = period_ + 1; },
         kKasse,
         kBarverkaufArt,
         1,
         {"Der Kassabericht wurde schon gedruckt. Es können keine weiteren Einträge vorgenommen werden."}},
        {"Österreich: vor der Eröffnung",
         43,
         [&](KassenDaten& d) { d.eroeffDatum = dayAfter; },
         kKasse,
         kBarverkaufArt,
         1,
         {"Das Belegdatum der Buchung " + std::to_string(posting) + " liegt vor dem Eröffnungsdatum der Kassa"}},
        {"Österreich: keine Kassa auf dem Kassenkonto",
         43,
         [](KassenDaten&) {},
         "S100100",
         kBarverkaufArt,
         0,
         {"Es wurde keine Kassa mit dem ATS-Konto 'S100100', bzw. Euro-Konto '' gefunden.\nBitte legen Sie eine "
          "entsprechende Kassa für Barverkäufe an."}},
        {"Schweiz: keine Kasse auf dem Kassenkonto",
         41,
         [](KassenDaten&) {},
         "S100100",
         kBarverkaufArt,
         0,
         {"Es wurde keine Kasse mit dem Konto 'S100100' gefunden.\nBitte legen Sie eine entsprechende Kasse für "
          "Barverkäufe an."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        companyConstants([&](tagWUXRECORD* r) { qvx::SetLongField(r, k::FKonstLaendercode, c.land); });
        setConstants(c.konto, c.belegArt);
        KassenDaten d;
        GetKasseDaten(&d);
        c.kasse(d);
        EXPECT_EQ(InsertAbfBuchungen(window(), &d), c.result);
        EXPECT_EQ(shown(), c.messages);
        EXPECT_EQ(state(), "split 0 waiting 1") << "the row waits";
    }

    companyConstants([](tagWUXRECORD* r) { qvx::SetLongField(r, k::FKonstLaendercode, 49); });
    // A voucher type of the customer's own account fits as well.
    Belegart customer;
    customer.nummer = kBarverkaufArt + 2;
    customer.konto = kCustomer;
    ASSERT_TRUE(StoreBelegart(window(), customer));
    setConstants(kKasse, customer.nummer);
    EXPECT_EQ(takeOver(), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_EQ(state(), "1-" + qvx::TextField(sold.get(), k::ABFDocErfNr) + "/1 split 1 waiting 0");
}

}  // namespace
}  // namespace kasse::takeover_test
