// The programmatic document interface: create or open one document, add
// and change its positions, and commit it with calculation, numbering,
// statistics and stock in the one transaction the handle holds.
#include "KtAbf2/document_interface.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "KtAbf/rounding.h"
#include "KtAbf2/article_position.h"
#include "KtAbf2/doc_calc.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/module_instance.h"
#include "KtAbf2/statistics.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;

using qvx::LongField;
using qvx::MoneyField;
using qvx::SetLongField;
using qvx::SetMoneyField;
using qvx::TextField;

// The state of one document from opening to commit, abort or close. The document and position
// records belong to the caller, and release closes them without freeing them; the customer and
// article records are the handle's own. The flags steer later calls: writing admits changes,
// transaction tells abortHandle that there is something to roll back, and created makes the commit
// draw an entry number.
struct ABFDocHandle {
    HWND window = nullptr;
    tagWUXRECORD* document = nullptr;
    tagWUXRECORD* position = nullptr;
    qvx::RecordPtr customers, articles;
    LONG orderId = 0;
    std::string orderNumber;
    LONG documentId = 0;
    // Filled by ABFDocUpdatePosition2 after a successful write and handed to the statistics when
    // an opened document is committed.
    std::vector<ktabf2::PositionBefore> changes;  // the positions changed, as they were
    bool created = false;
    // The first ABFDocGetPosition clears this and nothing sets it again, so a handle allows one
    // walk over the positions.
    bool firstVisit = true;
    bool writing = false;
    bool transaction = false;
};

namespace {

constexpr int kOrderModule = 2;
constexpr DWORD kRightEdit = 1;

bool mayEdit(HWND window) { return HasModuleRight(window, kOrderModule, kRightEdit) != 0; }

// The flags of a new document of the kind; -1 for a kind the interface does
// not create (an invoice needs an order).
LONG flagsOfKind(LONG kind, bool independent)
{
    using namespace ktabf2;
    // A delivery note, kGutschrift or kStornorechnung without an order gets the order flag as
    // well, since it is then its own order. kRechnung and kAkontoforderung need an order, while
    // kBarverkauf refuses one. Zero is a valid result, so the caller tests for less than zero.
    switch (kind) {
    case doc_kind::kAngebot: return doc_flag::kAngebot;
    case doc_kind::kAuftrag: return doc_flag::kAuftrag | doc_flag::kMitMengen;
    case doc_kind::kLieferschein:
        return doc_flag::kLieferschein | doc_flag::kMitMengen | (independent ? doc_flag::kAuftrag : 0);
    case doc_kind::kRechnung: return independent ? -1 : doc_flag::kRechnung | doc_flag::kMitMengen;
    case doc_kind::kGutschrift:
        return doc_flag::kRechnung | doc_flag::kStorno | doc_flag::kMitMengen | (independent ? doc_flag::kAuftrag : 0);
    case doc_kind::kRechnungLief:
        return doc_flag::kAuftrag | doc_flag::kRechnung | doc_flag::kLieferschein | doc_flag::kMitMengen;
    case doc_kind::kStornorechnung:
        return doc_flag::kRechnung | doc_flag::kStorno | (independent ? doc_flag::kAuftrag : 0);
    case doc_kind::kBarverkauf:
        return independent ? doc_flag::kAuftrag | doc_flag::kRechnung | doc_flag::kLieferschein | doc_flag::kMitMengen |
                                 doc_flag::kOhneOP
                           : -1;
    // A down-payment request moves nothing: it carries no flags.
    case doc_kind::kAkontoforderung: return independent ? -1 : 0;
    default: return -1;
    }
}

qvx::RecordPtr openTable(HWND window, const char* table, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(window, nullptr, table, mode));
}

bool openCompanions(ABFDocHandle& h, int mode)
{
    // Both records stay with the handle and are opened in the same mode as the document. When one
    // fails, freeing the handle also frees the other.
    h.customers = openTable(h.window, "*sPersKto", mode);
    h.articles = openTable(h.window, "*sArtikel", mode);
    return h.customers && h.articles;
}

// Closes what the handle opened and frees it; the transaction stays as it is.
void release(ABFDocHandle* h)
{
    if (h->document) dbCloseRecord(h->document);
    if (h->position) dbCloseRecord(h->position);
    // This frees the customer and article records too; the pointer is dead afterwards, and callers
    // must return without touching it.
    delete h;
}

LONG abortHandle(ABFDocHandle* h)
{
    // The rollback comes first because it needs the window from the handle. The result of 0 lets a
    // failing function end with a single return of this call.
    if (h->transaction) dbAbortTrans(h->window);
    release(h);
    return 0;
}

// The position of the document with the id loaded into the position record.
bool findPosition(ABFDocHandle& h, LONG id) { return ktabf2::FindPosition(h.position, h.documentId, id); }

std::string quantityText(const Currency& quantity, LONG decimals)
{
    return quantity.ToStr(static_cast<int>(decimals), 0);
}

Currency roundedTo(Currency value, LONG decimals)
{
    value.Round(static_cast<int>(decimals), 0);
    return value;
}

Currency alternativeFactor(const tagWUXRECORD* article)
{
    // A factor of zero becomes 1 because the callers divide by it.
    const Currency factor = MoneyField(article, k::ArtAltFaktor);
    return factor == Currency() ? Currency(1) : factor;
}

// The position's discount and its total after discount from its total.
void discountFromTotal(HWND window, tagWUXRECORD* position)
{
    // The discount is stored negative: a total of 200.00 at 5 percent gives -10.00 and an end
    // total of 190.00, which ABFRoundSumme then rounds.
    Currency discount = -(MoneyField(position, k::ABFPosGPreis) * MoneyField(position, k::ABFPosRabattSatz) / 100);
    discount.Round(2, 0);
    SetMoneyField(position, k::ABFPosRabatt, discount);
    tagCY end = (MoneyField(position, k::ABFPosGPreis) + discount).Cy();
    ABFRoundSumme(window, &end, TRUE);
    SetMoneyField(position, k::ABFPosGPreisEnd, end);
}

}  // namespace

// ------------------------------------------------------------------ create

LONG ABFDocCreate(HWND window, tagWUXRECORD* document, tagWUXRECORD* position, LONG kind, LONG orderId,
                  const char* customer, const tagKDATE* date, LONG internal, ABFDocHandle** handle)
{
    if (!handle) return 0;
    *handle = nullptr;
    if (!window || !document || !position || !mayEdit(window)) return 0;
    LONG flags = flagsOfKind(kind, orderId == 0);
    // A kind that cannot be created is refused before a handle or a transaction exists.
    if (flags < 0) return 0;
    if (!internal) flags |= ktabf2::doc_flag::kExtern;

    auto* h = new ABFDocHandle;
    h->window = window;
    h->document = document;
    h->position = position;
    h->orderId = orderId;
    h->created = true;
    h->writing = true;
    if (orderId) h->orderNumber = TextField(document, k::ABFDocAuftragNr);
    // From here on a failure leaves through abortHandle, so that a placeholder row already stored
    // is rolled back with the rest.
    if (!dbBeginTrans(window)) return abortHandle(h);
    h->transaction = true;
    if (!dbOpenRecord(document, 1) || !dbOpenRecord(position, 1)) return abortHandle(h);

    // The placeholder is written through a spare record, so that the fields the caller has already
    // filled in the document record are neither stored early nor cleared on the way.
    qvx::RecordPtr row(CreateDuplicateRecord(document));
    if (!row || !dbOpenRecord(row.get(), 1)) return abortHandle(h);
    if (orderId) {
        // The order is loaded to make sure it exists and to read its number. ClearRecord then
        // keeps its other fields out of the placeholder row.
        if (!ktabf2::FindDocument(row.get(), orderId)) return abortHandle(h);
        h->orderNumber = TextField(row.get(), k::ABFDocErfNr);
        ClearRecord(row.get());
    }
    // The placeholder row takes the next document id inside this
    // transaction; without an order the document is its own.
    SetLongField(row.get(), k::ABFDocAuftragId, orderId);
    SetFieldValue(row.get(), k::ABFDocAuftragNr, h->orderNumber.c_str());
    SetLongField(row.get(), k::ABFDocType, flags);
    SetLongField(row.get(), k::ABFDocVisType, kind);
    SetFieldValue(row.get(), k::ABFDocErfNr, ktabf2::kErfNrTemp);
    if (!ktabf2::StoreNewDocument(window, row.get())) return abortHandle(h);
    h->documentId = LongField(row.get(), k::ABFDocId);
    // Read back because a document without an order has become its own. drawEntryNumber later
    // compares the two ids to recognise this.
    h->orderId = LongField(row.get(), k::ABFDocAuftragId);

    SetLongField(document, k::ABFDocId, h->documentId);
    SetLongField(document, k::ABFDocAuftragId, h->orderId);
    SetFieldValue(document, k::ABFDocAuftragNr, h->orderNumber.c_str());
    SetFieldValue(document, k::ABFDocErfNr, ktabf2::kErfNrTemp);
    // The caller's record takes over the count of the stored row, since the commit later writes
    // this record over the placeholder.
    SetLongField(document, k::ABFDocUsageCount, LongField(row.get(), k::ABFDocUsageCount));
    SetLongField(document, k::ABFDocType, flags);
    SetLongField(document, k::ABFDocVisType, kind);
    // ABFDocAddPosition numbers from this count, so the first position gets id 1.
    SetLongField(document, k::ABFDocPosCount, 0);
    if (date) SetFieldValue(document, k::ABFDocDatum, date);
    if (!openCompanions(*h, 1)) return abortHandle(h);
    // The customer must be found, otherwise the creation fails and the placeholder row goes with
    // it. A null customer is searched as an empty number.
    SetFieldValue(h->customers.get(), k::PersKtoNummer, customer ? customer : "");
    if (!dbFind(h->customers.get(), k::PersKtoNummer)) return abortHandle(h);
    // Must come after kind and flags are set in the record: ABFDocSetKunde reads both to decide
    // about ABFDocProvKz and about whose address the document shows.
    ABFDocSetKunde(window, document, h->customers.get());
    *handle = h;
    return 1;
}

// -------------------------------------------------------------------- open

LONG ABFDocOpen(HWND window, tagWUXRECORD* document, tagWUXRECORD* position, LONG change, ABFDocHandle** handle)
{
    if (!handle) return 0;
    *handle = nullptr;
    // The edit right is asked for changes only. A reading handle gets no transaction, and adding
    // or updating positions through it returns 0.
    if (!window || !document || !position || (change && !mayEdit(window))) return 0;
    auto* h = new ABFDocHandle;
    h->window = window;
    h->document = document;
    h->position = position;
    h->writing = change != 0;
    const int mode = change ? 1 : 3;
    if (change) {
        if (!dbBeginTrans(window)) return abortHandle(h);
        h->transaction = true;
    }
    // The id is taken out first, because opening and finding work on the same record.
    const LONG id = LongField(document, k::ABFDocId);
    if (!dbOpenRecord(document, mode) || !dbOpenRecord(position, mode)) return abortHandle(h);
    if (!ktabf2::FindDocument(document, id) || !openCompanions(*h, mode)) return abortHandle(h);
    h->documentId = id;
    h->orderId = LongField(document, k::ABFDocAuftragId);
    h->orderNumber = TextField(document, k::ABFDocAuftragNr);
    *handle = h;
    return 1;
}

// --------------------------------------------------------------- positions

LONG ABFDocGetPosition(ABFDocHandle* h)
{
    if (!h) return 0;
    bool found;
    if (h->firstVisit) {
        h->firstVisit = false;
        // Clearing leaves the rest of the sort key empty, so the search for the document id lands
        // on the first position in sort order.
        ClearRecord(h->position);
        SetLongField(h->position, k::ABFPosDocId, h->documentId);
        found = dbFindGreaterEq(h->position, k::ABFPosSortKey) != 0;
    } else {
        found = dbGetNext(h->position, k::ABFPosSortKey) != 0;
    }
    // The key runs on into the next document, so comparing the id ends the walk. The record may
    // then hold a position of that other document.
    return found && LongField(h->position, k::ABFPosDocId) == h->documentId;
}

LONG ABFDocAddPosition(ABFDocHandle* h, LONG orderPosition, LONG type, const char* positionNumber, const char* article,
                       const char* longText, const char* dimensionText, tagCY* quantity, LONG alternativeUnit,
                       LONG* positionId)
{
    using namespace ktabf2;
    // A non-empty article is required whatever the type; for a text position it supplies the text.
    if (!h || !h->writing || !article || !*article) return 0;
    tagWUXRECORD* pos = h->position;
    tagWUXRECORD* doc = h->document;
    const LONG flags = LongField(doc, k::ABFDocType);
    // Offers and orders build positions from the arguments, while other documents take over a
    // position of their order. A call that mixes the two ways is refused below.
    const bool ordering = (flags & (doc_flag::kAngebot | doc_flag::kAuftrag)) != 0;
    ClearRecord(pos);
    if (orderPosition) {
        if (ordering) return 0;
        // The loaded row serves as the template. Document, position and sort id are replaced
        // further down, but ABFPosAuftragId and ABFPosAuftrPosId keep pointing to the order,
        // because they are rewritten just for documents with the order flag.
        if (!ktabf2::FindPosition(pos, LongField(doc, k::ABFDocAuftragId), orderPosition)) return 0;
    } else {
        if (!ordering) return 0;
        SetLongField(pos, k::ABFPosType, type);
        switch (type) {
        case pos_type::kNormal:
        case pos_type::kAlternativ:
        case pos_type::kStueckliste: {
            tagWUXRECORD* art = h->articles.get();
            SetFieldValue(art, k::ArtNr, article);
            if (!dbFind(art, k::ArtNr)) return 0;
            Currency amount = quantity ? Currency(*quantity) : Currency();
            // The quantity was given in the alternative unit: 10 with a factor of 4 becomes 2.5 in
            // the article's own unit, rounded to the decimals of the article.
            if (alternativeUnit) {
                SetMoneyField(pos, k::ABFPosAltMenge, amount);
                amount = roundedTo(amount / alternativeFactor(art), LongField(art, k::ArtNKS));
            }
            SetMoneyField(pos, k::ABFPosMenge, amount);
            // The caller gets the quantity back as it was stored, after conversion and rounding.
            if (quantity) *quantity = amount.Cy();
            ABFPosSetArtikel(h->window, doc, pos, art, 0);
            break;
        }
        case pos_type::kText:
            SetFieldValue(pos, k::ABFPosArtNr, article);
            SetFieldValue(pos, k::ABFPosLangText, &article);  // a memo takes a text pointer
            break;
        case pos_type::kZwischensumme:
            // The quantity of a subtotal is the discount percent of its block; a null pointer
            // means no discount.
            SetMoneyField(pos, k::ABFPosMenge, quantity ? Currency(*quantity) : Currency());
            break;
        // Other types, kManuell and kZuschlag among them, cannot be added through this call.
        default: return 0;
        }
    }
    // Applied after the type's own fields, so a given long text replaces what was set there.
    if (longText && *longText) SetFieldValue(pos, k::ABFPosLangText, &longText);
    if (dimensionText && *dimensionText) SetFieldValue(pos, k::ABFPosDimText, &dimensionText);

    // Ids run from 1 without gaps. CalculateDocument relies on this: it loads each id up to the
    // count and fails when one is missing.
    const LONG id = LongField(doc, k::ABFDocPosCount) + 1;
    SetLongField(pos, k::ABFPosDocId, h->documentId);
    SetLongField(pos, k::ABFPosId, id);
    // In a document that is its own order the position refers to itself as the order position.
    if (flags & doc_flag::kAuftrag) {
        SetLongField(pos, k::ABFPosAuftragId, h->documentId);
        SetLongField(pos, k::ABFPosAuftrPosId, id);
    }
    SetLongField(pos, k::ABFPosSortId, id);
    SetLongField(doc, k::ABFDocPosCount, id);
    // Without a position number of the caller's, the id is used as one.
    const std::string number = positionNumber && *positionNumber ? positionNumber : std::to_string(id);
    SetFieldValue(pos, k::ABFPosNr, number.c_str());
    if (!ktabf2::StorePosition(pos)) return 0;
    if (positionId) *positionId = id;
    return 1;
}

LONG ABFDocUpdatePosition(ABFDocHandle* h, LONG positionId, tagCY quantity)
{
    return ABFDocUpdatePosition2(h, positionId, quantity, 0, nullptr, nullptr);
}

LONG ABFDocUpdatePositionEx(ABFDocHandle* h, LONG positionId, tagCY quantity, LONG alternativeUnit)
{
    return ABFDocUpdatePosition2(h, positionId, quantity, alternativeUnit, nullptr, nullptr);
}

LONG ABFDocUpdatePosition2(ABFDocHandle* h, LONG positionId, tagCY quantity, LONG alternativeUnit,
                           const tagCY* unitPrice, const tagCY* totalPrice)
{
    if (!h || !h->writing || !findPosition(*h, positionId)) return 0;
    tagWUXRECORD* pos = h->position;
    // The old values must be read before the record changes: quantity and total to scale by,
    // quantity and posting net for the statistics.
    const Currency oldQuantity = MoneyField(pos, k::ABFPosMenge);
    const Currency oldNet = MoneyField(pos, k::ABFPosBuchNetto);
    const Currency oldTotal = MoneyField(pos, k::ABFPosGPreis);
    const LONG decimals = LongField(pos, k::ABFPosNKS);
    Currency amount(quantity);
    if (alternativeUnit) {
        tagWUXRECORD* art = h->articles.get();
        SetFieldValue(art, k::ArtNr, TextField(pos, k::ABFPosArtNr).c_str());
        // When the article is not found the factor is 1, so the quantity is taken over without
        // conversion.
        const Currency factor = dbFind(art, k::ArtNr) ? alternativeFactor(art) : Currency(1);
        SetMoneyField(pos, k::ABFPosAltMenge, amount);
        SetFieldValue(pos, k::ABFPosAltMengeStr, quantityText(amount, decimals).c_str());
        amount = roundedTo(amount / factor, decimals);
    }
    SetMoneyField(pos, k::ABFPosMenge, amount);
    SetFieldValue(pos, k::ABFPosMengeStr, quantityText(amount, decimals).c_str());
    auto roundedTotal = [&](const Currency& total) {
        tagCY t = total.Cy();
        ABFRoundSumme(h->window, &t, TRUE);
        return Currency(t);
    };
    // A unit price alone determines the total, and a total alone determines the unit price, 100.00
    // for 3 pieces giving 33.33. When both are given they are stored as they come. With neither,
    // the old total is scaled to the new quantity.
    if (unitPrice) {
        SetMoneyField(pos, k::ABFPosEPreis, Currency(*unitPrice));
        if (!totalPrice) SetMoneyField(pos, k::ABFPosGPreis, roundedTotal(Currency(*unitPrice) * amount));
    }
    if (totalPrice) {
        SetMoneyField(pos, k::ABFPosGPreis, Currency(*totalPrice));
        // With a quantity of zero there is nothing to divide by, and the old unit price stays.
        if (!unitPrice && amount != Currency())
            SetMoneyField(pos, k::ABFPosEPreis, roundedTo(Currency(*totalPrice) / amount, 2));
    }
    // The discount follows the total, so that calculation and posting agree.
    if (!unitPrice && !totalPrice)
        ktabf2::ScalePositionTotal(h->window, pos, oldQuantity, oldTotal);
    else
        discountFromTotal(h->window, pos);
    if (!ktabf2::UpdatePosition(pos)) return 0;
    // A position changed twice keeps what it held before the first change.
    bool noted = false;
    for (const ktabf2::PositionBefore& c : h->changes) noted = noted || c.positionId == positionId;
    // Noted after the row was written. The old posting net has to be kept here because the commit
    // recalculates that field before the statistics run.
    if (!noted) h->changes.push_back({positionId, oldQuantity, oldNet});
    return 1;
}

// ------------------------------------------------------------------ commit

namespace {

// The progress of a commit: the window opened here or the caller's.
class CommitProgress {
public:
    CommitProgress(HWND window, HDLGCOMP given, bool show, long steps) : given_(given)
    {
        // Without show no window is opened and the caller's is not reset, but given_ remains set,
        // so advance still moves that window and still hears a cancel.
        if (!show) return;
        const std::string title = ktabf2::Text(s::sVorgangDurchrechnen);
        if (given_)
            DlgCompReset(given_, title.c_str(), steps);
        else
            own_ = DlgCompOpen(window, 0, title.c_str(), 0, steps);
    }
    ~CommitProgress()
    {
        // The caller's window stays open; just the one opened by this object is closed.
        if (own_) DlgCompClose(own_);
    }
    // A copy would close the same window a second time.
    CommitProgress(const CommitProgress&) = delete;
    CommitProgress& operator=(const CommitProgress&) = delete;
    // Steps done; false when the user cancelled.
    bool advance(long steps)
    {
        HDLGCOMP comp = own_ ? own_ : given_;
        done_ += steps;
        // Without a window nobody can cancel, so the answer is true. A false answer makes the
        // commit fail and roll back.
        return !comp || DlgCompUpdate(comp, done_) != 0;
    }
    bool step() { return advance(1); }

private:
    HDLGCOMP given_ = nullptr;
    HDLGCOMP own_ = nullptr;
    long done_ = 0;
};

bool calculate(ABFDocHandle& h, LONG count, CommitProgress& progress)
{
    // Each position handed to a pass counts as one step, and a cancel comes back as a failed
    // calculation.
    return ktabf2::CalculateDocument(h.window, h.document, h.position, count, [&] { return progress.step(); });
}

// Draws the entry number of a created document from the counter of its
// kind, or "*neu*" for the invoice kinds. A down-payment request, which the
// engine leaves unnumbered, is numbered from its own range as the document
// window numbers it. The constants are read again inside the transaction,
// so the counter is the one committed last by any workstation.
bool drawEntryNumber(ABFDocHandle& h, LONG kind)
{
    const WORD counter = kind == ktabf2::doc_kind::kAkontoforderung ? WORD(k::FKAbfNrAconto)
                                                                    : ktabf2::DocKindCounter(kind);
    if (!counter) {
        SetFieldValue(h.document, k::ABFDocErfNr, ktabf2::kErfNrNeu);
        return true;
    }
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(h.window, &constants, TRUE)) return false;
    const std::string number = TextField(constants, counter);
    // The document takes the counter's present value and the constants keep the next one. This
    // happens inside the handle's transaction, so a commit that fails later also takes back the
    // step of the counter.
    SetFieldValue(constants, counter, ktabf2::NextEntryCounter(number).c_str());
    if (!KtUpdateFKAbf(h.window)) {
        KtUnlockFKAbf(h.window);
        return false;
    }
    SetFieldValue(h.document, k::ABFDocErfNr, number.c_str());
    // A document that is its own order carries its number as order number.
    if (h.orderId == h.documentId && (LongField(h.document, k::ABFDocType) & ktabf2::doc_flag::kAuftrag))
        SetFieldValue(h.document, k::ABFDocAuftragNr, number.c_str());
    return true;
}

}  // namespace

LONG ABFDocCommit(ABFDocHandle* h, HDLGCOMP progress, LONG* documentId, char* entryNumber)
{
    return ABFDocCommitEx(h, progress, TRUE, documentId, entryNumber);
}

LONG ABFDocCommitEx(ABFDocHandle* h, HDLGCOMP progress, LONG show, LONG* documentId, char* entryNumber)
{
    if (!h) return 0;
    // From here on the handle is freed on every path, so the caller must not use it again,
    // whatever the result.
    if (!h->writing || !h->transaction || !mayEdit(h->window)) return abortHandle(h);
    const LONG kind = LongField(h->document, k::ABFDocVisType);
    const LONG count = LongField(h->document, k::ABFDocPosCount);
    // The record is the caller's and may have been altered, so the order id is set again from the
    // handle.
    SetLongField(h->document, k::ABFDocAuftragId, h->orderId);
    // Three passes take one step per position and the statistics take the rest: 5 positions make
    // 15 and 5, so 20. Rows of type kBerechnet are left out of the third pass, and the count then
    // ends lower.
    CommitProgress steps(h->window, progress, show != 0, 4 * count);
    // The calculation runs before the number is drawn, so a document that cannot be calculated
    // does not touch the counter. The statistics come later because they need the calculated
    // amounts.
    bool ok = calculate(*h, count, steps);
    if (ok && h->created) ok = drawEntryNumber(*h, kind);
    // Statistics and stock of the positions and the document; a created
    // document went in with nothing before.
    if (ok) {
        std::string error;
        ok = ktabf2::UpdateDocumentStatistics(h->window, h->document, true,
                                              h->created ? std::vector<ktabf2::PositionBefore>() : h->changes,
                                              &error) &&
             steps.advance(count);
    }
    // The row is refused when another workstation rewrote it since the
    // handle read it.
    ok = ok && ktabf2::UpdateDocument(h->window, h->document) == ktabf2::DocWrite::kOk && dbEndTrans(h->window) != 0;
    if (!ok) {
        // Takes back positions, placeholder row, counter and statistics together. This is also
        // reached when ending the transaction itself fails.
        dbAbortTrans(h->window);
        // The constants held in the context may carry a counter rolled back.
        tagWUXRECORD* constants = nullptr;
        if (KtGetFKAbf(h->window, &constants, TRUE)) KtUnlockFKAbf(h->window);
        release(h);
        return 0;
    }
    if (documentId) *documentId = h->documentId;
    // The caller's buffer needs room for eight characters: up to seven of the number and the
    // closing zero, which strncpy does not write when the number has seven or more.
    if (entryNumber) {
        const std::string number = TextField(h->document, k::ABFDocErfNr);
        std::strncpy(entryNumber, number.c_str(), 7);
        entryNumber[std::min<size_t>(number.size(), 7)] = 0;
    }
    release(h);
    return 1;
}

LONG ABFDocAbort(ABFDocHandle* h)
{
    if (!h) return 0;
    // Rolls back when the handle has a transaction. The result of 1 says that there was a handle,
    // not how the rollback went.
    abortHandle(h);
    return 1;
}

LONG ABFDocClose(ABFDocHandle* h)
{
    if (!h) return 0;
    // Ends a reading handle. A transaction is neither committed nor rolled back here, so a handle
    // opened for changes is finished with commit or abort instead.
    release(h);
    return 1;
}

// ---------------------------------------------------------------- customer

namespace {

void copyText(tagWUXRECORD* to, WORD target, const tagWUXRECORD* from, WORD source)
{
    SetFieldValue(to, target, TextField(from, source).c_str());
}

// Price and time factor of the price group from its key description; both
// 1 when it has none.
void factorsOfGroup(HWND window, tagWUXRECORD* document, LONG group)
{
    Currency material(1), time(1);
    // A failed lookup may have written one of the two values, so both are put back to 1.
    if (!GetSchlBezFaktor(window, 10, group, &material, &time)) material = time = Currency(1);
    SetMoneyField(document, k::ABFDocPreisFaktor, material);
    SetMoneyField(document, k::ABFDocZeitFaktor, time);
}

}  // namespace

LONG ABFDocSetKunde(HWND window, tagWUXRECORD* doc, tagWUXRECORD* c)
{
    // Fills the document record from the customer and stores nothing. Values already in these
    // fields are overwritten. Kind and flags must be in the document beforehand, because the
    // lookups further down depend on them.
    if (!doc || !c) return 0;
    copyText(doc, k::ABFDocKundenNr, c, k::PersKtoNummer);
    copyText(doc, k::ABFDocName1, c, k::PersKtoName1);
    copyText(doc, k::ABFDocName2, c, k::PersKtoName2);
    SetLongField(doc, k::ABFDocLaenderCode, LongField(c, k::PersKtoLaendercode));
    SetLongField(doc, k::ABFDocVersand, LongField(c, k::PersKtoVersand));
    // The town decides whether an address counts as filled. The main address prefers the postal
    // one, the delivery address the house one, and each falls back on the other, so a customer
    // with just a house address gets it in both places.
    const bool postal = !TextField(c, k::PersKtoOrt).empty();
    const bool house = !TextField(c, k::PersKtoHausOrt).empty();
    struct Address {
        WORD street, place, town;
    };
    const Address postalAddress{k::PersKtoStrasse, k::PersKtoLandPlz, k::PersKtoOrt};
    const Address houseAddress{k::PersKtoHausStrasse, k::PersKtoHausLandPlz, k::PersKtoHausOrt};
    const Address& main = postal ? postalAddress : houseAddress;
    const Address& delivery = house ? houseAddress : postalAddress;
    copyText(doc, k::ABFDocStrasse, c, main.street);
    copyText(doc, k::ABFDocLandPlz, c, main.place);
    copyText(doc, k::ABFDocOrt, c, main.town);
    copyText(doc, k::ABFDocLiefStrasse, c, delivery.street);
    copyText(doc, k::ABFDocLiefLandPlz, c, delivery.place);
    copyText(doc, k::ABFDocLiefOrt, c, delivery.town);
    copyText(doc, k::ABFDocKdLiefNr, c, k::PersKtoEigeneKundenNr);
    copyText(doc, k::ABFDocKundeKurzbez, c, k::PersKtoKurzbez);
    copyText(doc, k::ABFDocAnrede, c, k::PersKtoAnrede);
    copyText(doc, k::ABFDocZuHaenden, c, k::PersKtoZuHaenden);
    copyText(doc, k::ABFDocAnsprech, c, k::PersKtoAnsprech);
    copyText(doc, k::ABFDocTelefon, c, k::PersKtoTelefon);
    copyText(doc, k::ABFDocTelefax, c, k::PersKtoTelefax);
    // Emptied first because it is filled below only when the representative is found; otherwise
    // the name belonging to an earlier customer would remain.
    SetFieldValue(doc, k::ABFDocVertrName, "");
    copyText(doc, k::ABFDocVertreter, c, k::PersKtoVertreter);
    copyText(doc, k::ABFDocAbwRgEmpf, c, k::PersKtoAbwRgEmpf);
    SetLongField(doc, k::ABFDocKdUstArt, LongField(c, k::PersKtoStSchl));
    copyText(doc, k::ABFDocUstIdNr, c, k::PersKtoUstIdNr);
    SetLongField(doc, k::ABFDocZKD, LongField(c, k::PersKtoZKD));
    SetLongField(doc, k::ABFDocSktTage1, LongField(c, k::PersKtoSktTage1));
    SetMoneyField(doc, k::ABFDocSktSatz1, MoneyField(c, k::PersKtoSktSatz1));
    SetLongField(doc, k::ABFDocSktTage2, LongField(c, k::PersKtoSktTage2));
    SetMoneyField(doc, k::ABFDocSktSatz2, MoneyField(c, k::PersKtoSktSatz2));
    SetLongField(doc, k::ABFDocSktTage3, LongField(c, k::PersKtoSktTage3));
    // The customer's discount becomes the percent of the document's final discount, which the
    // calculation takes off the discountable positions.
    SetMoneyField(doc, k::ABFDocRabattSatz, MoneyField(c, k::PersKtoRabatt));
    const LONG group = LongField(c, k::PersKtoPreisGruppe);
    SetLongField(doc, k::ABFDocPreis, group);
    factorsOfGroup(window, doc, group);
    // A search backwards from position 0 can match at the start only, so this is true when the
    // text begins with I.
    SetLongField(doc, k::ABFDocOptInclusive, TextField(c, k::PersKtoStBerechnung).rfind('I', 0) == 0);
    SetLongField(doc, k::ABFDocZeit, 1);
    SetLongField(doc, k::ABFDocKdGruppe, LongField(c, k::PersKtoGruppe));

    // The representative and a different invoice recipient, read through a
    // record of their own so that the caller's stays on the customer.
    qvx::RecordPtr other(CreateDuplicateRecord(c));
    // When the second record cannot be opened both lookups are left out and the function still
    // succeeds with the customer's own data.
    if (other && dbOpenRecord(other.get(), 3)) {
        const LONG flags = LongField(doc, k::ABFDocType);
        SetFieldValue(other.get(), k::PersKtoNummer, TextField(doc, k::ABFDocVertreter).c_str());
        if (!TextField(doc, k::ABFDocVertreter).empty() && dbFind(other.get(), k::PersKtoNummer)) {
            copyText(doc, k::ABFDocVertrName, other.get(), k::PersKtoKurzbez);
            // A kGutschrift keeps the ABFDocProvKz it had.
            if (LongField(doc, k::ABFDocVisType) != ktabf2::doc_kind::kGutschrift)
                SetLongField(doc, k::ABFDocProvKz, LongField(other.get(), k::PersktoProvKz));
        }
        SetFieldValue(other.get(), k::PersKtoNummer, TextField(doc, k::ABFDocAbwRgEmpf).c_str());
        if (!TextField(doc, k::ABFDocAbwRgEmpf).empty() && dbFind(other.get(), k::PersKtoNummer)) {
            copyText(doc, k::ABFDocRgEmpfName, other.get(), k::PersKtoKurzbez);
            // Replaces the customer's own number, so it has to come after that was copied.
            copyText(doc, k::ABFDocUstIdNr, other.get(), k::PersKtoUstIdNr);
            // On an invoice or reversal that belongs to a separate order, name and main address
            // become those of the recipient, while the delivery address stays the customer's. A
            // document that is its own order keeps the customer's name and address and shows the
            // recipient in ABFDocRgEmpfName.
            if ((flags & ktabf2::doc_flag::kRechnung) && !(flags & ktabf2::doc_flag::kAuftrag)) {
                copyText(doc, k::ABFDocName1, other.get(), k::PersKtoName1);
                copyText(doc, k::ABFDocName2, other.get(), k::PersKtoName2);
                copyText(doc, k::ABFDocStrasse, other.get(), k::PersKtoStrasse);
                copyText(doc, k::ABFDocLandPlz, other.get(), k::PersKtoLandPlz);
                SetLongField(doc, k::ABFDocLaenderCode, LongField(other.get(), k::PersKtoLaendercode));
                copyText(doc, k::ABFDocOrt, other.get(), k::PersKtoOrt);
            }
        }
    }
    copyText(doc, k::ABFDocKredKte, c, k::PersKtoKredKte);
    CopyField(doc, k::ABFDocKredDat, c, k::PersKtoKredDat);
    SetLongField(doc, k::ABFDocInkasso, LongField(c, k::PersKtoInkasso));
    SetLongField(doc, k::ABFDocWaehrungIdx, LongField(c, k::PersKtoDefWaehrungIdx));
    ABFDocSetFaktoren(window, doc);
    return 1;
}

LONG ABFDocSetFaktoren(HWND window, tagWUXRECORD* doc)
{
    if (!doc) return 0;
    const LONG basis = LongField(doc, k::ABFDocPreis);
    // Price groups below 4 leave the factors in the document as they stand.
    if (basis >= 4) factorsOfGroup(window, doc, basis);
    return 1;
}

namespace ktabf2 {

void ScalePositionTotal(HWND window, tagWUXRECORD* position, const Currency& oldQuantity, const Currency& oldTotal)
{
    // The new quantity must already be in the record: a total of 100.00 for 4 becomes 150.00 for
    // 6. With an old quantity of zero there is no ratio, so the total stays and just the discount
    // is worked out again.
    if (oldQuantity != Currency()) {
        tagCY total = (oldTotal * MoneyField(position, k::ABFPosMenge) / oldQuantity).Cy();
        ABFRoundSumme(window, &total, TRUE);
        SetMoneyField(position, k::ABFPosGPreis, Currency(total));
    }
    discountFromTotal(window, position);
}

bool CalculateDocument(HWND window, tagWUXRECORD* document, tagWUXRECORD* position, LONG count,
                       const std::function<bool()>& step)
{
    // Works on copies of the positions in memory and writes them back once the whole calculation
    // has succeeded, so a cancel or a failed pass changes no stored position. The position record
    // serves as the buffer for finding and updating.
    const LONG docId = LongField(document, k::ABFDocId);
    std::vector<qvx::RecordPtr> rows;
    for (LONG id = 1; id <= count; ++id) {
        qvx::RecordPtr row(CreateDuplicateRecord(position));
        if (!row || !FindPosition(position, docId, id)) return false;
        CopyRecord(row.get(), position);
        // Position id ends up at index id - 1, which the loops below depend on.
        rows.push_back(std::move(row));
    }
    DocCalcState* calc = DocCalc_New(window, document);
    if (!calc) return false;
    bool ok = true;
    for (int pass = 1; ok && pass <= 3; ++pass) {
        for (LONG id = 1; ok && id <= count; ++id) {
            tagWUXRECORD* row = rows[static_cast<size_t>(id - 1)].get();
            if (pass == 3 && LongField(row, k::ABFPosType) == pos_type::kBerechnet) continue;
            ok = DocCalc_NextPosition(row, id, calc) && (!step || step());
        }
        // Three passes need two advances; Finish follows the third pass directly.
        if (ok && pass < 3) ok = DocCalc_NextPass(calc) != 0;
    }
    if (ok) DocCalc_Finish(document, calc);
    // Runs from last to first because a subtotal row sets the discount percent for the positions
    // above it.
    for (LONG id = count; ok && id >= 1; --id)
        ok = DocCalc_SetBuchBetrag(rows[static_cast<size_t>(id - 1)].get(), id, calc) != 0;
    LONG restId = 0;
    tagCY net{}, tax{};
    while (ok && DocCalc_RundungsRest(&restId, &net, &tax, calc)) {
        // A number outside the loaded rows fails the calculation instead of indexing past the
        // vector.
        ok = restId >= 1 && restId <= count;
        if (!ok) break;
        tagWUXRECORD* row = rows[static_cast<size_t>(restId - 1)].get();
        // The rest is added to net and gross profit alike, because the profit is the net less the
        // cost. With three positions of 33.33 and a bucket of 100.00, one of them becomes 33.34.
        SetMoneyField(row, k::ABFPosBuchNetto, MoneyField(row, k::ABFPosBuchNetto) + Currency(net));
        SetMoneyField(row, k::ABFPosRoherloes, MoneyField(row, k::ABFPosRoherloes) + Currency(net));
        SetMoneyField(row, k::ABFPosBuchSteuer, MoneyField(row, k::ABFPosBuchSteuer) + Currency(tax));
    }
    // Reached on success and on failure; the earlier returns happen before the state exists.
    DocCalc_Delete(calc);
    for (LONG id = 1; ok && id <= count; ++id) {
        // The last position remains in the caller's record when the loop is done.
        CopyRecord(position, rows[static_cast<size_t>(id - 1)].get());
        ok = UpdatePosition(position);
    }
    return ok;
}

std::string NextEntryCounter(const std::string& counter)
{
    std::string next = counter;
    // A counter that cannot be counted up is handed back unchanged.
    if (!IncrementString(next, 1)) return counter;
    // Keeps the number at seven characters by dropping the second one: R1000000 becomes R000000,
    // so the leading character survives and the digits start again.
    if (next.size() > 7) next.erase(1, 1);
    return next;
}

}  // namespace ktabf2
