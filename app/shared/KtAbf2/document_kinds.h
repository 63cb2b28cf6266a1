#pragma once
// The kinds, flags and position types of the documents of order processing
// (*ABFDok, *ABFPos) and the markers some of their fields hold. These are
// stored values: never renumber them.
//
// A document's kind (ABFDocVisType) says what it is; its flags
// (ABFDocType) say what storing and posting it does. The flags follow from
// the kind when the document is made and are tested on their own from then
// on. A position's type (ABFPosType) says how it takes part in the sums.
//
// Surcharge rows (type 6) keep their range in ABFPosName2 in the encoding
// of the surcharges (ktabf::EncodeRange, "KtAbf/surcharges.h") and the kind
// of the range in ABFPosNKS (ktabf::kZuschlPosition, kZuschlGruppe,
// kZuschlArtikel); ABFPosArtOption holds the article's option bits
// (ktabf::kOptionStock, kOptionDiscount, kOptionCommission,
// "KtAbf/article_record.h").
#include <string_view>

#include "KtAbf/surcharges.h"
#include "win/types.h"

namespace ktabf2 {

// ------------------------------------------------ kinds (ABFDocVisType)

namespace doc_kind {
inline constexpr LONG kAngebot = 0;            // offer
inline constexpr LONG kAuftrag = 1;            // order
inline constexpr LONG kLieferschein = 2;       // delivery note
inline constexpr LONG kRechnung = 3;           // invoice
inline constexpr LONG kGutschrift = 4;         // credit note
inline constexpr LONG kRechnungLief = 5;       // invoice that is also the delivery note
inline constexpr LONG kStornorechnung = 6;     // cancellation invoice
inline constexpr LONG kProformarechnung = 7;   // pro-forma invoice
inline constexpr LONG kBarverkauf = 8;         // cash sale
inline constexpr LONG kSammelrechnung = 9;     // collective invoice
inline constexpr LONG kSchlussrechnung = 10;   // final invoice
inline constexpr LONG kNachtragsauftrag = 11;  // supplementary order
inline constexpr LONG kAkontoforderung = 12;   // down-payment request; ABFDocRoherloes: amount received
inline constexpr LONG kRapport = 13;           // report of work done
inline constexpr LONG kCount = 14;
}  // namespace doc_kind

// ------------------------------------------------- flags (ABFDocType)

namespace doc_flag {
inline constexpr LONG kAngebot = 1;         // offer: storing touches no statistics or stock
inline constexpr LONG kAuftrag = 2;         // order (also a document made without one)
inline constexpr LONG kRechnung = 4;        // invoice
inline constexpr LONG kLieferschein = 8;    // delivery note
inline constexpr LONG kStorno = 16;         // reversing document (credit note, cancellation)
inline constexpr LONG kMitMengen = 32;      // moves quantities
inline constexpr LONG kOhneOP = 64;         // no open item when posted
inline constexpr LONG kExtern = 128;        // created from outside
inline constexpr LONG kRueckrechnung = 256; // back-calculated
}  // namespace doc_flag

// ----------------------------------------- position types (ABFPosType)

namespace pos_type {
inline constexpr LONG kNormal = 0;         // "N": article position
inline constexpr LONG kText = 1;           // "T": text only
inline constexpr LONG kZwischensumme = 2;  // "S": subtotal of a block, with its discount
inline constexpr LONG kSeitenwechsel = 3;  // "W": page break
inline constexpr LONG kAlternativ = 4;     // "A": priced, not charged
inline constexpr LONG kStueckliste = 5;    // "+": component; quantity per unit of the parent row
inline constexpr LONG kZuschlag = 6;       // "Z": surcharge or deduction on a base
inline constexpr LONG kManuell = 7;        // "M": manual position without article
inline constexpr LONG kLieferscheinNr = 8; // "#": delivery-note number line
inline constexpr LONG kBerechnet = 9;      // "R": deduction of an earlier invoice or down payment
inline constexpr LONG kCount = 10;
}  // namespace pos_type

// ------------------------------------------------- position bit sets

// ABFPosManuell: what the user entered by hand and the engine keeps.
namespace pos_manual {
inline constexpr LONG kEPreis = 1;   // unit price
inline constexpr LONG kRabatt = 2;   // discount
inline constexpr LONG kSteuer = 4;   // tax
inline constexpr LONG kEkPreis = 8;  // purchase price
}  // namespace pos_manual

// ABFPosFlag of a surcharge row: a hidden surcharge is carried inside the
// unit prices (ABFPosZuschlMat, ABFPosZuschlZeit) and skipped by the
// calculation and by printing.
inline constexpr LONG kPosFlagVerdeckt = 1;

// ------------------------------------------------- what they mean

inline constexpr bool IsDocKind(LONG kind) { return kind >= 0 && kind < doc_kind::kCount; }

// Invoice-type kinds (invoice, credit note, invoice with delivery note,
// cancellation, cash sale, collective invoice): stored new with the entry
// number "*neu*" until printed in final form or posted.
inline constexpr bool DocKindIsInvoice(LONG kind)
{
    return kind == doc_kind::kRechnung || kind == doc_kind::kGutschrift || kind == doc_kind::kRechnungLief ||
           kind == doc_kind::kStornorechnung || kind == doc_kind::kBarverkauf || kind == doc_kind::kSammelrechnung;
}

// Storing touches statistics and stock: every document but an offer.
inline constexpr bool DocTouchesStatistics(LONG flags) { return (flags & doc_flag::kAngebot) == 0; }

// The purchase price of a position stays as stored when the posting amounts
// are computed (invoice, reversing or back-calculated documents); else it is
// refreshed from the article.
inline constexpr bool DocKeepsPurchasePrices(LONG flags)
{
    return (flags & (doc_flag::kRechnung | doc_flag::kStorno | doc_flag::kRueckrechnung)) != 0;
}

// Positions earn commission: an invoice that reverses or moves quantities.
inline constexpr bool DocEarnsCommission(LONG flags)
{
    return (flags & doc_flag::kRechnung) != 0 && (flags & (doc_flag::kStorno | doc_flag::kMitMengen)) != 0;
}

inline constexpr bool IsPosType(LONG type) { return type >= 0 && type < pos_type::kCount; }

// How a position of the type takes part in the sums of its document.
enum class PosInSums {
    kNo,         // text, page break, alternative, component, delivery-note line
    kYes,        // article, surcharge, manual position
    kDiscount,   // subtotal: with the discount of its block
    kDeduction,  // deduction of an earlier invoice or down payment
};
inline constexpr PosInSums PosTypeInSums(LONG type)
{
    switch (type) {
    case pos_type::kNormal:
    case pos_type::kZuschlag:
    case pos_type::kManuell: return PosInSums::kYes;
    case pos_type::kZwischensumme: return PosInSums::kDiscount;
    case pos_type::kBerechnet: return PosInSums::kDeduction;
    default: return PosInSums::kNo;
    }
}

// Whether a surcharge row's range covers a position whose position number,
// article group or article number (as the range kind says) is value: an
// empty bound is open; digit groups of position numbers compare as numbers.
inline bool InSurchargeRange(std::string_view from, std::string_view to, LONG kind, std::string_view value)
{
    return (from.empty() || ktabf::CompareRange(from, value, kind) <= 0) &&
           (to.empty() || ktabf::CompareRange(value, to, kind) <= 0);
}

// ------------------------------------------------------------- markers

// ABFDocErfNr of a document whose number is still reserved, and of an
// invoice-type document before it gets its final invoice number.
inline constexpr char kErfNrTemp[] = "* TMP *";
inline constexpr char kErfNrNeu[] = "*neu*";

// A document has at most this many tax buckets (ABFDocIndexSteuer and its
// companions); the key after the last used one is kNoTaxKey.
inline constexpr int kDocTaxBuckets = 10;
inline constexpr LONG kNoTaxKey = -1;

}  // namespace ktabf2
