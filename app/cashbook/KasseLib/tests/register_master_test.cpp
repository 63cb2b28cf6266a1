// Creating and deleting registers with the checks of the register dialog.
#include "KasseLib/register_master.h"

#include "KasseLib/tests/cash_book_support.h"

namespace kasse::test {
namespace {

namespace k = ids::KtrWin;

// Checks the rules for creating and deleting a cash register through StoreNeueKasse and
// KasseLoeschen. The tests start from a valid register on a second cash account, alter what they
// need and compare the return value, the messages and the stored rows. Creation returns the new
// register number, or 0 when it is refused or cancelled. Questions to the user are answered from a
// queue that has to be filled before the call.
class RegisterMaster : public CashBookTest {
protected:
    // The base class sets up the company first, since the account is stored through its window.
    void SetUp() override
    {
        CashBookTest::SetUp();
        ledger::test::StoreAccount(window(), {"S100002", "Kasse Filiale", 'F'});
    }
    // Returns a valid register by value, so a test can spoil one field without affecting the next
    // case. The opening date of 1 March is what later gives gedrBis period 3.
    KassenDaten fresh()
    {
        KassenDaten d;
        d.name = "Filiale";
        d.konto = "S100002";
        d.eroeffDatum = Date(1, 3, kYear);
        return d;
    }
    // Gives the posting lock of a ledger account, or -1 when the account does not exist, so a
    // missing account cannot pass for an unlocked one.
    LONG locked(const char* konto)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 3));
        SetFieldValue(r.get(), k::SachKtoNummer, konto);
        return dbFind(r.get(), k::SachKtoNummer) ? qvx::LongField(r.get(), k::SachKtoBuchsperre) : -1;
    }
};

TEST_F(RegisterMaster, NewRegisterGetsTheNextNumberAndLocksItsAccount)
{
    KassenDaten d = fresh();
    // An empty name is not refused; the register is stored under a placeholder name.
    d.name.clear();
    EXPECT_EQ(StoreNeueKasse(window(), &d), 2);
    KassenDaten row;
    ASSERT_EQ(GetKasseInfo(window(), 2, &row), 1);
    EXPECT_EQ(row.name, "(ohne Bezeichnung)");
    EXPECT_EQ(row.isAuto, 1);
    EXPECT_EQ(row.gedrBis, Period(3)) << "printed up to the period of the opening date";
    EXPECT_EQ(locked("S100002"), 1) << "the ledger's own entry no longer posts to the cash account";
}

TEST_F(RegisterMaster, RefusedRegisters)
{
    // Each case changes one field of a valid register, so the message can be traced to that field
    // alone.
    struct Case {
        const char* what;
        void (*change)(KassenDaten&);
        const char* message;
    };
    const Case cases[] = {
        {"not a cash account", [](KassenDaten& d) { d.konto = ledger::test::kRevenue; },
         "$FDas Konto$C$S" "S840000" "$C$Fist kein gültiges Kassenkonto !$C"},
        {"no opening date", [](KassenDaten& d) { d.eroeffDatum = {}; }, "Es wurde kein Eröffnungsdatum angegeben !"},
        {"name taken", [](KassenDaten& d) { d.name = "Hauptkasse"; },
         "Die Kasse existiert bereits,$cbitte wählen Sie eine andere Bezeichnung!"},
        {"account taken", [](KassenDaten& d) { d.konto = kKasse; },
         "Das Konto wird bereits von einer anderen Kasse verwendet.$cBitte wählen Sie eine anderes Konto"},
    };
    for (const Case& c : cases) {
        KassenDaten d = fresh();
        c.change(d);
        EXPECT_EQ(StoreNeueKasse(window(), &d), 0) << c.what;
        const auto messages = qvx::HeadlessMessages().shown();
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].text, c.message) << c.what;
        // Empties the message list for the next case, which again expects exactly one message.
        qvx::HeadlessMessages().reset();
    }
    // With a null target GetKasseInfo serves as a plain test for existence.
    EXPECT_EQ(GetKasseInfo(window(), 2, nullptr), 0) << "nothing was stored";
}

TEST_F(RegisterMaster, OpeningBalanceAfterACarryForwardIsRefused)
{
    // Stores a carry-forward of 80 for the account in the same year, which conflicts with the
    // opening balance of 80 given to the register below.
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
    ASSERT_TRUE(r);
    ClearRecord(r.get());
    SetFieldValue(r.get(), k::SaldenKonto, "S100002");
    const LONG year = kYear;
    SetFieldValue(r.get(), k::SaldenJahr, &year);
    const tagCY vortrag = Amount(80).Cy();
    SetVectorFieldValue(r.get(), k::SaldenVortrag, 12, &vortrag);
    ASSERT_TRUE(dbStore(r.get(), k::SaldenMainIndex));
    KassenDaten d = fresh();
    d.eroeffBestand = Amount(80);
    EXPECT_EQ(StoreNeueKasse(window(), &d), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Es wurde bereits ein Saldovortrag\nals Eröffnungsbestand gebucht."});
    EXPECT_EQ(d.eroeffBestand, Currency()) << "the opening balance is cleared";
    // The same structure is passed again: the refusal set its opening balance to zero, so the
    // carry-forward no longer conflicts and the register gets number 2.
    EXPECT_EQ(StoreNeueKasse(window(), &d), 2) << "without one the register is stored";
}

TEST_F(RegisterMaster, WithoutCashAccountTheUserConfirms)
{
    KassenDaten d = fresh();
    d.konto.clear();
    // A missing cash account is a question rather than an error: Cancel gives 0 and stores
    // nothing, OK stores the register.
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(StoreNeueKasse(window(), &d), 0);
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(StoreNeueKasse(window(), &d), 2);
    KassenDaten row;
    ASSERT_EQ(GetKasseInfo(window(), 2, &row), 1);
    EXPECT_EQ(row.isAuto, 0) << "a register without cash account does not post";
}

TEST_F(RegisterMaster, DeletingARegister)
{
    KassenDaten d = fresh();
    ASSERT_EQ(StoreNeueKasse(window(), &d), 2);
    KassenZeile z = line(1, 20);
    // Moves the line to the register to be deleted; it stays unposted, which brings up the second
    // question below.
    z.kasseNr = 2;
    ktzvk::ZvkEinzelZahlung zahlung;
    auto row = std::make_unique<ktfibu::CZOP>();
    row->direktKonto = ledger::test::kRevenue;
    row->brutto = Amount(20);
    zahlung.AddOP(std::move(row));
    // Writes the split before the line is stored, because the call fills in splitId and the line
    // must carry it to find its split rows again.
    ASSERT_EQ(KabuWriteSplit(window(), &z.splitId, &zahlung), 1);
    store(z);

    // The current register is refused outright, before any question is asked.
    EXPECT_EQ(KasseLoeschen(window(), kRegister), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Die aktuelle Kasse kann nicht gelöscht werden!"});

    // Cancel at the first question ends the deletion, so one answer is enough here.
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(KasseLoeschen(window(), 2), 0);
    qvx::HeadlessMessages().answer(IDOK);
    // The second answer is for the unposted line: No keeps both the register and its line.
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(KasseLoeschen(window(), 2), 0) << "a line is not posted yet";
    EXPECT_EQ(ReadZeilen(window(), 2, Period(3)).size(), 1u);
    shown();

    qvx::HeadlessMessages().answer(IDOK);
    // Yes to the second question deletes the register together with its unposted line and that
    // line's split rows.
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(KasseLoeschen(window(), 2), 1);
    EXPECT_EQ(GetKasseInfo(window(), 2, nullptr), 0);
    EXPECT_TRUE(ReadZeilen(window(), 2, Period(3)).empty());
    ktzvk::ZvkEinzelZahlung back;
    EXPECT_EQ(KabuReadSplit(window(), z.splitId, &back), 0) << "the split rows went with the line";
}

}  // namespace
}  // namespace kasse::test
