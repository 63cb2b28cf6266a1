#pragma once
// How the purchasing tests give an article its stock figures, each through
// the path of the product that writes it: a new article's opening stock and
// its limits typed on the quantity page of the article dialog (an existing
// article's stock changes by bookings only, its limits by the same page),
// the reserved quantity by a committed sales order. The ordered quantity
// comes from a stored purchase order and later stock from a stored goods
// receipt (PurchaseTest::storeDocument).
#include <gtest/gtest.h>

#include <string>

#include "KtAbf/article_dialog.h"
#include "KtAbf/article_record.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_articles.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib::test {

// Minimum, reorder level and maximum of an article.
struct StockLimits {
    int minimum = 0, reorder = 0, maximum = 0;
};

inline void TypeStockLimits(qvx::DlgDriver& d, const StockLimits& limits)
{
    namespace k = ids::KtrWin;
    EXPECT_TRUE(d.enter(k::ArtMinBestand, std::to_string(limits.minimum))) << d.error();
    EXPECT_TRUE(d.enter(k::ArtMeldeBestand, std::to_string(limits.reorder))) << d.error();
    EXPECT_TRUE(d.enter(k::ArtMaxBestand, std::to_string(limits.maximum))) << d.error();
}

// A new stock-kept article stored by the article dialog: the record
// prepared as the article list prepares a new one (defaults, name, unit,
// first sales price, what `input` sets), the opening stock and the limits
// typed on the quantity page.
inline void StoreStockedArticle(HWND window, const std::string& number, const char* name, const Currency& price,
                                int stock, const StockLimits& limits, const ktabf2::test::ArticleInput& input = {})
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sArtikel", 3));
    ASSERT_TRUE(r);
    ClearRecord(r.get());
    ArtInitRecord(window, r.get());
    SetFieldValue(r.get(), k::ArtName1, name);
    SetFieldValue(r.get(), k::ArtME, "Stck");
    const tagCY first = price.Cy();
    SetVectorFieldValue(r.get(), k::ArtVkPreis, 0, &first);
    if (input) input(r.get());
    qvx::ScriptDialog("Artikel", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.enter(k::ArtBestand, std::to_string(stock))) << d.error();
        TypeStockLimits(d, limits);
        EXPECT_TRUE(d.ok()) << d.error();
    });
    ASSERT_EQ(EditArtikel(window, number.c_str(), r.get()), 1) << number;
}

// The limits of a stored article typed on the article dialog's quantity
// page.
inline void TypeStockLimits(HWND window, const std::string& number, const StockLimits& limits)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sArtikel", 3));
    ASSERT_TRUE(r);
    ClearRecord(r.get());
    qvx::ScriptDialog("Artikel", [&](qvx::DlgDriver& d) {
        TypeStockLimits(d, limits);
        EXPECT_TRUE(d.ok()) << d.error();
    });
    ASSERT_EQ(EditArtikelEx(window, number.c_str(), r.get(), 1), 1) << number;
}

// A sales order of the customer for the quantity of the article, committed
// through the document interface: the article's reserved quantity rises by
// it.
inline void ReserveBySalesOrder(HWND window, const char* customer, const char* article, int quantity)
{
    qvx::RecordPtr document(CreateRecord(window, nullptr, "*ABFDok"));
    qvx::RecordPtr position(CreateRecord(window, nullptr, "*ABFPos"));
    ASSERT_TRUE(document && position);
    tagKDATE today{};
    GetCurDate(&today);
    ABFDocHandle* handle = nullptr;
    ASSERT_TRUE(ABFDocCreate(window, document.get(), position.get(), ktabf2::doc_kind::kAuftrag, 0, customer, &today, 1,
                             &handle));
    tagCY amount = Currency(quantity).Cy();
    LONG id = 0;
    if (!ABFDocAddPosition(handle, 0, ktabf2::pos_type::kNormal, nullptr, article, nullptr, nullptr, &amount, 0, &id)) {
        ABFDocAbort(handle);
        FAIL() << "position of " << article;
    }
    char number[8] = {};
    ASSERT_TRUE(ABFDocCommitEx(handle, nullptr, FALSE, &id, number)) << article;
}

}  // namespace bestelllib::test
