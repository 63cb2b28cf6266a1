// The executed payments offered for taking over.
#include "ZahlungLib/executed_payments.h"

#include <cstdio>

#include "KtUtils/chart_data.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/currency_text.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungLib/collective_order.h"
#include "ZahlungLib/execution.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/queries.h"
#include "ZahlungLib/reconciliation.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungLib.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zahlung {

namespace l = ids::ZahlungLib;
namespace k = ids::KtrWin;

namespace {

// Gives day, month and year as dd.mm.yyyy, so 5 March 2002 becomes 05.03.2002. The buffer holds 15
// characters and the terminator, and snprintf cuts off anything longer.
std::string datumText(const tagKDATE& d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
    return text;
}

// Any nonzero value in the field counts as yes.
bool ja(const tagWUXRECORD* r, WORD field) { return qvx::LongField(r, field) != 0; }

// The amount with its currency code and, for books still kept in the
// national currency, converted between it (0) and the euro (1) at today's
// rate.
std::string betragText(const Currency& amount, int currency, bool umrechnen)
{
    std::string text = ktzvk::CurrencyToStr(amount, currency);
    if (!umrechnen) return text;
    // Only currencies 0 and 1 have a counterpart here. An amount in currency 5, for instance, is
    // logged and returned with its own code alone.
    if (currency != 0 && currency != 1) {
        LogMsg(-1, "CDlgListe::OnInitDialog: Keine Fremdwährung!");
        return text;
    }
    const int other = currency == 0 ? 1 : 0;
    Currency converted = amount;
    // Convert works on the copy, so the recorded amount stays as it was. If the conversion fails,
    // the text goes without the bracketed value.
    if (!converted.Convert(currency, other)) return text;
    return text + " (=" + ktzvk::CurrencyToStr(converted, other) + ")";
}

// Describes what a single payment settled. The open items are found by payment index and person
// account together, and their numbers are joined with commas. If the query fails or finds no rows,
// the "OP: " entry stays without numbers; the four entries and their order do not change. The
// caller lends one record, which is reopened for each payment.
std::vector<std::string> details(tagWUXRECORD* posten, const tagWUXRECORD* b)
{
    const std::string konto = qvx::TextField(b, l::BZZPersKto);
    std::string nummern;
    if (dbOpenQuerySQL(posten, ktutils::kOpenRead, sql::kPostenDerZahlung, {qvx::LongField(b, l::BZZOPIndex), konto}))
        for (bool row = dbStepFirst(posten); row; row = dbStepNext(posten))
            nummern += (nummern.empty() ? "" : ",") + qvx::TextField(posten, l::BZOpNr);
    return {"VZ: " + qvx::TextField(b, l::BZZVZ), "OP: " + nummern,
            "Bank: " + qvx::TextField(b, l::BZZEmpfBlz) + " " + qvx::TextField(b, l::BZZEmpfBank),
            "Konto: " + qvx::TextField(b, l::BZZEmpfKonto)};
}

}  // namespace

// Walks the bank's payments and puts the collective entry in front when the run number changes.
// This relies on the query delivering the rows of a run together; a run split up would get its
// collective entry twice. An empty result means either no payments or a record or query that could
// not be opened.
std::vector<Ausgefuehrt> AusgefuehrteZahlungen(HWND window, LONG houseBank, bool nurOffene)
{
    std::vector<Ausgefuehrt> entries;
    qvx::RecordPtr rows(CreateRecord(window, Instance(), "$BZahl"));
    qvx::RecordPtr sammler(CreateRecord(window, Instance(), "$BSmlZlg"));
    qvx::RecordPtr posten(CreateRecord(window, Instance(), "$BOPZahl"));
    if (!rows || !sammler || !posten ||
        !dbOpenQuerySQL(rows.get(), ktutils::kOpenRead, nurOffene ? sql::kAusgefuehrteOffen : sql::kAusgefuehrteDerBank,
                        {houseBank}))
        return entries;
    // Books kept in euro show no value in the old national currency.
    const bool umrechnen = KtGetLand(window) != ktutils::kSchweiz && ktutils::ChartLedgerCurrency(window) == 0;
    LONG lauf = -1;
    // Decided at the first payment of a run and kept for its following rows, until the run number
    // changes.
    bool ueberspringen = false;
    for (bool row = dbStepFirst(rows.get()); row; row = dbStepNext(rows.get())) {
        const tagWUXRECORD* b = rows.get();
        Ausgefuehrt e;
        e.lauf = qvx::LongField(b, l::BZZITranNr);
        e.hausbank = houseBank;
        e.datum = qvx::FieldValue<tagKDATE>(b, l::BZZDatum);
        e.titel = qvx::TextField(b, l::BZZZArtTitel);
        e.zart = qvx::LongField(b, l::BZZZArt);
        e.betrag = qvx::MoneyField(b, l::BZZBETRAG);
        // The skip flag is cleared before the collective is looked up. A run without a recorded
        // collective therefore keeps its single payments in the list.
        if (e.lauf != lauf) {
            lauf = e.lauf;
            ueberspringen = false;
            if (dbOpenQuerySQL(sammler.get(), ktutils::kOpenRead, sql::kSammlerDesLaufs, {lauf}) &&
                dbStepFirst(sammler.get())) {
                const tagWUXRECORD* s = sammler.get();
                // The copy is taken before index, account and purpose are filled in, so a
                // collective entry carries none of them. It shares run, bank, date, title and
                // payment kind with the first payment.
                Ausgefuehrt c = e;
                c.sammler = true;
                const Currency summe = qvx::MoneyField(s, l::BSZSumme).Abs();
                // The stored total gives the size and the first payment gives the sign: a total of
                // 300.00 after a first payment of -120.00 becomes -300.00.
                c.betrag = e.betrag.Value() < 0 ? -summe : summe;
                c.waehrung = qvx::LongField(s, l::BSZWaehrungNr);
                const bool verbucht = ja(s, l::BSZVerbucht);
                c.uebernommen = verbucht || ja(s, l::BSZUebernommen);
                // Partly taken over is reported only while the run as a whole is neither posted
                // nor taken over, so the two flags are never set together.
                c.teilweise = !c.uebernommen && (ja(s, l::BSZTeilVerbucht) || ja(s, l::BSZTeilUebernommen));
                // A run posted as a whole is not shown among the unreconciled.
                ueberspringen = nurOffene && verbucht && !ja(s, l::BSZUebernommen) && !c.teilweise;
                // The first character shows the state: "~" for posted or taken over, "!" for
                // partly taken over, a blank for neither.
                c.text = std::string(c.uebernommen ? "~" : c.teilweise ? "!" : " ") + "  " + datumText(c.datum) +
                         " (" + c.titel + ") " + betragText(c.betrag, c.waehrung, umrechnen);
                if (!ueberspringen) entries.push_back(c);
            }
        }
        if (ueberspringen) continue;
        e.index = qvx::LongField(b, l::BZZOPIndex);
        e.konto = qvx::TextField(b, l::BZZPersKto);
        e.zweck = qvx::TextField(b, l::BZZVZ);
        e.waehrung = qvx::LongField(b, l::BZZWaehrungNr);
        e.uebernommen = ja(b, l::BZZVerbucht) || ja(b, l::BZZUebernommen);
        // The prefix is three characters wide in both cases, as it is for the collective entries,
        // so the texts start in the same column.
        e.text = std::string(e.uebernommen ? "~  " : "   ") + "An: " + e.konto + " / " +
                 betragText(e.betrag, e.waehrung, umrechnen);
        e.details = details(posten.get(), b);
        entries.push_back(e);
    }
    return entries;
}

// Both ends belong to the range, and an empty end leaves that side open. With 01.03. as the start
// and no end, a payment of 01.03. is inside and one of 28.02. is not.
bool ImZeitraum(const Ausgefuehrt& entry, const tagKDATE& von, const tagKDATE& bis)
{
    if (DatumLeer(entry.datum)) return true;
    const long tag = DateToJulian(&entry.datum);
    return (DatumLeer(von) || tag >= DateToJulian(&von)) && (DatumLeer(bis) || tag <= DateToJulian(&bis));
}

// The sign of the amount decides, and an amount of zero counts as a payment out. The result also
// selects the right that LaufLoeschen asks for.
int LaufArt(const Ausgefuehrt& entry) { return entry.betrag.Value() > 0 ? 0 : 1; }

bool LaufLoeschen(HWND window, const Ausgefuehrt& entry)
{
    // Deleting a run takes the right to execute its kind of payments.
    if (!entry.sammler || entry.lauf <= 0 || !DarfAusfuehren(window, LaufArt(entry), false) || !dbBeginTrans(window))
        return false;
    // The first delete that fails stops the chain, and the abort below then takes back those
    // already done.
    const bool ok = dbCommandSQL(window, sql::kLaufPostenLoeschen, {entry.lauf}) &&
                    dbCommandSQL(window, sql::kLaufLoeschen, {entry.lauf}) &&
                    dbCommandSQL(window, sql::kSammlerLoeschen, {entry.lauf});
    if (!ok) {
        dbAbortTrans(window);
        return false;
    }
    return dbEndTrans(window) != 0;
}

// The target date is written only on success, so a caller's default survives a missing bank or an
// empty stored date.
bool AuszuegeAbLesen(HWND window, LONG houseBank, tagKDATE* von)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sHBank", ktutils::kOpenRead));
    if (!r) return false;
    qvx::SetLongField(r.get(), k::hbNummer, houseBank);
    if (!dbFind(r.get(), k::hbNummer)) return false;
    const tagKDATE d = qvx::FieldValue<tagKDATE>(r.get(), k::HBAZVon);
    if (DatumLeer(d)) return false;
    *von = d;
    return true;
}

// The bank's record has to be found before it can be updated; an unknown bank gives false, and no
// record is created for it.
bool AuszuegeAbSpeichern(HWND window, LONG houseBank, const tagKDATE& von)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sHBank", ktutils::kOpenReadWrite));
    if (!r) return false;
    qvx::SetLongField(r.get(), k::hbNummer, houseBank);
    if (!dbFind(r.get(), k::hbNummer)) return false;
    SetFieldValue(r.get(), k::HBAZVon, &von);
    return dbUpdate(r.get(), k::hbNummer) != 0;
}

namespace {

// The account a taken-over payment is posted against: the one its run was
// posted against; for a run recorded without one, the cheque creditor for
// a cheque and the money in transit for another payment out, none for a
// debit.
std::string UebernahmeKonto(HWND window, const Ausgefuehrt& entry, const ktzvk::HausbankDaten& bank)
{
    if (std::string konto = LaufKonto(window, entry.lauf); !konto.empty()) return konto;
    if (entry.zart != 2) return {};
    // A cheque is recognised by the beginning of the run's title, with case respected. A changed
    // title can therefore lead to a different account.
    const bool scheck = entry.titel.starts_with("Sc") || entry.titel.starts_with("C");
    return scheck ? bank.scheckKreditor : bank.geldtransitKonto;
}

}  // namespace

bool Uebernehmen(HWND window, const Ausgefuehrt& entry, AbglZeile* line)
{
    // Counted afresh in the database, because payments of the run may have been taken over since
    // the list was read. The entry's own flag dates from that reading.
    const bool teilweise = entry.sammler && dbGetNumberFromSQL(window, sql::kLaufUebernommenZaehlen, {entry.lauf}) > 0;
    if (entry.uebernommen && !teilweise) {
        Message(window, ktutils::kInfoBox, Text(l::sSchonUebernommen));
        return false;
    }
    if (teilweise) {
        Message(window, ktutils::kInfoBox, Text(l::sSammlerNichtMehr));
        return false;
    }
    // A collective marks itself and the payments of its run. A single payment marks itself and
    // flags its collective as partly taken over, which bars the collective from being taken later.
    const bool ok = entry.sammler ? dbCommandSQL(window, sql::kSammlerUebernommen, {entry.lauf}) &&
                                        dbCommandSQL(window, sql::kLaufUebernommen, {entry.lauf})
                                  : dbCommandSQL(window, sql::kZahlungUebernommen, {entry.index}) &&
                                        dbCommandSQL(window, sql::kSammlerTeilweise, {entry.lauf});
    if (!ok) return false;
    // When the last open payment of a run has been taken singly, the collective counts as taken
    // over too. In a run of three this happens with the third payment.
    if (!entry.sammler && dbGetNumberFromSQL(window, sql::kLaufOffen, {entry.lauf}) == 0)
        dbCommandSQL(window, sql::kSammlerUebernommen, {entry.lauf});
    ktzvk::HausbankDaten bank;
    ktzvk::HausbankLesen(window, entry.hausbank, &bank);
    line->konto = UebernahmeKonto(window, entry, bank);
    line->setBetrag(entry.betrag);
    line->waehrung = entry.waehrung;
    // One of the two indexes is set and the other is 0, which tells a single payment from a
    // collective later on.
    line->zahlIndex = entry.sammler ? 0 : entry.index;
    line->sammelIndex = entry.sammler ? entry.lauf : 0;
    line->opRefNr = std::string(qvx::utf8Left(entry.zweck, 100));
    line->vzweck = entry.zweck;
    // Set last, because the mark is determined from the line with its account, amount and indexes
    // already filled in.
    line->buchen = Buchungsmarke(window, *line, '!');
    return true;
}

// No run or house bank is passed, so the statements are not limited to the entries of one list.
// Their results are not reported.
void UebernahmenVergessen(HWND window)
{
    dbCommandSQL(window, sql::kSammlerUebernahmenVergessen, {});
    dbCommandSQL(window, sql::kZahlungUebernahmenVergessen, {});
}

}  // namespace zahlung
