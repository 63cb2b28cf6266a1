/*
 * Fills a new article's defaults, deletes an article with its dependent rows and picture, and
 * computes base prices. Deletion works in layers: DeleteArtikelEx opens the companion tables and
 * holds the transaction, DeleteArtikel fixes the order of the tables, and two helpers remove
 * either one row or a run of rows with the same number. The picture file lies outside the
 * transaction, so its name is read before the article row goes and used only after the commit.
 */
#include "KtAbf/article_record.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "KtAbf/article_suppliers.h"
#include "KtMain2/list_support.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
using ktmain2::kOpenReadWrite;

namespace {

// Deletes the rows whose key field `field` (first segment of `key`) holds
// the number, stepping from the first at or after it.
bool deleteRowsOf(tagWUXRECORD* r, WORD field, WORD key, const std::string& number)
{
    for (;;) {
        // Each round searches afresh, so nothing depends on the position after a deletion. With
        // rows 100, 100 and 101, number 100 deletes twice; the third search lands on 101 and ends
        // with true.
        ClearRecord(r);
        SetFieldValue(r, field, number.c_str());
        if (!dbFindGreaterEq(r, key) || qvx::compareNoCase(qvx::TextField(r, field), number) != 0) return true;
        if (!dbDeleteCurr(r, key)) return false;
    }
}

// Deletes the one row found by the field, when there is one.
bool deleteRowBy(tagWUXRECORD* r, WORD field, const std::string& number)
{
    ClearRecord(r);
    SetFieldValue(r, field, number.c_str());
    // No row counts as success; only a failed deletion gives false.
    return !dbFind(r, field) || dbDeleteCurr(r, field);
}

bool isPictureName(const std::string& name)
{
    if (name.size() != 36) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-') return false;
    return true;
}

}  // namespace

LONG ArtInitRecord(HWND, tagWUXRECORD* article)
{
    // SetFieldValue takes numeric values by address, so each default needs a variable of its
    // field's type.
    const tagCY one = Currency(1).Cy();
    const LONG options = 7, taxKey = 1, dimension = 1;
    SetFieldValue(article, k::ArtAltFaktor, &one);
    SetFieldValue(article, k::ArtOptionen, &options);
    SetFieldValue(article, k::ArtUstSatz, &taxKey);
    if (FindField(article, k::ArtDimension)) SetFieldValue(article, k::ArtDimension, &dimension);
    return 1;
}

LONG DeleteArtikel(tagWUXRECORD* article, tagWUXRECORD* quantities, tagWUXRECORD* suppliers,
                   tagWUXRECORD* reference, tagWUXRECORD* statistics, tagWUXRECORD* billOfMaterials,
                   BOOL deleteMain)
{
    if (!article || !quantities || !suppliers || !reference || !statistics || !billOfMaterials) return 0;
    // Copied first, because the article record itself is searched and deleted before the companion
    // rows are.
    const std::string number = qvx::TextField(article, k::ArtNr);
    // A missing article row is a failure here, unlike a missing companion row below.
    if (deleteMain && (!dbFind(article, k::ArtNr) || !dbDeleteCurr(article, k::ArtNr))) return 0;
    const bool done = deleteRowBy(quantities, k::ArtMengeNr, number) &&
                      DeleteArtLieferanten(suppliers, number.c_str()) &&
                      deleteRowBy(reference, k::ArtVerweisArtNr, number) &&
                      deleteRowsOf(billOfMaterials, k::StckListNr, k::StckListKey, number) &&
                      deleteRowsOf(statistics, k::ArtStatNr, k::ArtKeyArtikel, number);
    return done ? 1 : 0;
}

LONG DeleteArtikelEx(HWND mainWindow, tagWUXRECORD* article)
{
    if (!article) return 0;
    qvx::RecordPtr records[5];
    // The order must match the arguments passed to DeleteArtikel below.
    const char* tables[] = {"*ArtMenge", "*ArtLief", "*ArtVerw", "*ArtStat", "*StckList"};
    for (int i = 0; i < 5; ++i) {
        records[i].reset(dbCreateOpenRecord(mainWindow, nullptr, tables[i], kOpenReadWrite));
        if (!records[i]) return 0;
    }
    const std::string picture = qvx::TextField(article, k::ArtAbbildung);
    if (!dbBeginTrans(mainWindow)) return 0;
    if (!DeleteArtikel(article, records[0].get(), records[1].get(), records[2].get(), records[3].get(),
                       records[4].get(), TRUE)) {
        dbAbortTrans(mainWindow);
        return 0;
    }
    if (!dbEndTrans(mainWindow)) return 0;
    if (!picture.empty()) ktabf::DeleteArticlePicture(mainWindow, picture);
    return 1;
}

LONG GetGrundPreis(tagCY* amount, Currency factor)
{
    Currency value(*amount);
    // A zero on either side gives zero without multiplying.
    if (value == Currency() || factor == Currency()) {
        *amount = tagCY{};
        return 1;
    }
    value *= factor;
    // For example 3.99 x 0.25 = 0.9975, which becomes 1.00.
    value.Round(2, 0, 1);
    *amount = value.Cy();
    return 1;
}

namespace ktabf {

Currency MoneyElement(const tagWUXRECORD* record, WORD vector, int i)
{
    tagCY value{};
    GetVectorFieldValue(record, vector, i, &value);
    return Currency(value);
}

bool DeleteArticlePicture(HWND mainWindow, const std::string& name)
{
    char folder[260] = "";
    if (!isPictureName(name) || !GetPicturePath(mainWindow, folder, 0, sizeof folder)) return false;
    std::error_code error;
    // The overload with an error code does not throw; a missing file simply gives false.
    return std::filesystem::remove(std::filesystem::path(folder) / name, error);
}

}  // namespace ktabf
