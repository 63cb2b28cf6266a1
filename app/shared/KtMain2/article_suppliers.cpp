// The rows of *ArtLief without the screen: the checks before storing, new
// rows of a supplier and the adding of many articles at once.
#include "KtMain2/article_suppliers.h"

#include "KtMain2/fields.h"
#include "KtMain2/list_support.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

qvx::RecordPtr openTable(HWND mainWindow, const char* table, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, table, mode));
}

// Sets both key fields in the reader itself, so whatever row the reader held before is lost.
bool rowExists(tagWUXRECORD* reader, const char* supplier, const std::string& article)
{
    SetFieldValue(reader, k::ArtLiefLiefNr, supplier);
    SetFieldValue(reader, k::ArtLiefArtNr, article.c_str());
    return dbKeyFind(reader, k::ArtLiefLiefArt) != 0;
}

// The first row of the supplier from the key's start whose values the test
// accepts while `same` holds; false when none.
template <class Same, class Accept>
bool findRow(tagWUXRECORD* reader, WORD key, Same same, Accept accept)
{
    // The search may land on a row beyond the wanted key when no exact match exists, so `same` is
    // tested on the first row too. The caller must have set the key fields in the reader. On true
    // the reader still stands on the accepted row.
    for (bool on = dbFindGreaterEq(reader, key); on && same(); on = dbGetNext(reader, key))
        if (accept()) return true;
    return false;
}

}  // namespace

bool FindArticle(HWND mainWindow, const std::string& number, ArticleInfo* info)
{
    qvx::RecordPtr article = openTable(mainWindow, "*sArtikel", kOpenRead);
    if (!article || number.empty()) return false;
    SetFieldValue(article.get(), k::ArtNr, number.c_str());
    if (!dbFind(article.get(), k::ArtNr)) return false;
    // A null info asks only whether the article exists. On a false result info stays untouched.
    if (info) {
        info->name = TextField(article.get(), k::ArtName1);
        LONG decimals = 0;
        GetFieldValue(article.get(), k::ArtNKS, &decimals);
        info->quantityDecimals = decimals;
    }
    return true;
}

// The first check that fails decides the message. The empty tests come before the searches that
// need a value: without the one for the order number, ArtLiefDuplicate would look for other rows
// with an empty one.
ArtLiefRefusal ArtLiefStoreRefusal(HWND mainWindow, const tagWUXRECORD* row)
{
    ArtLiefRefusal r;
    r.article = std::string(qvx::trim(TextField(row, k::ArtLiefArtNr)));
    r.supplier = TextField(row, k::ArtLiefLiefNr);
    r.orderNumber = std::string(qvx::trim(TextField(row, k::ArtLiefBestellNr)));
    if (r.article.empty()) {
        r.message = m::sArtLiefArtNrLeer;
    } else if (!FindArticle(mainWindow, r.article, nullptr)) {
        r.message = m::sArtLiefArtikelFehlt;
    } else if (r.orderNumber.empty()) {
        r.message = m::sArtLiefBestNrLeer;
    } else if (ArtLiefRefusal duplicate = ArtLiefDuplicate(mainWindow, row, false); duplicate.message) {
        // The values now name the row that was found instead of the row being checked.
        r = duplicate;
    }
    return r;
}

ArtLiefRefusal ArtLiefDuplicate(HWND mainWindow, const tagWUXRECORD* row, bool sameArticle)
{
    ArtLiefRefusal r;
    qvx::RecordPtr reader = openTable(mainWindow, "*ArtLief", kOpenRead);
    if (!reader) return r;
    const std::string supplier = TextField(row, k::ArtLiefLiefNr);
    const std::string article(qvx::trim(TextField(row, k::ArtLiefArtNr)));
    const std::string orderNumber(qvx::trim(TextField(row, k::ArtLiefBestellNr)));
    // Captures the reader by reference and reads its current row at each call, so the same test
    // follows findRow from row to row. Case is ignored.
    auto is = [&](WORD field, const std::string& value) {
        return qvx::compareNoCase(TextField(reader.get(), field), value) == 0;
    };
    SetFieldValue(reader.get(), k::ArtLiefLiefNr, supplier.c_str());
    SetFieldValue(reader.get(), k::ArtLiefBestellNr, orderNumber.c_str());
    // Rows of the same article are passed over, so the stored version of an edited row does not
    // count as its own duplicate. If A1 is stored under 77, checking A1 with 77 finds nothing,
    // while checking A2 with 77 finds A1.
    bool found = findRow(reader.get(), k::ArtLiefLiefBestNr, [&] { return is(k::ArtLiefLiefNr, supplier) && is(k::ArtLiefBestellNr, orderNumber); },
                         [&] { return !is(k::ArtLiefArtNr, article); });
    if (!found && sameArticle) {
        // The first search has moved the reader, so its key fields must be set again. This search
        // finds A1 under 77 when the row has A1 under 78.
        SetFieldValue(reader.get(), k::ArtLiefLiefNr, supplier.c_str());
        SetFieldValue(reader.get(), k::ArtLiefArtNr, article.c_str());
        found = findRow(reader.get(), k::ArtLiefLiefArt, [&] { return is(k::ArtLiefLiefNr, supplier) && is(k::ArtLiefArtNr, article); },
                        [&] { return !is(k::ArtLiefBestellNr, orderNumber); });
    }
    if (!found) return r;
    r.message = m::sArtLiefBestNrDoppelt;
    r.article = TextField(reader.get(), k::ArtLiefArtNr);
    r.supplier = TextField(reader.get(), k::ArtLiefLiefNr);
    r.orderNumber = TextField(reader.get(), k::ArtLiefBestellNr);
    return r;
}

void ArtLiefInitRow(tagWUXRECORD* row, const char* supplier)
{
    // Must come first: ArtLiefAddArticles uses one record for all its rows, and values of the
    // previous article would otherwise carry over.
    ClearRecord(row);
    SetFieldValue(row, k::ArtLiefLiefNr, supplier);
    tagKDATE today;
    GetCurDate(&today);
    SetFieldValue(row, k::ArtEKDatum, &today);
}

int ArtLiefAddArticles(HWND mainWindow, const char* supplier, tagWUXRECORD* articles)
{
    qvx::RecordPtr row = openTable(mainWindow, "*ArtLief", kOpenReadWrite);
    qvx::RecordPtr reader = openTable(mainWindow, "*ArtLief", kOpenRead);
    // dbGetFirst already stands on the first article, which is why the loop below starts with true
    // and steps only at its end. Nothing has been begun yet, so these exits need no abort.
    if (!row || !reader || !articles || !dbGetFirst(articles, 0)) return -1;
    if (!dbBeginTrans(mainWindow)) return -1;
    int added = 0;
    for (bool on = true; on; on = dbGetNext(articles, 0)) {
        const std::string article = TextField(articles, m::TmpArtNrNummer);
        // Skipped articles are not counted, so the result is 0 when the supplier already has all
        // of them, as distinct from -1 for a failure.
        if (article.empty() || rowExists(reader.get(), supplier, article)) continue;
        ArtLiefInitRow(row.get(), supplier);
        SetFieldValue(row.get(), k::ArtLiefArtNr, article.c_str());
        SetFieldValue(row.get(), k::ArtLiefBestellNr, article.c_str());
        // One failed row gives up the whole transaction, including the rows already counted in
        // added.
        if (!dbStore(row.get(), k::ArtLiefLiefArt)) {
            dbAbortTrans(mainWindow);
            return -1;
        }
        ++added;
    }
    return dbEndTrans(mainWindow) ? added : (dbAbortTrans(mainWindow), -1);
}

// Three decimals give "$FC$K[3]"; 0, 5 or -1 give "$FC$K[0]".
std::string MinQuantityMask(int decimals)
{
    return "$FC$K[" + std::to_string(decimals >= 1 && decimals <= 4 ? decimals : 0) + "]";
}

tagCY MinQuantityValue(const std::string& text)
{
    tagCY value;
    // The value has no defined content before the conversion, so a failed one must set it to zero
    // explicitly.
    if (!atocurr(text.c_str(), &value, 0)) value = tagCY{};
    return value;
}

}  // namespace ktmain2
