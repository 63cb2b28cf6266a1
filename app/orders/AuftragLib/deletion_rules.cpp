/*
 * Decides what deleting or purging an order document means for its number, for retention and for
 * open quantities. The functions work on the values passed in and change no stored data. Number
 * rules rest on NumberRangeField, while MayPurge combines IsLedgerDocument with RetentionEnd.
 */
#include "AuftragLib/deletion_rules.h"

#include <strings.h>

#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "ids/KtrWin.h"

namespace k = ids::KtrWin;

namespace auftraglib {

namespace {
namespace kind = ktabf2::doc_kind;
namespace flag = ktabf2::doc_flag;
}  // namespace

// A kind not listed falls into the invoice range, and so under its stricter number rules.
WORD NumberRangeField(LONG visType)
{
    switch (visType) {
    case kind::kAngebot: return k::FKAbfNrAngebot;
    case kind::kAuftrag: return k::FKAbfNrAuftrag;
    case kind::kLieferschein: return k::FKAbfNrLS;
    case kind::kProformarechnung: return k::FKAbfNrProforma;
    case kind::kAkontoforderung: return k::FKAbfNrAconto;
    default: return k::FKAbfNrRechnung;
    }
}

bool IsInvoiceRange(LONG visType) { return NumberRangeField(visType) == k::FKAbfNrRechnung; }

// Takes a number back only if it was the last one drawn: if 1042 follows 1041 and is next,
// deleting 1041 returns 1041, while deleting 1040 leaves 1042. Invoice numbers are never reused.
std::string NumberAfterDeletion(LONG visType, const std::string& deleted, const std::string& next)
{
    if (IsInvoiceRange(visType) || deleted.empty()) return next;
    return strcasecmp(ktabf2::NextEntryCounter(deleted).c_str(), next.c_str()) == 0 ? deleted : next;
}

bool LeavesInvoiceGap(LONG visType, const std::string& deleted)
{
    // "*neu*" and "* TMP *" mark documents that never drew a number.
    return IsInvoiceRange(visType) && !deleted.empty() && deleted[0] != '*';
}

// Lists the exceptions, so an unknown kind counts as a ledger document and is kept.
bool IsLedgerDocument(LONG visType, LONG typeFlags, bool posted)
{
    if (posted || (typeFlags & (flag::kRechnung | flag::kStorno))) return true;
    return visType != kind::kAngebot && visType != kind::kAuftrag && visType != kind::kLieferschein &&
           visType != kind::kProformarechnung && visType != kind::kNachtragsauftrag && visType != kind::kRapport;
}

// Runs to the end of the year: 15.3.2015 with 10 years gives 31.12.2025.
tagKDATE RetentionEnd(const tagKDATE& date, int years)
{
    tagKDATE end{};
    end.day = 31;
    end.month = 12;
    end.year = WORD(date.year + years);
    return end;
}

bool MayPurge(LONG visType, LONG typeFlags, bool posted, const tagKDATE& date, const tagKDATE& today)
{
    if (!IsLedgerDocument(visType, typeFlags, posted)) return true;
    // A ledger document without a valid date cannot show that its time is up.
    if (!DateIsValid(&date)) return false;
    const tagKDATE end = RetentionEnd(date, kLedgerRetentionYears);
    // The last day still counts as retained; purging starts the day after.
    return DateCmp(&today, &end) > 0;
}

// Delivered 12 of 10 ordered with 10 invoiced is still open, as 2 remain to be invoiced.
bool IsPositionOpen(const OrderedQuantities& q)
{
    return q.ordered > q.delivered || q.ordered > q.invoiced || q.delivered > q.invoiced;
}

// Ordered 10, delivered 4 leaves 6; over-delivery gives 0, not a negative reservation.
std::int64_t OpenReservation(const OrderedQuantities& q)
{
    return q.ordered > q.delivered ? q.ordered - q.delivered : 0;
}

}  // namespace auftraglib
