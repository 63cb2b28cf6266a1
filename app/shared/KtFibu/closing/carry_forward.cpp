// Carry-forward postings of single accounts.
#include "KtFibu/closing/carry_forward.h"

#include <utility>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_delete.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktfibu {

namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

// What one carry-forward posting writes.
struct SinglePosting {
    // The year of this period also selects the fixed accounts in Plan.
    PERIODE target = 0;
    std::string konto, belegNr, text;
    tagKDATE datum{};
    // Both start at zero; whichever is larger decides the side of the posting, and equal amounts
    // count as debit.
    Currency soll, haben;
    LONG steuerSchl = 0;
    bool datev = false;
    // The open item of a customer or supplier.
    std::string opNr;
    LONG mahnKz = 0, zkd = 0;
    // These three pointers are borrowed from the caller, so what they point to must live until
    // PostSingle returns; null means no such details.
    const int* tage = nullptr;
    const Currency* saetze = nullptr;
    const DWORD* inkassoFlags = nullptr;
    DWORD flag = kBuchFlagManuell;
    // The tax side of a person's posting by the balance alone: S for a
    // credit balance, H otherwise.
    bool sideByBalance = false;
};

// The accounts, tax kind and side and the open item the account's kind
// gives.
struct KindPlan {
    // line1 is the account of the first line: the collective account for a person, the account
    // itself for a general one. carry is its counter account.
    std::string line1, carry;
    char stArt = '-', stSeite = '-';
    int opArt = 0;
    bool withItem = false;
};

// A failed lookup comes back as an empty string, which Plan turns into a refusal.
std::string FixedAccount(HWND mainWindow, LONG kind, LONG year)
{
    char account[16] = {};
    return GetFestKto(mainWindow, nullptr, kind, account, year) ? account : "";
}

// False for an account of another kind, a person without group or a missing
// carry-forward account.
bool Plan(HWND mainWindow, const SinglePosting& p, KindPlan* plan)
{
    const LONG year = static_cast<LONG>(PeriodeGetJahr(p.target));
    const bool debitSide = p.soll >= p.haben;
    // The first letter decides, in either case; an empty account number becomes 0 and falls to the
    // default branch.
    switch (p.konto.empty() ? 0 : qvx::asciiUpper(p.konto[0])) {
    case 'D':
        if (!GetPersSammelKonto(mainWindow, nullptr, nullptr, p.konto.c_str(), &plan->line1)) return false;
        plan->carry = FixedAccount(mainWindow, kFestSVDebitor, year);
        plan->stArt = 'U';
        // Customer and supplier mirror each other: a debit of 100 on a D account gives kind 3 and
        // side H, a credit gives 4 and no side; on a K account the debit gives 2 and no side, the
        // credit 1 and side S.
        plan->opArt = debitSide ? 3 : 4;
        plan->stSeite = debitSide ? 'H' : '-';
        plan->withItem = true;
        break;
    case 'K':
        if (!GetPersSammelKonto(mainWindow, nullptr, nullptr, p.konto.c_str(), &plan->line1)) return false;
        plan->carry = FixedAccount(mainWindow, kFestSVKreditor, year);
        plan->stArt = 'V';
        plan->opArt = debitSide ? 2 : 1;
        plan->stSeite = debitSide ? '-' : 'S';
        plan->withItem = true;
        break;
    case 'S':
        plan->line1 = p.konto;
        // Only general accounts look at datev; for persons it has no effect.
        plan->carry = FixedAccount(mainWindow, p.datev ? kFestDATEVSummen : kFestSVSachkonten, year);
        break;
    default: return false;
    }
    return !plan->line1.empty() && !plan->carry.empty();
}

// Writes the posting with its own engine: committed only when the header,
// both lines, the open item and the end succeeded.
LONG PostSingle(HWND mainWindow, const SinglePosting& p)
{
    KindPlan plan;
    // Planned before the engine is opened, so a refused account starts no transaction.
    if (!Plan(mainWindow, p, &plan)) return 0;
    // Replaces the side chosen by Plan. A customer with a credit of 80 gets S here instead of '-';
    // general accounts have no item and keep '-'.
    if (p.sideByBalance && plan.withItem) plan.stSeite = p.soll >= p.haben ? 'H' : 'S';
    CBuchungsAutomat engine;
    if (!engine.Open(mainWindow, kBuchOpSuchen)) return 0;
    const Currency zero;
    const Currency itemAmount = p.soll >= p.haben ? p.soll : p.haben;
    // The header carries the person or general account itself, and the two lines mirror each
    // other: 100 debit and 0 credit on line1 become 0 debit and 100 credit on the carry-forward
    // account, so the posting balances. The tax key goes on the second line alone. The && chain
    // stops at the first step that fails.
    bool ok = engine.BeginBuchung(p.target, plan.opArt, p.konto.c_str(), p.belegNr.c_str(), p.datum, p.text.c_str(),
                                  plan.stArt, plan.stSeite, p.flag, -1, false, 1, 0) &&
              engine.AddZeile(plan.line1.c_str(), plan.carry.c_str(), p.soll, p.haben, 0, zero, 1) &&
              engine.AddZeile(plan.carry.c_str(), p.konto.c_str(), p.haben, p.soll, static_cast<int>(p.steuerSchl),
                              zero, 1);
    if (ok && plan.withItem)
        ok = engine.AddOP(1, 0, p.opNr.c_str(), nullptr, itemAmount, nullptr, static_cast<int>(p.mahnKz),
                          static_cast<int>(p.zkd), p.tage, p.saetze, nullptr, nullptr, 0, p.inkassoFlags, nullptr,
                          nullptr, 0, 0, nullptr, nullptr, nullptr);
    // A posting the engine could not end stays open and is rolled back
    // with the rest.
    ok = ok && engine.EndBuchung() != 0;
    // Runs on failure too, with false, so the engine ends its transaction in either case; 1 needs
    // a successful Close as well.
    return engine.Close(ok) ? 1 : 0;
}

}  // namespace

}  // namespace ktfibu

using namespace ktfibu;

LONG BuchSVneu(HWND mainWindow, PERIODE target, const char* account, const Currency* debit, const Currency* credit,
               const LONG* taxKey, const char* opNumber, const LONG* datev)
{
    namespace f = ids::KtFibu;
    SinglePosting p;
    p.target = target;
    p.konto = account ? account : "";
    p.belegNr = Text(f::sSVBeleg);
    p.text = Formatted(f::sSVText, p.konto.c_str());
    GetCurDate(&p.datum);
    // A null amount leaves the zero of the default value, so a caller may pass just the side that
    // is filled.
    if (debit) p.soll = *debit;
    if (credit) p.haben = *credit;
    p.steuerSchl = taxKey ? *taxKey : 0;
    p.datev = datev && *datev;
    p.opNr = opNumber ? opNumber : "";
    return PostSingle(mainWindow, p);
}

LONG BuchSVBeleg(HWND mainWindow, PERIODE target, const char* account, const Currency& debit, const Currency& credit,
                 const char* voucher, const char* text)
{
    SinglePosting p;
    p.target = target;
    p.konto = account ? account : "";
    p.belegNr = voucher ? voucher : "";
    p.text = text ? text : "";
    GetCurDate(&p.datum);
    p.soll = debit;
    p.haben = credit;
    p.flag = kBuchFlagStat;
    p.sideByBalance = true;
    return PostSingle(mainWindow, p);
}

LONG SVAssistZeileBuchen(HWND mainWindow, PERIODE target, const SVAssistZeile& row)
{
    namespace f = ids::KtFibu;
    SinglePosting p;
    p.target = target;
    p.konto = row.konto;
    // Decides the voucher number: a person's item number doubles as voucher, while a general
    // account, having no item, gets one formed from its account number.
    const bool person = !row.konto.empty() &&
                        (qvx::asciiUpper(row.konto[0]) == 'D' || qvx::asciiUpper(row.konto[0]) == 'K');
    p.belegNr = person ? row.opNr : Formatted(f::sSVAssistBeleg, row.konto.c_str());
    p.text = Formatted(f::sSVText, row.konto.c_str());
    p.datum = row.rgDatum;
    p.soll = row.soll;
    p.haben = row.haben;
    p.steuerSchl = row.steuerSchl;
    p.datev = row.herkunft != 0;
    p.opNr = row.opNr;
    p.mahnKz = row.mahnKz;
    p.zkd = row.zkdNr;
    // Points into the caller's row without copying, which holds because PostSingle finishes before
    // this function returns.
    p.tage = row.tage;
    p.saetze = row.saetze;
    p.inkassoFlags = &row.inkassoFlags;
    return PostSingle(mainWindow, p);
}

LONG HoleFestKto(HWND mainWindow, std::vector<std::string>* accounts)
{
    namespace f = ids::KtFibu;
    namespace k = ids::KtrWin;
    if (!accounts) return 1;
    qvx::RecordPtr fixed = detail::OpenForReading(mainWindow, "$sFestKto");
    if (!fixed || !dbGetFirst(fixed.get(), f::FestJahr)) return 1;
    // Values are appended as stored, so the list can contain empty entries and duplicates, and
    // whatever the caller had in it stays.
    for (WORD field : {f::FestSVDebitor, f::FestSVKreditor, f::FestSVSachkonten, f::FestDATEVSummen})
        accounts->push_back(qvx::TextField(fixed.get(), field));
    qvx::RecordPtr keys(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    if (!keys) return 1;
    for (LONG kind : {ktmain2::kKundenGruppen, ktmain2::kLieferantenGruppen}) {
        // Number 0 with the kind places the search at the start of that kind's keys; the loop ends
        // as soon as the next key belongs to another kind.
        const LONG first = 0;
        SetFieldValue(keys.get(), k::SchlbezTyp, &kind);
        SetFieldValue(keys.get(), k::SchlbezNr, &first);
        for (BOOL ok = dbFindGreaterEq(keys.get(), k::SchlbezTypNr);
             ok && qvx::LongField(keys.get(), k::SchlbezTyp) == kind; ok = dbGetNext(keys.get(), k::SchlbezTypNr))
            accounts->push_back(qvx::TextField(keys.get(), k::SchlbezSammelKonto));
    }
    return 1;
}

LONG FindDeleteSVBuchung(HWND mainWindow, const char* account, PERIODE start)
{
    namespace f = ids::KtFibu;
    qvx::RecordPtr postings = detail::OpenForReading(mainWindow, "$bBuchung");
    // Period 13 closes the range: a start in period 4 covers 4 to 13 of the same year and leaves
    // the following year alone.
    const PERIODE end = MakePeriode(13, PeriodeGetJahr(start));
    if (!postings || !dbOpenQuerySQL(postings.get(), ktutils::kOpenRead, sql::kSVBuchungenAbKonto,
                                     {account ? account : "", start, end}))
        return 1;
    // Numbers and periods are gathered first and the query is closed before the first deletion, so
    // no posting is removed from under the open result set being stepped through.
    std::vector<std::pair<DWORD, PERIODE>> found;
    for (BOOL ok = dbStepFirst(postings.get()); ok; ok = dbStepNext(postings.get()))
        found.emplace_back(detail::ValueOf<DWORD>(postings.get(), f::BuchBuchungsNr),
                           detail::ValueOf<DWORD>(postings.get(), f::BuchPeriode));
    postings.reset();
    for (const auto& [number, period] : found) SVBuchungDelete(mainWindow, number, period, FALSE, nullptr);
    return 1;
}
