/*
 * Brings the stock figures of a record into range, rewrites each as an amount with its matching
 * text, and derives the available quantity from the results. Every figure is read from and written
 * back to the same record, so the caller sees the corrected values there. The edit mask for dialog
 * fields accepts the same span of 0 to 4 decimals.
 */
#include "KtAbf/quantities.h"

#include "dlg/dlg.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace {

const Currency kLimit(10000000);

bool inRange(const Currency& v) { return v >= -kLimit && v <= kLimit; }

Currency figure(const tagWUXRECORD* r, WORD field)
{
    tagCY value;
    GetFieldValue(r, field, &value);
    return Currency(value);
}

void writeFigure(tagWUXRECORD* r, WORD field, WORD textField, const Currency& value, int decimals)
{
    SetFieldValue(r, field, &value.Cy());
    char text[16] = "";
    value.ToStr(text, decimals, 0);
    SetFieldValue(r, textField, text);
}

// A figure that cannot be negative: 0 when below zero or above the limit.
Currency nonNegative(tagWUXRECORD* r, WORD field, WORD textField, int decimals)
{
    Currency v = figure(r, field);
    // An excessive figure becomes 0 and is not held at the limit; the caller calculates with this
    // returned value, so a reserved quantity of -5 does not raise the available one.
    if (v < Currency() || v > kLimit) v = Currency();
    writeFigure(r, field, textField, v, decimals);
    return v;
}

}  // namespace

LONG ArtCalcVerfuegbar(tagWUXRECORD* r)
{
    LONG decimals = 0;
    GetFieldValue(r, k::ArtMengeNKS, &decimals);
    if (decimals < 0 || decimals > 4) decimals = 0;
    nonNegative(r, k::ArtMaxBestand, k::ArtMaxBestandStr, decimals);
    nonNegative(r, k::ArtMeldeBestand, k::ArtMeldeBestandStr, decimals);
    // The available quantity starts from the stock as read, not bounded.
    const Currency stock = figure(r, k::ArtBestand);
    // Only the written stock is bounded; the sum below uses the raw one. Stock 10,000,005 with
    // minimum 10 and nothing else is written as 10,000,000, yet 9,999,995 is available.
    const Currency bounded = stock > kLimit ? kLimit : stock < -kLimit ? -kLimit : stock;
    writeFigure(r, k::ArtBestand, k::ArtBestandStr, bounded, decimals);
    Currency available = stock - nonNegative(r, k::ArtMinBestand, k::ArtMinBestandStr, decimals);
    available -= nonNegative(r, k::ArtReserviert, k::ArtReserviertStr, decimals);
    available += nonNegative(r, k::ArtBestellt, k::ArtBestelltStr, decimals);
    if (!inRange(available)) available = Currency();
    writeFigure(r, k::ArtVerfuegbar, k::ArtVerfuegbarStr, available, decimals);
    return 1;
}

namespace ktabf {

std::string QuantityMask(int decimals, bool* ok)
{
    const bool valid = decimals >= 0 && decimals <= 4;
    if (ok) *ok = valid;
    // Invalid decimals still yield a usable mask, so the caller must look at ok to notice them.
    return "$FC$K[" + std::to_string(valid ? decimals : 0) + "]$W[-9999999;9999999]";
}

}  // namespace ktabf

LONG DlgItemSetNKS(HWND dialog, WORD item, int decimals)
{
    bool ok = false;
    DlgItemSetFormat(dialog, item, ktabf::QuantityMask(decimals, &ok).c_str());
    return ok ? 1 : 0;
}
