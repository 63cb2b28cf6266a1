/*
 * Moves cash-book lines between their table rows and KassenZeile objects, and the split rows of a
 * line between their table and a payment object. ReadZeile and WriteZeile are the two ends of that
 * path: the cursor, StoreZeile and the bulk reads go through them, while ZeilenMarke bypasses them
 * to write two columns alone. A line and its split rows are joined only by the split id, so
 * whoever deletes or rewrites a line decides what becomes of them. A cursor has to be placed with
 * first or seek before next, update or remove means anything.
 */
#include "KasseLib/lines.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "KasseLib/module_instance.h"
#include "KasseLib/queries.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KasseLib.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace s = ids::KasseLib;

namespace kasse {

namespace {

// Field values are handed over by address; the parameter gives the character one, so constants and
// computed values can be written too.
void SetChar(tagWUXRECORD* r, WORD id, char c) { SetFieldValue(r, id, &c); }

qvx::RecordPtr OpenSplit(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, Instance(), "$tKasSplit", mode));
}

// Tax kind of the split rows: a payment of both kinds ('B') counts by its
// side.
char SplitStArt(const ktfibu::CEinzelZahlung& z)
{
    // Split rows written through here never carry 'B': with side 'H' it becomes 'U', with another
    // side 'V'. Reading the rows back therefore yields 'U' or 'V', not the original 'B'.
    if (z.stArt != 'B') return z.stArt;
    return z.stSeite == 'H' ? 'U' : 'V';
}

}  // namespace

// Must mirror WriteZeile field by field. SortKabu deletes lines and stores them again from these
// objects, so a column handled in only one of the two would lose its content there.
KassenZeile ReadZeile(const tagWUXRECORD* r)
{
    KassenZeile z;
    z.belegNr = qvx::TextField(r, s::KbBelegNr);
    z.belegDatum = qvx::FieldValue<tagKDATE>(r, s::KbBelegDate);
    z.belegArt = qvx::LongField(r, s::KbBelegArt);
    z.buchText = qvx::TextField(r, s::KbBuchText);
    z.einnahme = qvx::MoneyField(r, s::KbEinnahme);
    z.ausgabe = qvx::MoneyField(r, s::KbAusgabe);
    z.isEinnahme = qvx::LongField(r, s::KbTmpIsEinnahme) != 0;
    z.stSchl = qvx::LongField(r, s::KbStSchl);
    z.verarb = qvx::CharField(r, s::KbVerarb);
    z.exported = qvx::LongField(r, s::KbExported) != 0;
    z.memo = qvx::TextField(r, s::KbMemo);
    z.tmpStSchl = qvx::LongField(r, s::KbTmpStSchl);
    z.stProzSatz = qvx::MoneyField(r, s::KbTmpStProzSatz);
    z.stBetrag = qvx::MoneyField(r, s::KbTmpStBetrag);
    z.sachKto = qvx::TextField(r, s::KbTmpSachKto);
    z.sachKtoBez = qvx::TextField(r, s::KbTmpSachKtoBez);
    z.stArt = qvx::CharField(r, s::KbTmpStArt);
    z.buchNr = qvx::FieldValue<DWORD>(r, s::KbTmpBuchNr);
    z.kasseNr = qvx::LongField(r, s::KbTmpKasseNr);
    z.buchPer = qvx::FieldValue<PERIODE>(r, s::KbTmpBuchPer);
    z.opKontoNr = qvx::TextField(r, s::KbOpKontoNr);
    z.opNr = qvx::TextField(r, s::KbOpNr);
    z.opSkonto = qvx::MoneyField(r, s::KbOpSkontobetrag);
    z.opRefNr = qvx::TextField(r, s::KbOpRefNr);
    z.opKontoNrAlt = qvx::TextField(r, s::KbOpKontoNrAlt);
    z.opNrAlt = qvx::TextField(r, s::KbOpNrAlt);
    z.lfdNr = qvx::LongField(r, s::KbLfdNr);
    z.svBuchung = qvx::LongField(r, s::KbSvBuchung) != 0;
    z.splitId = qvx::LongField(r, s::KbSplitID);
    z.belegWaehrung = qvx::LongField(r, s::KbBelegWaehrung);
    return z;
}

// Writes the key fields (register, period, running number) along with the rest, so the line passed
// in must carry the key it is meant to have. Fields not named here keep what the record already
// holds.
void WriteZeile(tagWUXRECORD* r, const KassenZeile& z)
{
    SetFieldValue(r, s::KbBelegNr, z.belegNr.c_str());
    SetFieldValue(r, s::KbBelegDate, &z.belegDatum);
    qvx::SetLongField(r, s::KbBelegArt, z.belegArt);
    SetFieldValue(r, s::KbBuchText, z.buchText.c_str());
    qvx::SetMoneyField(r, s::KbEinnahme, z.einnahme);
    qvx::SetMoneyField(r, s::KbAusgabe, z.ausgabe);
    qvx::SetLongField(r, s::KbTmpIsEinnahme, z.isEinnahme ? 1 : 0);
    qvx::SetLongField(r, s::KbStSchl, z.stSchl);
    SetChar(r, s::KbVerarb, z.verarb);
    qvx::SetLongField(r, s::KbExported, z.exported ? 1 : 0);
    const char* memo = z.memo.c_str();  // a memo field takes a pointer to its text
    SetFieldValue(r, s::KbMemo, &memo);
    qvx::SetLongField(r, s::KbTmpStSchl, z.tmpStSchl);
    qvx::SetMoneyField(r, s::KbTmpStProzSatz, z.stProzSatz);
    qvx::SetMoneyField(r, s::KbTmpStBetrag, z.stBetrag);
    SetFieldValue(r, s::KbTmpSachKto, z.sachKto.c_str());
    SetFieldValue(r, s::KbTmpSachKtoBez, z.sachKtoBez.c_str());
    SetChar(r, s::KbTmpStArt, z.stArt);
    SetFieldValue(r, s::KbTmpBuchNr, &z.buchNr);
    qvx::SetLongField(r, s::KbTmpKasseNr, z.kasseNr);
    SetFieldValue(r, s::KbTmpBuchPer, &z.buchPer);
    SetFieldValue(r, s::KbOpKontoNr, z.opKontoNr.c_str());
    SetFieldValue(r, s::KbOpNr, z.opNr.c_str());
    qvx::SetMoneyField(r, s::KbOpSkontobetrag, z.opSkonto);
    SetFieldValue(r, s::KbOpRefNr, z.opRefNr.c_str());
    SetFieldValue(r, s::KbOpKontoNrAlt, z.opKontoNrAlt.c_str());
    SetFieldValue(r, s::KbOpNrAlt, z.opNrAlt.c_str());
    qvx::SetLongField(r, s::KbLfdNr, z.lfdNr);
    qvx::SetLongField(r, s::KbSvBuchung, z.svBuchung ? 1 : 0);
    qvx::SetLongField(r, s::KbSplitID, z.splitId);
    qvx::SetLongField(r, s::KbBelegWaehrung, z.belegWaehrung);
}

bool ZeileIsFull(const KassenZeile& z)
{
    // Only the amount of the line's own side counts: a line marked as income with 0.00 income and
    // 50.00 expense is not full. A Julian day of 0 stands for a missing date.
    return !z.belegNr.empty() && DateToJulian(&z.belegDatum) != 0 && z.belegArt != 0 && !z.buchText.empty() &&
           z.betrag().Value() != 0;
}

qvx::RecordPtr OpenZeilen(HWND mainWindow)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, Instance(), "$tKasBuch", ktutils::kOpenReadWrite));
}

// A failed open leaves the record null; ok() then reports false, and so do the moving and writing
// methods.
ZeilenCursor::ZeilenCursor(HWND mainWindow, LONG kasse, PERIODE periode)
    : window_(mainWindow), kasse_(kasse), periode_(periode), record_(OpenZeilen(mainWindow))
{
}

// Ends the walk at the edge of the range. The key order runs on into the next period or register,
// so a row that was found may already belong to another one. Without a target object it only tests
// whether a line is there.
bool ZeilenCursor::deliver(BOOL found, KassenZeile* zeile)
{
    if (!found) return false;
    KassenZeile z = ReadZeile(record_.get());
    if (z.kasseNr != kasse_ || z.buchPer != periode_) return false;
    if (zeile) *zeile = std::move(z);
    return true;
}

bool ZeilenCursor::first(KassenZeile* zeile)
{
    if (!record_) return false;
    tagWUXRECORD* r = record_.get();
    ClearRecord(r);
    qvx::SetLongField(r, s::KbTmpKasseNr, kasse_);
    SetFieldValue(r, s::KbTmpBuchPer, &periode_);
    qvx::SetLongField(r, s::KbLfdNr, INT_MIN);
    return deliver(dbFindGreaterEq(r, s::KbSchluessel1), zeile);
}

bool ZeilenCursor::next(KassenZeile* zeile)
{
    return record_ && deliver(dbGetNext(record_.get(), s::KbSchluessel1), zeile);
}

// Searches by the register and period of the given line, not by those of the cursor. All three key
// parts are set, so what the record held before does not affect the search.
bool ZeilenCursor::seek(const KassenZeile& zeile, KassenZeile* current)
{
    if (!record_) return false;
    tagWUXRECORD* r = record_.get();
    qvx::SetLongField(r, s::KbTmpKasseNr, zeile.kasseNr);
    SetFieldValue(r, s::KbTmpBuchPer, &zeile.buchPer);
    qvx::SetLongField(r, s::KbLfdNr, zeile.lfdNr);
    if (!dbFind(r, s::KbSchluessel1)) return false;
    if (current) *current = ReadZeile(r);
    return true;
}

bool ZeilenCursor::update(const KassenZeile& zeile)
{
    if (!record_) return false;
    WriteZeile(record_.get(), zeile);
    return dbUpdate(record_.get(), s::KbSchluessel1) != 0;
}

bool ZeilenCursor::remove()
{
    if (!record_) return false;
    // Read before the delete, so the cleanup of the split rows does not depend on what the record
    // holds afterwards. Id 0 means the line has no split rows and no statement is run.
    const LONG splitId = qvx::LongField(record_.get(), s::KbSplitID);
    if (!dbDeleteCurr(record_.get(), s::KbSchluessel1)) return false;
    return splitId == 0 || dbCommandSQL(window_, sql::kSplitLoeschen, {splitId});
}

ZeilenMarke::ZeilenMarke(HWND mainWindow) : record_(OpenZeilen(mainWindow))
{
    // setzen fills only these two fields, so the record must not be used without the restriction,
    // or the update would write the unfilled columns as well. If it cannot be set, the record is
    // dropped and setzen answers false.
    if (record_ && !dbSetIOFields(record_.get(), {s::KbVerarb, s::KbTmpBuchNr})) record_.reset();
}

bool ZeilenMarke::setzen(std::int64_t rowid, char verarb, DWORD buchNr)
{
    if (!record_) return false;
    tagWUXRECORD* r = record_.get();
    SetChar(r, s::KbVerarb, verarb);
    SetFieldValue(r, s::KbTmpBuchNr, &buchNr);
    return dbUpdateRowId(r, s::KbSchluessel1, rowid) != 0;
}

bool StoreZeile(HWND mainWindow, const KassenZeile& zeile)
{
    qvx::RecordPtr r = OpenZeilen(mainWindow);
    if (!r) return false;
    // Clearing first keeps columns that WriteZeile does not set from carrying stray values into
    // the new row.
    ClearRecord(r.get());
    WriteZeile(r.get(), zeile);
    return dbStore(r.get(), s::KbSchluessel1) != 0;
}

namespace {

// Reads the lines of a register and period in running-number order, each
// with its rowid into add(line, rowid); with `stand` the table's stamp
// taken before the read.
template <typename Add>
void Lesen(HWND mainWindow, LONG kasse, PERIODE periode, std::optional<DbTableStamp>* stand, Add&& add)
{
    ZeilenCursor cursor(mainWindow, kasse, periode);
    // Taken before the first row is read, so a change made during the read makes the stamp
    // outdated instead of going unnoticed.
    if (stand) *stand = dbTableStampBeforeRead(cursor.record());
    KassenZeile z;
    for (bool ok = cursor.first(&z); ok; ok = cursor.next(&z)) add(std::move(z), qvx::dbGetRowId(cursor.record()));
}

}  // namespace

GeleseneZeilen ReadZeilenMitStand(HWND mainWindow, LONG kasse, PERIODE periode)
{
    GeleseneZeilen gelesen;
    Lesen(mainWindow, kasse, periode, &gelesen.stand, [&](KassenZeile&& z, std::int64_t rowid) {
        // Both containers grow together, so the same index gives a line and its rowid.
        gelesen.zeilen.push_back(std::move(z));
        gelesen.rowids.push_back(rowid);
    });
    return gelesen;
}

std::vector<KassenZeile> ReadZeilen(HWND mainWindow, LONG kasse, PERIODE periode)
{
    std::vector<KassenZeile> zeilen;
    Lesen(mainWindow, kasse, periode, nullptr, [&](KassenZeile&& z, std::int64_t) { zeilen.push_back(std::move(z)); });
    return zeilen;
}

}  // namespace kasse

using namespace kasse;

LONG CheckdbRecIsFull(const tagWUXRECORD* line) { return line && ZeileIsFull(ReadZeile(line)) ? 1 : 0; }

LONG KabuWriteSplit(HWND mainWindow, LONG* splitId, const ktzvk::ZvkEinzelZahlung* zahlung)
{
    if (!splitId || !zahlung) return 0;
    // An existing id keeps its value and loses its old rows first. Id 0 becomes the highest plus
    // one: 41 gives 42, and a highest of 0 or below gives 1. The caller has to store the new id in
    // the line, as nothing here does.
    if (*splitId != 0) {
        if (!dbCommandSQL(mainWindow, sql::kSplitLoeschen, {*splitId})) return 0;
    } else {
        std::int64_t highest = 0;
        if (!dbGetNumberFromSQLEx(mainWindow, sql::kSplitHoechste, {}, &highest)) return 0;
        *splitId = static_cast<LONG>(std::max<std::int64_t>(highest, 0) + 1);
    }
    qvx::RecordPtr r = OpenSplit(mainWindow, ktutils::kOpenReadWrite);
    if (!r) return 0;
    const char stArt = SplitStArt(*zahlung);
    const auto& items = zahlung->Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ktfibu::CZOP& op = *items[i];
        tagWUXRECORD* row = r.get();
        ClearRecord(row);
        qvx::SetLongField(row, s::KbSSplitID, *splitId);
        // Only one of the two columns is filled; KabuReadSplit tells a ledger amount from an open
        // item by whether the account column is empty.
        if (!op.direktKonto.empty())
            SetFieldValue(row, s::KbSKonto, op.direktKonto.c_str());
        else
            SetFieldValue(row, s::KbSOPNr, op.nummer.c_str());
        qvx::SetMoneyField(row, s::KbSBetrag, op.brutto);
        qvx::SetLongField(row, s::KbSStSchl, op.stSchl);
        qvx::SetMoneyField(row, s::KbSStBetrag, op.steuer);
        qvx::SetMoneyField(row, s::KbSSkto, op.skonto);
        // The entries of posten belong to the items by index. An item without an entry keeps the
        // cleared values in these two columns.
        if (i < zahlung->posten.size()) {
            qvx::SetMoneyField(row, s::KbSRg, zahlung->posten[i].belegBrutto);
            qvx::SetMoneyField(row, s::KbSRest, zahlung->posten[i].belegRest);
        }
        SetFieldValue(row, s::KbSOPRefNr, op.refNr.c_str());
        SetChar(row, s::KbSStArt, stArt);
        SetChar(row, s::KbSStSeite, zahlung->stSeite);
        if (!dbStore(row, 0)) return 0;
    }
    return 1;
}

LONG KabuReadSplit(HWND mainWindow, LONG splitId, ktzvk::ZvkEinzelZahlung* zahlung)
{
    if (!zahlung) return 0;
    // The account is saved across the reset, because each item read below is given it. With split
    // id 0 the payment is still emptied before 0 is returned.
    const std::string konto = zahlung->personKonto;
    zahlung->CleanEinzelZahlung();
    zahlung->posten.clear();
    zahlung->personKonto = konto;
    zahlung->waehrung = 0;
    if (splitId == 0) return 0;
    qvx::RecordPtr r = OpenSplit(mainWindow, ktutils::kOpenRead);
    if (!r || !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kSplitZeilen, {splitId})) return 0;
    LONG count = 0;
    for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) {
        const tagWUXRECORD* row = r.get();
        auto op = std::make_unique<ktfibu::CZOP>();
        op->konto = konto;
        const std::string direkt = qvx::TextField(row, s::KbSKonto);
        if (!direkt.empty())
            op->direktKonto = direkt;
        else
            op->nummer = qvx::TextField(row, s::KbSOPNr);
        op->brutto = qvx::MoneyField(row, s::KbSBetrag);
        op->skonto = qvx::MoneyField(row, s::KbSSkto);
        op->refNr = qvx::TextField(row, s::KbSOPRefNr);
        op->stSchl = qvx::LongField(row, s::KbSStSchl);
        op->steuer = qvx::MoneyField(row, s::KbSStBetrag);
        op->waehrung = zahlung->waehrung;
        ktzvk::ZvkPosten posten;
        posten.belegBrutto = qvx::MoneyField(row, s::KbSRg);
        posten.belegRest = qvx::MoneyField(row, s::KbSRest);
        // Taken from the item before AddOP receives ownership of it; op must not be used after
        // that call.
        posten.zahlBetrag = op->brutto;
        // Tax kind and side belong to the whole payment but are stored in every row, so the last
        // row read decides. Rows from one KabuWriteSplit call agree on them.
        zahlung->stArt = qvx::CharField(row, s::KbSStArt);
        zahlung->stSeite = qvx::CharField(row, s::KbSStSeite);
        // A refused item ends the read. Its entry is not added, so posten stays in step with the
        // items, and the count covers only those accepted.
        if (!zahlung->AddOP(std::move(op))) break;
        zahlung->posten.push_back(posten);
        ++count;
    }
    return count;
}

LONG KabuCheckBuchNr(HWND mainWindow, DWORD buchungsNr)
{
    // Widening from the unsigned type keeps large posting numbers positive; 3000000000 would not
    // fit a LONG.
    return dbGetNumberFromSQL(mainWindow, sql::kZeilenMitBuchNr, {static_cast<std::int64_t>(buchungsNr)}) == 1 ? 1 : 0;
}

LONG KabuReadLastData(HWND mainWindow, PERIODE periode, LONG kasse, LONG* lfdNr)
{
    std::int64_t highest = 0;
    // A highest number of 0 counts as no line, and *lfdNr is then left untouched.
    if (!dbGetNumberFromSQLEx(mainWindow, sql::kHoechsteLfdNr, {kasse, static_cast<std::int64_t>(periode)}, &highest) ||
        highest == 0)
        return 0;
    if (lfdNr) *lfdNr = static_cast<LONG>(highest);
    return 1;
}

LONG SortKabu(HWND mainWindow, LONG kasse, PERIODE periode)
{
    std::vector<KassenZeile> zeilen = ReadZeilen(mainWindow, kasse, periode);
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const KassenZeile& a, const KassenZeile& b) {
        const DWORD da = DateToJulian(&a.belegDatum), db = DateToJulian(&b.belegDatum);
        // Voucher numbers compare as text, so "10" comes before "9". Lines equal in both date and
        // number keep their previous order through the stable sort.
        return da != db ? da < db : a.belegNr < b.belegNr;
    });
    if (!dbBeginTrans(mainWindow)) return 0;
    // The lines go and come back with their new numbers in one transaction,
    // so no number is ever taken by a line still waiting for its own.
    ZeilenCursor cursor(mainWindow, kasse, periode);
    // Each delete makes the next line the first, so asking for the first again empties the period.
    // The plain delete is used instead of remove(), because the split rows must survive: the lines
    // come back with the same split ids.
    bool ok = cursor.ok();
    while (ok && cursor.first(nullptr)) ok = dbDeleteCurr(cursor.record(), s::KbSchluessel1) != 0;
    LONG next = 1;
    for (KassenZeile& z : zeilen) {
        if (!ok) break;
        z.lfdNr = next++;
        ok = StoreZeile(mainWindow, z);
    }
    // A failed delete, store or commit ends in the abort, which brings back the deleted lines with
    // their old numbers.
    if (ok && dbEndTrans(mainWindow)) return 1;
    dbAbortTrans(mainWindow);
    return 0;
}
