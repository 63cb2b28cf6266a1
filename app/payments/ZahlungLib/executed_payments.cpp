// The executed payments offered for taking over.
#include "ZahlungLib/executed_payments.h"

#include <cstdio>

#include "KtUtils/module_instance.h"
#include "KtZvk/currency_text.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungLib/collective_order.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/queries.h"
#include "ZahlungLib/reconciliation.h"
#include "db/db.h"
#include "ids/ZahlungLib.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zahlung {

namespace l = ids::ZahlungLib;

namespace {

std::string datumText(const tagKDATE& d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
    return text;
}

bool ja(const tagWUXRECORD* r, WORD field) { return qvx::LongField(r, field) != 0; }

}  // namespace

std::vector<Ausgefuehrt> AusgefuehrteZahlungen(HWND window, LONG houseBank, bool nurOffene)
{
    std::vector<Ausgefuehrt> entries;
    qvx::RecordPtr rows(CreateRecord(window, Instance(), "$BZahl"));
    qvx::RecordPtr sammler(CreateRecord(window, Instance(), "$BSmlZlg"));
    if (!rows || !sammler ||
        !dbOpenQuerySQL(rows.get(), ktutils::kOpenRead, nurOffene ? sql::kAusgefuehrteOffen : sql::kAusgefuehrteDerBank,
                        {houseBank}))
        return entries;
    LONG lauf = -1;
    for (bool row = dbStepFirst(rows.get()); row; row = dbStepNext(rows.get())) {
        const tagWUXRECORD* b = rows.get();
        Ausgefuehrt e;
        e.lauf = qvx::LongField(b, l::BZZITranNr);
        e.hausbank = houseBank;
        e.datum = qvx::FieldValue<tagKDATE>(b, l::BZZDatum);
        e.titel = qvx::TextField(b, l::BZZZArtTitel);
        if (e.lauf != lauf) {
            lauf = e.lauf;
            if (dbOpenQuerySQL(sammler.get(), ktutils::kOpenRead, sql::kSammlerDesLaufs, {lauf}) &&
                dbStepFirst(sammler.get())) {
                const tagWUXRECORD* s = sammler.get();
                Ausgefuehrt c = e;
                c.sammler = true;
                c.betrag = qvx::MoneyField(s, l::BSZSumme);
                c.waehrung = qvx::LongField(s, l::BSZWaehrungNr);
                c.uebernommen = ja(s, l::BSZVerbucht) || ja(s, l::BSZUebernommen);
                c.teilweise = !c.uebernommen && (ja(s, l::BSZTeilVerbucht) || ja(s, l::BSZTeilUebernommen));
                c.text = std::string(c.uebernommen ? "~" : c.teilweise ? "!" : " ") + "  " + datumText(c.datum) +
                         " (" + c.titel + ") " + ktzvk::CurrencyToStr(c.betrag, c.waehrung);
                entries.push_back(c);
            }
        }
        e.index = qvx::LongField(b, l::BZZOPIndex);
        e.konto = qvx::TextField(b, l::BZZPersKto);
        e.zweck = qvx::TextField(b, l::BZZVZ);
        e.betrag = qvx::MoneyField(b, l::BZZBETRAG);
        e.waehrung = qvx::LongField(b, l::BZZWaehrungNr);
        e.uebernommen = ja(b, l::BZZVerbucht) || ja(b, l::BZZUebernommen);
        e.text = std::string(e.uebernommen ? "~  " : "   ") + "   An: " + e.konto + " / " +
                 ktzvk::CurrencyToStr(e.betrag, e.waehrung);
        entries.push_back(e);
    }
    return entries;
}

bool Uebernehmen(HWND window, const Ausgefuehrt& entry, AbglZeile* line)
{
    const bool teilweise = entry.sammler && dbGetNumberFromSQL(window, sql::kLaufUebernommenZaehlen, {entry.lauf}) > 0;
    if (entry.uebernommen && !teilweise) {
        Message(window, ktutils::kInfoBox, Text(l::sSchonUebernommen));
        return false;
    }
    if (teilweise) {
        Message(window, ktutils::kInfoBox, Text(l::sSammlerNichtMehr));
        return false;
    }
    const bool ok = entry.sammler ? dbCommandSQL(window, sql::kSammlerUebernommen, {entry.lauf}) &&
                                        dbCommandSQL(window, sql::kLaufUebernommen, {entry.lauf})
                                  : dbCommandSQL(window, sql::kZahlungUebernommen, {entry.index}) &&
                                        dbCommandSQL(window, sql::kSammlerTeilweise, {entry.lauf});
    if (!ok) return false;
    if (!entry.sammler && dbGetNumberFromSQL(window, sql::kLaufOffen, {entry.lauf}) == 0)
        dbCommandSQL(window, sql::kSammlerUebernommen, {entry.lauf});
    ktzvk::HausbankDaten bank;
    ktzvk::HausbankLesen(window, entry.hausbank, &bank);
    line->konto = GebuchtesKonto(window, entry.lauf, bank);
    line->setBetrag(entry.betrag);
    line->waehrung = entry.waehrung;
    line->zahlIndex = entry.sammler ? 0 : entry.index;
    line->sammelIndex = entry.sammler ? entry.lauf : 0;
    line->opRefNr = std::string(qvx::utf8Left(entry.zweck, 100));
    line->vzweck = entry.zweck;
    line->buchen = Buchungsmarke(window, *line, '!');
    return true;
}

void UebernahmenVergessen(HWND window)
{
    dbCommandSQL(window, sql::kSammlerUebernahmenVergessen, {});
    dbCommandSQL(window, sql::kZahlungUebernahmenVergessen, {});
}

}  // namespace zahlung
