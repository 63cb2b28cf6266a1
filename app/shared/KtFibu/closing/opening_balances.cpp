/*
 * Carries the opening balances of a company from entry to posting. A line is checked and given its
 * payment terms while it is edited, then stored in the work table *tSVAssist, read back from there
 * and finally posted as a carry-forward. OpeningLine is the common form on this path: the record
 * functions translate it to and from database fields, and assistRow turns it into what the posting
 * routine takes. Posting ends by saving again, so the work table then holds the lines that are
 * still to be done.
 */
#include "KtFibu/closing/opening_balances.h"

#include <algorithm>
#include <cstdio>

#include "KtFibu/closing/carry_forward.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain1/payment_terms.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

// OpeningBalanceStart refuses as soon as this period is closed or printed, so period 12 itself can
// still take opening postings while it is open.
constexpr LONG kLastOpeningPeriod = 12;

// An empty account gives '\0', which matches none of the account letters, and konto[0] is not used
// as a letter then.
char firstLetter(const std::string& konto) { return konto.empty() ? '\0' : qvx::asciiUpper(konto[0]); }

}  // namespace

bool ApplyOpeningTerms(HWND mainWindow, LONG number, OpeningLine* line)
{
    // The terms are fetched into locals and copied only after GetZKD succeeded, so a refused
    // number leaves the line as it was. Days of 10, 30 and 60 become days1 = 10, days2 = 30 and
    // netDays = 60. The name is fetched because the call takes a buffer for it, and is then
    // dropped.
    LONG days[3] = {};
    Currency rates[2];
    char name[kZkdNameSize] = "";
    if (number < 0 || number >= kZkdManuell || !GetZKD(mainWindow, number, days, rates, name)) return false;
    line->zkdNr = number;
    line->days1 = days[0];
    line->days2 = days[1];
    line->netDays = days[2];
    line->rate1 = rates[0];
    line->rate2 = rates[1];
    return true;
}

void WriteOpeningLine(tagWUXRECORD* r, const OpeningLine& l)
{
    // SaveOpeningLines passes the same record for line after line; clearing it first keeps values
    // of the previous line out of this one.
    ClearRecord(r);
    SetFieldValue(r, k::tKonto, l.konto.c_str());
    SetFieldValue(r, k::tKontoKurzbez, l.name.c_str());
    SetFieldValue(r, k::tSollBetrag, &l.soll.Cy());
    SetFieldValue(r, k::tHabenBetrag, &l.haben.Cy());
    SetFieldValue(r, k::tSteuerSchl, &l.steuerSchl);
    SetFieldValue(r, k::tHerkunft, &l.page);
    SetFieldValue(r, k::tOPNr, l.opNr.c_str());
    SetFieldValue(r, k::tZKDNr1, &l.zkdNr);
    SetFieldValue(r, k::tZKDDay1, &l.days1);
    SetFieldValue(r, k::tZKDSatz1, &l.rate1.Cy());
    SetFieldValue(r, k::tZKDDay2, &l.days2);
    SetFieldValue(r, k::tZKDSatz2, &l.rate2.Cy());
    SetFieldValue(r, k::tZKDDay3, &l.netDays);
    SetFieldValue(r, k::tOPRgDate, &l.date);
    SetFieldValue(r, k::tInkassoFlags, &l.inkassoFlags);
    SetFieldValue(r, k::tMKZ, &l.mahnKz);
}

OpeningLine ReadOpeningLine(const tagWUXRECORD* r)
{
    using detail::MoneyOf;
    using detail::ValueOf;
    // Mirrors WriteOpeningLine field by field. A field added to OpeningLine must go into both
    // functions, or it is lost between saving and loading, and into assistRow if the posting needs
    // it.
    OpeningLine l;
    l.konto = qvx::TextField(r, k::tKonto);
    l.name = qvx::TextField(r, k::tKontoKurzbez);
    l.soll = MoneyOf(r, k::tSollBetrag);
    l.haben = MoneyOf(r, k::tHabenBetrag);
    l.steuerSchl = qvx::LongField(r, k::tSteuerSchl);
    l.page = qvx::LongField(r, k::tHerkunft);
    l.opNr = qvx::TextField(r, k::tOPNr);
    l.zkdNr = qvx::LongField(r, k::tZKDNr1);
    l.days1 = qvx::LongField(r, k::tZKDDay1);
    l.rate1 = MoneyOf(r, k::tZKDSatz1);
    l.days2 = qvx::LongField(r, k::tZKDDay2);
    l.rate2 = MoneyOf(r, k::tZKDSatz2);
    l.netDays = qvx::LongField(r, k::tZKDDay3);
    l.date = ValueOf<tagKDATE>(r, k::tOPRgDate);
    l.inkassoFlags = ValueOf<BYTE>(r, k::tInkassoFlags);
    l.mahnKz = qvx::LongField(r, k::tMKZ);
    return l;
}

namespace {

// The assistant's line as the single carry-forward posting writes it.
SVAssistZeile assistRow(const OpeningLine& l)
{
    // Name and page are not handed over: the page serves only to sort and count lines here.
    SVAssistZeile row;
    row.konto = l.konto;
    row.soll = l.soll;
    row.haben = l.haben;
    row.steuerSchl = l.steuerSchl;
    row.opNr = l.opNr;
    row.zkdNr = l.zkdNr;
    row.tage[0] = static_cast<int>(l.days1);
    row.tage[1] = static_cast<int>(l.days2);
    row.tage[2] = static_cast<int>(l.netDays);
    row.saetze[0] = l.rate1;
    row.saetze[1] = l.rate2;
    row.rgDatum = l.date;
    row.inkassoFlags = l.inkassoFlags;
    row.mahnKz = l.mahnKz;
    return row;
}

}  // namespace

bool OpeningBalanceStart(HWND mainWindow, LONG* year, LONG* firstOpenPeriod)
{
    LONG first = 0;
    if (!FibuGetFirstLastJahr(mainWindow, &first, nullptr)) return false;
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    if (!header) return false;
    SetFieldValue(header.get(), k::FKopfBuchJahr, &first);
    if (!dbFind(header.get(), k::FKopfBuchJahr)) return false;
    // The later of the two periods counts, because either one bars posting. Closed through 3 and
    // printed through 5 gives done = 5 and a first open period of 6; done = 12 leaves none.
    const LONG done = std::max(qvx::LongField(header.get(), k::FKopfAbgMonat),
                               qvx::LongField(header.get(), k::FKopfJournalGedrBis));
    if (done >= kLastOpeningPeriod) return false;
    // Both results are written only on success, and either pointer may be null when the caller
    // needs just the answer.
    if (year) *year = first;
    if (firstOpenPeriod) *firstOpenPeriod = done + 1;
    return true;
}

OpeningAccountCheck CheckOpeningAccount(HWND mainWindow, const std::string& konto, LONG page, LONG firstYear,
                                        const std::vector<std::string>& pageAccounts)
{
    OpeningAccountCheck c;
    const char kind = firstLetter(konto);
    // Personal accounts are accepted before the test for duplicates, so one customer or supplier
    // can stand on several lines, one for each open item. The record is read only for the name.
    if (kind == 'D' || kind == 'K') {
        qvx::RecordPtr person(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
        if (person) {
            SetFieldValue(person.get(), k::PersKtoNummer, konto.c_str());
            if (dbFind(person.get(), k::PersKtoNummer)) c.name = qvx::TextField(person.get(), k::PersKtoKurzbez);
        }
        c.accepted = true;
        return c;
    }
    if (kind == 'S') {
        qvx::RecordPtr general(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
        if (!general) return c;
        SetFieldValue(general.get(), k::SachKtoNummer, konto.c_str());
        if (dbFind(general.get(), k::SachKtoNummer)) {
            const char art = qvx::asciiUpper(qvx::CharField(general.get(), k::SachKtoKontenArt));
            // The kind decides the page: B and F belong on the general page, A and E on the
            // movements page, and no S account fits the two pages for open items. An E account on
            // page 0 is therefore refused.
            const bool balanceKind = art == 'B' || art == 'F', movementKind = art == 'A' || art == 'E';
            const bool fits = page == kPageGeneral ? balanceKind : page == kPageMovements && movementKind;
            // Asked only for kind F, since && skips the query for the others. The bounds run from
            // period 1 to period 13 of the first year, and a result other than zero refuses the
            // account.
            const bool carried =
                art == 'F' && dbGetNumberFromSQL(mainWindow, sql::kSvBuchungenDesKontos,
                                                 {qvx::SqlValue(konto),
                                                  qvx::SqlValue(static_cast<LONG>(MakePeriode(1, firstYear))),
                                                  qvx::SqlValue(static_cast<LONG>(MakePeriode(13, firstYear)))}) != 0;
            if (!fits || carried || qvx::LongField(general.get(), k::SachKtoBuchsperre)) {
                c.message = f::sSvAssiKontoFalsch;
                // The cell is emptied only when the kind is none of the four. An account that is
                // merely on the wrong page, carried already or locked stays visible beside the
                // message.
                c.clear = !balanceKind && !movementKind;
                return c;
            }
            c.name = qvx::TextField(general.get(), k::SachKtoBezeichnung);
        }
    }
    // The comparison ignores case, so s1000 and S1000 count as the same account. The caller must
    // leave the checked row itself out of pageAccounts, or it would be found as its own duplicate.
    for (const std::string& other : pageAccounts) {
        if (qvx::equalNoCaseAscii(other, konto)) {
            c.message = f::sSvAssiKontoDoppelt;
            c.name.clear();
            return c;
        }
    }
    // A cash account whose register opened with a stock has its opening
    // balance from the cash book.
    if (dbGetNumberFromSQL(mainWindow, sql::kKassenMitEroeffnungsbestand, {qvx::SqlValue(konto)}) > 0) {
        c.message = f::sSvAssiKassenBestand;
        c.name.clear();
        return c;
    }
    c.accepted = true;
    return c;
}

bool SaveOpeningLines(HWND mainWindow, const std::vector<OpeningLine>& lines)
{
    // The record is opened before the transaction begins, so a failure here leaves no transaction
    // to end.
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*tSVAssist", ktutils::kOpenReadWrite));
    if (!r || !dbBeginTrans(mainWindow)) return false;
    // Emptying and refilling share one transaction: if a later store fails, the abort brings the
    // old lines back. An empty vector simply clears the table.
    bool ok = dbCommandSQL(mainWindow, sql::kSvAssistentLeeren) != 0;
    for (const OpeningLine& l : lines) {
        if (!ok) break;
        if (l.empty()) continue;
        WriteOpeningLine(r.get(), l);
        ok = dbStore(r.get(), k::tSVAssistLfdNr) != 0;
    }
    if (ok) return dbEndTrans(mainWindow) != 0;
    dbAbortTrans(mainWindow);
    return false;
}

std::vector<OpeningLine> LoadOpeningLines(HWND mainWindow)
{
    std::vector<OpeningLine> lines;
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*tSVAssist", ktutils::kOpenRead));
    for (BOOL ok = r && dbGetFirst(r.get(), k::tSVAssistKonto); ok; ok = dbGetNext(r.get(), k::tSVAssistKonto))
        lines.push_back(ReadOpeningLine(r.get()));
    return lines;
}

// The table is replaced at the end by the failed lines of this call, so the caller must pass the
// complete set of waiting lines; one left out would be deleted unposted.
OpeningPostResult PostOpeningLines(HWND mainWindow, PERIODE periode, const std::vector<OpeningLine>& lines)
{
    OpeningPostResult result;
    for (const OpeningLine& l : lines) {
        // The page indexes result.posted below, so its range has to be tested before the line is
        // posted.
        if (l.empty() || l.page < 0 || l.page >= kOpeningPages) continue;
        if (SVAssistZeileBuchen(mainWindow, periode, assistRow(l)))
            ++result.posted[l.page];
        else
            result.kept.push_back(l);
    }
    // A line that failed is kept for the next call, not lost.
    SaveOpeningLines(mainWindow, result.kept);
    return result;
}

}  // namespace ktfibu
