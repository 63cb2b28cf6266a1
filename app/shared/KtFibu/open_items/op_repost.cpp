// Re-posting open items onto another number of the same account, and the
// log of re-postings.
#include "KtFibu/open_items/op_repost.h"

#include <cstring>

#include "KtFibu/open_items/open_items.h"
#include "KtFibu/open_items/payment_terms.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain2/person_editor.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

using ktfibu::detail::MoneyOf;
using ktfibu::detail::ValueOf;

namespace ktfibu {
namespace {

qvx::RecordPtr OpenForWriting(HWND mainWindow, const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, Instance(), table, ktutils::kOpenReadWrite));
}

using detail::SetMoney;

// The amount converted into another currency (today's rate) and rounded to
// cents; false when a currency is not known.
bool ConvertRounded(Currency& value, int from, int to)
{
    if (!value.Convert(from, to)) return false;
    value.Round(2, 0, 1);
    return true;
}

// The currency amount of a row, or its ledger amount when the currency
// field is empty (rows stored before currencies), converted from the row's
// currency into `to`.
bool CurrencyAmount(const tagWUXRECORD* row, WORD currencyField, WORD ledgerField, int from, int to,
                    Currency* amount)
{
    *amount = MoneyOf(row, FieldValueIsNull(row, currencyField) ? ledgerField : currencyField);
    return ConvertRounded(*amount, from, to);
}

void CopyFields(tagWUXRECORD* target, const tagWUXRECORD* source, std::initializer_list<WORD> ids)
{
    for (WORD id : ids) CopyField(target, id, source, id);
}

// Copies a vector field element by element (source and target fields of
// the same length and type).
void CopyVector(tagWUXRECORD* target, WORD targetId, const tagWUXRECORD* source, WORD sourceId, int count)
{
    for (int i = 0; i < count; ++i) {
        tagCY value{};  // the widest element of the vectors copied here
        GetVectorFieldValue(source, sourceId, i, &value);
        SetVectorFieldValue(target, targetId, i, &value);
    }
}

// The values of a new target item: the source's amounts and pots, the
// caller's terms, dates, currency and collection data, and the card data of
// the person account. False when a currency cannot be converted.
bool FillNewItem(HWND mainWindow, tagWUXRECORD* target, const tagWUXRECORD* source, const char* konto,
                 const char* nummer, const OpUmbuchungNeu& neu)
{
    ClearRecord(target);
    SetFieldValue(target, f::OpMainKonto, konto);
    SetFieldValue(target, f::OpMainNummer, nummer);
    SetFieldValue(target, f::OpMainRgDatum, &neu.rgDatum);
    tagKDATE due = neu.rgDatum;
    OpoCalcFaelligDatum(&neu.rgDatum, &neu.tage, &due);
    SetFieldValue(target, f::OpMainFaelligDatum, &due);
    SetFieldValue(target, f::OpMainMahnKz, &neu.mahnKz);
    SetFieldValue(target, f::OpMainZKD, &neu.zkd);
    SetFieldValue(target, f::OpMainZKDSktTage1, &neu.tage[0]);
    SetFieldValue(target, f::OpMainZKDSktTage2, &neu.tage[1]);
    SetFieldValue(target, f::OpMainZKDSktTage3, &neu.tage[2]);
    SetMoney(target, f::OpMainZKDSktSatz1, neu.saetze[0]);
    SetMoney(target, f::OpMainZKDSktSatz2, neu.saetze[1]);
    if (neu.refNr) SetFieldValue(target, f::OpMainRefNr, neu.refNr);
    CopyFields(target, source,
               {f::OpMainSkontoBetrag, f::OpMainBruttoBetrag, f::OpMainRestBetrag, f::OpMainAusgleich,
                f::OpMainBuchBruttoSumme, f::OpMainBuchStArt, f::OpMainBuchStSeite});
    CopyVector(target, f::OpMainBuchBruttoTopf, source, f::OpMainBuchBruttoTopf, kPotSlots);
    CopyVector(target, f::OpMainBuchBruttoTopfIdx, source, f::OpMainBuchBruttoTopfIdx, kPotSlots);
    SetFieldValue(target, f::OpMainWaehrung, &neu.waehrung);

    const int from = ValueOf<LONG>(source, f::OpMainWaehrung);
    Currency brutto, rest;
    if (!CurrencyAmount(source, f::OpMainWaehrungBrutto, f::OpMainBruttoBetrag, from, neu.waehrung, &brutto) ||
        !CurrencyAmount(source, f::OpMainWaehrungRest, f::OpMainRestBetrag, from, neu.waehrung, &rest))
        return false;
    SetMoney(target, f::OpMainWaehrungBrutto, brutto);
    SetMoney(target, f::OpMainWaehrungRest, rest);

    // The card data as the person account keeps it: masked but for the last
    // four digits.
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!person) return false;
    SetFieldValue(person.get(), k::PersKtoNummer, konto);
    if (dbFind(person.get(), k::PersKtoNummer)) {
        const std::string card = ktmain2::MaskedCardNumber(qvx::TextField(person.get(), k::PersKtoKredKte));
        SetFieldValue(target, f::OpMainKredKart, card.c_str());
        CopyField(target, f::OpMainValidThru, person.get(), k::PersKtoKredDat);
    }
    SetFieldValue(target, f::OpMainInkassoFlags, &neu.inkassoFlags);
    SetFieldValue(target, f::OpMainInkassoIdx, &neu.inkassoIdx);
    return true;
}

// The source's amounts, pots and currency amounts added into an existing
// target. False when a currency cannot be converted or the merged item
// would need more than ten pots.
bool MergeInto(tagWUXRECORD* target, const tagWUXRECORD* source)
{
    for (WORD id : {f::OpMainBruttoBetrag, f::OpMainRestBetrag, f::OpMainBuchBruttoSumme, f::OpMainSkontoBetrag})
        SetMoney(target, id, MoneyOf(target, id) + MoneyOf(source, id));
    const bool settled = MoneyOf(target, f::OpMainRestBetrag).Value() == 0 ||
                         (ValueOf<LONG>(target, f::OpMainAusgleich) && ValueOf<LONG>(source, f::OpMainAusgleich));
    const LONG mark = settled ? 1 : 0;
    SetFieldValue(target, f::OpMainAusgleich, &mark);

    const int from = ValueOf<LONG>(source, f::OpMainWaehrung);
    const int to = ValueOf<LONG>(target, f::OpMainWaehrung);
    Currency brutto, rest;
    if (!CurrencyAmount(source, f::OpMainWaehrungBrutto, f::OpMainBruttoBetrag, from, to, &brutto) ||
        !CurrencyAmount(source, f::OpMainWaehrungRest, f::OpMainRestBetrag, from, to, &rest))
        return false;
    SetMoney(target, f::OpMainWaehrungBrutto, MoneyOf(target, f::OpMainWaehrungBrutto) + brutto);
    SetMoney(target, f::OpMainWaehrungRest, MoneyOf(target, f::OpMainWaehrungRest) + rest);

    // Every key of the source's pots is added into the target's pot of that
    // key, also when the sum is zero: a pot that the merge evens out holds 0
    // and not the target's old amount.
    for (int slot = 0; slot < kPotSlots; ++slot) {
        LONG key = kPotFree;
        GetVectorFieldValue(source, f::OpMainBuchBruttoTopfIdx, slot, &key);
        if (key < 0) continue;
        Currency sourcePot, targetPot;
        GetTopfWert(source, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, &sourcePot);
        GetTopfWert(target, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, &targetPot);
        if (!SetTopfWertEx(target, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, targetPot + sourcePot))
            return false;
    }
    return true;
}

// Moves every movement of the source item behind the target's movements,
// numbered on from *counter, with their amounts in the target's currency.
bool MoveMovements(tagWUXRECORD* reader, tagWUXRECORD* writer, const char* konto, const char* from, const char* to,
                   int toCurrency, LONG* counter)
{
    const LONG first = 0;
    for (;;) {
        // Always the first movement left: the one before is deleted.
        SetFieldValue(reader, f::OpSubKonto, konto);
        SetFieldValue(reader, f::OpSubNummer, from);
        SetFieldValue(reader, f::OpSubLfdNr, &first);
        if (!dbFindGreaterEq(reader, f::OpSubMainIndex) || CompareFieldValue(reader, f::OpSubKonto, konto) != 0 ||
            CompareFieldValue(reader, f::OpSubNummer, from) != 0)
            return true;
        CopyRecord(writer, reader);
        const int currency = ValueOf<LONG>(reader, f::OpSubWaehrung);
        Currency betrag, skonto;
        if (!CurrencyAmount(reader, f::OpSubWaehrungBetrag, f::OpSubBetrag, currency, toCurrency, &betrag) ||
            !CurrencyAmount(reader, f::OpSubWaehrungSkontoBetrag, f::OpSubSkontoBetrag, currency, toCurrency,
                            &skonto))
            return false;
        SetMoney(writer, f::OpSubOPWaehrungBetrag, betrag);
        SetMoney(writer, f::OpSubOPWaehrungSkontoBetrag, skonto);
        SetFieldValue(writer, f::OpSubNummer, to);
        const LONG lfdNr = ++*counter;
        SetFieldValue(writer, f::OpSubLfdNr, &lfdNr);
        if (!dbDeleteCurr(reader, f::OpSubMainIndex) || !dbStore(writer, f::OpSubMainIndex)) return false;
    }
}

bool Filled(const char* text) { return text && *text; }

// The re-posting inside the caller's transaction: false at the first
// failure.
bool Repost(HWND mainWindow, tagWUXRECORD* source, tagWUXRECORD* target, const char* konto, const char* nummerNeu,
            const char* nummerAlt, const OpUmbuchungNeu& neu)
{
    SetFieldValue(target, f::OpMainKonto, konto);
    SetFieldValue(target, f::OpMainNummer, nummerNeu);
    const bool merge = dbFind(target, f::OpMainMainIndex);
    LONG counter = 0;
    if (merge) {
        counter = ValueOf<LONG>(target, f::OpMainAnzNeben);
        if (!MergeInto(target, source)) return false;
    } else {
        if (!FillNewItem(mainWindow, target, source, konto, nummerNeu, neu)) return false;
        if (!dbStore(target, f::OpMainMainIndex)) return false;
    }
    const int toCurrency = ValueOf<LONG>(target, f::OpMainWaehrung);

    qvx::RecordPtr reader = OpenForWriting(mainWindow, "$bOpoSub");
    qvx::RecordPtr writer = OpenForWriting(mainWindow, "$bOpoSub");
    if (!reader || !writer) return false;
    if (!MoveMovements(reader.get(), writer.get(), konto, nummerAlt, nummerNeu, toCurrency, &counter)) return false;

    SetFieldValue(target, f::OpMainAnzNeben, &counter);
    return dbDeleteCurr(source, f::OpMainMainIndex) && dbUpdate(target, f::OpMainMainIndex);
}

}  // namespace
}  // namespace ktfibu

using namespace ktfibu;

int OPUmbuchen(HWND mainWindow, const char* konto, const char* nummerNeu, const char* nummerAlt,
               const OpUmbuchungNeu& neu)
{
    if (!Filled(konto) || !Filled(nummerNeu) || !Filled(nummerAlt) || std::strcmp(nummerNeu, nummerAlt) == 0)
        return 0;
    qvx::RecordPtr source = OpenForWriting(mainWindow, "$bOpoMain");
    qvx::RecordPtr target = OpenForWriting(mainWindow, "$bOpoMain");
    if (!source || !target) return 0;
    SetFieldValue(source.get(), f::OpMainKonto, konto);
    SetFieldValue(source.get(), f::OpMainNummer, nummerAlt);
    if (!dbFind(source.get(), f::OpMainMainIndex)) return 0;
    if (!dbBeginTrans(mainWindow)) return 0;
    if (!Repost(mainWindow, source.get(), target.get(), konto, nummerNeu, nummerAlt, neu)) {
        dbAbortTrans(mainWindow);
        return 0;
    }
    return dbEndTrans(mainWindow, 0) ? 1 : 0;
}

int WriteOPUmBuchLine(HWND mainWindow, const char* konto, const char* nummerNeu, const char* nummer, Currency betrag,
                      int waehrung)
{
    const qvx::RecordPtr item = detail::FindOpoItem(mainWindow, konto, nummer);
    if (!item) return 0;
    qvx::RecordPtr line = OpenForWriting(mainWindow, "$OpProt");
    if (!line) return 0;
    const tagWUXRECORD* i = item.get();
    tagWUXRECORD* l = line.get();
    ClearRecord(l);
    const struct {
        WORD to, from;
    } fields[] = {
        {f::pKonto, f::OpMainKonto},
        {f::pNummer, f::OpMainNummer},
        {f::pRgDatum, f::OpMainRgDatum},
        {f::pFaelligDatum, f::OpMainFaelligDatum},
        {f::pBuchBruttoSumme, f::OpMainBuchBruttoSumme},
        {f::pBuchStArt, f::OpMainBuchStArt},
        {f::pBuchStSeite, f::OpMainBuchStSeite},
        {f::pAusgleich, f::OpMainAusgleich},
        {f::pBruttoBetrag, f::OpMainBruttoBetrag},
        {f::pRestBetrag, f::OpMainRestBetrag},
        {f::pSkontoBetrag, f::OpMainSkontoBetrag},
        {f::pMahnKz, f::OpMainMahnKz},
        {f::pZKD, f::OpMainZKD},
        {f::pZKDSktTage1, f::OpMainZKDSktTage1},
        {f::pZKDSktSatz1, f::OpMainZKDSktSatz1},
        {f::pZKDSktTage2, f::OpMainZKDSktTage2},
        {f::pZKDSktSatz2, f::OpMainZKDSktSatz2},
        {f::pZKDSktTage3, f::OpMainZKDSktTage3},
        {f::pStBeiAnz, f::OpMainStBeiAnz},
        {f::pVertreter, f::OpMainVertreter},
        {f::pProvision, f::OpMainProvision},
        {f::pKommentar, f::OpMainKommentar},
        {f::pAnzNeben, f::OpMainAnzNeben},
        {f::pRefNr, f::OpMainRefNr},
        {f::pWaehrung, f::OpMainWaehrung},
        {f::pWaehrungBruttoBetrag, f::OpMainWaehrungBrutto},
        {f::pWaehrungRestBetrag, f::OpMainWaehrungRest},
    };
    for (const auto& field : fields) CopyField(l, field.to, i, field.from);
    CopyVector(l, f::pBuchBruttoTopf, i, f::OpMainBuchBruttoTopf, kPotSlots);
    CopyVector(l, f::pBuchBruttoTopfIdx, i, f::OpMainBuchBruttoTopfIdx, kPotSlots);
    SetFieldValue(l, f::pNummerNeu, nummerNeu ? nummerNeu : "");
    tagKDATE today{};
    GetCurDate(&today);
    SetFieldValue(l, f::pDateEx, &today);
    if (!ConvertRounded(betrag, waehrung, ValueOf<LONG>(i, f::OpMainWaehrung))) return 0;
    SetMoney(l, f::pOPBetragNeu, betrag);
    const DWORD none = 0;  // the store gives the running number
    SetFieldValue(l, f::pLfdNr, &none);
    return dbStore(l, f::OpProtIndex) ? 1 : 0;
}

int MarkOPUmbProtPrinted(HWND mainWindow, const std::vector<LONG>& lfdNrs)
{
    if (!dbBeginTrans(mainWindow)) return 0;
    for (LONG lfdNr : lfdNrs) {
        if (!dbCommandSQL(mainWindow, sql::kOpUmbGedruckt, {lfdNr})) {
            dbAbortTrans(mainWindow);
            return 0;
        }
    }
    return dbEndTrans(mainWindow, 0) ? 1 : 0;
}

int DeletePrintedOPUmbProt(HWND mainWindow)
{
    // Opening the log makes the table when a company has none yet.
    if (!OpenForWriting(mainWindow, "$OpProt")) return 0;
    return dbCommandSQL(mainWindow, sql::kOpUmbGedruckteLoeschen, {}) ? 1 : 0;
}
