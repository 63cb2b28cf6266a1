// Private-share postings of the expense accounts.
#include "KtFibu/postings/private_share.h"

#include <utility>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/reversal.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktfibu {

namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

constexpr char kExpenseKind = 'A';
constexpr DWORD kFlagPrivateShare = 2;
constexpr LONG kSettingPrivateShare = 1;  // SachKtoSelbstbehalt "Privatanteil"

// One expense account's share to post.
struct AccountShare {
    std::string konto;
    Currency share, tax;
    LONG stSchl = 0;
    std::string privateAccount;
};

// The year's movements of the account: debit minus credit over all periods;
// false when the account has no balance row for the year.
bool YearMovements(tagWUXRECORD* balances, const std::string& konto, LONG year, Currency* movements)
{
    SetFieldValue(balances, k::SaldenKonto, konto.c_str());
    SetFieldValue(balances, k::SaldenJahr, &year);
    if (!dbFind(balances, k::SaldenMainIndex)) return false;
    *movements = Currency();
    for (int i = 0; i < 13; ++i) {
        tagCY soll{}, haben{};
        GetVectorFieldValue(balances, k::SaldenSoll, i, &soll);
        GetVectorFieldValue(balances, k::SaldenHaben, i, &haben);
        *movements += Currency(soll) - Currency(haben);
    }
    return true;
}

// Share and tax of one account row; false when the account is skipped.
bool ShareOfAccount(HWND mainWindow, tagWUXRECORD* account, tagWUXRECORD* balances, const PrivateShareRun& run,
                    AccountShare* out)
{
    out->konto = qvx::TextField(account, k::SachKtoNummer);
    Currency movements;
    if (!YearMovements(balances, out->konto, run.year, &movements)) return false;
    if (qvx::LongField(account, k::SachKtoSelbstbehalt) != kSettingPrivateShare) return false;
    out->share = movements.GetPercent(detail::MoneyOf(account, k::SachKtoPrivatAnteil), 1);
    out->share.Round(2, 0, 1);
    if (out->share == Currency()) return false;

    tagKDATE today{};
    GetCurDate(&today);
    out->stSchl = qvx::LongField(account, k::SachKtoStSchl);
    // A key that posts an automatic transfer would post the share twice:
    // the share then goes without tax through key 0.
    LONG transferKind = 0;
    if (StTabIstAutoBuchung(mainWindow, kInputTax, out->stSchl, &today, &transferKind)) out->stSchl = 0;
    Currency rate;
    GetStTab(mainWindow, kInputTax, out->stSchl, &today, &rate, nullptr, nullptr, nullptr, nullptr,
             &out->privateAccount, 0);
    out->tax = out->share.GetPercent(rate, 1);
    out->tax.Round(2, 0, 1);
    return true;
}

// The shares of every expense account with a private share.
bool CollectShares(HWND mainWindow, const PrivateShareRun& run, std::vector<AccountShare>* shares)
{
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    qvx::RecordPtr balances(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenRead));
    if (!account || !balances) return false;
    if (!dbOpenQuerySQL(account.get(), ktutils::kOpenRead, sql::kPrivatAnteilKonten, {LONG{kExpenseKind}}))
        return false;
    for (BOOL ok = dbStepFirst(account.get()); ok; ok = dbStepNext(account.get())) {
        AccountShare share;
        if (ShareOfAccount(mainWindow, account.get(), balances.get(), run, &share)) shares->push_back(share);
    }
    return true;
}

// Posts one share and lists it; false with the engine's error.
bool PostShare(BUCHHANDLE handle, tagWUXRECORD* list, const PrivateShareRun& run, const AccountShare& s)
{
    const std::string text = Formatted(f::sPrivAnteilKontoText, s.konto.c_str());
    const tagCY tax = s.tax.Cy();
    DWORD nr = 0;
    if (!BuchungWriteSingleSatz(handle, &nr, kFlagPrivateShare, run.periode, run.belegNr.c_str(), run.datum,
                                text.c_str(), nullptr, run.collectiveAccount.c_str(), s.privateAccount.c_str(),
                                s.share.Cy(), kOutputTax, 'H', s.stSchl, &tax, 0, nullptr, nullptr, nullptr, 0,
                                nullptr, nullptr, nullptr, 0, -1))
        return false;
    SetFieldValue(list, f::PrAntBuchungsNr, &nr);
    SetFieldValue(list, f::PrAntPeriode, &run.periode);
    SetFieldValue(list, f::PrAntAufwKtoNr, s.konto.c_str());
    return dbStore(list, f::PrAntBuchungsNr) != FALSE;
}

void Notice(HWND mainWindow, UINT id) { DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, id); }

// The year after the last fully closed one: the year whose shares are due.
LONG YearOfShares(HWND mainWindow)
{
    PERIODE lastClosed = 0;
    FibuGetLastAbgBuchJahr(mainWindow, &lastClosed);
    return static_cast<LONG>(PeriodeGetJahr(lastClosed)) + 1;
}

// The year's final print marks. ask: each mark set asks whether to go on
// (false when the user stops); else the first mark set stops with a notice.
bool FinalPrintAccepted(HWND mainWindow, const tagWUXRECORD* header, LONG periods, bool ask)
{
    for (const auto& [field, text] : {std::pair{k::FKopfJournalGedrBis, f::sPrivAnteilJournalGedruckt},
                                      std::pair{k::FKopfKontenblGedrBis, f::sPrivAnteilKontenblaetterGedruckt}}) {
        if (qvx::LongField(header, field) != periods) continue;
        if (!ask) {
            Notice(mainWindow, text);
            return false;
        }
        if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow, text) != IDOK) return false;
    }
    return true;
}

// Whether shares may be posted into the year: it exists, every period but
// the last is closed, and a final print is confirmed. Notices on refusal.
bool YearReadyForShares(HWND mainWindow, LONG year)
{
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    if (!header || !ktutils::FindFiscalYear(header.get(), year)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sBuchJahrFehlt, static_cast<int>(year));
        return false;
    }
    const LONG periods = static_cast<LONG>(PeriodsOfYear(mainWindow));
    const LONG closed = qvx::LongField(header.get(), k::FKopfAbgMonat);
    if (closed >= periods) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sBuchJahrSchonZu, static_cast<int>(year));
        return false;
    }
    if (closed < periods - 1) {
        Notice(mainWindow, f::sNichtAllePerioden);
        return false;
    }
    return FinalPrintAccepted(mainWindow, header.get(), periods, true);
}

// The fixed-asset tables belong to the asset ledger, which is not part of
// this build: a company with assets has shares of depreciation that cannot
// be computed here, so the run is refused rather than posting half of it.
bool FixedAssetsPending(HWND mainWindow) { return CountAnlagen(mainWindow) >= 1; }

// One listed posting of a run.
struct ListedShare {
    DWORD buchungsNr = 0;
    PERIODE periode = 0;
};

bool ListedShares(HWND mainWindow, PERIODE periode, std::vector<ListedShare>* out)
{
    qvx::RecordPtr list(dbCreateOpenRecord(mainWindow, Instance(), "$bPrAntBuch", ktutils::kOpenRead));
    if (!list || !dbOpenQuerySQL(list.get(), ktutils::kOpenRead, sql::kPrivatAnteilBuchungen, {periode})) return false;
    for (BOOL ok = dbStepFirst(list.get()); ok; ok = dbStepNext(list.get()))
        out->push_back({detail::ValueOf<DWORD>(list.get(), f::PrAntBuchungsNr),
                        detail::ValueOf<PERIODE>(list.get(), f::PrAntPeriode)});
    return true;
}

// Deletes each listed posting with its list row in the handle's
// transaction; a posting that is gone already only loses its row. False
// when one could not be deleted (it stays, with its row).
bool RemoveListedShares(HWND mainWindow, BUCHHANDLE handle, const std::vector<ListedShare>& shares)
{
    qvx::RecordPtr list(dbCreateOpenRecord(mainWindow, Instance(), "$bPrAntBuch", ktutils::kOpenReadWrite));
    if (!list) return false;
    bool all = true;
    for (const ListedShare& s : shares) {
        if (BuchungDoesExist(handle, s.buchungsNr, s.periode) && !BuchungRemove(handle, s.buchungsNr, s.periode)) {
            all = false;
            continue;
        }
        SetFieldValue(list.get(), f::PrAntBuchungsNr, &s.buchungsNr);
        if (dbFind(list.get(), f::PrAntBuchungsNr) && !dbDelete(list.get(), f::PrAntBuchungsNr)) all = false;
    }
    return all;
}

}  // namespace

bool PreparePrivateShareRun(HWND mainWindow, LONG year, PrivateShareRun* run)
{
    run->year = year;
    run->periode = MakePeriode(PeriodsOfYear(mainWindow), static_cast<unsigned>(year));
    if (!PeriodeToDate(mainWindow, run->periode, &run->datum)) return false;
    char account[16] = {};
    if (!GetFestKto(mainWindow, nullptr, kFestPrivatAnteil, account, run->datum.year)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, "%s", Text(f::sPrivAnteilKeinKonto).c_str());
        return false;
    }
    run->collectiveAccount = account;
    run->belegNr = Formatted(f::sPrivAnteilBeleg, static_cast<int>(run->datum.year % 100));
    return true;
}

int PostAccountShares(HWND mainWindow, const PrivateShareRun& run)
{
    std::vector<AccountShare> shares;
    if (!CollectShares(mainWindow, run, &shares)) return 0;
    if (shares.empty()) return 1;
    qvx::RecordPtr list(dbCreateOpenRecord(mainWindow, Instance(), "$bPrAntBuch", ktutils::kOpenReadWrite));
    BUCHHANDLE handle = nullptr;
    if (!list || !BuchungOpen(mainWindow, kBuchAutoSteuer, &handle)) return 0;
    // One transaction for the run: a failed share takes the shares before
    // it back too, so the run can simply be repeated.
    for (const AccountShare& s : shares) {
        if (!PostShare(handle, list.get(), run, s)) {
            std::string error;
            BuchungGetError(handle, &error);
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, "%s",
                      Formatted(f::sPrivAnteilBuchungsfehler, error.c_str()).c_str());
            BuchungClose(handle, 0);
            return 0;
        }
    }
    return BuchungClose(handle, 1);
}

}  // namespace ktfibu

int DoExistPrivatanteil(HWND mainWindow)
{
    return dbGetNumberFromSQL(mainWindow, ktfibu::sql::kPrivatAnteilAnzahl, {LONG{ktfibu::kExpenseKind}}) > 0 ? 1 : 0;
}

int SetKopfPrivatGebucht(HWND mainWindow, int year, int value)
{
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
    if (!header || !ktutils::FindFiscalYear(header.get(), year)) return 0;
    const LONG mark = value;
    SetFieldValue(header.get(), ids::KtrWin::FKopfPrivatGebucht, &mark);
    return dbUpdate(header.get(), ids::KtrWin::FKopfBuchJahr) ? 1 : 0;
}

int PrivAnteilBuchen(HWND mainWindow)
{
    namespace f = ids::KtFibu;
    using namespace ktfibu;
    if (!DoExistPrivatanteil(mainWindow)) {
        Notice(mainWindow, f::sPrivAnteilKeine);
        return 0;
    }
    if (FixedAssetsPending(mainWindow)) {
        Notice(mainWindow, f::sPrivAnteilAnlagen);
        return 0;
    }
    const LONG year = YearOfShares(mainWindow);
    if (!YearReadyForShares(mainWindow, year)) return 0;
    PrivateShareRun run;
    if (!PreparePrivateShareRun(mainWindow, year, &run)) return 0;
    MouseWait();
    const int result = PostAccountShares(mainWindow, run) && SetKopfPrivatGebucht(mainWindow, year, 1) ? 1 : 0;
    MouseNormal();
    Notice(mainWindow, result ? f::sPrivAnteilGebucht : f::sPrivAnteilFehler);
    return result;
}

int PrivAnteilReset(HWND mainWindow)
{
    namespace f = ids::KtFibu;
    using namespace ktfibu;
    {
        // The final print marks of the first open year stop the reset.
        PERIODE firstOpen = 0;
        FirstOpenPeriod(mainWindow, &firstOpen);
        const LONG openYear = static_cast<LONG>(PeriodeGetJahr(firstOpen));
        qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
        if (!header || !firstOpen || !ktutils::FindFiscalYear(header.get(), openYear)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sBuchJahrFehlt, static_cast<int>(openYear));
            return 0;
        }
        if (!FinalPrintAccepted(mainWindow, header.get(), static_cast<LONG>(PeriodsOfYear(mainWindow)), false))
            return 0;
    }
    const LONG year = YearOfShares(mainWindow);
    PrivateShareRun run;
    if (!PreparePrivateShareRun(mainWindow, year, &run)) {
        Notice(mainWindow, f::sPrivAnteilFehler);
        return 0;
    }
    MouseWait();
    std::vector<ListedShare> shares;
    bool removed = ListedShares(mainWindow, run.periode, &shares);
    if (removed && shares.empty()) Notice(mainWindow, f::sPrivAnteilKeineBuchungen);
    BUCHHANDLE handle = nullptr;
    if (removed && !shares.empty()) {
        removed = BuchungOpen(mainWindow, 0, &handle) && RemoveListedShares(mainWindow, handle, shares);
        // What was deleted stays deleted: each posting went with its row.
        if (handle && !BuchungClose(handle, 1)) removed = false;
    }
    // The mark goes only when no listed posting is left, so that a second
    // run cannot post the shares twice.
    const int result = removed && SetKopfPrivatGebucht(mainWindow, year, 0) ? 1 : 0;
    MouseNormal();
    if (result && !shares.empty()) Notice(mainWindow, f::sPrivAnteilZurueckgesetzt);
    if (!result) Notice(mainWindow, f::sPrivAnteilFehler);
    return result;
}
