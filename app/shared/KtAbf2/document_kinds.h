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
