// The shared steps of the generated purchase orders: header, position,
// completion, each order in one transaction.
#include "BestellLib/order_generation.h"

#include <string>

#include "BestellLib/order_proposal_rules.h"
#include "BestellLib/position_statistics.h"
#include "BestellLib/purchase_records.h"
#include "KtAbf/rounding.h"
#include "KtAbf/tax_buckets.h"
#include "KtAbf2/copy_conversion.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace bestelllib {
namespace {

// Builds and stores purchase orders, one at a time, in steps that share a BestVorContext. The
// caller opens the context and then, per order, calls NewBestDok, StoreBestPos for each filled
// position and FinishBestDok; close ends the run. StoreBestPos collects position totals in the tax
// buckets, from which WriteOrderTotals derives discount, tax and totals when the order is
// finished. Once NewBestDok has begun a transaction, FinishBestDok must follow even after a
// failure, since it does the rollback; close aborts a transaction still open.
void copyText(tagWUXRECORD* to, WORD toField, const tagWUXRECORD* from, WORD fromField)
{
    SetFieldValue(to, toField, qvx::TextField(from, fromField).c_str());
}
void copyLong(tagWUXRECORD* to, WORD toField, const tagWUXRECORD* from, WORD fromField)
{
    qvx::SetLongField(to, toField, qvx::LongField(from, fromField));
}

// The header fields taken from the supplier's account.
void fillSupplier(tagWUXRECORD* doc, const tagWUXRECORD* s)
{
    // The pairs are target first, source second. Both are plain WORD field ids, so a swapped pair
    // would compile without complaint.
    const std::pair<WORD, WORD> texts[] = {
        {k::BestDocLiefNr, k::PersKtoNummer},       {k::BestDocName1, k::PersKtoName1},
        {k::BestDocName2, k::PersKtoName2},         {k::BestDocStrasse, k::PersKtoStrasse},
        {k::BestDocLandPlz, k::PersKtoLandPlz},     {k::BestDocOrt, k::PersKtoOrt},
        {k::BestDocKurzbez, k::PersKtoKurzbez},     {k::BestDocAnrede, k::PersKtoAnrede},
        {k::BestDocZuHaenden, k::PersKtoZuHaenden}, {k::BestDocAnsprech, k::PersKtoAnsprech},
        {k::BestDocTelefon, k::PersKtoTelefon},     {k::BestDocTelefax, k::PersKtoTelefax},
        {k::BestDocUStIDNr, k::PersKtoUstIdNr},     {k::BestDocKdNr, k::PersKtoEigeneKundenNr},
    };
    for (const auto& [to, from] : texts) copyText(doc, to, s, from);
    const std::pair<WORD, WORD> numbers[] = {
        {k::BESTDOCLAENDERCODE, k::PersKtoLaendercode},
        {k::BestDocUStArt, k::PersKtoStSchl},
        {k::BestDocZKD, k::PersKtoZKD},
        {k::BestDocSktTage1, k::PersKtoSktTage1},
        {k::BestDocSktTage2, k::PersKtoSktTage2},
        {k::BestDocSktTage3, k::PersKtoSktTage3},
        {k::BestDocWaehrungIdx, k::PersKtoDefWaehrungIdx},
    };
    for (const auto& [to, from] : numbers) copyLong(doc, to, s, from);
    qvx::SetMoneyField(doc, k::BestDocSktSatz1, qvx::MoneyField(s, k::PersKtoSktSatz1));
    qvx::SetMoneyField(doc, k::BestDocSktSatz2, qvx::MoneyField(s, k::PersKtoSktSatz2));
    qvx::SetMoneyField(doc, k::BestDocRabattSatz, qvx::MoneyField(s, k::PersKtoRabatt));
    // WriteOrderTotals reads this flag to decide whether the position sums include tax. Only 'I'
    // sets it.
    qvx::SetLongField(doc, k::BestDocOptInclusive, qvx::CharField(s, k::PersKtoStBerechnung) == 'I' ? 1 : 0);
}

tagWUXRECORD* openGenerationTable(HWND window, const char* table, int mode)
{
    return dbCreateOpenRecord(window, nullptr, table, mode);
}

}  // namespace

void OrderBuckets::clear()
{
    for (int i = 0; i < kTaxBucketCount; ++i) {
        // -1 marks a free bucket, because 0 is a real key: PurchaseTaxKey returns it for tax-free
        // articles. WriteOrderTotals stops at the first -1, so used buckets must lie without gaps
        // from index 0.
        keys[i] = -1;
        sums[i] = Currency();
        rates[i] = Currency();
    }
}

bool BestVorContext::open(HWND window)
{
    mainWindow = window;
    GetCurDate(&runDate);
    // Read here without the lock that FinishBestDok takes for numbering. The context does not own
    // this record, and close leaves it alone.
    if (!KtGetFKAbf(window, &constants, FALSE) || !constants) return false;
    supplier.reset(openGenerationTable(window, "*sPersKto", ktutils::kOpenRead));
    supplierArticle.reset(openGenerationTable(window, "*ArtLief", ktutils::kOpenRead));
    article.reset(openGenerationTable(window, "*sArtikel", ktutils::kOpenRead));
    quantities.reset(openGenerationTable(window, "*ArtMenge", ktutils::kOpenReadWrite));
    discounts.reset(openGenerationTable(window, "*ABFRabat", ktutils::kOpenRead));
    doc.reset(openGenerationTable(window, "*BestDok", ktutils::kOpenReadWrite));
    pos.reset(openGenerationTable(window, "*BestPos", ktutils::kOpenReadWrite));
    movements.reset(openGenerationTable(window, "*artbeweg", ktutils::kOpenReadWrite));
    if (!supplier || !supplierArticle || !article || !quantities || !discounts || !doc || !pos || !movements) {
        close();
        return false;
    }
    receiver.reset(CreateDuplicateRecord(doc.get()));
    return true;
}

void BestVorContext::close()
{
    if (inTransaction) dbAbortTrans(mainWindow);
    inTransaction = false;
    // receiver is not in this list and keeps the last completed header, which GenFromAuftrag
    // copies after closing.
    for (qvx::RecordPtr* r : {&supplier, &supplierArticle, &article, &quantities, &discounts, &doc, &pos, &movements})
        r->reset();
}

// Changes the buckets as well as the header: afterwards b.sums hold the discounted sums without
// tax. It must run once per order, as a second run would take the discount off again.
void WriteOrderTotals(HWND mainWindow, tagWUXRECORD* doc, OrderBuckets& b)
{
    ktabf::OrderRounding rules;
    ktabf::ReadOrderRounding(mainWindow, &rules);
    const bool inclusive = qvx::LongField(doc, k::BestDocOptInclusive) != 0;
    Currency sum;
    for (int i = 0; i < kTaxBucketCount && b.keys[i] != -1; ++i) sum += b.sums[i];
    qvx::SetMoneyField(doc, k::BestDocRSumme, sum);
    // A sum of 1000 with a rate of 5 gives a discount of 50. AdjustTaxBuckets takes it out of the
    // buckets before tax is worked out, so tax falls on 950.
    Currency discount = sum.GetPercent(qvx::MoneyField(doc, k::BestDocRabattSatz), kPlainPercent);
    ktabf::RoundAmount(rules, discount, false);
    qvx::SetMoneyField(doc, k::BestDocRabatt, discount);
    ktabf::AdjustTaxBuckets(b.sums, nullptr, discount, &rules);
    Currency taxTotal, otherTotal;
    Currency gross[kTaxBucketCount], tax[kTaxBucketCount];
    for (int i = 0; i < kTaxBucketCount && b.keys[i] != -1; ++i) {
        gross[i] = b.sums[i];
        // At a rate of 20, a discounted sum of 950 excluding tax gives tax 190 and gross 1140;
        // with tax included, 1140 gives the same 190 and a net of 950. Tax is rounded per bucket
        // before adding, so the total equals the stored parts.
        tax[i] = b.sums[i].GetPercent(b.rates[i], inclusive ? kIncludedPercent : kPlainPercent);
        ktabf::RoundAmount(rules, tax[i], false);
        if (inclusive)
            b.sums[i] -= tax[i];
        else
            gross[i] += tax[i];
        taxTotal += tax[i];
        otherTotal += inclusive ? b.sums[i] : gross[i];
    }
    qvx::SetMoneyField(doc, k::BestDocSteuer, taxTotal);
    // The total added up from the buckets is the net when prices include tax, else the gross. The
    // other total is the sum less the discount.
    qvx::SetMoneyField(doc, inclusive ? k::BestDocNetto : k::BestDocSumme, otherTotal);
    qvx::SetMoneyField(doc, inclusive ? k::BestDocSumme : k::BestDocNetto, sum - discount);
    for (int i = 0; i < kTaxBucketCount; ++i) {
        SetVectorFieldValue(doc, k::BestDocUStIdxArray, i, &b.keys[i]);
        SetVectorFieldValue(doc, k::BestDocUStArray, i, &b.rates[i].Cy());
        SetVectorFieldValue(doc, k::BestDocNettoArray, i, &b.sums[i].Cy());
        SetVectorFieldValue(doc, k::BestDocSteuerArray, i, &tax[i].Cy());
        SetVectorFieldValue(doc, k::BestDocBruttoArray, i, &gross[i].Cy());
    }
}

LONG PurchaseTaxKey(HWND mainWindow, tagWUXRECORD* constants, LONG supplierTaxKey, LONG articleTaxKey)
{
    if (constants && articleTaxKey == qvx::LongField(constants, k::FKAbfStFrei)) return 0;
    return ktfibu::ProposedTaxKey(mainWindow, ktfibu::kProposalSupplierArticle, supplierTaxKey, articleTaxKey);
}

Currency PurchaseTaxRate(HWND mainWindow, LONG key, const tagKDATE& date)
{
    Currency rate;
    if (!GetVStSatz(mainWindow, key, &date, &rate)) return Currency();
    return rate;
}

Currency PriceUnit(tagWUXRECORD* constants, LONG index) { return ktabf2::PriceUnitDivisor(constants, index); }

}  // namespace bestelllib

using bestelllib::BestVorContext;

LONG NewBestDok(BestVorContext* c)
{
    // A transaction already open is used as it is. If storing the header fails, the transaction
    // stays open and flagged, so the caller must still reach FinishBestDok or close.
    if (!c->inTransaction) {
        if (!dbBeginTrans(c->mainWindow)) return 0;
        c->inTransaction = true;
    }
    // The header is stored at once, inside the order's transaction, so its
    // id is drawn there; FinishBestDok completes it.
    tagWUXRECORD* doc = c->doc.get();
    ClearRecord(doc);
    qvx::SetLongField(doc, k::BestDocType, bestelllib::doc_kind::kBestellung);
    // Holds the place until FinishBestDok draws the real number, so an order rolled back before
    // that takes none from the counter.
    SetFieldValue(doc, k::BestDocErfNr, bestelllib::kNewNumber);
    SetFieldValue(doc, k::BestDocDatum, &c->runDate);
    bestelllib::fillSupplier(doc, c->supplier.get());
    qvx::SetLongField(doc, k::BestDocOptMitLangtext, qvx::LongField(c->constants, k::FKAbfOptBestLangtext));
    c->positions = 0;
    c->buckets.clear();
    if (!bestelllib::StoreNewDocument(c->mainWindow, doc)) return 0;
    c->docId = qvx::LongField(doc, k::BestDocID);
    return 1;
}

LONG StoreBestPos(BestVorContext* c)
{
    tagWUXRECORD* pos = c->pos.get();
    Currency quantity = qvx::MoneyField(pos, k::BestPosMenge);
    // Skipped before the count goes up, so position numbers have no gaps: of the quantities 5, 0
    // and 2, the two stored positions become 1 and 2.
    if (quantity == Currency()) return 1;
    ++c->positions;
    SetFieldValue(pos, k::BestPosNr, std::to_string(c->positions).c_str());
    qvx::SetLongField(pos, k::BestPosId, c->positions);
    qvx::SetLongField(pos, k::BestPosSortId, c->positions);
    qvx::SetLongField(pos, k::BestPosDocId, c->docId);
    const LONG key = qvx::LongField(pos, k::BestPosUStIdx);
    const Currency rate = bestelllib::PurchaseTaxRate(c->mainWindow, key, c->runDate);
    qvx::SetMoneyField(pos, k::BestPosUStSatz, rate);
    // An eleventh tax key finds no bucket: the position is stored all the same.
    AddSteuerTopf(c->buckets.sums, nullptr, c->buckets.rates, c->buckets.keys, key, rate,
                  qvx::MoneyField(pos, k::BestPosGPreis));
    if (!bestelllib::StorePosition(pos)) return 0;
    return bestelllib::DoPosStat(c->constants, c->doc.get(), pos, c->quantities.get(), c->movements.get(), nullptr,
                                 nullptr, bestelllib::doc_kind::kBestellung, &quantity, nullptr, FALSE);
}

LONG FinishBestDok(BestVorContext* c, LONG ok)
{
    // Without a transaction there is nothing to undo. The 1 does not mean that an order was
    // stored; the orders counter tells that.
    if (!c->inTransaction) return 1;
    bool locked = false;
    const auto rollBack = [c, &locked](LONG result) {
        dbAbortTrans(c->mainWindow);
        c->inTransaction = false;
        // Drawing a number changes the constants in memory. The abort comes first, so the locked
        // re-read fetches the old counter; without it the next order would skip a number.
        if (locked) {
            // The constants read the counter as stored again.
            tagWUXRECORD* again = nullptr;
            KtUnlockFKAbf(c->mainWindow);
            if (KtGetFKAbf(c->mainWindow, &again, TRUE)) KtUnlockFKAbf(c->mainWindow);
        }
        return result;
    };
    // Zero positions give 1 even when ok is 0, so callers must keep their own error result.
    if (!ok || c->positions == 0) return rollBack(c->positions == 0 ? 1 : 0);
    tagWUXRECORD* doc = c->doc.get();
    bestelllib::WriteOrderTotals(c->mainWindow, doc, c->buckets);
    qvx::SetLongField(doc, k::BestDocPosCount, c->positions);
    tagWUXRECORD* constants = nullptr;
    // The lock is taken after positions and totals are done and held from drawing the number until
    // the counter is stored, so two orders cannot draw the same one.
    if (!KtGetFKAbf(c->mainWindow, &constants, TRUE) || !constants) return rollBack(0);
    locked = true;
    // The number is drawn with a second document record, so the filled header in doc is not
    // disturbed.
    qvx::RecordPtr probe = bestelllib::OpenDocuments(c->mainWindow, ktutils::kOpenRead);
    const std::string number = probe ? bestelllib::DrawDocumentNumber(probe.get(), constants,
                                                                      bestelllib::doc_kind::kBestellung)
                                     : "";
    probe.reset();
    if (number.empty()) return rollBack(0);
    SetFieldValue(doc, k::BestDocErfNr, number.c_str());
    // The header goes first: if it fails, the || skips KtUpdateFKAbf and the raised counter is not
    // stored. locked stays true until both succeed, so rollBack also restores the constants.
    if (bestelllib::UpdateDocument(c->mainWindow, doc) != bestelllib::DocWrite::kOk || !KtUpdateFKAbf(c->mainWindow))
        return rollBack(0);
    locked = false;
    if (!dbEndTrans(c->mainWindow)) {
        c->inTransaction = false;
        return 0;
    }
    c->inTransaction = false;
    ++c->orders;
    if (c->receiver) CopyRecord(c->receiver.get(), doc);
    return 1;
}
