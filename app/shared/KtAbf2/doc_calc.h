#pragma once
// The document calculation on the caller's records: one opaque handle per
// calculation of a *ABFDok with its *ABFPos rows (the rules themselves are
// in doc_calculation.h). Every caller that stores, prints or posts a
// document drives it the same way:
//   1. DocCalc_New;
//   2. DocCalc_NextPosition for positions 1..n, storing each, DocCalc_NextPass;
//      the same for pass 2; pass 3 the same without deduction rows (type 9);
//   3. DocCalc_Finish; a final invoice with deduction rows then calls
//      DocCalc_NextRechnung for each of them and DocCalc_Finish again;
//   4. DocCalc_SetBuchBetrag for positions n down to 1, storing each;
//   5. DocCalc_RundungsRest until it returns 0, adding each rest to that
//      position's ABFPosBuchNetto, ABFPosRoherloes and ABFPosBuchSteuer;
//   6. DocCalc_Delete, on every path (failures included).
// A print stops after the finish and reads DocCalc_GetSum and DocCalc_GetUSt.
//
// The calculation writes into the records it is given and never stores a
// row; it reads only the article of a position and the order-processing
// constants. Results: 1 success, 0 failure. An eleventh tax key fails pass
// 3 (the caller reports "Zu viele Steuersätze im Vorgang") or the deduction
// (which reports it itself).
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;
struct DocCalcState;

// A new calculation of the document in the record (read now: inclusive
// prices, kind, flags, date, currency, commission code, metal rates), in
// pass 1.
DocCalcState* DocCalc_New(HWND mainWindow, tagWUXRECORD* document);
// Feeds the position (ABFPosId number) to the current pass; pass 3 prices
// surcharge rows and closes subtotal blocks in the record. 0 outside passes
// 1 to 3 or for an eleventh tax key.
LONG DocCalc_NextPosition(tagWUXRECORD* position, LONG number, DocCalcState* state);
// The next pass; after the third an error box and 0.
LONG DocCalc_NextPass(DocCalcState* state);
// Closes the sums, the final discount and the taxes into the document
// record, telling the user when a target or a percent was reset; 1.
LONG DocCalc_Finish(tagWUXRECORD* document, DocCalcState* state);
// Deducts the earlier invoice or down-payment request in deducted from a
// final invoice; a down payment's net and tax go into the row. 0 (after a
// message) when an eleventh tax key would be needed.
LONG DocCalc_NextRechnung(tagWUXRECORD* row, tagWUXRECORD* deducted, DocCalcState* state);
// The posting amounts, purchase cost and commission of one position; 1.
LONG DocCalc_SetBuchBetrag(tagWUXRECORD* position, LONG number, DocCalcState* state);
// The next rounding rest and the position that takes it; 0 when none is left.
LONG DocCalc_RundungsRest(LONG* position, tagCY* net, tagCY* tax, DocCalcState* state);
// Ten sums each (either may be null): with block the block sums and block
// discountable sums, else the document's (after the finish: net and tax per
// bucket); 1.
LONG DocCalc_GetSum(tagCY* sums, tagCY* discountable, BOOL block, DocCalcState* state);
// Ten tax rates and ten tax keys (either may be null); 1.
LONG DocCalc_GetUSt(tagCY* rates, LONG* keys, DocCalcState* state);
// Frees the calculation; 1.
LONG DocCalc_Delete(DocCalcState* state);
