#include "KtFibu/postings/posting_delete.h"

#include <string>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/balances.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu {

namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;
using detail::MoneyOf;

// Origin codes (BuchFlag) that deletion treats specially.
constexpr DWORD kFlagOrderProcessing = 5;
constexpr DWORD kFlagOrderProcessing2 = 18;
constexpr DWORD kFlagFixedAssets = 13;
constexpr DWORD kFlagAutoTransfer = 17;

constexpr int kAnswerOk = 1;

using detail::SetMoney;
// The five records one deletion writes, all open for reading and writing.
struct DeletionRecords {
    tagWUXRECORD* header = nullptr;     // $bBuchung
    tagWUXRECORD* lines = nullptr;      // $bBuchSub
    tagWUXRECORD* items = nullptr;      // $bOpoMain
    tagWUXRECORD* movements = nullptr;  // $bOpoSub
    tagWUXRECORD* balances = nullptr;   // *bSalden
};

// One open-item movement as stored.
struct Movement {
    std::string konto, nummer;
    LONG lfdNr = 0;
    LONG opArt = 0;
    PERIODE periode = 0;
    Currency betrag, skonto, opWaehrungBetrag, opWaehrungSkonto;
};

Movement ReadMovement(const tagWUXRECORD* r)
{
    Movement m;
    m.konto = qvx::TextField(r, f::OpSubKonto);
    m.nummer = qvx::TextField(r, f::OpSubNummer);
    m.lfdNr = qvx::LongField(r, f::OpSubLfdNr);
    m.opArt = qvx::LongField(r, f::OpSubOpArt);
    m.periode = detail::ValueOf<PERIODE>(r, f::OpSubPeriode);
    m.betrag = MoneyOf(r, f::OpSubBetrag);
    m.skonto = MoneyOf(r, f::OpSubSkontoBetrag);
    m.opWaehrungBetrag = MoneyOf(r, f::OpSubOPWaehrungBetrag);
    m.opWaehrungSkonto = MoneyOf(r, f::OpSubOPWaehrungSkontoBetrag);
    return m;
}

// One line of a posting as its balance needs it.
struct ErasedLine {
    LONG lfdNr = 0;
    std::string konto;
    Currency soll, haben;
};

// Loads the header of the posting into the record; false when it does not
// exist.
bool FindPosting(tagWUXRECORD* header, DWORD buchungsNr, PERIODE periode)
{
    SetFieldValue(header, f::BuchPeriode, &periode);
    SetFieldValue(header, f::BuchBuchungsNr, &buchungsNr);
    return dbFind(header, f::BuchMainIndex) != 0;
}

bool IsPrinted(const tagWUXRECORD* header)
{
    return qvx::LongField(header, f::BuchJouIsGedruckt) || qvx::LongField(header, f::BuchKtoIsGedruckt);
}

// The re-posting log points at the number an item was moved to; when that
// item goes, its log lines go with it.
bool RemoveRepostLogLines(HWND mainWindow, const std::string& konto, const std::string& nummer)
{
    return DelOpInUmbuchungsJournal(mainWindow, konto.c_str(), nummer.c_str()) != 0;
}

// Runs step inside a savepoint of the window's transaction: a step that
// fails half-way leaves nothing behind, even for a caller that goes on.
template <typename Step>
bool Atomically(HWND mainWindow, Step step)
{
    if (!dbBeginTrans(mainWindow)) return false;
    if (step() && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

// Whether taxes of the item's kind are due on payment in the year of the
// period: output tax with cash basis or income-surplus accounting, input
// tax with cash basis for both kinds ("USt und VSt") or income-surplus
// accounting; the same rule the posting engine moved the tax by.
bool TaxDueOnPayment(HWND mainWindow, PERIODE periode, char stArt)
{
    qvx::RecordPtr year(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    if (!year) return false;
    const LONG jahr = static_cast<LONG>(PeriodeGetJahr(periode));
    SetFieldValue(year.get(), k::FKopfBuchJahr, &jahr);
    if (!dbFind(year.get(), k::FKopfBuchJahr)) return false;
    if (qvx::LongField(year.get(), k::FKopfEUR)) return true;
    const LONG cashBasis = qvx::LongField(year.get(), k::FKopfIstVersteuerung);
    return stArt == kInputTax ? cashBasis == 2 : cashBasis != 0;
}

// Undoes what writing postings did, on the records given: open-item
// movements, lines with their balances and the header.
class PostingEraser {
public:
    PostingEraser(HWND mainWindow, const DeletionRecords& records, bool checkPayments, bool notices)
        : window_(mainWindow), r_(records), checkPayments_(checkPayments), notices_(notices)
    {
    }

    // The header record holds the posting: its movements, then its lines
    // and the header itself.
    bool erase()
    {
        return Atomically(window_, [this] { return takeBackItems() && deleteLinesAndHeader(); });
    }
    // One movement in a savepoint of its own.
    bool undoAtomically(const Movement& m)
    {
        return Atomically(window_, [&] { return undo(m); });
    }

    // Every movement of the posting, in the order of its index.
    bool takeBackItems()
    {
        if (qvx::LongField(r_.header, f::BuchOpArt) == 0) return true;
        std::vector<Movement> movements;
        if (!readMovements(&movements)) return false;
        for (const Movement& m : movements)
            if (!undo(m)) return false;
        return true;
    }

    // Takes back one movement from its item and deletes it.
    bool undo(const Movement& m)
    {
        tagWUXRECORD* item = r_.items;
        SetFieldValue(item, f::OpMainKonto, m.konto.c_str());
        SetFieldValue(item, f::OpMainNummer, m.nummer.c_str());
        if (!dbFind(item, f::OpMainMainIndex)) return itemMissing(m);

        if (OpArtCreatesItem(m.opArt)) {
            if (checkPayments_ && hasPayments(m)) {
                if (notices_) DLLMsgBox(Instance(), ktutils::kInfoBox, window_, f::sLoeschenRechnungBezahlt);
                return false;
            }
            if (!takeBackInvoice(m)) return false;
        } else {
            // The engine settles with every kind that does not create an
            // item (discount movements included): each is a payment here.
            takeBackPayment(m);
        }

        const LONG movementsLeft = qvx::LongField(item, f::OpMainAnzNeben) - 1;
        const bool itemGoes = movementsLeft <= 0;
        if (itemGoes) {
            if (!dbDelete(item, f::OpMainMainIndex)) return false;
        } else {
            qvx::SetLongField(item, f::OpMainAnzNeben, movementsLeft);
            const bool settled = MoneyOf(item, f::OpMainRestBetrag) == Currency() ||
                                 MoneyOf(item, f::OpMainWaehrungRest) == Currency();
            qvx::SetLongField(item, f::OpMainAusgleich, settled ? 1 : 0);
            if (!dbUpdate(item, f::OpMainMainIndex)) return false;
        }
        if (!deleteMovement(m)) return false;
        // A log that cannot be cleaned fails the undo: no line may point at
        // a number that no longer exists.
        return !itemGoes || RemoveRepostLogLines(window_, m.konto, m.nummer);
    }

    // Subtracts every line from its balance, deletes the lines and then the
    // header; a person header account gets its own balance booking back.
    bool deleteLinesAndHeader()
    {
        tagWUXRECORD* header = r_.header;
        const DWORD number = detail::ValueOf<DWORD>(header, f::BuchBuchungsNr);
        const PERIODE periode = detail::ValueOf<PERIODE>(header, f::BuchPeriode);
        const BOOL carryForward = qvx::LongField(header, f::BuchSvBuchung) != 0;
        std::vector<ErasedLine> lines;
        if (!readLines(number, periode, &lines) || lines.empty()) return false;
        for (const ErasedLine& line : lines) {
            if (!UpdateSaldo(r_.balances, line.konto.c_str(), periode, line.soll.Cy(), line.haben.Cy(), carryForward,
                             TRUE))
                return false;
            SetFieldValue(r_.lines, f::BSubBuchungsNr, &number);
            qvx::SetLongField(r_.lines, f::BSubLfdNr, line.lfdNr);
            if (!dbDelete(r_.lines, f::BSubMainIndex)) return false;
        }

        const std::string konto = qvx::TextField(header, f::BuchKonto);
        const char kind = konto.empty() ? 0 : qvx::asciiUpper(konto[0]);
        if (kind == 'D' || kind == 'K') {
            const Currency skonto = MoneyOf(header, f::BuchSkontoSumme);
            const Currency amount = MoneyOf(header, f::BuchBruttoBetrag) +
                                    (qvx::LongField(header, f::BuchGeneralUm) ? -skonto : skonto) -
                                    MoneyOf(header, f::BuchWhrgDiffBetrag);
            const bool debit = qvx::LongField(header, f::BuchKontoSollKz) != 0;
            const tagCY none{};
            if (!UpdateSaldo(r_.balances, konto.c_str(), periode, debit ? amount.Cy() : none,
                             debit ? none : amount.Cy(), carryForward, TRUE))
                return false;
        }
        SetFieldValue(header, f::BuchPeriode, &periode);
        SetFieldValue(header, f::BuchBuchungsNr, &number);
        return dbDelete(header, f::BuchMainIndex) != 0;
    }

private:
    bool readMovements(std::vector<Movement>* out) const
    {
        qvx::RecordPtr r = detail::OpenForReading(window_, "$bOpoSub");
        if (!r) return false;
        const PERIODE periode = detail::ValueOf<PERIODE>(r_.header, f::BuchPeriode);
        const DWORD number = detail::ValueOf<DWORD>(r_.header, f::BuchBuchungsNr);
        SetFieldValue(r.get(), f::OpSubPeriode, &periode);
        SetFieldValue(r.get(), f::OpSubBuchungsNr, &number);
        if (!dbOpenQueryFilter(r.get(), ktutils::kOpenRead, f::OpSubSuchIndex)) return false;
        for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) out->push_back(ReadMovement(r.get()));
        return true;
    }

    bool readLines(DWORD number, PERIODE periode, std::vector<ErasedLine>* out) const
    {
        qvx::RecordPtr r = detail::OpenForReading(window_, "$bBuchSub");
        if (!r) return false;
        SetFieldValue(r.get(), f::BSubBuchungsNr, &number);
        if (!dbOpenQueryFilter(r.get(), ktutils::kOpenRead, f::BSubMainIndex)) return false;
        for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) {
            if (detail::ValueOf<PERIODE>(r.get(), f::BSubPeriode) != periode) continue;
            out->push_back(ErasedLine{qvx::LongField(r.get(), f::BSubLfdNr), qvx::TextField(r.get(), f::BSubKonto),
                                MoneyOf(r.get(), f::BSubSollBetrag), MoneyOf(r.get(), f::BSubHabenBetrag)});
        }
        return true;
    }

    // The item of a movement is gone: the user may delete the posting all
    // the same (the movement stays) or stop. Without notices it stops.
    bool itemMissing(const Movement& m) const
    {
        if (!notices_) return false;
        const long number = static_cast<long>(detail::ValueOf<DWORD>(r_.header, f::BuchBuchungsNr));
        return DLLMsgBox(Instance(), ktutils::kOkCancelBox, window_, f::sLoeschenOpFehlt, number, m.nummer.c_str()) ==
               kAnswerOk;
    }

    bool hasPayments(const Movement& m) const
    {
        return dbGetNumberFromSQL(window_, sql::kOpoZahlungenZuOp, {qvx::SqlValue(m.konto), qvx::SqlValue(m.nummer)}) >
               0;
    }

    // A payment gives its amount and discount back to the rest; tax moved
    // to the due account on payment goes back into the not-due pot.
    void takeBackPayment(const Movement& m)
    {
        tagWUXRECORD* item = r_.items;
        SetMoney(item, f::OpMainRestBetrag, MoneyOf(item, f::OpMainRestBetrag) + m.betrag + m.skonto);
        SetMoney(item, f::OpMainSkontoBetrag, MoneyOf(item, f::OpMainSkontoBetrag) - m.skonto);
        SetMoney(item, f::OpMainWaehrungRest,
                 MoneyOf(item, f::OpMainWaehrungRest) + m.opWaehrungBetrag + m.opWaehrungSkonto);
        const char stArt = qvx::CharField(item, f::OpMainBuchStArt);
        if (m.opArt == kOpArtRechnung || m.opArt == kOpArtZahlung || !TaxDueOnPayment(window_, m.periode, stArt))
            return;
        takeBackPaidTax(m.betrag, stArt);
    }

    // The tax share of the paid part of each key's gross amount, as the
    // posting engine moved it, comes off the key's paid-tax pot.
    void takeBackPaidTax(const Currency& paid, char stArt)
    {
        tagWUXRECORD* item = r_.items;
        const Currency gross = MoneyOf(item, f::OpMainBuchBruttoSumme);
        if (gross == Currency()) return;
        const Currency percent = paid * 100 / gross;
        tagKDATE datum{};
        GetFieldValue(item, f::OpMainRgDatum, &datum);
        qvx::RecordPtr taxKeys = detail::OpenForReading(window_, "$sStTab");
        for (int key = 0; key < kTaxKeyCount && taxKeys; ++key) {
            Currency keyGross, transferred, rate;
            std::string dueAccount, notDueAccount;
            if (!GetTopfWert(item, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, &keyGross) ||
                !GetTopfWert(item, f::OpMainIstSteuerTopf, f::OpMainBuchBruttoTopfIdx, key, &transferred))
                continue;
            // A key whose tax is due at once had nothing moved.
            if (!GetStTabSatz(window_, taxKeys.get(), stArt, key, &datum, &rate, &dueAccount, &notDueAccount, nullptr,
                              nullptr, nullptr, nullptr, nullptr, 1) ||
                qvx::compareNoCase(dueAccount, notDueAccount) == 0)
                continue;
            Currency share = (keyGross * percent).GetPercent(rate, 0) / 100;
            share.Round(2, 0);
            SetTopfWertEx(item, f::OpMainIstSteuerTopf, f::OpMainBuchBruttoTopfIdx, key, transferred - share);
        }
    }

    // An invoice movement comes off the item's gross and rest, the header's
    // open-item amount off its gross sum and the header's gross per key off
    // its pots (added back for a reversal, which wrote them negated).
    bool takeBackInvoice(const Movement& m)
    {
        tagWUXRECORD* item = r_.items;
        tagWUXRECORD* header = r_.header;
        SetMoney(item, f::OpMainBruttoBetrag, MoneyOf(item, f::OpMainBruttoBetrag) - m.betrag);
        SetMoney(item, f::OpMainRestBetrag, MoneyOf(item, f::OpMainRestBetrag) - m.betrag);
        SetMoney(item, f::OpMainWaehrungBrutto, MoneyOf(item, f::OpMainWaehrungBrutto) - m.opWaehrungBetrag);
        SetMoney(item, f::OpMainWaehrungRest, MoneyOf(item, f::OpMainWaehrungRest) - m.opWaehrungBetrag);
        SetMoney(item, f::OpMainBuchBruttoSumme,
                 MoneyOf(item, f::OpMainBuchBruttoSumme) - MoneyOf(header, f::BuchOPBetrag));
        const bool reversal = qvx::LongField(header, f::BuchGeneralUm) != 0;
        for (int key = 0; key < kTaxKeyCount; ++key) {
            Currency pot, net, tax;
            const bool inItem = GetTopfWert(item, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, &pot);
            GetTopfWert(header, f::BuchNettoTopf, f::BuchTopfIdx, key, &net);
            GetTopfWert(header, f::BuchSteuerTopf, f::BuchTopfIdx, key, &tax);
            if (!inItem && net == Currency() && tax == Currency()) continue;
            const Currency keyGross = net + tax;
            if (!SetTopfWertEx(item, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key,
                               reversal ? pot + keyGross : pot - keyGross))
                return false;
        }
        return true;
    }

    bool deleteMovement(const Movement& m)
    {
        SetFieldValue(r_.movements, f::OpSubKonto, m.konto.c_str());
        SetFieldValue(r_.movements, f::OpSubNummer, m.nummer.c_str());
        qvx::SetLongField(r_.movements, f::OpSubLfdNr, m.lfdNr);
        return dbDelete(r_.movements, f::OpSubMainIndex) != 0;
    }

    HWND window_;
    DeletionRecords r_;
    bool checkPayments_;
    bool notices_;
};

// The deletion state of the batch and of the one-posting deletions: the
// records (the header record may be the caller's), whether to ask, whether
// to refuse invoices with payments. One per loaded library.
class DeletionState {
public:
    bool open(HWND mainWindow, BOOL ask, tagWUXRECORD* callerHeader, bool checkPayments)
    {
        close();
        window_ = mainWindow;
        ask_ = ask != 0;
        checkPayments_ = checkPayments;
        MouseWait();
        waitCursor_ = true;
        if (!callerHeader) ownHeader_ = openRecord("$bBuchung", Instance());
        lines_ = openRecord("$bBuchSub", Instance());
        items_ = openRecord("$bOpoMain", Instance());
        movements_ = openRecord("$bOpoSub", Instance());
        balances_ = openRecord("*bSalden", nullptr);
        records_ = DeletionRecords{callerHeader ? callerHeader : ownHeader_.get(), lines_.get(), items_.get(),
                                   movements_.get(), balances_.get()};
        if (!records_.header || !records_.lines || !records_.items || !records_.movements || !records_.balances) {
            close();
            return false;
        }
        open_ = true;
        return true;
    }

    void close()
    {
        ownHeader_.reset();
        lines_.reset();
        items_.reset();
        movements_.reset();
        balances_.reset();
        records_ = DeletionRecords{};
        if (waitCursor_) MouseNormal();
        waitCursor_ = false;
        open_ = false;
    }

    bool isOpen() const { return open_; }
    bool ask() const { return ask_; }
    HWND window() const { return window_; }
    const DeletionRecords& records() const { return records_; }
    PostingEraser eraser(bool notices) const { return PostingEraser(window_, records_, checkPayments_, notices); }

private:
    qvx::RecordPtr openRecord(const char* table, HINSTANCE instance)
    {
        return qvx::RecordPtr(dbCreateOpenRecord(window_, instance, table, ktutils::kOpenReadWrite));
    }

    HWND window_ = nullptr;
    bool open_ = false;
    bool ask_ = false;
    bool checkPayments_ = true;
    bool waitCursor_ = false;
    qvx::RecordPtr ownHeader_, lines_, items_, movements_, balances_;
    DeletionRecords records_;
};

DeletionState& State()
{
    static DeletionState state;
    return state;
}

// Whether the period is closed: its year's closed periods reach it, or the
// whole year is closed.
bool PeriodClosed(HWND mainWindow, PERIODE periode)
{
    PERIODE lastClosed = 0;
    if (FibuGetLastAbgBuchJahr(mainWindow, &lastClosed) && PeriodeGetJahr(periode) <= PeriodeGetJahr(lastClosed))
        return true;
    qvx::RecordPtr year(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    if (!year) return false;
    const LONG jahr = static_cast<LONG>(PeriodeGetJahr(periode));
    SetFieldValue(year.get(), k::FKopfBuchJahr, &jahr);
    if (!dbFind(year.get(), k::FKopfBuchJahr)) return false;
    return qvx::LongField(year.get(), k::FKopfAbgMonat) >= static_cast<LONG>(PeriodeGetPeriode(periode));
}

// A carry-forward posting keyed by hand (origin 0) stays while the year it
// carries forward from is closed or lies before the first fiscal year.
bool CarryForwardLocked(HWND mainWindow, const tagWUXRECORD* header)
{
    if (!qvx::LongField(header, f::BuchSvBuchung) || detail::ValueOf<DWORD>(header, f::BuchFlag) != 0) return false;
    const LONG yearBefore = static_cast<LONG>(PeriodeGetJahr(detail::ValueOf<PERIODE>(header, f::BuchPeriode))) - 1;
    PERIODE lastClosed = 0;
    if (FibuGetLastAbgBuchJahr(mainWindow, &lastClosed) && yearBefore <= static_cast<LONG>(PeriodeGetJahr(lastClosed)))
        return true;
    LONG first = 0;
    return FibuGetFirstLastJahr(mainWindow, &first, nullptr) && yearBefore < first;
}

// Asks before deleting the posting the header record holds; true for OK.
bool ConfirmDeletion(HWND mainWindow, const tagWUXRECORD* header)
{
    const DWORD flag = detail::ValueOf<DWORD>(header, f::BuchFlag);
    std::string origin;
    if (flag == kFlagOrderProcessing || flag == kFlagOrderProcessing2) origin = Text(f::sLoeschenHerkunftAuftrag);
    if (flag == kFlagFixedAssets) origin = Text(f::sLoeschenHerkunftAnlagen);
    const std::string beleg = qvx::TextField(header, f::BuchBelegNr);
    return DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow, f::sLoeschenFrage, origin.c_str(), beleg.c_str()) ==
           kAnswerOk;
}

void ShowDeletionFailed(HWND mainWindow)
{
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sBuchungFehler0 + kErrDeleteFailed);
}

// Runs the deletion in a transaction of its own: committed on success,
// rolled back on any refusal or failure.
LONG InOwnTransaction(HWND mainWindow, LONG (*deletion)(HWND, DWORD, PERIODE), DWORD buchungsNr, PERIODE periode)
{
    if (!dbBeginTrans(mainWindow)) return 0;
    const LONG result = deletion(mainWindow, buchungsNr, periode);
    if (!result) {
        dbAbortTrans(mainWindow);
        return 0;
    }
    if (!dbEndTrans(mainWindow)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sLoeschenTransaktion);
        dbAbortTrans(mainWindow);
        return 0;
    }
    return 1;
}

LONG DeleteInBatch(HWND mainWindow, DWORD buchungsNr, PERIODE periode)
{
    return BuchungDelDo(mainWindow, buchungsNr, periode, FALSE);
}

// Closes the deletion state when the scope ends.
struct StateCloser {
    ~StateCloser() { State().close(); }
};

}  // namespace

}  // namespace ktfibu

using ktfibu::State;

LONG BuchungDelBegin(HWND mainWindow, BOOL ask) { return State().open(mainWindow, ask, nullptr, true) ? 1 : 0; }

LONG BuchungDelEnd()
{
    State().close();
    return 1;
}

LONG BuchungDelDo(HWND mainWindow, DWORD buchungsNr, PERIODE periode, BOOL quiet)
{
    namespace f = ids::KtFibu;
    ktfibu::DeletionState& state = State();
    if (!state.isOpen()) return 0;
    tagWUXRECORD* header = state.records().header;
    if (!ktfibu::FindPosting(header, buchungsNr, periode)) return 1;
    if (ktfibu::CarryForwardLocked(mainWindow, header)) return 0;
    if (ktfibu::IsPrinted(header)) {
        DLLMsgBox(ktfibu::Instance(), ktutils::kInfoBox, mainWindow, f::sLoeschenGedruckt,
                  static_cast<long>(buchungsNr));
        return 0;
    }
    if (state.ask() && !quiet && !ktfibu::ConfirmDeletion(mainWindow, header)) return 0;
    const DWORD flag = ktfibu::detail::ValueOf<DWORD>(header, f::BuchFlag);
    if (!state.eraser(true).erase()) {
        ktfibu::ShowDeletionFailed(mainWindow);
        return 0;
    }
    if (flag == ktfibu::kFlagAutoTransfer)
        DLLMsgBox(ktfibu::Instance(), ktutils::kInfoBox, mainWindow, f::sLoeschenAutoUmbuchung);
    return 1;
}

LONG BuchungDelete(HWND mainWindow, DWORD buchungsNr, PERIODE periode, BOOL ask, tagWUXRECORD* header)
{
    if (ktfibu::PeriodClosed(mainWindow, periode)) {
        DLLMsgBox(ktfibu::Instance(), ktutils::kInfoBox, mainWindow, ids::KtFibu::sLoeschenPeriodeAbgeschlossen);
        return 0;
    }
    if (!State().open(mainWindow, ask, header, true)) return 0;
    ktfibu::StateCloser closer;
    return ktfibu::InOwnTransaction(mainWindow, ktfibu::DeleteInBatch, buchungsNr, periode);
}

LONG BuchungDelAnbu(HWND mainWindow, BOOL ask, DWORD buchungsNr, PERIODE periode)
{
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, ktfibu::Instance(), "$bBuchung", ktutils::kOpenReadWrite));
    if (!header || !ktfibu::FindPosting(header.get(), buchungsNr, periode)) return 0;
    if (ktfibu::detail::ValueOf<DWORD>(header.get(), ids::KtFibu::BuchFlag) != ktfibu::kFlagFixedAssets) return 0;
    return BuchungDelete(mainWindow, buchungsNr, periode, ask, header.get());
}

LONG BuchungDelDoSV(HWND mainWindow, DWORD buchungsNr, PERIODE periode)
{
    ktfibu::DeletionState& state = State();
    if (!state.isOpen()) return 0;
    if (!ktfibu::FindPosting(state.records().header, buchungsNr, periode)) return 1;
    if (state.ask()) return 0;
    if (!state.eraser(true).erase()) {
        ktfibu::ShowDeletionFailed(mainWindow);
        return 0;
    }
    return 1;
}

LONG SVBuchungDelete(HWND mainWindow, DWORD buchungsNr, PERIODE periode, BOOL ask, tagWUXRECORD* header)
{
    if (!State().open(mainWindow, ask, header, false)) return 0;
    ktfibu::StateCloser closer;
    return ktfibu::InOwnTransaction(mainWindow, BuchungDelDoSV, buchungsNr, periode);
}

LONG InternalBuchungDelete(HWND mainWindow, DWORD buchungsNr, PERIODE periode, tagWUXRECORD* header,
                           tagWUXRECORD* lines, tagWUXRECORD* items, tagWUXRECORD* movements, tagWUXRECORD* balances)
{
    if (!header || !lines || !items || !movements || !balances) return 0;
    if (!ktfibu::FindPosting(header, buchungsNr, periode) || ktfibu::IsPrinted(header)) return 0;
    ktfibu::PostingEraser eraser(mainWindow, {header, lines, items, movements, balances}, true, false);
    return eraser.erase() ? 1 : 0;
}

LONG DeleteOpSub(HWND mainWindow, tagWUXRECORD* movements, tagWUXRECORD* items, tagWUXRECORD* header,
                 BOOL checkPayments)
{
    namespace f = ids::KtFibu;
    if (!movements || !items || !header) return 0;
    const ktfibu::Movement m = ktfibu::ReadMovement(movements);
    const DWORD number = ktfibu::detail::ValueOf<DWORD>(movements, f::OpSubBuchungsNr);
    if (!ktfibu::FindPosting(header, number, m.periode)) return 0;
    ktfibu::PostingEraser eraser(mainWindow, {header, nullptr, items, movements, nullptr}, checkPayments != 0, true);
    return eraser.undoAtomically(m) ? 1 : 0;
}

LONG DelOpInUmbuchungsJournal(HWND mainWindow, const char* konto, const char* nummerNeu)
{
    // Opening the log makes the table when a company has none yet.
    if (!konto || !nummerNeu ||
        !qvx::RecordPtr(dbCreateOpenRecord(mainWindow, ktfibu::Instance(), "$OpProt", ktutils::kOpenReadWrite)))
        return 0;
    return dbCommandSQL(mainWindow, ktfibu::sql::kOpUmbZuNummerLoeschen,
                        {qvx::SqlValue(konto), qvx::SqlValue(nummerNeu)})
               ? 1
               : 0;
}

namespace ktfibu {

bool CBuchungsAutomat::LoescheBuchung(DWORD buchungsNr, PERIODE periode)
{
    // The header record holds the open posting's header until it ends.
    if (!idle_ || !bBuchung_) return false;
    if (!FindPosting(bBuchung_, buchungsNr, periode)) {
        SetError(kErrDeleteNotFound);
        return false;
    }
    if (IsPrinted(bBuchung_)) {
        SetError(kErrDeletePrinted);
        return false;
    }
    // InternalBuchungDelete works in a savepoint: a failure leaves the
    // engine's transaction as it was.
    if (!InternalBuchungDelete(window_, buchungsNr, periode, bBuchung_, bBuchSub_, bOpoMain_, bOpoSub_, bSalden_)) {
        SetError(kErrDeleteFailed);
        return false;
    }
    return true;
}

}  // namespace ktfibu
