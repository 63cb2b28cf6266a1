/*
 * Moves catalogues between the database and the editor's structures. A save deletes the old rows
 * and stores the new ones inside a single transaction, so a failed store also brings the deleted
 * rows back. The list and the trees are saved separately and are tied together only by the
 * catalogue number. Callers pass in the open record, whose contents these functions overwrite, and
 * the rows read by LoadCatalogRows are meant for CatalogTree::load.
 */
#include "KtApi/catalog/catalog_store.h"

#include "KtApi/catalog/queries.h"
#include "db/db.h"
#include "db/transaction_level.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"

namespace ktapi::catalog {

namespace k = ids::KtrWin;

namespace {

// Longer texts are cut to these lengths when stored, while the entries and items in memory keep
// their full text; after reloading, a name can thus be shorter than it was before saving.
constexpr std::size_t kStoredNameLength = 41;
constexpr std::size_t kLabelLength = 254;
constexpr std::size_t kArticleNrLength = 21;

void setText(tagWUXRECORD* record, WORD field, const std::string& text) { SetFieldValue(record, field, text.c_str()); }

// A memo field is given the address of a char pointer, where setText passes the characters
// themselves.
void setMemo(tagWUXRECORD* record, WORD field, const std::string& text)
{
    const char* memo = text.c_str();
    SetFieldValue(record, field, &memo);
}

// Runs the writes in one transaction of the main window; nothing is kept
// when one fails.
template <typename Writes>
Saved inTransaction(HWND mainWindow, Writes writes)
{
    // Set as soon as the writes start running. It separates a transaction that never opened
    // (NoTransaction) from one that started but was not kept (Failed), which the single result of
    // InTransactionLevel cannot show.
    bool began = false;
    const bool kept = qvx::InTransactionLevel(mainWindow, [&] {
        began = true;
        return writes();
    });
    return kept ? Saved::Done : began ? Saved::Failed : Saved::NoTransaction;
}

}  // namespace

CatalogEntry NewCatalogEntry(LONG number, LONG listKey)
{
    CatalogEntry entry;
    entry.number = number;
    entry.listKey = listKey;
    entry.name = "Neuer Katalog";
    return entry;
}

std::vector<CatalogEntry> LoadCatalogList(HWND, tagWUXRECORD* shops)
{
    std::vector<CatalogEntry> entries;
    dbReadQuerySQL(shops, sql::kKataloge, {}, [&] {
        CatalogEntry e;
        e.number = qvx::LongField(shops, k::WebShopNr);
        // The size before the entry is added, so the keys run 0, 1, 2 in reading order,
        // independent of the catalogue numbers.
        e.listKey = static_cast<LONG>(entries.size());
        e.name = qvx::TextField(shops, k::WebShopName);
        e.currency = qvx::LongField(shops, k::WebShopWaehrungIdx);
        e.priceGroup = qvx::LongField(shops, k::WebShopPrsGrp);
        e.taxKind = qvx::LongField(shops, k::WebShopUSt);
        entries.push_back(std::move(e));
        return true;
    });
    return entries;
}

Saved SaveCatalogList(HWND mainWindow, tagWUXRECORD* shops, const std::vector<CatalogEntry>& entries)
{
    return inTransaction(mainWindow, [&] {
        if (!dbCommandSQL(mainWindow, sql::kKatalogeLoeschen)) return false;
        for (const CatalogEntry& e : entries) {
            // One record serves all rows, so it is cleared each time to keep values of the
            // previous entry out of the next.
            ClearRecord(shops);
            qvx::SetLongField(shops, k::WebShopNr, e.number);
            setText(shops, k::WebShopName, std::string(qvx::utf8Left(e.name, kStoredNameLength)));
            qvx::SetLongField(shops, k::WebShopWaehrungIdx, e.currency);
            qvx::SetLongField(shops, k::WebShopPrsGrp, e.priceGroup);
            qvx::SetLongField(shops, k::WebShopUSt, e.taxKind);
            if (!dbStore(shops, 0)) return false;
        }
        return true;
    });
}

std::vector<CatalogNode> LoadCatalogRows(tagWUXRECORD* tree, LONG number)
{
    std::vector<CatalogNode> rows;
    ClearRecord(tree);
    qvx::SetLongField(tree, k::CatalogShopNr, number);
    // With only the number set, the search starts at the first row at or after this catalogue. The
    // loop ends at the first row with another number, so a catalogue without rows gives an empty
    // list.
    for (BOOL on = dbFindGreaterEq(tree, k::CatalogShop); on && qvx::LongField(tree, k::CatalogShopNr) == number;
         on = dbGetNext(tree, k::CatalogShop)) {
        CatalogNode n;
        n.isArticle = qvx::LongField(tree, k::ItemIsArtikel) != 0;
        n.code = qvx::FieldValue<tagTREEVAL>(tree, k::CatalogTreeCodeNew);
        n.label = qvx::TextField(tree, k::Name);
        n.description = qvx::TextField(tree, k::Description);
        if (n.isArticle) n.articleNr = qvx::TextField(tree, k::ItemArtikelNr);
        rows.push_back(std::move(n));
    }
    return rows;
}

Saved SaveCatalogTree(HWND mainWindow, tagWUXRECORD* tree, LONG number, const CatalogTree& items)
{
    return inTransaction(mainWindow, [&] {
        if (!dbCommandSQL(mainWindow, sql::kBaumLoeschen, {std::int64_t(number)})) return false;
        // The order of siblings is not stored as such. It comes back from the codes, because
        // load() puts each later row in front of the earlier ones.
        for (CatalogTree::Id id : items.preOrder()) {
            const CatalogNode& n = items.node(id);
            ClearRecord(tree);
            qvx::SetLongField(tree, k::CatalogShopNr, number);
            SetFieldValue(tree, k::CatalogTreeCodeNew, &n.code);
            setText(tree, k::Name, std::string(qvx::utf8Left(n.label, kLabelLength)));
            setMemo(tree, k::Description, n.description);
            // Categories leave both fields as ClearRecord set them; LoadCatalogRows takes a
            // non-zero flag as the sign of an article.
            if (n.isArticle) {
                setText(tree, k::ItemArtikelNr, std::string(qvx::utf8Left(n.articleNr, kArticleNrLength)));
                qvx::SetLongField(tree, k::ItemIsArtikel, 1);
            }
            if (!dbStore(tree, k::CatalogShop)) return false;
        }
        return true;
    });
}

Saved DeleteCatalogTree(HWND mainWindow, LONG number)
{
    // A single statement, yet run through inTransaction so that the caller gets the same three
    // outcomes as from the saves.
    return inTransaction(mainWindow, [&] { return dbCommandSQL(mainWindow, sql::kBaumLoeschen, {std::int64_t(number)}) != 0; });
}

}  // namespace ktapi::catalog
