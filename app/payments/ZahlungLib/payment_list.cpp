// The payment list and its record interface.
#include "ZahlungLib/payment_list.h"

#include "KtFibu/postings/posting_browse.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/gl_split.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_batch.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/queries.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "ids/ZahlungLib.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zahlung {

namespace l = ids::ZahlungLib;
namespace z = ids::KtZvk;

namespace {

// Keeps the payment list through one shared record and moves open entries into the proposal list.
// The ZList calls work on the record in state(): a read or find positions it and found() hands out
// that same record, so the next call overwrites what the caller holds. ZListOpen must come first
// for them; only ZListReadFirst and ZListReadNext open the list themselves. A code set by fail()
// stays in state() until the next failure or ZListOpen. ZListUebernehmen and StapelUebernehmen use
// records of their own and build their lines with vorschlagsZeile.
constexpr int kOpenList = 5;

// The library's list record and its last error.
struct ListState {
    qvx::RecordPtr record;
    bool open = false;
    int error = 0;
};
ListState& state()
{
    static ListState s;
    return s;
}
tagWUXRECORD* list() { return state().record.get(); }
int fail(int code)
{
    state().error = code;
    return 0;
}

bool postingExists(HWND window, DWORD number, PERIODE period)
{
    // Number 0 stands for no posting, so the ledger is not asked.
    return number != 0 && BuchungExist(window, number, period) != 0;
}

// The state from the postings that still exist; a changed state is written
// back at the position.
void derive(HWND window, DWORD position)
{
    tagWUXRECORD* r = list();
    const LONG stored = qvx::LongField(r, l::zlState);
    // Starts from open, so a row whose postings were all removed falls back: stored 4 with no
    // posting left becomes 0 and is written. Posting 3 is tested first because it outranks
    // postings 1 and 2; it has a period of its own, while those two share one.
    LONG derived = kZlOffen;
    const PERIODE period = qvx::FieldValue<PERIODE>(r, l::zlBuchPeriode);
    if (postingExists(window, qvx::FieldValue<DWORD>(r, l::zlBuchNr3), qvx::FieldValue<PERIODE>(r, l::zlBuchPeriode3)))
        derived = kZlAuszugGebucht;
    else if (postingExists(window, qvx::FieldValue<DWORD>(r, l::zlBuchNr2), period) ||
             postingExists(window, qvx::FieldValue<DWORD>(r, l::zlBuchNr1), period))
        derived = kZlGebucht;
    if (derived == stored) return;
    qvx::SetLongField(r, l::zlState, derived);
    dbUpdatePos(r, l::zlMainIndex, position);
}

// What every successful read does: position, derivation, out values.
int found(HWND window, tagWUXRECORD** record, DWORD* position, int refresh)
{
    // The position is taken before derive, which needs it to write back to this same row.
    const DWORD at = dbGetPos(list());
    if (refresh) derive(window, at);
    if (record) *record = list();
    if (position) *position = at;
    return 1;
}

bool ensureOpen(HWND window)
{
    if (state().open) return true;
    LogMsg(-1, "ZListe mußte durch ZListReadFirst() geöffnet werden");
    if (ZListOpen(window)) return true;
    LogMsg(-1, "!Fehler beim öffnen!");
    return false;
}

// A new proposal line of an account and item with its discount rate and
// amount, the proposed values beside them; a supplier's line is a payment.
void vorschlagsZeile(tagWUXRECORD* d, const std::string& konto, const std::string& op, const Currency& skontoSatz,
                     const Currency& betrag)
{
    // Drops what the previous line left in the record, because both callers reuse one record for
    // all their lines.
    ClearRecord(d);
    SetFieldValue(d, z::tDlgKonto, konto.c_str());
    SetFieldValue(d, z::tDlgTmpKonto, konto.c_str());
    SetFieldValue(d, z::tDlgOpNr, op.c_str());
    SetFieldValue(d, z::tDlgTmpOpNr, op.c_str());
    qvx::SetMoneyField(d, z::tDlgSkontoSatz, skontoSatz);
    qvx::SetMoneyField(d, z::tDlgTmpSkontoSatz, skontoSatz);
    qvx::SetMoneyField(d, z::tDlgZahlBetrag, betrag);
    qvx::SetMoneyField(d, z::tDlgTmpZahlBetrag, betrag);
    qvx::SetLongField(d, z::tDlgFlag, 0);
    // K70001 gives 1, D10001 and an empty account give 0.
    qvx::SetLongField(d, z::tDlgZahlLast, !konto.empty() && konto[0] == 'K' ? 1 : 0);
}

// The open test comes first because list() has no record while the list is closed; position 0
// means no row and is refused.
bool setRow(DWORD position) { return state().open && position && dbSetPos(list(), position); }

// The record's values into the row at the position; a row that cannot be
// written is a failure, not a silent success.
int overwrite(DWORD position)
{
    return dbUpdatePos(list(), l::zlMainIndex, position) ? 1 : fail(kZlFehlerAendern);
}

}  // namespace

int ZvkInit(HWND window)
{
    qvx::RecordPtr konst(CreateRecord(window, ktzvk::Instance(), "$sZvkK"));
    if (!konst) return 0;
    // When no constants can be read, the freshly created record is written in their place; the
    // result is 0 only when that record cannot be created.
    if (!ktzvk::ZvkReadKonst(window, konst.get())) ktzvk::ZvkWriteKonst(window, konst.get());
    return 1;
}

int ZvkExit(HWND) { return 1; }

int ZListOpen(HWND window)
{
    ListState& s = state();
    s.error = 0;
    s.record.reset(dbCreateOpenRecord(window, Instance(), "$bZList", kOpenList));
    if (!s.record) {
        Message(window, ktutils::kWarningBox, Text(l::sListeNichtGeladen));
        return 0;
    }
    if (dbGetRecordCount(list()) == 0) LogMsg(-1, "Neue BZLIST-Datenbank!");
    // Set only after the record exists, since the other calls take this flag as proof that list()
    // can be used.
    s.open = true;
    return 1;
}

int ZListClose(HWND, DWORD position)
{
    ListState& s = state();
    // The position has to be freed while the record it belongs to still exists.
    if (position && s.record) dbFreePos(list(), position);
    s.record.reset();
    s.open = false;
    return 1;
}

int ZListGetError(HWND, std::string* text)
{
    if (text) *text = Formatted(l::sFehlerNr, state().error);
    return 1;
}

int ZListLastError() { return state().error; }

int ZListReadFirst(HWND window, tagWUXRECORD** record, DWORD* position, int refresh)
{
    if (!ensureOpen(window)) return 0;
    if (record) *record = nullptr;
    dbError(window);  // forgets a failure an earlier call left behind
    // dbGetFirst is false for an empty list as well as for a fault; only a pending database error
    // turns it into code 7.
    if (!dbGetFirst(list(), l::zlMainIndex)) return dbError(window) ? fail(kZlFehlerErsteZeile) : 0;
    return found(window, record, position, refresh);
}

int ZListReadNext(HWND window, tagWUXRECORD** record, DWORD* position, int refresh)
{
    if (!ensureOpen(window)) return 0;
    if (record) *record = nullptr;
    dbError(window);
    if (!dbGetNext(list(), l::zlMainIndex)) return dbError(window) ? fail(kZlFehlerNaechsteZeile) : 0;
    return found(window, record, position, refresh);
}

namespace {

bool findRow(const std::string& account, const std::string& item)
{
    if (!state().open) return false;
    // The shared record carries the search key, so its former contents are lost even when nothing
    // is found.
    ClearRecord(list());
    SetFieldValue(list(), l::zlKonto, account.c_str());
    SetFieldValue(list(), l::zlOpNr, item.c_str());
    // The search stops at the next higher key when the wanted one is missing: looking for item 12
    // may land on item 13 of the same account, which the two comparisons reject.
    return dbFindGreaterEq(list(), l::zlMainIndex) && qvx::TextField(list(), l::zlKonto) == account &&
           qvx::TextField(list(), l::zlOpNr) == item;
}

}  // namespace

int ZListFind(HWND window, const std::string& account, const std::string& item, tagWUXRECORD** record,
              DWORD* position, int refresh)
{
    if (!findRow(account, item)) return fail(kZlFehlerNichtGefunden);
    return found(window, record, position, refresh);
}

int ZListFindEx(const std::string& account, const std::string& item, tagWUXRECORD** record, DWORD* position)
{
    if (!state().open) return fail(kZlFehlerNichtGefunden);
    ClearRecord(list());
    SetFieldValue(list(), l::zlKonto, account.c_str());
    SetFieldValue(list(), l::zlOpNr, item.c_str());
    if (!dbFindGreaterEq(list(), l::zlMainIndex)) return fail(kZlFehlerNichtGefunden);
    // Unlike with ZListFind, the row may belong to another account or item, so the caller has to
    // compare. Refresh 0 keeps found() from using the null window.
    return found(nullptr, record, position, 0);
}

int ZListRead(HWND window, DWORD position, tagWUXRECORD** record, int refresh)
{
    if (!setRow(position)) return fail(kZlFehlerNichtGefunden);
    return found(window, record, nullptr, refresh);
}

int ZListRemove(HWND, DWORD position)
{
    if (!setRow(position)) return fail(kZlFehlerNichtGefunden);
    return dbDeleteCurr(list(), l::zlMainIndex) ? 1 : fail(kZlFehlerLoeschen);
}

int ZListClear(HWND window, LONG direction)
{
    if (!state().open) return fail(kZlFehlerLeeren);
    dbError(window);  // forgets a failure an earlier call left behind
    bool deleted = true;
    // Stops at the first row that cannot be deleted; the rows deleted before it are not brought
    // back here.
    for (bool row = dbGetFirst(list(), l::zlMainIndex); row && deleted;) {
        if (qvx::LongField(list(), l::zlZVKType) == direction) {
            deleted = dbDeleteCurr(list(), l::zlMainIndex) != 0;
            // The current row is gone, so the walk goes on from the key still in the record to the
            // next greater one.
            row = dbFindGreater(list(), l::zlMainIndex);
        } else {
            row = dbGetNext(list(), l::zlMainIndex);
        }
    }
    // The loop also ends when a read fails, so the pending error decides between a finished walk
    // and a broken one.
    return !deleted || dbError(window) ? fail(kZlFehlerLeeren) : 1;
}

int ZListWriteList(HWND, const ZListZeile& line, DWORD* position)
{
    if (!state().open || !position) return fail(kZlFehlerSpeichern);
    tagWUXRECORD* r = list();
    // Fields that ZListZeile does not carry, such as state, house bank and posting numbers, go out
    // empty, also when an existing row is overwritten.
    ClearRecord(r);
    SetFieldValue(r, l::zlKonto, line.konto.c_str());
    SetFieldValue(r, l::zlOpNr, line.opNummer.c_str());
    SetFieldValue(r, l::zlOpRefNr, line.referenz.c_str());
    SetFieldValue(r, l::zlOpDatum, &line.opDatum);
    qvx::SetMoneyField(r, l::zlOpRestBetrag, line.restBetrag);
    qvx::SetMoneyField(r, l::zlSkontoSatz, line.skontoSatz);
    qvx::SetMoneyField(r, l::zlSkontoBetrag, line.skontoBetrag);
    qvx::SetMoneyField(r, l::zlBetrag, line.betrag);
    qvx::SetLongField(r, l::zlZahlArt, line.zahlArt);
    qvx::SetLongField(r, l::zlZVKType, line.richtung);
    qvx::SetLongField(r, l::zlVZNr, line.vzNummer);
    if (*position) return overwrite(*position);
    if (!dbStore(r, l::zlMainIndex)) return fail(kZlFehlerSpeichern);
    *position = dbGetPos(r);
    return 1;
}

int ZListWriteListEx(const tagWUXRECORD* record, DWORD* position)
{
    tagWUXRECORD* r = list();
    // A caller may pass the very record a read handed out; it already is the source, so copying it
    // onto itself is skipped.
    if (!state().open || !record || (record != r && !CopyRecord(r, record))) return fail(kZlFehlerSpeichern);
    if (position && *position) return overwrite(*position);
    if (!dbUpdate(r, l::zlMainIndex)) return fail(kZlFehlerAendern);
    if (position) *position = dbGetPos(r);
    return 1;
}

int ZListUpdateExec(HWND, DWORD position, LONG houseBank, const std::string& houseBankName,
                    const std::string& postingText, const std::string& orderingParty, const std::string* payeeOrPayer,
                    const tagKDATE& date, int resultCode)
{
    if (!setRow(position)) return 0;
    if (resultCode < 2 || resultCode > 4) return fail(kZlFehlerErgebnis);
    tagWUXRECORD* r = list();
    qvx::SetLongField(r, l::zlHausBank, houseBank);
    SetFieldValue(r, l::zlHausbankName, houseBankName.c_str());
    SetFieldValue(r, l::zlBuchTxt, postingText.c_str());
    SetFieldValue(r, l::zlAuftraggeberTxt, orderingParty.c_str());
    if (payeeOrPayer) SetFieldValue(r, l::zlEmpfZahlerTxt, payeeOrPayer->c_str());
    SetFieldValue(r, l::zlBuchDate, &date);
    // The check above leaves 1 to 3, so this can never produce open (0) or posted (4).
    qvx::SetLongField(r, l::zlState, resultCode - 1);
    return dbUpdatePos(r, l::zlMainIndex, position) ? 1 : fail(kZlFehlerAendern);
}

int ZListClearExec(HWND, DWORD position)
{
    if (!setRow(position)) return 0;
    tagWUXRECORD* r = list();
    // Clearing zlState gives 0, which is open; account, item and amounts stay, so the row can be
    // executed again.
    for (WORD field : {l::zlHausBank, l::zlBuchTxt, l::zlAuftraggeberTxt, l::zlEmpfZahlerTxt, l::zlState,
                       l::zlBuchNr1, l::zlBuchNr2, l::zlBuchPeriode, l::zlBuchDate, l::zlGegenKto})
        ClearField(r, field);
    return dbUpdatePos(r, l::zlMainIndex, position) ? 1 : fail(kZlFehlerAendern);
}

int ZListZAbglSpeichern(HWND, const std::string& account, const std::string& item, const std::string& reference,
                        const tagKDATE& date, const Currency& discount, Currency* amount, LONG houseBank,
                        const std::string& postingText, const std::string& contraAccount, DWORD* position)
{
    if (!position || !state().open) return 0;
    bool present = false;
    DWORD at = *position;
    if (at) {
        if (!dbSetPos(list(), at)) return 0;
        present = true;
    } else if (findRow(account, item)) {
        present = true;
        at = dbGetPos(list());
    }
    if (houseBank == 0 || !amount || amount->Value() == 0) return 0;
    tagWUXRECORD* r = list();
    if (!present) {
        // A failed findRow can leave a neighbouring row in the record, whose values must not get
        // into the new one.
        ClearRecord(r);
        qvx::SetLongField(r, l::zlHausBank, houseBank);
        qvx::SetLongField(r, l::zlState, kZlAbgleich);
        SetFieldValue(r, l::zlKonto, account.c_str());
        SetFieldValue(r, l::zlOpNr, item.c_str());
        SetFieldValue(r, l::zlOpRefNr, reference.c_str());
        SetFieldValue(r, l::zlBuchTxt, postingText.c_str());
        SetFieldValue(r, l::zlBuchDate, &date);
        SetFieldValue(r, l::zlGegenKto, contraAccount.c_str());
        qvx::SetMoneyField(r, l::zlSkontoSatz, discount);
        qvx::SetMoneyField(r, l::zlSkontoBetrag, discount);
    }
    LONG direction = kZlEingang;
    // The sign becomes the direction: -150.00 is stored as 150.00 with direction 2, while 150.00
    // keeps direction 1. The caller's amount is changed too, even if the write below fails.
    if (amount->Value() < 0) {
        *amount = -*amount;
        direction = kZlAusgang;
    }
    qvx::SetLongField(r, l::zlZVKType, direction);
    qvx::SetMoneyField(r, l::zlBetrag, *amount);
    if (!present) {
        if (!dbStore(r, l::zlMainIndex)) {
            LogMsg(-1, "FEHLER bei dbStore(hRecList,IDCC_ZLMAININDEX)");
            return fail(kZlFehlerSpeichern);
        }
        at = dbGetPos(r);
    } else if (!dbUpdatePos(r, l::zlMainIndex, at)) {
        LogMsg(-1, "FEHLER bei dbUpdatePos(hRecList,IDCC_ZLMAININDEX,dwPos)");
        return 0;
    }
    *position = at;
    LogMsg(-1, "Geschrieben: nCurBank=%d State:%d bSchonDa:%d", static_cast<int>(houseBank),
           static_cast<int>(kZlAbgleich), present ? 1 : 0);
    return 1;
}

int ZListDelete(HWND window, int kind)
{
    if (Message(window, ktutils::kYesNoBox, Text(l::sVorschlagslisteLoeschen)) != IDYES) return 0;
    // Any nonzero kind is reduced to 1, since the lines carry just 1 or 0 as their kind.
    return dbCommandSQL(window, sql::kListeLoeschen, {kind ? 1 : 0}) ? 1 : 0;
}

int ZListUebernehmen(HWND window)
{
    // A record of its own leaves the shared list record and its position alone, so the list need
    // not be open.
    qvx::RecordPtr rows(CreateRecord(window, Instance(), "$bZList"));
    qvx::RecordPtr line(dbCreateOpenRecord(window, ktzvk::Instance(), "$DlgDaten", ktutils::kOpenReadWrite));
    if (!rows || !line || !dbOpenQuerySQL(rows.get(), ktutils::kOpenRead, sql::kOffeneZListe)) return 0;
    for (bool row = dbStepFirst(rows.get()); row; row = dbStepNext(rows.get())) {
        tagWUXRECORD* r = rows.get();
        tagWUXRECORD* d = line.get();
        const std::string konto = qvx::TextField(r, l::zlKonto), op = qvx::TextField(r, l::zlOpNr);
        // Has to come before the other fields are set, because it clears the line and would wipe
        // them.
        vorschlagsZeile(d, konto, op, qvx::MoneyField(r, l::zlSkontoSatz), qvx::MoneyField(r, l::zlBetrag));
        const tagKDATE datum = qvx::FieldValue<tagKDATE>(r, l::zlOpDatum);
        SetFieldValue(d, z::tDlgOpDatum, &datum);
        qvx::SetMoneyField(d, z::tDlgOpRestBetrag, qvx::MoneyField(r, l::zlOpRestBetrag));
        qvx::SetLongField(d, z::tDlgZahlArt, qvx::LongField(r, l::zlZahlArt));
        qvx::SetLongField(d, z::tDlgTmpZahlArt, qvx::LongField(r, l::zlZahlArt));
        qvx::SetMoneyField(d, z::tDlgTmpSkontoBetrag, qvx::MoneyField(r, l::zlSkontoBetrag));
        SetFieldValue(d, z::tDlgOpRefNr, qvx::TextField(r, l::zlOpRefNr).c_str());
        // A refused line is logged and the rest goes on, so the result 1 does not mean that each
        // row arrived.
        if (!dbStore(d, z::tDlgIndex))
            LogMsg(-1, "Zahlungsliste: Zeile %s/%s nicht übernommen", konto.c_str(), op.c_str());
    }
    return 1;
}

int StapelUebernehmen(HWND window)
{
    qvx::RecordPtr line(dbCreateOpenRecord(window, ktzvk::Instance(), "$DlgDaten", ktutils::kOpenReadWrite));
    if (!line || !dbBeginTrans(window)) return 0;
    ktzvk::ZahlungStapel stapel;
    ktzvk::StapelZahlung auftrag;
    bool ok = true;
    for (bool row = stapel.First(window, &auftrag, true); ok && row; row = stapel.Next(&auftrag)) {
        LogMsg(-1, "TODO:Aus Liste neue Zahlungsvorschläge einfügen");
        tagWUXRECORD* d = line.get();
        vorschlagsZeile(d, auftrag.konto, auftrag.opNummer, auftrag.skontoSatz, auftrag.betrag);
        // Only a G/L account goes there: a person account would be paid as
        // a G/L posting.
        if (ktzvk::ValidSachKto(auftrag.buchKonto.c_str()))
            SetFieldValue(d, z::tDlgSachKonto, auftrag.buchKonto.c_str());
        if (!dbStore(d, z::tDlgIndex)) {
            LogMsg(-1, "dbStore(hRecVorlage,IDCC_TDLGINDEX) in ZVOR fehlgeschlagen!");
            // Skips Entnehmen, so the order stays in the batch: of three orders with the second
            // refused, one and three move and two remains.
            continue;
        }
        // The order is taken out only after its line is stored; a failure here ends the loop and
        // rolls back the lines of the earlier orders too, so that an order never stands in both
        // places.
        ok = stapel.Entnehmen();
    }
    if (!ok) {
        dbAbortTrans(window);
        return 0;
    }
    return dbEndTrans(window) ? 1 : 0;
}

}  // namespace zahlung
