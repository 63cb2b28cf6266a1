#include "KtFibu/closing/opening_balances.h"

#include <algorithm>
#include <cstdio>

#include "KtFibu/closing/year_carry_forward.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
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

constexpr LONG kLastOpeningPeriod = 12;

char firstLetter(const std::string& konto) { return konto.empty() ? '\0' : qvx::asciiUpper(konto[0]); }

}  // namespace

void WriteOpeningLine(tagWUXRECORD* r, const OpeningLine& l)
{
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

// One line as a carry-forward posting against the carry-forward account
// of its kind, a customer's or supplier's line with its open item, in a
// transaction of its own. Serves until the closing's writer of single
// carry-forward postings takes it over.
bool postOpeningLine(HWND mainWindow, PERIODE periode, const OpeningLine& l, const CarryForwardAccounts& accounts)
{
    const std::string sv = accounts.forAccount(l.konto);
    if (sv.empty()) return false;
    const char kind = firstLetter(l.konto);
    const bool person = kind == 'D' || kind == 'K';
    // A customer's line is an outgoing invoice, a supplier's an incoming
    // one; their items carry the tax kind of their side.
    const int opKind = !person ? 0 : kind == 'D' ? kOpArtRA : kOpArtRE;
    const char stArt = !person ? '-' : kind == 'D' ? 'U' : 'V';
    const char stSeite = !person ? '-' : kind == 'D' ? 'H' : 'S';
    const Currency itemAmount = kind == 'D' ? l.soll - l.haben : l.haben - l.soll;
    char text[64] = "";
    std::snprintf(text, sizeof text, Text(f::sSvAssiBuchungsText).c_str(), l.konto.c_str());
    const std::string belegNr = person ? l.opNr : "SV " + l.konto;
    CBuchungsAutomat e;
    if (!e.Open(mainWindow, kBuchOpSuchen)) return false;
    const Currency none;
    bool ok = e.BeginBuchung(periode, opKind, l.konto.c_str(), belegNr.c_str(), l.date, text, stArt, stSeite, 0, -1, false,
                             1, 0) &&
              e.AddZeile(l.konto.c_str(), sv.c_str(), l.soll, l.haben, 0, none, 1) &&
              e.AddZeile(sv.c_str(), l.konto.c_str(), l.haben, l.soll, l.steuerSchl, none, 1);
    if (ok && person) {
        const int days[3] = {static_cast<int>(l.days1), static_cast<int>(l.days2), static_cast<int>(l.netDays)};
        const Currency rates[2] = {l.rate1, l.rate2};
        const DWORD flags = l.inkassoFlags;
        ok = e.AddOP(1, 0, l.opNr.c_str(), nullptr, itemAmount, nullptr, static_cast<int>(l.mahnKz),
                     static_cast<int>(l.zkdNr), days, rates, nullptr, nullptr, 0, &flags, nullptr, nullptr, 0, 0,
                     nullptr, nullptr, nullptr);
    }
    ok = ok && e.EndBuchung() != 0;
    if (!ok) LogMsg(1, "Saldovortrag %s: %s", l.konto.c_str(), e.GetErrorText().c_str());
    return e.Close(ok) && ok;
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
    const LONG done = std::max(qvx::LongField(header.get(), k::FKopfAbgMonat),
                               qvx::LongField(header.get(), k::FKopfJournalGedrBis));
    if (done >= kLastOpeningPeriod) return false;
    if (year) *year = first;
    if (firstOpenPeriod) *firstOpenPeriod = done + 1;
    return true;
}

OpeningAccountCheck CheckOpeningAccount(HWND mainWindow, const std::string& konto, LONG page, LONG firstYear,
                                        const std::vector<std::string>& pageAccounts)
{
    OpeningAccountCheck c;
    const char kind = firstLetter(konto);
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
            const bool balanceKind = art == 'B' || art == 'F', movementKind = art == 'A' || art == 'E';
            const bool fits = page == kPageGeneral ? balanceKind : page == kPageMovements && movementKind;
            const bool carried =
                art == 'F' && dbGetNumberFromSQL(mainWindow, sql::kSvBuchungenDesKontos,
                                                 {qvx::SqlValue(konto),
                                                  qvx::SqlValue(static_cast<LONG>(MakePeriode(1, firstYear))),
                                                  qvx::SqlValue(static_cast<LONG>(MakePeriode(13, firstYear)))}) != 0;
            if (!fits || carried || qvx::LongField(general.get(), k::SachKtoBuchsperre)) {
                c.message = f::sSvAssiKontoFalsch;
                c.clear = !balanceKind && !movementKind;
                return c;
            }
            c.name = qvx::TextField(general.get(), k::SachKtoBezeichnung);
        }
    }
    for (const std::string& other : pageAccounts) {
        if (qvx::equalNoCaseAscii(other, konto)) {
            c.message = f::sSvAssiKontoDoppelt;
            c.name.clear();
            return c;
        }
    }
    c.accepted = true;
    return c;
}

bool SaveOpeningLines(HWND mainWindow, const std::vector<OpeningLine>& lines)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*tSVAssist", ktutils::kOpenReadWrite));
    if (!r || !dbBeginTrans(mainWindow)) return false;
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

std::array<int, kOpeningPages> PostOpeningLines(HWND mainWindow, PERIODE periode,
                                                const std::vector<OpeningLine>& lines)
{
    std::array<int, kOpeningPages> counts{};
    CarryForwardAccounts accounts;
    ReadCarryForwardAccounts(mainWindow, &accounts);
    for (const OpeningLine& l : lines) {
        if (l.empty() || l.page < 0 || l.page >= kOpeningPages) continue;
        if (postOpeningLine(mainWindow, periode, l, accounts)) ++counts[l.page];
    }
    dbCommandSQL(mainWindow, sql::kSvAssistentLeeren);
    return counts;
}

}  // namespace ktfibu
