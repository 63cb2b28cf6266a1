// The payment run and the statement reconciliation killed at points spread
// over them (a test process of their own, killed with SIGKILL): the books
// stay consistent, each run is whole or absent, and the run after the kill
// completes what the killed one left, paying no item twice.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "KtFibu/tests/books_check.h"
#include "KtFibu/tests/workstation_support.h"
#include "KtUtils/currencies.h"
#include "KtZvk/dtaus.h"
#include "KtZvk/purpose_archive.h"
#include "ZahlungLib/execution.h"
#include "ZahlungLib/reconciliation.h"
#include "ZahlungLib/tests/payment_support.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtFibu.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

namespace zahlung::test::killed {
namespace {

constexpr char kFolder[] = "ZAHLUNG_KILLED_FOLDER";
constexpr char kPoint[] = "ZAHLUNG_KILLED_POINT";

// Where the run is killed: at the n-th step of its progress windows; when
// it reaches the point between its preparing and its posting (the posting
// question of the payment run, the statement read in the reconciliation);
// or when the n-th transaction level ends after that point, the last of
// them the commit.
enum class Hook { Step, Question, Level };
struct Point {
    Hook hook;
    int n = 0;
};

std::string Encoded(Point p) { return std::to_string(static_cast<int>(p.hook)) + " " + std::to_string(p.n); }

Point Decoded(const char* text)
{
    std::istringstream in(text);
    int hook = 0;
    Point p{Hook::Step};
    in >> hook >> p.n;
    p.hook = static_cast<Hook>(hook);
    return p;
}

// Kills its process at the point; counts what it saw for a run that
// ended without reaching it.
class Killer : public qvx::ProgressPresenter, public DbTransWatcher {
public:
    Killer(HWND window, Point point) : window_(window), point_(point)
    {
        qvx::SetProgressPresenter(this);
        dbAddTransWatcher(window, this);
    }
    ~Killer()
    {
        dbRemoveTransWatcher(window_, this);
        qvx::SetProgressPresenter(nullptr);
    }
    Killer(const Killer&) = delete;
    Killer& operator=(const Killer&) = delete;

    void question()
    {
        if (point_.hook == Hook::Question) std::raise(SIGKILL);
        armed_ = true;
    }
    void levelEnded(int level, bool) override
    {
        if (!armed_) return;
        ended_ += " " + std::to_string(level);
        if (++levels_ == point_.n && point_.hook == Hook::Level) std::raise(SIGKILL);
    }
    std::unique_ptr<qvx::ProgressView> open(const qvx::ProgressState&) override
    {
        return std::make_unique<View>(*this);
    }
    void setWaitCursor(bool) override {}
    std::string seen() const
    {
        return std::to_string(steps_) + " steps, levels ended after the question:" + ended_;
    }

private:
    class View : public qvx::ProgressView {
    public:
        explicit View(Killer& killer) : killer_(killer) {}
        void update(const qvx::ProgressState&) override
        {
            if (++killer_.steps_ == killer_.point_.n && killer_.point_.hook == Hook::Step) std::raise(SIGKILL);
        }
        bool cancelled() override { return false; }

    private:
        Killer& killer_;
    };
    HWND window_;
    Point point_;
    bool armed_ = false;
    int steps_ = 0, levels_ = 0;
    std::string ended_;
};

// The killed workstation: the company of the test in the folder, its
// forms for the prints.
class Workstation : public ledger::test::WorkstationCompany {
public:
    explicit Workstation(const char* folder) : WorkstationCompany(folder)
    {
        frame().global_forms = KONTORA_FORMS;
    }
};

// The killed workstation's side: the run (window, company folder, killer;
// gives its protocol) on the company of the variables until the killer
// stops it. Skipped when the variables are missing: it runs only as the
// process a KilledRuns test starts.
template <typename Run>
void RunUntilKilled(Run run)
{
    const char* folder = std::getenv(kFolder);
    const char* point = std::getenv(kPoint);
    if (!folder || !point) GTEST_SKIP() << "the killed workstation of a KilledRuns test";
    Workstation company(folder);
    ASSERT_TRUE(company.started());
    Killer killer(company.window(), Decoded(point));
    const std::string protocol = run(company.window(), std::string(folder), killer);
    ADD_FAILURE() << "the run ended before its point " << point << ": " << killer.seen() << "\n" << protocol;
}

// ---- the payment run

constexpr char kSupplier2[] = "K000002";
constexpr char kSupplier3[] = "K000003";

struct Invoice {
    const char* supplier;
    const char* nummer;
    int amount;
};
constexpr Invoice kInvoices[] = {{kSupplier, "RE-1", 1000},
                                 {kSupplier, "RE-2", 500},
                                 {kSupplier2, "RE-3", 800},
                                 {kSupplier3, "RE-4", 300},
                                 {kSupplier3, "RE-5", 200}};

// The user agrees to the posting; the killer hears of the question first.
void AgreeToPost(Killer& killer)
{
    qvx::ScriptDialog("Buchen", [&killer](qvx::DlgDriver& d) {
        killer.question();
        EXPECT_TRUE(d.click(1)) << d.error();
    });
}

TEST(KilledPaymentWorkstation, RunsThePaymentsUntilKilled)
{
    RunUntilKilled([](HWND window, const std::string&, Killer& killer) {
        AgreeToPost(killer);
        std::string protocol;
        EinmalAusfuehren(window, Transfer(), &protocol, nullptr);
        return protocol;
    });
}

// The data-carrier file of a run, at the name the bank-file dialog is
// given; the dialog keeps its processing date.
std::string DataCarrierFile(const std::string& folder) { return folder + "/DTAUS1"; }

Ausfuehrung DataCarrierRun(const std::string& folder)
{
    qvx::ScriptDialog("ExecDDTA", [folder](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(ids::KtZvk::DTA_Datei, DataCarrierFile(folder))) << d.error();
        EXPECT_TRUE(d.enter(ids::KtZvk::DTA_ID, "4711")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    Ausfuehrung a = Transfer();
    a.zahlungsart = ktzvk::kZArtDTA;
    return a;
}

TEST(KilledPaymentWorkstation, WritesTheFileUntilKilled)
{
    RunUntilKilled([](HWND window, const std::string& folder, Killer& killer) {
        AgreeToPost(killer);
        std::string protocol;
        EinmalAusfuehren(window, DataCarrierRun(folder), &protocol, nullptr);
        return protocol;
    });
}

class KilledRuns : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        storePerson(kSupplier2, 'K', 1);
        storePerson(kSupplier3, 'K', 1);
        setBank(kSupplier2, "2222222222", "70050000");
        setBank(kSupplier3, "3333333333", "70050000");
    }

    // Starts the workstation that runs until killed at the point; false
    // when it ended otherwise.
    bool killedAt(const char* test, Point point)
    {
        const pid_t child =
            qvx::testing::StartTestProcess(test, {{kFolder, company().folder()}, {kPoint, Encoded(point)}});
        return qvx::testing::WaitForTestProcess(child) == -1;
    }

    std::string count(const char* table, HINSTANCE library)
    {
        return table + std::string(" ") +
               std::to_string(library ? rows(table, library) : CountRows(window(), table));
    }
    std::string balance(const char* account)
    {
        return account + std::string(" ") + ReadBalance(window(), account, Period(3)).saldo.ToStr(2, 0);
    }
};

TEST_F(KilledRuns, PaymentRun)
{
    for (const Invoice& i : kInvoices) postInvoice(i.nummer, Currency(i.amount), i.supplier);
    ASSERT_EQ(propose(), 5);
    // The individual purpose text of a supplier goes with its lines.
    {
        ktzvk::CVZArchiv archiv;
        ASSERT_TRUE(archiv.Init(window()));
        ASSERT_TRUE(archiv.SetVZweck(kSupplier2, "Rechnung RE-3"));
        archiv.Close();
    }
    auto books = [this] {
        std::vector<std::string> out{count("$bBuchung", nullptr), count("$bBuchSub", nullptr),
                                     count("$DlgDaten", ktzvk::Instance()), count("$BZahl", Instance()),
                                     count("$BOPZahl", Instance()), count("$BSmlZlg", Instance()),
                                     count("$VZ", ktzvk::Instance())};
        for (const Invoice& i : kInvoices)
            out.push_back(std::string(i.nummer) + " " + ReadItem(window(), i.supplier, i.nummer).rest.ToStr(2, 0));
        for (const char* account : {kBank, kPayables, kDiscountReceived, kInputTaxAccount, kSupplier, kSupplier2,
                                    kSupplier3})
            out.push_back(balance(account));
        return out;
    };
    const std::vector<std::string> before = books();
    // The purpose texts (steps 1 to 3) and the output of the three payments
    // (4 to 6), the question, each payment posted (levels 1 to 3) and the
    // ledger's postings closed (4), all inside the run's transaction.
    const Point absent[] = {{Hook::Step, 1},  {Hook::Step, 3},  {Hook::Step, 4},  {Hook::Step, 6},
                            {Hook::Question}, {Hook::Level, 1}, {Hook::Level, 2}, {Hook::Level, 3},
                            {Hook::Level, 4}};
    for (const Point& p : absent) {
        SCOPED_TRACE(Encoded(p));
        ASSERT_TRUE(killedAt("KilledPaymentWorkstation.RunsThePaymentsUntilKilled", p));
        EXPECT_EQ(books(), before);
        ledger::test::ExpectBooksConsistent(window(), company().companyFile(), kYear);
    }

    // Killed right after its commit, the run after them is whole: every
    // item paid, each payment recorded, the list and the purpose text of
    // the paid supplier gone.
    ASSERT_TRUE(killedAt("KilledPaymentWorkstation.RunsThePaymentsUntilKilled", {Hook::Level, 5}));
    const std::vector<std::string> after = books();
    const std::vector<std::string> whole{"$DlgDaten 0", "$BZahl 3",   "$BOPZahl 5", "$BSmlZlg 1",
                                         "$VZ 0",       "RE-1 0,00",  "RE-2 0,00",  "RE-3 0,00",
                                         "RE-4 0,00",   "RE-5 0,00",  "S120000 -2744,00"};
    EXPECT_EQ(std::vector<std::string>(after.begin() + 2, after.begin() + 2 + whole.size()), whole);
    ledger::test::ExpectBooksConsistent(window(), company().companyFile(), kYear);

    // Run again, nothing is left to pay.
    std::string protocol;
    EXPECT_EQ(EinmalAusfuehren(window(), Transfer(), &protocol, nullptr), 0) << protocol;
    EXPECT_EQ(books(), after);
}

// A data-carrier run killed before its commit leaves its file, as a
// declined posting does, and its lines in the list; the run after it
// writes the file anew under the same name, each payment once, and posts.
TEST_F(KilledRuns, DataCarrierRun)
{
    // The house bank's dialog agrees the data-carrier file as well.
    masterdata::test::ChangeHouseBank(window(), 1, [](tagWUXRECORD* r) {
        const LONG types = qvx::LongField(r, ids::KtrWin::HBZArten) | (1L << (ktzvk::kZArtDTA - 1));
        qvx::SetLongField(r, ids::KtrWin::HBZArten, types);
    });
    for (const Invoice& i : kInvoices) postInvoice(i.nummer, Currency(i.amount), i.supplier);
    ASSERT_EQ(propose(), 5);
    const std::string file = DataCarrierFile(company().folder());
    const long postings = CountRows(window(), "$bBuchung");
    for (const Point& p : {Point{Hook::Question}, Point{Hook::Level, 4}}) {
        SCOPED_TRACE(Encoded(p));
        ASSERT_TRUE(killedAt("KilledPaymentWorkstation.WritesTheFileUntilKilled", p));
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(CountRows(window(), "$bBuchung"), postings);
        EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 5);
        EXPECT_EQ(rows("$BZahl", Instance()), 0);
        ledger::test::ExpectBooksConsistent(window(), company().companyFile(), kYear);
    }
    qvx::ScriptDialog("Buchen", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.click(1)) << d.error(); });
    std::string protocol;
    ASSERT_EQ(EinmalAusfuehren(window(), DataCarrierRun(company().folder()), &protocol, nullptr), 1) << protocol;
    // One payment record (C, the bank codes of both sides) for each supplier.
    const std::string written = qvx::ReadWholeFile(file).value_or("");
    std::size_t payments = 0;
    for (std::size_t at = written.find("C7005000070050000"); at != std::string::npos;
         at = written.find("C7005000070050000", at + 1))
        ++payments;
    EXPECT_EQ(payments, 3u) << written;
    for (const char* account : {"2222222222", "3333333333"}) {
        EXPECT_NE(written.find(account), std::string::npos) << account;
        EXPECT_EQ(written.find(account), written.rfind(account)) << account;
    }
    for (const Invoice& i : kInvoices) EXPECT_EQ(ReadItem(window(), i.supplier, i.nummer).rest.Value(), 0) << i.nummer;
    EXPECT_EQ(rows("$BZahl", Instance()), 3);
    ledger::test::ExpectBooksConsistent(window(), company().companyFile(), kYear);
}

// ---- the statement reconciliation

// The bank's statement of 10 March: three supplier payments, interest and
// a fee.
constexpr char kStatement[] =
    "70050000\r\n1234567890\r\n\r\n:20:STARTUMS\r\n:25:70050000/1234567890\r\n:28C:7/1\r\n"
    ":60F:C010309EUR5000,00\r\n"
    ":61:0103100310D980,00NTRFNONREF\r\n:86:020?20RE-1 Lieferant\r\n"
    ":61:0103100310D784,00NTRFNONREF\r\n:86:020?20RE-3 Lieferant\r\n"
    ":61:0103100310C119,00NTRFNONREF\r\n:86:051?20Zinsen\r\n"
    ":61:0103100310D14,50NTRFNONREF\r\n:86:020?20Porto\r\n"
    ":61:0103100310D294,00NTRFNONREF\r\n:86:020?20RE-4 Lieferant\r\n"
    ":62F:C010310EUR3046,50\r\n";
constexpr int kStatementLines = 5;

// What the user does in the grid with each line of the statement: the
// account, and the item the payment settles; the fee is kept back.
struct Assignment {
    const char* purpose;
    const char* account;
    const char* item;  // null: no item
    char mark;
};
constexpr Assignment kAssignments[] = {{"RE-1 Lieferant", kSupplier, "RE-1", '!'},
                                       {"RE-3 Lieferant", kSupplier2, "RE-3", '!'},
                                       {"Zinsen", kRevenue, nullptr, '!'},
                                       {"Porto", kExpense, nullptr, '-'},
                                       {"RE-4 Lieferant", kSupplier3, "RE-4", '!'}};

std::string StatementFile(const std::string& folder) { return folder + "/auszug.sta"; }

// The reconciliation dialog's run: its kept lines, the statement read,
// the lines assigned, then posted; the killer hears when the statement
// is read.
int Reconcile(HWND window, const std::string& folder, Killer* killer)
{
    AbglKopf kopf;
    kopf.hausbank = 1;
    kopf.datum = Date(10, 3, kYear);
    kopf.periode = Period(3);
    std::vector<AbglZeile> lines;
    EXPECT_TRUE(ZurueckgestellteLesen(window, 1, &lines));
    std::string log;
    qvx::HeadlessFiles().pick(StatementFile(folder));
    EXPECT_GE(AuszugEinlesen(window, &kopf, &lines, &log), 0) << log;
    qvx::HeadlessFiles().reset();
    if (killer) killer->question();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        AbglZeile& line = lines[i];
        for (const Assignment& a : kAssignments) {
            if (line.vzweck.rfind(a.purpose, 0) != 0) continue;
            line.konto = a.account;
            line.buchen = a.mark;
            if (a.mark == '!') {
                line.status &= ~kAbglZurueck;
                line.buchen = Buchungsmarke(window, line, '!');
            }
            if (!a.item) continue;
            qvx::ScriptDialog("ZVKOpZahlung", [&a](qvx::DlgDriver& d) {
                namespace f = ids::KtFibu;
                EXPECT_TRUE(d.enterCell(f::tOPNummer, 0, f::tOPNummer, a.item)) << d.error();
                EXPECT_TRUE(d.click(3005)) << d.error();
            });
            EXPECT_EQ(OpAufteilung(window, lines, i, kopf), 1) << a.item;
        }
    }
    AbglErgebnis result;
    return AbgleichBuchen(window, kopf, lines, &result);
}

TEST(KilledReconciliationWorkstation, ReconcilesUntilKilled)
{
    RunUntilKilled([](HWND window, const std::string& folder, Killer& killer) {
        Reconcile(window, folder, &killer);
        return std::string();
    });
}

TEST_F(KilledRuns, Reconciliation)
{
    KtInitWaehrung(window());
    for (const char* t : {"$Abgleich", "$Abgl_OP", "$ZAbglDat"})
        qvx::RecordPtr(dbCreateOpenRecord(window(), Instance(), t, ktutils::kOpenReadWrite));
    for (const Invoice& i : kInvoices) postInvoice(i.nummer, Currency(i.amount), i.supplier);
    ASSERT_TRUE(qvx::WriteFileAtomically(StatementFile(company().folder()), kStatement, 0600));
    auto taken = [this] {
        return dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM ZUmsatzImport WHERE ZUIHBNr = ?", {1});
    };
    auto books = [this] {
        std::vector<std::string> out{count("$bBuchung", nullptr), count("$bBuchSub", nullptr),
                                     count("$ZAbglDat", Instance())};
        for (const Invoice& i : kInvoices)
            out.push_back(std::string(i.nummer) + " " + ReadItem(window(), i.supplier, i.nummer).rest.ToStr(2, 0));
        for (const char* account : {kBank, kRevenue, kPayables, kDiscountReceived, kSupplier, kSupplier2, kSupplier3})
            out.push_back(balance(account));
        return out;
    };
    const std::vector<std::string> before = books();
    // The statement's lines inserted (steps 1 to 5), the statement read,
    // the payments posted and closed (levels 1 and 2, 3 and 4, 6 and 7)
    // and the interest posted (5), all before the commit.
    const Point absent[] = {{Hook::Step, 1},  {Hook::Step, 3},  {Hook::Step, 5},  {Hook::Question},
                            {Hook::Level, 1}, {Hook::Level, 3}, {Hook::Level, 5}, {Hook::Level, 6},
                            {Hook::Level, 7}};
    for (const Point& p : absent) {
        SCOPED_TRACE(Encoded(p));
        ASSERT_TRUE(killedAt("KilledReconciliationWorkstation.ReconcilesUntilKilled", p));
        EXPECT_EQ(books(), before);
        // A line recorded as read is kept for the house bank, so that no
        // reading after the kill misses it.
        const long kept = rows("$Abgleich", Instance());
        EXPECT_EQ(kept, taken());
        EXPECT_TRUE(kept == 0 || kept == kStatementLines) << kept;
        ledger::test::ExpectBooksConsistent(window(), company().companyFile(), kYear);
    }

    // Killed right after its commit, the reconciliation after them is
    // whole: the three items paid, the interest posted, the fee kept.
    ASSERT_TRUE(killedAt("KilledReconciliationWorkstation.ReconcilesUntilKilled", {Hook::Level, 8}));
    const std::vector<std::string> after = books();
    const std::vector<std::string> whole{"$ZAbglDat 1", "RE-1 0,00",        "RE-2 500,00",      "RE-3 0,00",
                                         "RE-4 0,00",   "RE-5 200,00",      "S120000 -1939,00", "S840000 -119,00"};
    EXPECT_EQ(std::vector<std::string>(after.begin() + 2, after.begin() + 2 + whole.size()), whole);
    EXPECT_EQ(rows("$Abgleich", Instance()), 1);
    EXPECT_EQ(taken(), kStatementLines);
    ledger::test::ExpectBooksConsistent(window(), company().companyFile(), kYear);

    // The dialog again: the fee still kept, no line of the statement twice.
    EXPECT_EQ(Reconcile(window(), company().folder(), nullptr), 1);
    EXPECT_EQ(books(), after);
    EXPECT_EQ(rows("$Abgleich", Instance()), 1);
}

}  // namespace
}  // namespace zahlung::test::killed
