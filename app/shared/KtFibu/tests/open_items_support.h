/*
 * Turns small row structs and amounts written as text into database records, so that a test can
 * start from any state of the open items without posting its way there. Each store helper opens a
 * record on one table, fills it field by field and stores it through an index, with amounts
 * passing through Money. Totals, rests and movements are written as given and not checked against
 * each other, so a test has to keep them consistent itself. A failed assertion inside a helper
 * leaves just that helper; the calling test runs on with the failure recorded.
 */
#pragma once
// Open items stored directly into the fixture company, for the tests of the
// read cursors, look-ups and payment proposals.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain1/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtMain1.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ledger::test {

// Amount from text "98,00".
inline Currency Money(const char* text)
{
    // A text that cannot be parsed marks the test as failed without stopping it, since the
    // function has to return a value.
    tagCY value{};
    EXPECT_TRUE(atocurr(text, &value, 1)) << text;
    return Currency(value);
}

// Tests fill this struct by position, so the order of the fields is part of its use: a field put
// in the middle would shift the values of existing rows. New ones belong at the end, with a
// default.
struct ItemRow {
    std::string konto;
    std::string nummer;
    tagKDATE rgDatum{};
    tagKDATE faelligDatum{};
    const char* brutto = "0";
    const char* rest = "0";
    // Days of the first and second discount, then the net days; satz1 and satz2 are the rates in
    // percent for the first two.
    LONG tage1 = 0, tage2 = 0, tage3 = 0;
    const char* satz1 = "0";
    const char* satz2 = "0";
    DWORD inkassoFlags = 0;
    LONG waehrung = 0;
    const char* waehrungBrutto = nullptr;  // null: as brutto
    const char* waehrungRest = nullptr;    // null: as rest
    // Stored as a bare number: the days and rates above are not looked up from it and have to be
    // given separately.
    LONG zkd = 0;
    LONG mahnKz = 0;
    std::string refNr = "";
    LONG inkassoIdx = 0;  // collection procedure
    // An assignment of the receivable: kind (0 none), whether it is in
    // force, its date and assignee.
    LONG zession = 0;
    LONG zediert = 0;
    tagKDATE zessionDate{};
    std::string zessionPart = "";
};

inline void StoreItem(HWND window, const ItemRow& row)
{
    namespace f = ids::KtFibu;
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$bOpoMain", 1));
    ASSERT_TRUE(r);
    // The Currency made from the text is a temporary that lives to the end of the statement, so
    // its address is good for this one call.
    auto money = [&](WORD id, const char* text) { SetFieldValue(r.get(), id, &Money(text).Cy()); };
    SetFieldValue(r.get(), f::OpMainKonto, row.konto.c_str());
    SetFieldValue(r.get(), f::OpMainNummer, row.nummer.c_str());
    SetFieldValue(r.get(), f::OpMainRgDatum, &row.rgDatum);
    SetFieldValue(r.get(), f::OpMainFaelligDatum, &row.faelligDatum);
    money(f::OpMainBruttoBetrag, row.brutto);
    money(f::OpMainRestBetrag, row.rest);
    // Null and "0" differ here: null repeats the ledger amount, while "0" stores a real zero, as
    // for an item without item-currency amounts.
    money(f::OpMainWaehrungBrutto, row.waehrungBrutto ? row.waehrungBrutto : row.brutto);
    money(f::OpMainWaehrungRest, row.waehrungRest ? row.waehrungRest : row.rest);
    SetFieldValue(r.get(), f::OpMainZKDSktTage1, &row.tage1);
    SetFieldValue(r.get(), f::OpMainZKDSktTage2, &row.tage2);
    SetFieldValue(r.get(), f::OpMainZKDSktTage3, &row.tage3);
    money(f::OpMainZKDSktSatz1, row.satz1);
    money(f::OpMainZKDSktSatz2, row.satz2);
    SetFieldValue(r.get(), f::OpMainInkassoFlags, &row.inkassoFlags);
    SetFieldValue(r.get(), f::OpMainWaehrung, &row.waehrung);
    SetFieldValue(r.get(), f::OpMainZKD, &row.zkd);
    SetFieldValue(r.get(), f::OpMainMahnKz, &row.mahnKz);
    SetFieldValue(r.get(), f::OpMainRefNr, row.refNr.c_str());
    SetFieldValue(r.get(), f::OpMainInkassoIdx, &row.inkassoIdx);
    SetFieldValue(r.get(), f::OpMainZession, &row.zession);
    SetFieldValue(r.get(), f::OpMainZediert, &row.zediert);
    SetFieldValue(r.get(), f::OpMainZessionDate, &row.zessionDate);
    SetFieldValue(r.get(), f::OpMainZessionPart, row.zessionPart.c_str());
    // The settled flag follows the ledger rest alone: "0" gives 1, and an item with rest 100,00
    // stays open even when its item-currency rest is 0.
    const LONG settled = Money(row.rest).Value() == 0 ? 1 : 0;
    SetFieldValue(r.get(), f::OpMainAusgleich, &settled);
    ASSERT_TRUE(dbStore(r.get(), f::OpMainMainIndex)) << row.konto << "/" << row.nummer;
}

// One movement of an item, also filled by position. Storing it leaves the item's rest untouched,
// so a row that should match its movements needs the reduced rest in its ItemRow.
struct MovementRow {
    std::string konto;
    std::string nummer;
    LONG lfdNr = 0;
    LONG opArt = 0;
    PERIODE periode = 0;
    DWORD buchungsNr = 0;
    const char* betrag = "0";
    const char* skonto = "0";
    // Amounts in the item's currency; null leaves them empty.
    const char* opWaehrungBetrag = nullptr;
    const char* opWaehrungSkonto = nullptr;
};

inline void StoreMovement(HWND window, const MovementRow& row)
{
    namespace f = ids::KtFibu;
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$bOpoSub", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), f::OpSubKonto, row.konto.c_str());
    SetFieldValue(r.get(), f::OpSubNummer, row.nummer.c_str());
    SetFieldValue(r.get(), f::OpSubLfdNr, &row.lfdNr);
    SetFieldValue(r.get(), f::OpSubOpArt, &row.opArt);
    SetFieldValue(r.get(), f::OpSubPeriode, &row.periode);
    SetFieldValue(r.get(), f::OpSubBuchungsNr, &row.buchungsNr);
    SetFieldValue(r.get(), f::OpSubBetrag, &Money(row.betrag).Cy());
    SetFieldValue(r.get(), f::OpSubSkontoBetrag, &Money(row.skonto).Cy());
    // Unlike in StoreItem, null does not fall back to the ledger amount; the field is simply not
    // set.
    if (row.opWaehrungBetrag) SetFieldValue(r.get(), f::OpSubOPWaehrungBetrag, &Money(row.opWaehrungBetrag).Cy());
    if (row.opWaehrungSkonto) SetFieldValue(r.get(), f::OpSubOPWaehrungSkontoBetrag, &Money(row.opWaehrungSkonto).Cy());
    ASSERT_TRUE(dbStore(r.get(), f::OpSubMainIndex));
}

// Payment terms: days and rate of the first discount, net days.
inline void StoreTerms(HWND window, LONG number, const char* name, LONG days1, const Currency& rate1, LONG net)
{
    namespace m = ids::KtMain1;
    // The second discount's days and rate are not set here; tests that need them fill the record
    // themselves.
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktmain1::Instance(), "$sZKD", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), m::ZkdNr, &number);
    SetFieldValue(r.get(), m::ZkdBez, name);
    SetFieldValue(r.get(), m::ZkdTage1, &days1);
    SetFieldValue(r.get(), m::ZkdSatz1, &rate1.Cy());
    SetFieldValue(r.get(), m::ZkdTage3, &net);
    ASSERT_TRUE(dbStore(r.get(), m::ZkdNr));
}

}  // namespace ledger::test
