/*
 * Deletes the budget, movements and carry-forwards of a fiscal year, or the year as a whole.
 * FibuDelBuchJahr checks the year and runs the dialog, whose OK handler passes the choices to
 * DeleteBuchungsJahr; that opens a transaction and lets YearEraser do the work. The eraser handles
 * open items first, then postings, balances and the year's header row, because taking back a
 * movement needs its posting. A failing step rolls everything back. CheckWithDeletedBuchJahr later
 * reads the deletion mark that the header step can leave.
 */
#include "KtFibu/closing/year_delete.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/posting_delete.h"
#include "KtFibu/postings/reversal.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

using detail::ValueOf;

// What is to be deleted of one year.
struct YearDeletion {
    LONG year = 0;
    // A whole year does not set the movements flag, so code that deals with postings has to test
    // both.
    bool budget = false, carryForwards = false, movements = false, whole = false;
    bool onlyYear = false;
    // Decides how openItems treats a whole year: the latest year has its movements undone one by
    // one, the oldest goes through oldestYearItems.
    bool latestYear = false;
};

// The first and last period of the year, in this order, as the two parameters of a query.
std::vector<qvx::SqlValue> periodsOf(LONG year)
{
    return {qvx::SqlValue(static_cast<LONG>(MakePeriode(1, year))),
            qvx::SqlValue(static_cast<LONG>(MakePeriode(13, year)))};
}

// Joins parameter lists in the order given, which has to match the order the statement expects.
// The first list is taken by value, so the caller's own list stays unchanged.
std::vector<qvx::SqlValue> with(std::vector<qvx::SqlValue> values, const std::vector<qvx::SqlValue>& more)
{
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

// The posting numbers of the year's carry-forward postings with their
// periods.
std::vector<std::pair<DWORD, PERIODE>> carryForwardPostings(HWND mainWindow, LONG year)
{
    // The result is a list in memory, so balances() can delete the postings without disturbing a
    // query that is still being stepped through.
    std::vector<std::pair<DWORD, PERIODE>> result;
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, Instance(), "$bBuchung", ktutils::kOpenRead));
    if (!r || !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kJahrSvBuchungen, periodsOf(year))) return result;
    for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get()))
        result.push_back({ValueOf<DWORD>(r.get(), f::BuchBuchungsNr), ValueOf<DWORD>(r.get(), f::BuchPeriode)});
    return result;
}

// The key of a movement, to find it again after others were deleted.
struct MovementKey {
    std::string konto, nummer;
    LONG lfdNr = 0;
    // Not part of the lookup in undoMovement. Movements with 0 here are passed over when movements
    // are taken back.
    DWORD buchungsNr = 0;
};

std::vector<MovementKey> movementsOf(HWND mainWindow, const char* query, const std::vector<qvx::SqlValue>& params)
{
    // Keys are copied out before anything is deleted. An empty list means that no movement matched
    // or that the query could not be opened.
    std::vector<MovementKey> result;
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, Instance(), "$bOpoSub", ktutils::kOpenRead));
    if (!r || !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, query, params)) return result;
    for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get()))
        result.push_back({qvx::TextField(r.get(), f::OpSubKonto), qvx::TextField(r.get(), f::OpSubNummer),
                          qvx::LongField(r.get(), f::OpSubLfdNr), ValueOf<DWORD>(r.get(), f::OpSubBuchungsNr)});
    return result;
}

// Carries out one deletion inside the caller's transaction and is meant for a single run. It owns
// the progress window and the three records that undoMovement reuses for each movement; they go
// with the object, however the run ends.
class YearEraser {
public:
    YearEraser(HWND mainWindow, const YearDeletion& d) : main_(mainWindow), d_(d) {}
    ~YearEraser()
    {
        if (progress_) DlgCompClose(progress_);
    }
    YearEraser(const YearEraser&) = delete;
    YearEraser& operator=(const YearEraser&) = delete;

    // Runs every step; false with the text of the failed step (0: none).
    bool run(tagWUXRECORD* header);
    UINT failure() const { return failure_; }

private:
    // Keeps the message for the caller and returns false, so that it can stand at the end of an
    // "or" chain or in a return.
    bool fail(UINT text)
    {
        failure_ = text;
        return false;
    }
    // A false result ends the run without a failure text of its own, which leaves the user with
    // the general message from DeleteBuchungsJahr.
    bool step(UINT text) { return DlgCompReset(progress_, Text(text).c_str(), 0) && DlgCompUpdateText(progress_, ""); }
    bool openItems();
    bool undoMovement(const MovementKey& m);
    bool oldestYearItems();
    bool postings();
    bool balances();
    bool header(tagWUXRECORD* header);

    HWND main_;
    YearDeletion d_;
    HDLGCOMP progress_ = nullptr;
    UINT failure_ = 0;
    qvx::RecordPtr movements_, items_, postings_;
};

// Takes back one movement from its item (while its posting still exists).
bool YearEraser::undoMovement(const MovementKey& m)
{
    // The three fields form the key of the main index. A movement that can no longer be found
    // counts as a failure, just like one that cannot be taken back.
    SetFieldValue(movements_.get(), f::OpSubKonto, m.konto.c_str());
    SetFieldValue(movements_.get(), f::OpSubNummer, m.nummer.c_str());
    SetFieldValue(movements_.get(), f::OpSubLfdNr, &m.lfdNr);
    return dbFind(movements_.get(), f::OpSubMainIndex) &&
           DeleteOpSub(main_, movements_.get(), items_.get(), postings_.get(), FALSE);
}

bool YearEraser::oldestYearItems()
{
    qvx::RecordPtr settled(dbCreateOpenRecord(main_, Instance(), "$bOpoMain", ktutils::kOpenRead));
    if (!settled || !dbOpenQuerySQL(settled.get(), ktutils::kOpenRead, sql::kOpsNurInGeloeschtenJahren)) return false;
    // The items are noted first, since the loop below changes the data this query reads. The query
    // itself takes no year; the limit to the year being deleted comes from the period range
    // further down.
    std::vector<std::pair<std::string, std::string>> keys;
    for (BOOL ok = dbStepFirst(settled.get()); ok; ok = dbStepNext(settled.get()))
        keys.push_back({qvx::TextField(settled.get(), f::OpMainKonto), qvx::TextField(settled.get(), f::OpMainNummer)});
    for (const auto& [konto, nummer] : keys) {
        if (!DlgCompUpdateText(progress_, (konto + " " + nummer).c_str())) return false;
        const auto params = with({qvx::SqlValue(konto), qvx::SqlValue(nummer)}, periodsOf(d_.year));
        for (const MovementKey& m : movementsOf(main_, sql::kOpBewegungenImJahr, params))
            if (m.buchungsNr && !undoMovement(m)) return false;
        // The item's movements of this year are taken back before this statement runs for the
        // item.
        if (!dbCommandSQL(main_, sql::kOpProtZuOpLoeschen, {qvx::SqlValue(konto), qvx::SqlValue(nummer)})) return false;
    }
    // Runs once after the loop, for the period range of the year and not for single items.
    return dbCommandSQL(main_, sql::kOpBewegungenAbloesen, periodsOf(d_.year)) != 0;
}

bool YearEraser::openItems()
{
    // With a single year there is nothing to keep in the open items, so they are cleared by three
    // statements instead of being undone one by one. A "no" to the question returns false without
    // a failure text.
    if (d_.onlyYear) {
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, main_, f::sJahrLoeschenAlles) != IDYES) return false;
        return (dbCommandSQL(main_, sql::kAlleOpBewegungenLoeschen) && dbCommandSQL(main_, sql::kAlleOpsLoeschen) &&
                dbCommandSQL(main_, sql::kOpProtLeeren)) ||
               fail(f::sJahrLoeschenOpFehler);
    }
    if (!step(f::sJahrLoeschenOps)) return false;
    // Posting numbers of the carry-forwards. When these are to stay, their movements must stay
    // too: if 812 is in the set and 813 is not, a movement of 812 is left alone and one of 813 is
    // taken back.
    std::set<DWORD> carried;
    for (const auto& p : carryForwardPostings(main_, d_.year)) carried.insert(p.first);
    const std::vector<MovementKey> movements = movementsOf(main_, sql::kJahrOpBewegungen, periodsOf(d_.year));
    for (const MovementKey& m : movements) {
        if (!DlgCompUpdateText(progress_, (m.konto + " " + m.nummer).c_str())) return false;
        // For a whole year this pass just runs a statement for the item of each movement. Taking
        // back movements waits until the pass is through, and then depends on which end of the
        // range the year is.
        if (d_.whole) {
            if (!dbCommandSQL(main_, sql::kOpBewegungInGeloeschtemJahr,
                              {qvx::SqlValue(m.konto), qvx::SqlValue(m.nummer)}))
                return fail(f::sJahrLoeschenOpFehler);
        } else if (m.buchungsNr && (d_.carryForwards || !carried.count(m.buchungsNr)) && !undoMovement(m)) {
            return fail(f::sJahrLoeschenOpFehler);
        }
    }
    if (!d_.whole) return true;
    if (d_.latestYear) {
        for (const MovementKey& m : movements)
            if (m.buchungsNr && !undoMovement(m)) return fail(f::sJahrLoeschenOpFehler);
        return true;
    }
    return oldestYearItems() || fail(f::sJahrLoeschenOpFehler);
}

bool YearEraser::postings()
{
    if (!step(f::sJahrLoeschenBuchungen)) return false;
    const auto range = periodsOf(d_.year);
    // 1 includes the carry-forward postings in the deletion, 0 leaves them out.
    const qvx::SqlValue all(d_.carryForwards ? 1 : 0);
    // The statement for the lines takes five values: first period, last period, the flag, then
    // both periods again. It runs before the postings themselves are deleted.
    return (dbCommandSQL(main_, sql::kJahrZeilenLoeschen, with(with(range, {all}), range)) &&
            dbCommandSQL(main_, sql::kJahrBuchungenLoeschen, with(range, {all}))) ||
           fail(f::sJahrLoeschenBuchungenFehler);
}

bool YearEraser::balances()
{
    if (!step(f::sJahrLoeschenSalden)) return false;
    // Carry-forward postings still there (the movements were kept) go
    // through the engine's deletion, which takes back their balances and
    // open-item movements.
    if (d_.carryForwards) {
        // This has to come before the balance rows are reset, because the engine's deletion
        // changes balances as well.
        for (const auto& [number, period] : carryForwardPostings(main_, d_.year)) {
            const LONG deleted = d_.whole ? SVBuchungDelete(main_, number, period, FALSE, nullptr)
                                          : BuchungDelete(main_, number, period, FALSE, nullptr);
            if (!deleted) return fail(f::sJahrLoeschenSaldenFehler);
        }
    }
    qvx::RecordPtr rows(dbCreateOpenRecord(main_, nullptr, "*bSalden", ktutils::kOpenReadWrite));
    if (!rows) return fail(f::sJahrLoeschenSaldenFehler);
    // The record is cleared so that the year is the one value set when the filter query is opened.
    ClearRecord(rows.get());
    SetFieldValue(rows.get(), k::SaldenJahr, &d_.year);
    if (!dbOpenQueryFilter(rows.get(), ktutils::kOpenReadWrite, k::SaldenSuchIndex))
        return fail(f::sJahrLoeschenSaldenFehler);
    const tagCY zero{};
    for (BOOL ok = dbStepFirst(rows.get()); ok; ok = dbStepNext(rows.get())) {
        if (!DlgCompUpdateText(progress_, qvx::TextField(rows.get(), k::SaldenKonto).c_str())) return false;
        // The balance row is removed entirely, so there is nothing left to reset. A whole year
        // also ends here, since DeleteBuchungsJahr sets the budget flag with it.
        if (d_.budget) {
            if (!dbDeleteCurr(rows.get(), k::SaldenMainIndex)) return fail(f::sJahrLoeschenSaldenFehler);
            continue;
        }
        for (int i = 0; i < 13; ++i) {
            if (d_.carryForwards) SetVectorFieldValue(rows.get(), k::SaldenVortrag, i, &zero);
            if (d_.movements) {
                SetVectorFieldValue(rows.get(), k::SaldenSoll, i, &zero);
                SetVectorFieldValue(rows.get(), k::SaldenHaben, i, &zero);
            }
            // The balance stays carry-forward + debit - credit.
            tagCY v{}, s{}, h{};
            // The figures are read back after the zeroing, so one formula fits each combination of
            // flags. With carry-forward 100, debit 50 and credit 30, deleting just the movements
            // gives 100 + 0 - 0 = 100; deleting the carry-forward too gives 0.
            GetVectorFieldValue(rows.get(), k::SaldenVortrag, i, &v);
            GetVectorFieldValue(rows.get(), k::SaldenSoll, i, &s);
            GetVectorFieldValue(rows.get(), k::SaldenHaben, i, &h);
            const Currency balance = Currency(v) + Currency(s) - Currency(h);
            SetVectorFieldValue(rows.get(), k::SaldenSaldo, i, &balance.Cy());
        }
        // The printed carry-forward is reset together with the stored one, while the other print
        // figures are cleared in each row that is kept.
        if (d_.carryForwards) SetFieldValue(rows.get(), k::SaldenDruckVortrag, &zero);
        for (WORD field : {k::SaldenDruckSoll, k::SaldenDruckHaben, k::SaldenDruckSaldo})
            SetFieldValue(rows.get(), field, &zero);
        if (!dbUpdate(rows.get(), k::SaldenMainIndex)) return fail(f::sJahrLoeschenSaldenFehler);
    }
    return true;
}

bool YearEraser::header(tagWUXRECORD* header)
{
    if (!FindYearForVariant(main_, header, d_.year)) return false;
    // Where deleted years are not honoured, the header row of a whole year is removed. Otherwise
    // the row stays and is reset below, so that it can carry the deletion mark.
    if (d_.whole && !HonoursDeletedYears(main_)) return dbDeleteCurr(header, k::FKopfBuchJahr) != 0;
    const LONG none = 0, deleted = 1;
    // The closing month and the marks of what has been printed go back to 0, as the data they
    // refer to is being deleted.
    for (WORD field : {k::FKopfAbgMonat, k::FKopfJournalGedrBis, k::FKopfKontenblGedrBis, k::FKopfSachKtoBlGedrBis,
                       k::FKopfDebKtoBlGedrBis, k::FKopfKredKtoBlGedrBis})
        SetFieldValue(header, field, &none);
    const DWORD zero = 0;
    for (int i = 0; i < 13; ++i) {
        SetVectorFieldValue(header, k::FKopfJournalNr, i, &zero);
        SetVectorFieldValue(header, k::FKopfJournalSeite, i, &zero);
    }
    // CheckWithDeletedBuchJahr looks for this mark. A year that lost just its movements is reset
    // without it.
    if (d_.whole) SetFieldValue(header, k::FKopfIsDeleted, &deleted);
    return dbUpdate(header, k::FKopfBuchJahr) != 0;
}

bool YearEraser::run(tagWUXRECORD* header)
{
    movements_.reset(dbCreateOpenRecord(main_, Instance(), "$bOpoSub", ktutils::kOpenReadWrite));
    items_.reset(dbCreateOpenRecord(main_, Instance(), "$bOpoMain", ktutils::kOpenReadWrite));
    postings_.reset(dbCreateOpenRecord(main_, Instance(), "$bBuchung", ktutils::kOpenReadWrite));
    if (!movements_ || !items_ || !postings_) return false;
    progress_ = DlgCompOpen(main_, 3, Text(f::sJahrLoeschenFortschritt).c_str(), 0, 0);
    if (!progress_) return false;
    // A deletion of budget or carry-forwards alone skips open items, postings and the header and
    // works on the balances.
    const bool data = d_.movements || d_.whole;
    // The order is fixed: openItems needs the postings that postings() deletes.
    if (data && (!openItems() || !postings())) return false;
    if (!balances()) return false;
    return !data || this->header(header);
}

// The dialog's state: the four check boxes and the year's position.
struct DeleteDialogState {
    // Lives in FibuDelBuchJahr while the dialog is open. The OK handler reads the year's position
    // from it and writes back the choices and the result; the header is passed through and may be
    // null.
    HWND main = nullptr;
    LONG year = 0;
    bool firstYear = false, onlyYear = false, latestYear = false;
    YearDeletion chosen;
    bool deleted = false;
    tagWUXRECORD* header = nullptr;
};

bool checked(HWND dialog, WORD item)
{
    // Preset to 0, so a box that delivers no value counts as not checked.
    LONG on = 0;
    DlgGetItemValue(dialog, item, QVT_LONG, &on);
    return on != 0;
}

void setChecked(HWND dialog, WORD item, bool on)
{
    const LONG value = on ? 1 : 0;
    DlgSetItemValue(dialog, item, QVT_LONG, &value);
}

int onMovementsToggled(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    // The carry-forwards box follows the movements box: checking movements checks and enables it,
    // unchecking clears and disables it. This matches onDeleteOk, which accepts carry-forwards
    // only along with movements.
    const bool on = checked(p->hDlg, f::itDelBewBewegung);
    setChecked(p->hDlg, f::itDelBewVortraege, on);
    DlgItemEnable(p->hDlg, f::itDelBewVortraege, on);
    return 1;
}

// The question before the deletion, from its parts: a format with the
// year as its one number.
std::string question(const YearDeletion& d)
{
    // The finished text is used as a format string, so the parts together may hold just the one
    // placeholder for the year.
    std::string q = Text(f::sJahrFrageAnfang);
    if (d.whole) {
        q += Text(f::sJahrFrageGanz);
    } else {
        if (d.budget) q += Text(f::sJahrFrageBudget);
        if (d.movements) q += Text(f::sJahrFrageBewegung);
        if (d.carryForwards) q += Text(f::sJahrFrageVortraege);
        q += Text(f::sJahrFrageJahr);
    }
    return q + Text(f::sJahrFrageEnde);
}

int onDeleteOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* s = reinterpret_cast<DeleteDialogState*>(user);
    YearDeletion& d = s->chosen;
    d.year = s->year;
    d.budget = checked(p->hDlg, f::itDelBewBudget);
    d.movements = checked(p->hDlg, f::itDelBewBewegung);
    d.carryForwards = d.movements && checked(p->hDlg, f::itDelBewVortraege);
    d.whole = checked(p->hDlg, f::itDelBewGanz);
    if (!d.budget && !d.movements && !d.carryForwards && !d.whole) return 1;
    // An older year may go as a whole once the following year is closed through its final period.
    // If PeriodsOfYear gives 12, a last closed period of 11 stops the deletion and 12 lets it
    // pass. The latest year has no following year to check.
    if (d.whole && !s->latestYear) {
        PERIODE first = 0, last = 0;
        const LONG next = s->year + 1;
        FibuGetFirstLastAbgPeriode(s->main, &next, &first, &last);
        if (static_cast<LONG>(PeriodeGetPeriode(last)) != static_cast<LONG>(PeriodsOfYear(s->main))) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, s->main, f::sJahrNochNichtLoeschbar, static_cast<int>(s->year));
            return 1;
        }
    }
    const std::string ask = question(d);
    // The second button is the default, so confirming by habit does not delete. After the question
    // the handler returns 0 whatever the answer or the result.
    if (DLLMsgBox(Instance(), MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2, s->main, ask.c_str(),
                  static_cast<int>(d.year)) == IDOK)
        s->deleted =
            DeleteBuchungsJahr(s->main, s->header, d.year, d.budget, d.carryForwards, d.movements, d.whole) != 0;
    return 0;
}

}  // namespace

}  // namespace ktfibu

LONG CanFibuDelBuchJahr(HWND mainWindow, LONG year, LONG first, LONG last, BOOL show)
{
    using namespace ktfibu;
    // Years go from either end, so that no gap opens in between: with 2018 to 2021 on file, 2019
    // and 2020 are refused.
    if (year != first && year != last) {
        if (show)
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sJahrNurAeltestesOderLetztes,
                      static_cast<int>(first), static_cast<int>(last));
        return 0;
    }
    // The latest year passes at once. An older one needs the following year closed: for 2018, the
    // last closed year must be 2019 or later.
    if (year + 1 > last) return 1;
    PERIODE closed = 0;
    if (FibuGetLastAbgBuchJahr(mainWindow, &closed) && static_cast<LONG>(PeriodeGetJahr(closed)) >= year + 1) return 1;
    if (show) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sJahrFolgejahrOffen, static_cast<int>(year + 1));
    return 0;
}

LONG DeleteBuchungsJahr(HWND mainWindow, tagWUXRECORD* header, LONG year, BOOL budget, BOOL carryForwards,
                        BOOL movements, BOOL whole)
{
    using namespace ktfibu;
    LONG first = 0, last = 0;
    // The position is checked again because this function can be called without the dialog.
    // Whether the following year is closed is not checked here but by FibuDelBuchJahr beforehand.
    if (!FibuGetFirstLastJahr(mainWindow, &first, &last) || (year != first && year != last)) return 0;
    YearDeletion d;
    d.year = year;
    // A whole year goes with its budget and carry-forwards.
    d.whole = whole != 0;
    d.budget = budget || d.whole;
    d.carryForwards = carryForwards || d.whole;
    d.movements = movements != 0;
    d.onlyYear = first == last;
    d.latestYear = year == last;
    qvx::RecordPtr own;
    // A caller without a header record gets one opened here, which is released when the function
    // returns.
    if (!header) {
        own.reset(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
        header = own.get();
    }
    bool done = false;
    UINT failure = 0;
    if (header && dbBeginTrans(mainWindow)) {
        {
            // The inner block ends the eraser's life before the transaction is ended or aborted,
            // so its records and progress window are gone by then. The failure text is copied out
            // for the same reason.
            YearEraser eraser(mainWindow, d);
            done = eraser.run(header);
            failure = eraser.failure();
        }
        // A commit that fails also counts as not deleted. On the other path the comma expression
        // aborts the transaction and yields false.
        done = done ? dbEndTrans(mainWindow) != 0 : (dbAbortTrans(mainWindow), false);
    }
    // The messages appear after the transaction has ended, so it is not held open while the user
    // reads them.
    if (!done) {
        if (failure) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, failure);
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sJahrNichtGeloescht, static_cast<int>(year));
        return 0;
    }
    // Entries are written after a successful commit, so the protocol lists no deletion that was
    // rolled back. The year fills the number in the text, and a longer line is cut to the buffer.
    auto protocol = [&](bool flag, UINT id) {
        if (!flag) return;
        char line[256] = "";
        std::snprintf(line, sizeof line, Text(id).c_str(), static_cast<int>(year));
        ProtoWriteString(mainWindow, line);
    };
    protocol(d.carryForwards, f::sJahrProtVortraege);
    protocol(d.movements, f::sJahrProtBewegung);
    protocol(d.whole, f::sJahrProtGanz);
    return 1;
}

LONG FibuDelBuchJahr(HWND mainWindow, tagWUXRECORD* header, LONG year)
{
    using namespace ktfibu;
    LONG first = 0, last = 0;
    if (!FibuGetFirstLastJahr(mainWindow, &first, &last)) return 0;
    if (!CanFibuDelBuchJahr(mainWindow, year, first, last, TRUE)) return 0;
    DeleteDialogState s;
    s.main = mainWindow;
    s.year = year;
    s.header = header;
    s.firstYear = year == first;
    s.onlyYear = first == last;
    s.latestYear = year == last;
    HWND dialog = DlgOpen(mainWindow, Instance(), "DelBew", reinterpret_cast<LPARAM>(&s));
    if (!dialog) return 0;
    char caption[128] = "";
    std::snprintf(caption, sizeof caption, Text(f::sJahrLoeschenTitel).c_str(), static_cast<int>(year));
    DlgSetCaption(dialog, caption);
    for (WORD item : {f::itDelBewBudget, f::itDelBewVortraege, f::itDelBewBewegung}) setChecked(dialog, item, true);
    setChecked(dialog, f::itDelBewGanz, false);
    // Tested before firstYear, because a single year is both first and last. It can be emptied in
    // parts, but the box for the whole year is disabled.
    if (s.onlyYear) {
        DlgItemEnable(dialog, f::itDelBewGanz, FALSE);
    } else if (s.firstYear) {
        // The oldest year goes only as a whole.
        setChecked(dialog, f::itDelBewGanz, true);
        for (WORD item : {f::itDelBewBudget, f::itDelBewVortraege, f::itDelBewBewegung, f::itDelBewGanz})
            DlgItemEnable(dialog, item, FALSE);
    }
    DlgOnEvent(dialog, f::itDelBewBewegung, DLGEVENT_CLICK, onMovementsToggled);
    DlgOnEvent(dialog, 0, DLGEVENT_OK, onDeleteOk);
    DlgDo(dialog);
    DlgClose(dialog);
    // Reports 1 just for a deleted whole year; a partial deletion gives 0, the same as a cancelled
    // dialog.
    return s.deleted && s.chosen.whole ? 1 : 0;
}

LONG CheckWithDeletedBuchJahr(HWND mainWindow, LONG year)
{
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    if (!header) return 1;
    // Going backwards from the latest year, the first marked row is the newest deleted year and
    // decides alone. If that is 2019, the year 2020 gives 0, since its previous year is deleted,
    // and 2021 gives 1. Without a marked row the result is 1.
    for (BOOL ok = dbGetLast(header.get(), k::FKopfBuchJahr); ok; ok = dbGetPrev(header.get(), k::FKopfBuchJahr))
        if (qvx::LongField(header.get(), k::FKopfIsDeleted))
            return qvx::LongField(header.get(), k::FKopfBuchJahr) >= year - 1 ? 0 : 1;
    return 1;
}
