// The automation calls over the document interface of KtAbf2.
#include "KtApi/automation/automation.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "AuftragLib/document_browse.h"
#include "KtAbf2/article_position.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/position_pricing.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
using qvx::LongField;
using qvx::MoneyField;
using qvx::RecordPtr;
using qvx::SetLongField;
using qvx::TextField;

// A handle of the automation calls: the document interface's handle with
// the two records this layer made for it and the document it stands for.
struct QvxAbfDocument {
    // Null until ABFDocCreate or ABFDocOpen fills it. Before that, releasing the document needs no
    // call to the document interface.
    ABFDocHandle* handle = nullptr;
    // Both records are handed to ABFDocCreate or ABFDocOpen as plain pointers, so they have to
    // live until the commit, abort or close has returned.
    RecordPtr document, position;
    // Kept apart from the record's own id field, because the record may come to hold another
    // document; findDocumentAgain compares the two.
    LONG documentId = 0;
};

namespace {

constexpr int kApiOpenReadWrite = 1;
constexpr int kApiOpenRead = 3;
constexpr char kApiMainApplication[] = "KtrWin";
constexpr char kApiUnknownError[] = "Unbekannter Fehler";
constexpr std::size_t kApiErrorBuffer = 128;

// The attached main window: one for every caller of the library.
HWND g_attachedWindow = nullptr;

// Asked anew on each use: once the main window has been destroyed this gives null, newApiRecord
// and openApiRecord then give empty records, and the calls built on them answer 0.
HWND attachedWindow() { return IsWindow(g_attachedWindow) ? g_attachedWindow : nullptr; }

bool isMainProgramWindow(HWND w)
{
    HINSTANCE instance = GetWindowInstance(w);
    // The instance is tested first because two nulls would compare equal if the main application's
    // module were not found.
    return instance && instance == ModuleFind(kApiMainApplication) && GetWindowHost(w) != nullptr;
}

RecordPtr newApiRecord(const char* table)
{
    HWND w = attachedWindow();
    // The record is created but not opened here. openApiRecord is the one for lookups, since it
    // also opens the table in the given mode.
    return RecordPtr(w ? CreateRecord(w, nullptr, table) : nullptr);
}

RecordPtr openApiRecord(const char* table, int mode)
{
    HWND w = attachedWindow();
    return RecordPtr(w ? dbCreateOpenRecord(w, nullptr, table, mode) : nullptr);
}

// The calendar date of an automation date (its whole days).
tagKDATE calendarDateOf(QVXDATE date)
{
    constexpr double kJulianOfDayZero = 2415019;  // 30 December 1899
    tagKDATE d{};
    // Day 2.75 becomes 2415019 + 2 = 2415021, which is 1 January 1900. Truncating instead of
    // rounding down matters before day zero: -1.25 is still day -1, 29 December 1899, with its
    // fraction as the time of day.
    JulianToDate(&d, static_cast<DWORD>(kJulianOfDayZero + std::trunc(date)));
    return d;
}

// The handle's document loaded into its document record again when the
// record holds another one.
bool findDocumentAgain(QvxAbfDocument& doc)
{
    tagWUXRECORD* record = doc.document.get();
    LONG id = 0;
    if (!GetFieldValue(record, k::ABFDocId, &id)) return false;
    if (id == doc.documentId) return true;
    // The id has to be in the field before the search, because dbFind takes its key from the
    // record itself. If it cannot be set, no search is made.
    return SetFieldValue(record, k::ABFDocId, &doc.documentId) && dbFind(record, k::ABFDocId);
}

// A position of the handle's document in a record of its own for writing.
RecordPtr apiPositionOf(const QvxAbfDocument& doc, LONG positionId)
{
    // A separate record keeps the handle's own position record where it is;
    // QVXGetNextABFDocumentPosition reads the position it has reached from there.
    RecordPtr r = openApiRecord("*ABFPos", kApiOpenReadWrite);
    if (!r || !ktabf2::FindPosition(r.get(), doc.documentId, positionId)) return nullptr;
    return r;
}

// Notes the position as it stands for the statistics of the commit (the
// document interface keeps what a position held before its first change),
// changing nothing of it.
bool notePositionUnchanged(QvxAbfDocument& doc, const tagWUXRECORD* position)
{
    const tagCY unit = MoneyField(position, k::ABFPosEPreis).Cy();
    const tagCY total = MoneyField(position, k::ABFPosGPreis).Cy();
    // Quantity, unit price and total go back exactly as the record holds them. Passing the total
    // explicitly keeps it from being worked out again from the unit price.
    return ABFDocUpdatePosition2(doc.handle, LongField(position, k::ABFPosId),
                                 MoneyField(position, k::ABFPosMenge).Cy(), 0, &unit, &total) != 0;
}

LONG releaseApiDocument(QvxAbfDocument* doc, LONG result)
{
    // The callers pass the result of the interface call as an argument, so that call has finished
    // before the records are freed here. The handle is therefore gone whether the call succeeded
    // or not.
    delete doc;
    return result;
}

// The browse list and the filter of a selection.
struct ApiBrowseKind {
    LONG flags = 0;
    LONG derive = 0;
};
// Selection 3, for example, gives the delivery note flag with derive 1, while 0 or 9 gives zero
// for both.
ApiBrowseKind apiBrowseKindOf(LONG selection)
{
    namespace f = ktabf2::doc_flag;
    switch (selection) {
    case 1: return {f::kAngebot, 1};
    case 2: return {f::kAuftrag, 0};
    case 3: return {f::kLieferschein, 1};
    case 4: return {f::kRechnung, 0};
    default: return {};
    }
}

}  // namespace

LONG QVXABFInitApi()
{
    // Cleared first, so an attempt that finds no main program also ends an earlier attachment.
    g_attachedWindow = nullptr;
    for (HWND w : GetTopLevelWindows()) {
        if (isMainProgramWindow(w)) {
            g_attachedWindow = w;
            break;
        }
    }
    return g_attachedWindow ? 1 : 0;
}

LONG QVXBrowseABFDocument(char* entryNumber, LONG* documentId, const char* customer, LONG selection)
{
    RecordPtr document = newApiRecord("*ABFDok");
    if (!document) return 0;
    // A local copy that is not const, because BrowseDocument takes the addresses of both values.
    ApiBrowseKind kind = apiBrowseKindOf(selection);
    LONG followUp = 0;
    const LONG picked = BrowseDocument(attachedWindow(), document.get(), customer, &kind.flags, &kind.derive, &followUp);
    if (picked) {
        if (entryNumber) {
            const std::string number = TextField(document.get(), k::ABFDocErfNr);
            // The buffer must have room for 8 characters. A longer number is cut, "12345678" to
            // "1234567", and since strncpy writes no zero in that case, the next line sets it.
            std::strncpy(entryNumber, number.c_str(), 7);
            entryNumber[7] = '\0';
        }
        if (documentId) *documentId = LongField(document.get(), k::ABFDocId);
    }
    return picked;
}

LONG QVXGetABFDocumentId(const char* entryNumber, LONG* documentId)
{
    if (!entryNumber || !*entryNumber || *entryNumber == '*') return 0;
    RecordPtr document = openApiRecord("*ABFDok", kApiOpenRead);
    if (!document || !ktabf2::FindDocumentByErfNr(document.get(), entryNumber)) return 0;
    // The id is optional; with a null pointer the call only tells whether the document exists.
    if (documentId) *documentId = LongField(document.get(), k::ABFDocId);
    return 1;
}

LONG QVXCreateABFDocument(LONG kind, LONG sourceId, const char* orderNumber, const char* customer,
                          const char* project, QVXDATE date, LONG option, LONG withLongTexts, LONG withDimensionTexts,
                          LONG /*reserved*/, QVXABFHANDLE* handle)
{
    // Without a place for the handle the caller could never release the document, so nothing is
    // created. From here on a failure leaves null in *handle.
    if (!handle) return 0;
    *handle = nullptr;
    auto* doc = new QvxAbfDocument;
    doc->document = newApiRecord("*ABFDok");
    doc->position = newApiRecord("*ABFPos");
    if (!doc->document || !doc->position) return releaseApiDocument(doc, 0);
    tagWUXRECORD* record = doc->document.get();
    // The text options, project and order number go into the record before ABFDocCreate, which
    // receives them only through that record.
    SetLongField(record, k::ABFDocMitLangText, withLongTexts);
    SetLongField(record, k::ABFDocMitDimText, withDimensionTexts);
    SetFieldValue(record, k::ABFDocProjektNr, project ? project : "");
    // A null order number leaves the field as the new record has it, whereas a null project is
    // written as an empty text.
    if (orderNumber) SetFieldValue(record, k::ABFDocAuftragNr, orderNumber);
    const tagKDATE day = calendarDateOf(date);
    if (!ABFDocCreate(attachedWindow(), record, doc->position.get(), kind, sourceId, customer, &day, option,
                      &doc->handle))
        return releaseApiDocument(doc, 0);
    // Read back from the record, since the document gets its id only by being created.
    doc->documentId = LongField(record, k::ABFDocId);
    *handle = doc;
    return 1;
}

LONG QVXOpenABFDocument(LONG documentId, LONG forChange, QVXABFHANDLE* handle)
{
    if (!handle) return 0;
    *handle = nullptr;
    auto* doc = new QvxAbfDocument;
    doc->document = newApiRecord("*ABFDok");
    doc->position = newApiRecord("*ABFPos");
    if (!doc->document || !doc->position) return releaseApiDocument(doc, 0);
    // The id field is how ABFDocOpen learns which document is meant.
    SetLongField(doc->document.get(), k::ABFDocId, documentId);
    if (!ABFDocOpen(attachedWindow(), doc->document.get(), doc->position.get(), forChange, &doc->handle))
        return releaseApiDocument(doc, 0);
    doc->documentId = documentId;
    *handle = doc;
    return 1;
}

LONG QVXSetABFDocumentKunde(QVXABFHANDLE doc, const char* customer)
{
    if (!doc || !customer || !findDocumentAgain(*doc)) return 0;
    RecordPtr account = openApiRecord("*sPersKto", kApiOpenRead);
    if (!account) return 0;
    SetFieldValue(account.get(), k::PersKtoNummer, customer);
    // An unknown customer ends the call here, before anything in the document is touched.
    if (!dbFind(account.get(), k::PersKtoNummer)) return 0;
    return ABFDocSetKunde(attachedWindow(), doc->document.get(), account.get()) ? 1 : 0;
}

LONG QVXSetABFDocumentFaktoren(QVXABFHANDLE doc, LONG priceBasis)
{
    if (!doc) return 0;
    tagWUXRECORD* record = doc->document.get();
    LONG basis = 0;
    if (!GetFieldValue(record, k::ABFDocPreis, &basis)) return 0;
    if (basis == priceBasis) return 1;
    // The new basis must be in the record before the next call, because ABFDocSetFaktoren is given
    // only the record to work from.
    if (!SetFieldValue(record, k::ABFDocPreis, &priceBasis)) return 0;
    return ABFDocSetFaktoren(attachedWindow(), record);
}

LONG QVXAddABFDocumentPosition(QVXABFHANDLE doc, LONG referencePosition, LONG kind, const char* positionNumber,
                               const char* article, tagCY quantity, LONG alternativeUnit, const char* longText,
                               const char* dimensionText, LONG* positionId)
{
    if (!doc) return 0;
    return ABFDocAddPosition(doc->handle, referencePosition, kind, positionNumber, article, longText, dimensionText,
                             &quantity, alternativeUnit, positionId);
}

LONG QVXGetNextABFDocumentPosition(QVXABFHANDLE doc, LONG* positionId)
{
    if (!doc) return 0;
    const LONG reached = ABFDocGetPosition(doc->handle);
    // The id comes from the position record given to the interface when the handle was made, and
    // it is written even when the walk has ended.
    if (positionId) *positionId = LongField(doc->position.get(), k::ABFPosId);
    return reached;
}

LONG QVXGetABFPositionID(QVXABFHANDLE doc, const char* positionNumber, LONG* positionId)
{
    if (!doc || !positionNumber) return 0;
    RecordPtr r = openApiRecord("*ABFPos", kApiOpenRead);
    if (!r) return 0;
    SetLongField(r.get(), k::ABFPosDocId, doc->documentId);
    // With only the document id set, the search lands on the document's first position in sort
    // order, and the walk stops at the first position of another document. The number is compared
    // as text, so "1" does not match "01"; of several equal numbers the first in sort order wins.
    for (bool on = dbFindGreaterEq(r.get(), k::ABFPosSortKey) != 0;
         on && LongField(r.get(), k::ABFPosDocId) == doc->documentId; on = dbGetNext(r.get(), k::ABFPosSortKey)) {
        if (TextField(r.get(), k::ABFPosNr) != positionNumber) continue;
        LONG id = 0;
        if (!GetFieldValue(r.get(), k::ABFPosId, &id)) return 0;
        if (positionId) *positionId = id;
        return 1;
    }
    return 0;
}

LONG QVXSetABFPositionArtikel(QVXABFHANDLE doc, LONG positionId, const char* article)
{
    if (!doc || !article || !findDocumentAgain(*doc)) return 0;
    RecordPtr position = apiPositionOf(*doc, positionId);
    RecordPtr articles = openApiRecord("*sArtikel", kApiOpenRead);
    if (!position || !articles) return 0;
    SetFieldValue(articles.get(), k::ArtNr, article);
    // The article is looked up before the position is noted, so an unknown number leaves no trace
    // in the document or its statistics.
    if (!dbFind(articles.get(), k::ArtNr)) return 0;
    // The position is noted as it was, then rewritten with the article.
    if (!notePositionUnchanged(*doc, position.get())) return 0;
    if (!ABFPosSetArtikel(attachedWindow(), doc->document.get(), position.get(), articles.get(), 0)) return 0;
    // ABFPosSetArtikel works on the record in memory; this call is what stores it.
    return ktabf2::UpdatePosition(position.get()) ? 1 : 0;
}

LONG QVXCalcABFPositionEPreis(QVXABFHANDLE doc, LONG positionId, LONG priceOption)
{
    if (!doc || !findDocumentAgain(*doc)) return 0;
    RecordPtr position = apiPositionOf(*doc, positionId);
    if (!position) return 0;
    // The new price arrives in the position record, which is why the unit price is read from there
    // only afterwards.
    if (!ABFPosCalcEPreisEx(attachedWindow(), doc->document.get(), position.get(), priceOption)) return 0;
    // The document interface stores the new price with the total that
    // follows from it and notes the change for the statistics.
    const tagCY unit = MoneyField(position.get(), k::ABFPosEPreis).Cy();
    return ABFDocUpdatePosition2(doc->handle, positionId, MoneyField(position.get(), k::ABFPosMenge).Cy(), 0, &unit,
                                 nullptr);
}

LONG QVXUpdateABFDocumentPosition(QVXABFHANDLE doc, LONG positionId, tagCY quantity, LONG alternativeUnit,
                                  tagCY unitPrice, tagCY totalPrice)
{
    if (!doc) return 0;
    return ABFDocUpdatePosition2(doc->handle, positionId, quantity, alternativeUnit, &unitPrice, &totalPrice);
}

LONG QVXCommitABFDocument(QVXABFHANDLE doc)
{
    if (!doc) return 0;
    // The commit runs first, while the records still exist, and then the handle is freed. A commit
    // that fails frees it too, so the caller cannot try again with the same handle.
    return releaseApiDocument(doc, ABFDocCommit(doc->handle, nullptr, nullptr, nullptr));
}

LONG QVXAbortABFDocument(QVXABFHANDLE doc)
{
    if (!doc) return 0;
    return releaseApiDocument(doc, ABFDocAbort(doc->handle));
}

LONG QVXCloseABFDocument(QVXABFHANDLE doc)
{
    if (!doc) return 0;
    return releaseApiDocument(doc, ABFDocClose(doc->handle));
}

LONG QVXBuchGetError(BUCHHANDLE posting, char* buffer, std::size_t size)
{
    if (!buffer || size < kApiErrorBuffer) return 0;
    // Written before the handle is tested, so a null handle still leaves a readable text. A buffer
    // that is missing or too small is not written to at all.
    std::snprintf(buffer, size, "%s", kApiUnknownError);
    if (!posting) return 0;
    std::string text;
    const LONG result = BuchungGetError(posting, &text);
    // Replaces the default text whatever the result was. The text goes through "%s", so a percent
    // sign in it is copied as it stands.
    std::snprintf(buffer, size, "%s", text.c_str());
    return result;
}
