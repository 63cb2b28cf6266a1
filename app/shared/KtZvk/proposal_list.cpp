// The payment proposal list.
#include "KtZvk/proposal_list.h"

#include <algorithm>

#include "KtFibu/open_items/open_items.h"
#include "KtMain1/collection.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/queries.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

long julian(const tagKDATE& date) { return DateToJulian(&date); }

// The cheque creditor of the first house bank ("" when there is none).
std::string scheckKreditor(HWND window)
{
    // Without the table or any house bank the result is empty, which switches off the creditor
    // filter in MakeListEx.
    qvx::RecordPtr bank(dbCreateOpenRecord(window, nullptr, "*sHBank", ktutils::kOpenRead));
    if (!bank || !dbGetFirst(bank.get(), ids::KtrWin::hbNummer)) return {};
    return qvx::TextField(bank.get(), ids::KtrWin::hbScheckKreditor);
}

// What the list proposes for one item.
struct Vorschlag {
    tagKDATE datum{};
    Currency satz, skonto, zahlBetrag;
};

// The rate and date that make the item due, and its amounts; false when
// the item is not due in the window.
bool vorschlagen(const ktfibu::OpoPaymentItem& item, const VorschlagsEinstellungen& s, LONG ledgerCurrency,
                 Vorschlag* v)
{
    // All dates become day numbers, so terms are added and windows compared as plain integers.
    const long rg = julian(item.rgDatum);
    const long key = julian(s.stichtag), end = julian(s.periodenEnde);
    const long days1 = item.terms.days[0], days2 = item.terms.days[1];
    const long date1 = rg + days1, date2 = rg + days2;
    // The day the second discount has to wait for: the end of the first term or, without a first
    // term, the day before the invoice. The test earlier < key then means that the first term has
    // run out, or that the invoice is dated no later than the key date.
    const long earlier = days1 > 0 ? date1 : rg - 1;
    long chosen = 0;
    // Example: invoice on day 100, terms of 10 and 20 days. Key 105 and end 115 choose the first
    // rate and day 110. Key 112 and end 125 find day 110 past and choose the second rate and day
    // 120. Key 105 and end 108 fit neither, as 110 lies after the end and the first term still
    // runs, so the due date decides.
    if (s.skontoTermine && days1 > 0 && date1 >= key && rg <= key && date1 <= end) {
        v->satz = item.terms.rates[0];
        chosen = date1;
    } else if (s.skontoTermine && days2 > 0 && date2 >= key && earlier < key && date2 <= end) {
        v->satz = item.terms.rates[1];
        chosen = date2;
    } else {
        if (julian(item.faelligDatum) > end) return false;
        v->satz = Currency();
        chosen = julian(item.faelligDatum);
    }
    JulianToDate(&v->datum, chosen);
    // This replaces the rate only; the date chosen above stays. It must come before the amounts,
    // which are worked out from the rate.
    if (s.immerSkonto) v->satz = item.terms.rates[0];

    const Currency rest = item.waehrungRest, brutto = item.waehrungBrutto;
    Currency genommen = item.skonto;
    // The discount already taken is held in ledger currency and has to be converted before it is
    // set against amounts in the item's currency.
    if (item.waehrung != ledgerCurrency) genommen.Convert(static_cast<int>(ledgerCurrency), static_cast<int>(item.waehrung));
    v->zahlBetrag = rest;
    // Without a rate the whole remainder is proposed, and the discount handed on is the one
    // already taken.
    if (v->satz == Currency()) {
        v->skonto = genommen;
        return true;
    }
    // The discount is worked out on the gross amount, less what was taken before. Gross 1000 at 3
    // % with 10 taken and 990 open gives 30 - 10 = 20, so 970 is paid.
    Currency skonto = brutto.GetPercent(v->satz, 1) - genommen;
    if (skonto < 0) skonto = Currency();
    bool vomRest = false;
    // A remainder no larger than the discount would leave nothing to pay, so the rate is applied
    // to the remainder instead: 20 open at 3 % gives 0.60 and a payment of 19.40. Negative items
    // also come here: gross and remainder of -100 give -3, which is set to 0 above, then -3 again
    // from the remainder, and the payment is -97.
    if (rest <= skonto) {
        skonto = rest.GetPercent(v->satz, 1);
        vomRest = true;
    }
    skonto.Round(2, 0);
    v->skonto = skonto;
    v->zahlBetrag = rest - skonto;
    // The agreed rate no longer matches the discount in these cases, so it is worked out again
    // from the gross amount: 20 of 1000 becomes 2 %. A zero discount or gross amount gives rate 0,
    // which also avoids dividing by zero.
    if (genommen != Currency() || vomRest)
        v->satz = skonto == Currency() || brutto == Currency() ? Currency() : skonto / brutto * Currency(100);
    return true;
}

void speichern(tagWUXRECORD* r, const ktfibu::OpoPaymentItem& item, const Vorschlag& v, LONG klasse, bool pay,
               const std::string& kurzbez)
{
    ClearRecord(r);
    SetFieldValue(r, z::tDlgKonto, item.konto.c_str());
    SetFieldValue(r, z::tDlgKurzBez, kurzbez.c_str());
    SetFieldValue(r, z::tDlgOpNr, item.nummer.c_str());
    SetFieldValue(r, z::tDlgOpDatum, &v.datum);
    qvx::SetMoneyField(r, z::tDlgOpRestBetrag, item.waehrungRest);
    qvx::SetMoneyField(r, z::tDlgSkontoSatz, v.satz);
    qvx::SetMoneyField(r, z::tDlgZahlBetrag, v.zahlBetrag);
    qvx::SetLongField(r, z::tDlgWaehrungNr, item.waehrung);
    qvx::SetLongField(r, z::tDlgZahlArt, klasse);
    // The Tmp fields start with the same values as their counterparts; the discount amount is
    // stored only among them.
    SetFieldValue(r, z::tDlgTmpKonto, item.konto.c_str());
    SetFieldValue(r, z::tDlgTmpOpNr, item.nummer.c_str());
    qvx::SetMoneyField(r, z::tDlgTmpSkontoSatz, v.satz);
    qvx::SetMoneyField(r, z::tDlgTmpZahlBetrag, v.zahlBetrag);
    qvx::SetMoneyField(r, z::tDlgTmpSkontoBetrag, v.skonto);
    qvx::SetLongField(r, z::tDlgTmpZahlArt, klasse);
    qvx::SetLongField(r, z::tDlgTmpWaehrungNr, item.waehrung);
    SetFieldValue(r, z::tDlgOpRefNr, item.refNr.c_str());
    qvx::SetLongField(r, z::tDlgZahlLast, pay ? 1 : 0);
    const LONG yes = 1;
    SetFieldValue(r, z::tDlgHasOP, &yes);
}

}  // namespace

int MakeListEx(HWND mainWindow, const VorschlagsEinstellungen& s, int* added)
{
    if (added) *added = 0;
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    qvx::RecordPtr liste(dbCreateOpenRecord(mainWindow, Instance(), "$DlgDaten", ktutils::kOpenReadWrite));
    if (!person || !liste) return 0;
    LONG ledgerCurrency = 0;
    FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &ledgerCurrency);
    // Only one cheque creditor is supported: that of the first house bank.
    const std::string kreditor = scheckKreditor(mainWindow);
    // An empty bound is filled in on its own, so a range may be open on one side. The K accounts
    // are those paid, the D accounts those collected from.
    const std::string von = s.vonKonto.empty() ? (s.zahlen ? "K000000" : "D000000") : s.vonKonto;
    const std::string bis = s.bisKonto.empty() ? (s.zahlen ? "K999999" : "D999999") : s.bisKonto;

    HOPOZAHLUNGREAD cursor = nullptr;
    const DWORD flags = INKASSO_ZAHLUNGSVERKEHR;
    LONG count = 0;
    if (!OpoZahlungReadOpen(mainWindow, von.c_str(), bis.c_str(), &cursor, s.skontoTermine ? TRUE : FALSE,
                            s.periodenEnde, &flags, &count))
        return 0;
    HDLGCOMP progress = DlgCompOpen(mainWindow, 0, Text(s.zahlen ? z::sAnalyseZahlungen : z::sAnalyseLastschriften).c_str(),
                                    0, std::max<LONG>(count, 1));
    int neu = 0;
    long step = 0;
    std::string lastKonto;
    bool kontoOhneLastschrift = false;
    ktfibu::OpoPaymentItem item;
    for (int ok = OpoZahlungReadFirst(cursor, &item); ok; ok = OpoZahlungReadNext(cursor, &item)) {
        // The step is counted before the filters, so the bar also advances for items that are
        // skipped.
        if (progress) DlgCompUpdate(progress, ++step);
        if (item.waehrungRest == Currency()) continue;
        if (!kreditor.empty() && item.konto == kreditor && item.stArt == '-') continue;
        // Only currencies 0 and 1 can be switched off; an item in any other currency passes.
        if ((item.waehrung == 0 && !s.waehrung0) || (item.waehrung == 1 && !s.waehrung1)) continue;
        if (!s.zahlen) {
            // The debit procedure is looked up when the account changes, and the answer for its
            // first item holds for the items that directly follow. Procedure 0 leaves the account
            // out.
            if (item.konto != lastKonto) {
                LONG verfahren = 0;
                GetLastschriftverfahren(mainWindow, item.konto.c_str(), item.nummer.c_str(), &verfahren);
                kontoOhneLastschrift = verfahren == 0;
            }
            lastKonto = item.konto;
            if (kontoOhneLastschrift) continue;
        }
        Vorschlag v;
        if (!vorschlagen(item, s, ledgerCurrency, &v)) continue;
        // Class 3 is a debit, 2 a cheque, 1 any other payment. Both cheque bounds are included:
        // with 100 to 500, a payment of 500.00 is class 2 and one of 500.01 is class 1.
        const LONG klasse = !s.zahlen ? 3 : (s.scheckVon <= v.zahlBetrag && v.zahlBetrag <= s.scheckBis) ? 2 : 1;
        // A line the list holds already stays as the user left it.
        ClearRecord(liste.get());
        // Account and item number identify a line, so these two fields are set before the lookup
        // in the index.
        SetFieldValue(liste.get(), z::tDlgKonto, item.konto.c_str());
        SetFieldValue(liste.get(), z::tDlgOpNr, item.nummer.c_str());
        if (dbFind(liste.get(), z::tDlgIndex)) continue;
        ++neu;
        // The probe leaves after the same filters and the same lookup as a real run, so its count
        // covers the lines that would be stored.
        if (s.probe) continue;
        ClearRecord(person.get());
        SetFieldValue(person.get(), ids::KtrWin::PersKtoNummer, item.konto.c_str());
        const std::string kurzbez =
            dbFind(person.get(), ids::KtrWin::PersKtoNummer) ? qvx::TextField(person.get(), ids::KtrWin::PersKtoKurzbez)
                                                             : std::string();
        speichern(liste.get(), item, v, klasse, s.zahlen, kurzbez);
        if (!dbStore(liste.get(), z::tDlgIndex)) {
            LogMsg(-1, "Vorschlagsliste: Zeile %s/%s konnte nicht gespeichert werden", item.konto.c_str(),
                   item.nummer.c_str());
            // A line that could not be stored is taken out of the count, and the run goes on with
            // the next item.
            --neu;
        }
    }
    std::string error;
    // The loop ends the same way after the last item and after a read error, so the cursor has to
    // be asked for the error before it is closed.
    const bool failed = OpoZahlungReadGetError(cursor, &error) != 0;
    OpoZahlungReadClose(cursor);
    if (progress) DlgCompClose(progress);
    if (failed) {
        LogMsg(-1, "%s", error.c_str());
        return 0;
    }
    if (added) *added = neu;
    return 1;
}

int GetZVorschlagAutoDefault(HWND mainWindow, bool pay, int* added, bool probe)
{
    VorschlagsEinstellungen s;
    s.zahlen = pay;
    s.probe = probe;
    tagKDATE date{};
    GetCurDate(&date);
    // Adding on the day number carries over month and year ends: 25 January becomes 8 February.
    JulianToDate(&date, DateToJulian(&date) + 14);
    s.periodenEnde = s.stichtag = date;
    return MakeListEx(mainWindow, s, added);
}

const char* GetSQLFilter4DlgDaten(bool count) { return count ? sql::kVorschlagZeilenAnzahl : sql::kVorschlagZeilen; }

}  // namespace ktzvk
