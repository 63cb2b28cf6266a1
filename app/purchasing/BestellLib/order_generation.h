#pragma once
// The making of purchase orders by the program: the order proposal
// (MakeBestellung) and the order from a sales order (GenFromAuftrag) share
// the generation context and its three steps, a new header for a supplier,
// a position stored into it, and the completed order numbered and stored.
//
// One order is one transaction: NewBestDok begins it and takes the next
// document id inside it; StoreBestPos stores each position and books it
// into the ordered quantity of its article; FinishBestDok numbers the
// order from the order-processing constants and stores the header, and
// commits. A failure on the way, or an order left without positions, rolls
// the whole order back: no position stays without its header and no number
// is used up. Nothing between NewBestDok and FinishBestDok asks the user.
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

struct tagWUXRECORD;

namespace bestelllib {

inline constexpr int kTaxBucketCount = 10;

// The tax buckets of the order being built.
struct OrderBuckets {
    LONG keys[kTaxBucketCount];
    Currency sums[kTaxBucketCount];
    Currency rates[kTaxBucketCount];
    OrderBuckets() { clear(); }
    void clear();
};

// The context of one generation run ("BestVorContext").
struct BestVorContext {
    HWND mainWindow = nullptr;
    tagWUXRECORD* constants = nullptr;  // sABFKons of the participant context
    // The records of the run.
    qvx::RecordPtr supplier;         // *sPersKto, read
    qvx::RecordPtr supplierArticle;  // *ArtLief, read
    qvx::RecordPtr article;          // *sArtikel, read
    qvx::RecordPtr quantities;       // *ArtMenge, read-write
    qvx::RecordPtr discounts;        // *ABFRabat, read
    qvx::RecordPtr doc;              // *BestDok, read-write
    qvx::RecordPtr pos;              // *BestPos, read-write
    qvx::RecordPtr movements;        // *artbeweg, read-write (handed to the stock update)
    qvx::RecordPtr receiver;         // a copy of each completed header
    tagKDATE runDate{};              // today
    LONG positions = 0;              // positions of the order being built
    LONG docId = 0;                  // BestDocID of the order being built
    int supplierCurrency = -1;       // PersKtoDefWaehrungIdx of the current supplier
    OrderBuckets buckets;
    LONG orders = 0;  // orders completed
    bool inTransaction = false;

    // Opens the records of a run; false (and nothing open) when one cannot
    // be opened or the constants cannot be read.
    bool open(HWND window);
    void close();
};

// The document totals of an order from its buckets: end discount, tax and
// the totals, written into the header record (BestDocRSumme ...
// BestDocBruttoArray). Pure apart from the record.
void WriteOrderTotals(HWND mainWindow, tagWUXRECORD* doc, OrderBuckets& buckets);

// The tax key of an article for a supplier's tax key: 0 for the tax-free
// key of the constants, else the input-tax proposal (0 when none).
LONG PurchaseTaxKey(HWND mainWindow, tagWUXRECORD* constants, LONG supplierTaxKey, LONG articleTaxKey);
// The input-tax rate of the key at the date; 0 when unknown.
Currency PurchaseTaxRate(HWND mainWindow, LONG key, const tagKDATE& date);
// The price-unit divisor of the constants for the index (index 0 when
// above 9).
Currency PriceUnit(tagWUXRECORD* constants, LONG index);

}  // namespace bestelllib

// A new order header for the current supplier of the context (not stored):
// begins the order's transaction and takes the next document id. 1, or 0
// when the transaction cannot begin.
LONG NewBestDok(bestelllib::BestVorContext* context);
// Numbers the filled position, books it into the tax buckets and the
// ordered quantity of its article and stores it. A position without
// quantity is skipped (1). 0 when storing or the stock update failed.
LONG StoreBestPos(bestelllib::BestVorContext* context);
// Completes the order: with ok and positions, the totals, the number and
// the header stored and the transaction committed (1; 0 when numbering,
// storing or the commit failed, which rolls the order back). Without ok or
// without positions the order is rolled back (1 without positions, else 0).
LONG FinishBestDok(bestelllib::BestVorContext* context, LONG ok);
