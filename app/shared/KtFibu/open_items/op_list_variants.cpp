// The open-item list's variants that read more than the item: the list with
// every movement of each item, the due-date analysis and the list as it
// stood at a key date.
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/op_list_print_p.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/account_display.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;

namespace ktfibu::oplist {

namespace {

constexpr int kMovementRecord = 5056;
constexpr int kAnalysisRecord = 5057;
// The index is the bucket number that OpListBucket returns, and accountSums_ and sectionSums_ use
// the same one, so the order here must stay that of the buckets.
constexpr std::array<WORD, 4> kBucketFields{f::fbOPABereich1, f::fbOPABereich2, f::fbOPABereich3, f::fbOPABereich4};

// The label and the column of a movement in the movements list. Kind 8
// makes an item like an invoice, kind 9 and above settle like a payment.
enum class Column { None, Invoice, Payment, Discount };
struct MovementKind {
    UINT label;
    Column column;
};

// A kind without a case of its own falls to the default and settles the item. The kinds given
// Column::Invoice are the same five that CreatesItem accepts; a change to one needs the other, or
// the movements list and the key-date list would disagree.
MovementKind KindOf(LONG opArt)
{
    switch (opArt) {
    case 0: return {0, Column::None};
    case kOpArtRE:
    case kOpArtREA: return {f::sOpListeRechnungseingang, Column::Invoice};
    case kOpArtZA: return {f::sOpListeZahlungsausgang, Column::Payment};
    case kOpArtRA:
    case kOpArtRAA: return {f::sOpListeRechnungsausgang, Column::Invoice};
    case kOpArtZE: return {f::sOpListeZahlungseingang, Column::Payment};
    case kOpArtSK: return {f::sOpListeSkonto, Column::Discount};
    case 8: return {f::sOpListeBelastung, Column::Invoice};
    default: return {f::sOpListeGutschrift, Column::Payment};
    }
}

// Kinds that make an item (invoices); the others settle it.
bool CreatesItem(LONG opArt)
{
    return opArt == kOpArtRE || opArt == kOpArtRA || opArt == kOpArtREA || opArt == kOpArtRAA || opArt == 8;
}

}  // namespace

// ---- movements

bool OpListBewegungen::Init(HWND mainWindow)
{
    if (!OpList::Init(mainWindow)) return false;
    movement_ = detail::OpenForReading(mainWindow, "$bOpoSub");
    movementLine_ = newRecord(kMovementRecord);
    // The base is already set up at this point, so a missing record has to go through Close and
    // not just return.
    if (movement_ && movementLine_) return true;
    Close();
    return false;
}

void OpListBewegungen::Close()
{
    // The job ends first, while the records handed to the form still exist.
    OpList::Close();
    movement_.reset();
    movementLine_.reset();
}

bool OpListBewegungen::PrintPosition()
{
    OpList::PrintPosition();
    // Totals of this one item. The rest runs along and is printed after each movement: an invoice
    // of 1000 gives 1000, then a payment of 970 with 30 discount brings it to 0.
    Currency invoiced, paid, rest;
    bool printed = false;
    tagWUXRECORD* line = movementLine_.get();
    for (BOOL more = openItemMovements(movement_.get()); more; more = dbStepNext(movement_.get())) {
        const MovementKind kind = KindOf(qvx::LongField(movement_.get(), f::OpSubOpArt));
        // Skipped before the label is looked up, since this kind carries label 0. Such a movement
        // alone does not cause a sum line either.
        if (kind.column == Column::None) continue;
        // One record serves every line, so amounts of the previous movement would otherwise stay
        // in columns this one does not fill.
        ClearRecord(line);
        SetFieldValue(line, f::fbOPSArt, Text(kind.label).c_str());
        const auto periode = detail::ValueOf<PERIODE>(movement_.get(), f::OpSubPeriode);
        const auto buchungsNr = detail::ValueOf<DWORD>(movement_.get(), f::OpSubBuchungsNr);
        SetFieldValue(line, f::fbOPSPeriode, &periode);
        SetFieldValue(line, f::fbOPSBuchungsNr, &buchungsNr);
        const Currency amount = detail::MoneyOf(movement_.get(), f::OpSubBetrag);
        const Currency inVoucher = detail::MoneyOf(movement_.get(), f::OpSubWaehrungBetrag);
        switch (kind.column) {
        case Column::Invoice:
            setMoney(line, f::fbOPSRechnung, amount);
            setMoney(line, f::fbOPSRechnungBeleg, inVoucher);
            invoiced += amount;
            rest += amount;
            break;
        case Column::Payment: {
            const Currency discount = detail::MoneyOf(movement_.get(), f::OpSubSkontoBetrag);
            setMoney(line, f::fbOPSSkonto, discount);
            setMoney(line, f::fbOPSZahlung, amount + discount);
            setMoney(line, f::fbOPSZahlungBeleg, inVoucher);
            paid += amount;
            rest -= amount + discount;
            break;
        }
        // Here the movement's own amount is the discount. It lowers the rest but is not counted as
        // paid.
        case Column::Discount:
            setMoney(line, f::fbOPSSkonto, amount);
            rest -= amount;
            break;
        case Column::None: break;
        }
        setMoney(line, f::fbOPSRest, rest);
        const LONG waehrung = qvx::LongField(movement_.get(), f::OpSubWaehrung);
        SetFieldValue(line, f::fbOPSWaehrung, &waehrung);
        FormSetRecord(form_, SETBLOCK, kBewegung, line);
        FormPrintBlock(form_, kBewegung);
        printed = true;
    }
    // An item without printable movements ends after its item line.
    if (printed) {
        ClearRecord(line);
        setMoney(line, f::fbOPSRechnung, invoiced);
        setMoney(line, f::fbOPSZahlung, paid);
        setMoney(line, f::fbOPSRest, rest);
        FormSetRecord(form_, SETBLOCK, kBewegungSumme, line);
        FormPrintBlock(form_, kBewegungSumme);
    }
    return true;
}

std::string OpListBewegungen::GetTitel()
{
    // Asking for the title also binds the page header, so this has to be called before the header
    // is printed.
    FormSetRecord(form_, SETHEADER, kKopfBewegungen, nullptr);
    return Text(f::sOpListeBewegungen);
}

// ---- due-date analysis

bool OpListAnalyse::Init(HWND mainWindow)
{
    if (!OpList::Init(mainWindow)) return false;
    analysis_ = newRecord(kAnalysisRecord);
    heading_ = newRecord(kAnalysisRecord);
    // Replaces the base's total record with one that has the four bucket fields, because
    // PrintKontoSumme writes them and bindFooters binds it. It has to follow the base Init for
    // this record to be the one that remains.
    total_ = newRecord(kAnalysisRecord);
    if (analysis_ && heading_ && total_) return true;
    Close();
    return false;
}

void OpListAnalyse::Close()
{
    OpList::Close();
    analysis_.reset();
    heading_.reset();
}

bool OpListAnalyse::PruefeOP()
{
    if (!OpList::PruefeOP()) return false;
    // The bucket is kept for PrintPosition, which therefore has to follow for the same row.
    bucket_ = OpListBucket(rowDate(f::OpMainFaelligDatum), selection_.evaluationDate, selection_.unit,
                           selection_.dueChoice, selection_.limits);
    return bucket_ >= 0;
}

bool OpListAnalyse::PrintPosition()
{
    // Guards the array index below; bucket_ starts at -1, so nothing is added or printed before a
    // row has passed PruefeOP.
    if (bucket_ < 0 || bucket_ > 3) return false;
    const Currency rest = rowMoney(f::OpMainRestBetrag);
    // The four sums are buckets here, not invoice, paid and rest. The base's PrintPosition is not
    // called, as the item line it prints would add its amounts to the same sums.
    accountSums_[static_cast<std::size_t>(bucket_)] += rest;
    tagWUXRECORD* line = analysis_.get();
    ClearRecord(line);
    // Only the item's own bucket column is filled; the other three stay cleared.
    setMoney(line, kBucketFields[static_cast<std::size_t>(bucket_)], rest);
    const tagKDATE rgDatum = rowDate(f::OpMainRgDatum), faellig = rowDate(f::OpMainFaelligDatum);
    SetFieldValue(line, f::fbOPADatum, &rgDatum);
    SetFieldValue(line, f::fbOPAFaelligam, &faellig);
    SetFieldValue(line, f::fbOPANummer, rowText(f::OpMainNummer).c_str());
    const LONG mahnKz = rowLong(f::OpMainMahnKz);
    SetFieldValue(line, f::fbOPAMahnKz, &mahnKz);
    FormSetRecord(form_, SETBLOCK, kAnalysePosten, line);
    FormPrintBlock(form_, kAnalysePosten);
    return true;
}

bool OpListAnalyse::PrintKontoSumme()
{
    tagWUXRECORD* line = analysis_.get();
    ClearRecord(line);
    // The line is for the account just finished, so account_ must not yet have moved on to the
    // next one.
    SetFieldValue(line, f::fbOPAText, ktutils::AccountDisplayNumber(account_).c_str());
    for (std::size_t i = 0; i < kBucketFields.size(); ++i) {
        setMoney(line, kBucketFields[i], accountSums_[i]);
        // With 300 in a bucket from earlier accounts and 200 from this one, the section sum
        // becomes 500. It is written to total_ after each account, so the last footer finds the
        // current sums whenever it prints.
        sectionSums_[i] += accountSums_[i];
        setMoney(total_.get(), kBucketFields[i], sectionSums_[i]);
    }
    // Without this the next account would start with the amounts of this one.
    accountSums_.fill(Currency());
    FormSetRecord(form_, SETBLOCK, kAnalyseSumme, line);
    FormPrintBlock(form_, kAnalyseSumme);
    return true;
}

bool OpListAnalyse::PrintKopf(int section)
{
    char date[16] = "";
    DateToStr(&selection_.evaluationDate, date);
    FormSetSysFieldStr(form_, 9, (Text(f::sOpListeBewertetZum) + date).c_str());
    static constexpr UINT kUnitWords[] = {f::sOpListeTagen, f::sOpListeMonaten, f::sOpListeJahren};
    // An unknown unit gives an empty word instead of an index outside the array.
    const std::string unit = selection_.unit >= 0 && selection_.unit <= 2 ? Text(kUnitWords[selection_.unit]) : "";
    static constexpr std::array<WORD, 4> kHeadingFields{f::fbOPABereichTxt1, f::fbOPABereichTxt2, f::fbOPABereichTxt3,
                                                        f::fbOPABereichTxt4};
    ClearRecord(heading_.get());
    // Limits 30, 60 and 90 give headings starting with 30, 60 and 90, each followed by the unit
    // word. The fourth bucket has no limit of its own and shows >90.
    for (std::size_t i = 0; i < 3; ++i)
        SetFieldValue(heading_.get(), kHeadingFields[i], (std::to_string(selection_.limits[i]) + " " + unit).c_str());
    SetFieldValue(heading_.get(), kHeadingFields[3], (">" + std::to_string(selection_.limits[2]) + " " + unit).c_str());
    return OpList::PrintKopf(section);
}

void OpListAnalyse::bindFooters()
{
    FormSetRecord(form_, SETFOOTER, kAnalyseSeitenFuss, nullptr);
    FormSetRecord(form_, SETLASTFOOTER, kAnalyseEndFuss, total_.get());
}

std::string OpListAnalyse::GetTitel()
{
    FormSetRecord(form_, SETHEADER, kKopfAnalyse, heading_.get());
    return Text(selection_.dueChoice == 0 ? f::sOpListeAnalyseFaellig : f::sOpListeAnalyseZukunft);
}

// ---- key date

bool OpListStichtag::Init(HWND mainWindow)
{
    if (!OpList::Init(mainWindow)) return false;
    // The key date is the day after the date given (today without one).
    const tagKDATE base = DateIsValid(&selection_.olderThan) ? selection_.olderThan : selection_.today;
    // Counting in day numbers carries over month and year ends: 31 December becomes 1 January of
    // the next year.
    JulianToDate(&keyDate_, DateToJulian(&base) + 1);
    // The period is filled also for a date before the first fiscal year.
    DateToPeriode(mainWindow, &keyDate_, &keyPeriod_);
    // In the last month every movement of the month counts, whatever its
    // voucher date, and the closing period counts up to the key date.
    if (PeriodeGetPeriode(keyPeriod_) == 12) keyPeriod_ = MakePeriode(13, PeriodeGetJahr(keyPeriod_));
    // Two separate records, because a posting is looked up while the walk over the item's
    // movements is still under way.
    movement_ = detail::OpenForReading(mainWindow, "$bOpoSub");
    posting_ = detail::OpenForReading(mainWindow, "$bBuchung");
    if (movement_ && posting_) return true;
    Close();
    return false;
}

void OpListStichtag::Close()
{
    OpList::Close();
    movement_.reset();
    posting_.reset();
}

// PruefeOP only adds to these amounts, so they must be cleared before each row or the previous
// item's figures would be carried over.
void OpListStichtag::startRow() { invoice_ = paid_ = rest_ = invoiceItem_ = paidItem_ = restItem_ = Currency(); }

// The item as it stood at the key date: its movements of earlier periods,
// and those of the key period whose posting is dated on or before the key
// date. Listed when a rest was left.
bool OpListStichtag::PruefeOP()
{
    BOOL more = openItemMovements(movement_.get());
    if (!more) return false;
    for (; more; more = dbStepNext(movement_.get())) {
        tagWUXRECORD* m = movement_.get();
        const auto periode = detail::ValueOf<PERIODE>(m, f::OpSubPeriode);
        // Periods are compared as plain values, which needs a later fiscal year to give the larger
        // value. With the key period raised to 13, movements of period 12 lie below it and count
        // without a date test.
        if (periode > keyPeriod_) continue;
        if (periode == keyPeriod_) {
            const tagKDATE date = belegDatum(detail::ValueOf<DWORD>(m, f::OpSubBuchungsNr));
            if (DateCmp(&date, &keyDate_) > 0) continue;
        }
        if (CreatesItem(qvx::LongField(m, f::OpSubOpArt))) {
            invoice_ += detail::MoneyOf(m, f::OpSubBetrag);
            invoiceItem_ += detail::MoneyOf(m, f::OpSubOPWaehrungBetrag);
        } else {
            // The discount counts as paid: an invoice of 1000 with 970 paid and 30 discount leaves
            // no rest, and the item is not listed.
            paid_ += detail::MoneyOf(m, f::OpSubBetrag) + detail::MoneyOf(m, f::OpSubSkontoBetrag);
            paidItem_ += detail::MoneyOf(m, f::OpSubOPWaehrungBetrag) +
                         detail::MoneyOf(m, f::OpSubOPWaehrungSkontoBetrag);
        }
    }
    rest_ = invoice_ - paid_;
    restItem_ = invoiceItem_ - paidItem_;
    // The ledger currency alone decides; restItem_ is only printed. An overpaid item has a
    // negative rest and is listed too.
    return rest_ != Currency();
}

bool OpListStichtag::PrintPosition()
{
    // Prints the amounts PruefeOP worked out for this row instead of those stored with the item,
    // and counts the age from the key date.
    printItemLine(invoice_, rest_, invoiceItem_, restItem_, keyDate_);
    return true;
}

std::string OpListStichtag::GetTitel()
{
    FormSetRecord(form_, SETHEADER, kKopfListe, nullptr);
    char date[16] = "";
    // The title shows the key date, so a list asked for with 15 March is headed 16 March.
    DateToStr(&keyDate_, date);
    return Text(f::sOpListeStichtag) + date;
}

tagKDATE OpListStichtag::belegDatum(DWORD buchungsNr) const
{
    // The query is opened anew for each posting number. A failed open and a number without a row
    // give the same null date.
    if (!dbOpenQuerySQL(posting_.get(), ktutils::kOpenRead, sql::kOpListeBuchung, {buchungsNr}) ||
        !dbStepFirst(posting_.get()))
        return tagKDATE{};
    return detail::ValueOf<tagKDATE>(posting_.get(), f::BuchBelegDatum);
}

}  // namespace ktfibu::oplist
