// Choosing a register and the periods of its cash book.
#include "KasseLib/register_choice.h"

#include "KasseLib/tests/cash_book_support.h"
#include "KtUtils/tests/test_support.h"
#include "dlg/dlg_driver.h"
#include "host/host_dialogs.h"
#include "utils/values.h"
#include "testing/qt_app.h"

namespace kasse::test {
namespace {

namespace k = ids::KtrWin;

// Checks how a user picks a cash register and which periods its cash book offers. The period test
// rewrites the stored register row and reads back the list from KassenPerioden. The dialog tests
// queue their scripts and message answers first, because SelectKasse and BrowseKassen run the
// whole dialog before they return. The outcome is then read from the return value, the current
// register or the stored row.
class RegisterChoice : public CashBookTest {
protected:
    // Finds the row by its number before setting the other fields, so that dbUpdate changes the
    // existing register. The opening date is fixed at 1 May, which lets a test place gedrBis
    // before or after the opening period.
    void setPeriods(PERIODE gedrBis, PERIODE letzte)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sKassen", 1));
        LONG nummer = kRegister;
        SetFieldValue(r.get(), k::KasseNummer, &nummer);
        ASSERT_TRUE(dbFind(r.get(), k::KasseNummer));
        SetFieldValue(r.get(), k::KasseGedrBis, &gedrBis);
        SetFieldValue(r.get(), k::KasseLetzteBuchPer, &letzte);
        const tagKDATE opened = Date(1, 5, kYear);
        SetFieldValue(r.get(), k::KasseEroeffDatum, &opened);
        ASSERT_TRUE(dbUpdate(r.get(), k::KasseNummer));
    }
};

TEST_F(RegisterChoice, PeriodsWithoutTheClosingPeriodAndWithTheirPrintedMark)
{
    // The following ledger year must exist, or the list could not run on from December into the
    // next January.
    storeYear(kYear + 1);
    // Printed up to period 3, although the register opened in May.
    setPeriods(Period(4), Period(6));
    // The call has to replace this start value with a row index: the list starts at period 4, so
    // last-posting period 6 gives index 2.
    int vorwahl = -2;
    const std::vector<KassenPeriode> rows = KassenPerioden(window(), kRegister, &vorwahl);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().periode, Period(4)) << "back to the first period not yet printed";
    for (const KassenPeriode& row : rows) EXPECT_NE(PeriodeGetPeriode(row.periode), 13u) << row.text;
    EXPECT_EQ(rows[vorwahl].periode, Period(6));
    // An unprinted period has no \x03 mark, and the month name follows the tab directly.
    EXPECT_EQ(rows[0].text.rfind("\x03"), std::string::npos);
    EXPECT_EQ(rows[0].text.substr(rows[0].text.find('\t') + 1), "April");
    PERIODE first = 0, last = 0;
    KabuGetFirstLastBuchPeriode(window(), &first, &last);
    // The ledger's last open period may be closing period 13, which the list leaves out, so
    // December is then the expected end.
    const PERIODE bis = PeriodeGetPeriode(last) == 13 ? MakePeriode(12, PeriodeGetJahr(last)) : last;
    EXPECT_EQ(rows.back().periode, bis) << "up to the ledger's last open period";
    // Starting at period 4, index 8 is period 12. Index 9 is already January of the next year,
    // which shows that period 13 is skipped between them.
    EXPECT_EQ(rows[8].periode, Period(12));
    EXPECT_EQ(rows[9].periode, MakePeriode(1, kYear + 1));

    // gedrBis is the first period not yet printed. With 7 the list starts at the opening period 5,
    // so index 1 (June) is marked as printed and index 2 (July) is not.
    setPeriods(Period(7), Period(6));
    const std::vector<KassenPeriode> printed = KassenPerioden(window(), kRegister, nullptr);
    EXPECT_EQ(printed.front().periode, Period(5)) << "from the opening period";
    EXPECT_TRUE(printed[1].gedruckt);
    EXPECT_NE(printed[1].text.find("\t\x03"), std::string::npos);
    EXPECT_FALSE(printed[2].gedruckt);
    // An unknown register number gives an empty list, and the preselection pointer may be null.
    EXPECT_TRUE(KassenPerioden(window(), 99, nullptr).empty());
}

TEST_F(RegisterChoice, SelectionMakesTheChosenRegisterCurrent)
{
    // Stored without a cash account, which the selection list shows as a single blank between the
    // tabs.
    storeRegister(2, "Filiale", "");
    qvx::ScriptDialog("LSKASSEN", [](qvx::DlgDriver& d) {
        const auto entries = d.entries(3003);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0], "Hauptkasse\tS100000\tEUR");
        EXPECT_EQ(entries[1], "Filiale\t \tEUR");
        EXPECT_EQ(d.curIndex(3003), 0);
        // A double click on the second row both selects it and ends the dialog, so no separate OK
        // is needed.
        EXPECT_TRUE(d.dblClick(3003, 1)) << d.error();
    });
    EXPECT_NE(SelectKasse(window()), 0);
    KassenDaten d;
    GetKasseDaten(&d);
    EXPECT_EQ(d.nummer, 2);
    EXPECT_EQ(d.name, "Filiale");
    PERIODE first = 0, last = 0;
    KabuGetFirstLastBuchPeriode(window(), &first, &last);
    if (PeriodeGetPeriode(last) > 12) last = MakePeriode(12, PeriodeGetJahr(last));
    EXPECT_EQ(d.buchPer, last) << "the ledger's last open period (December for the closing period)";

    // Cancelling returns 0, which tells the caller that no register was chosen.
    qvx::ScriptDialog("LSKASSEN", [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.cancel()); });
    EXPECT_EQ(SelectKasse(window()), 0);
}

}  // namespace
}  // namespace kasse::test

namespace kasse::test {
namespace {

namespace s = ids::KasseLib;

TEST_F(RegisterChoice, RegisterListCreatesARegisterAndTakesItWithItsPeriod)
{
    qvx::ScriptDialog("BRKASSEN", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.entries(s::itRegisterListe).size(), 1u);
        EXPECT_FALSE(d.entries(s::itPeriodenListe).empty());
        ktutils::test::Picture(d.window(), "kassenliste.png", "kassenbuch");
        // The inner script is queued while the list is open and before the click on itKasseNeu,
        // since that click opens the register dialog and returns after it has closed.
        qvx::ScriptDialog("KASSEN", [](qvx::DlgDriver& k) {
            EXPECT_EQ(k.caption(), "Neuanlage Kassenbuch");
            EXPECT_TRUE(k.enter(s::itKasseBez, "Filiale"));
            ktutils::test::Picture(k.window(), "kassendialog.png", "kassenbuch");
            EXPECT_TRUE(k.ok()) << k.error();
        });
        qvx::HeadlessMessages().answer(IDOK);  // no cash account: no link to the ledger
        EXPECT_TRUE(d.click(s::itKasseNeu)) << d.error();
        ASSERT_EQ(d.entries(s::itRegisterListe).size(), 2u);
        // Compares just the start of the entry: name, blank account and the tab before the next
        // column.
        EXPECT_EQ(d.entries(s::itRegisterListe)[1].rfind("Filiale\t \t", 0), 0u);
        EXPECT_EQ(d.curIndex(s::itRegisterListe), 1) << "the new register is selected";
        ASSERT_FALSE(d.entries(s::itPeriodenListe).empty());
        EXPECT_TRUE(d.ok()) << d.error();
    });
    // The number goes in as the current register and comes back as the chosen one, here from
    // kRegister to 2.
    LONG nummer = kRegister;
    ASSERT_EQ(BrowseKassen(window(), &nummer), 1);
    EXPECT_EQ(nummer, 2);
    KassenDaten d;
    GetKasseDaten(&d);
    EXPECT_EQ(d.nummer, 2);
    EXPECT_EQ(d.name, "Filiale");
    // A second process finds it locked: the lock is this workstation's.
    EXPECT_EQ(UnlockKasse(window(), 2), 0);
}

TEST_F(RegisterChoice, RegisterDialogShowsItsPeriodsAndKeepsItsNote)
{
    // The cash report printed March: the register is printed up to April.
    KassenDaten current;
    // Changes gedrBis in the current register and writes it to the table with StoreKasse, because
    // the dialog's result is later checked against the stored row.
    GetKasseDaten(&current);
    current.gedrBis = Period(4);
    SetKasseDaten(current);
    ASSERT_EQ(StoreKasse(window()), 1);
    // Formats the expected value with ValueToStr, so the comparison does not depend on a
    // spelled-out period text.
    auto periodText = [](PERIODE p) {
        char text[32] = "";
        ValueToStr(QVT_PERIODE, &p, text);
        return std::string(text);
    };
    // Clears earlier edit requests, so that the count of one below belongs to this dialog. The
    // answer must be queued before the memo button is clicked.
    qvx::HeadlessHostDialogs().reset();
    qvx::HeadlessHostDialogs().answerEdit("Schlüssel im Tresor");
    qvx::ScriptDialog("BRKASSEN", [&](qvx::DlgDriver& d) {
        qvx::ScriptDialog("KASSEN", [&](qvx::DlgDriver& k) {
            EXPECT_EQ(k.caption(), "Kassenbuch bearbeiten");
            EXPECT_EQ(k.text(s::itKasseGedrBis), periodText(Period(4)));
            EXPECT_EQ(k.text(s::itKasseLetzteBuchPer), periodText(Period(3))) << "the working period stored";
            EXPECT_FALSE(k.enabled(s::itKasseGedrBis));
            EXPECT_TRUE(k.click(s::itKasseMemo)) << k.error();
            EXPECT_TRUE(k.ok()) << k.error();
        });
        EXPECT_TRUE(d.click(s::itKasseAendern)) << d.error();
        // Cancelling the list does not undo the edit: the register dialog stored the note on its
        // own OK, while BrowseKassen still returns 0.
        EXPECT_TRUE(d.cancel()) << d.error();
    });
    LONG nummer = kRegister;
    EXPECT_EQ(BrowseKassen(window(), &nummer), 0);
    ASSERT_EQ(qvx::HeadlessHostDialogs().edits().size(), 1u);
    EXPECT_EQ(qvx::HeadlessHostDialogs().edits()[0].request.title, "Memo bearbeiten");
    KassenDaten row;
    ASSERT_EQ(GetKasseInfo(window(), kRegister, &row), 1);
    EXPECT_EQ(row.notiz, "Schlüssel im Tresor");
    EXPECT_EQ(row.gedrBis, Period(4)) << "the periods are shown, not changed";

    // A copy starts with the note and stores it with the new register.
    qvx::HeadlessHostDialogs().reset();
    qvx::ScriptDialog("BRKASSEN", [&](qvx::DlgDriver& d) {
        qvx::ScriptDialog("KASSEN", [&](qvx::DlgDriver& k) {
            EXPECT_TRUE(k.enter(s::itKasseBez, "Zweitkasse"));
            // The copied cash account is emptied because a new register is refused when another
            // one already uses its account. The missing account then leads to the question
            // answered with IDOK.
            EXPECT_TRUE(k.enter(s::itKasseKonto, ""));
            EXPECT_TRUE(k.ok()) << k.error();
        });
        qvx::HeadlessMessages().answer(IDOK);  // no cash account: no link to the ledger
        EXPECT_TRUE(d.click(s::itKasseKopieren)) << d.error();
        EXPECT_TRUE(d.cancel()) << d.error();
    });
    EXPECT_EQ(BrowseKassen(window(), &nummer), 0);
    // The copy is a register of its own and gets the next free number, 2.
    ASSERT_EQ(GetKasseInfo(window(), 2, &row), 1);
    EXPECT_EQ(row.name, "Zweitkasse");
    EXPECT_EQ(row.notiz, "Schlüssel im Tresor");
}

}  // namespace
}  // namespace kasse::test
