#include "KtAbf2/article_position.h"

#include <string>

#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktabf2 {
namespace {

// The price of a purchase and the currency it is in.
struct PurchasePrice {
    Currency price;
    LONG currency = 0;
};

qvx::RecordPtr openRead(HWND mainWindow, const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, table, ktutils::kOpenRead));
}

// The rate of the supplier's discount group; 0 when it has none.
Currency groupRate(HWND mainWindow, const std::string& supplier, const std::string& group)
{
    qvx::RecordPtr r = openRead(mainWindow, "*ABFRabat");
    if (!r) return Currency();
    SetFieldValue(r.get(), k::RGrLieferant, supplier.c_str());
    SetFieldValue(r.get(), k::RGrNr, group.c_str());
    if (!dbFind(r.get(), k::RGrKeyNr)) return Currency();
    return qvx::MoneyField(r.get(), k::RGrSatz);
}

// The currency of the supplier's prices: its account's, else the
// document's (a price without a known currency is not converted).
LONG supplierCurrency(HWND mainWindow, const std::string& supplier, LONG documentCurrency)
{
    qvx::RecordPtr r = openRead(mainWindow, "*sPersKto");
    if (!r) return documentCurrency;
    SetFieldValue(r.get(), k::PersKtoNummer, supplier.c_str());
    if (!dbFind(r.get(), k::PersKtoNummer)) return documentCurrency;
    return qvx::LongField(r.get(), k::PersKtoDefWaehrungIdx);
}

// The standard supplier's price of the article; false without one.
bool supplierPrice(HWND mainWindow, const tagWUXRECORD* constants, const std::string& article, LONG documentCurrency,
                   PurchasePrice* found)
{
    const std::string supplier = qvx::TextField(constants, k::FKAbfStandardLief);
    if (supplier.empty()) return false;
    qvx::RecordPtr r = openRead(mainWindow, "*ArtLief");
    if (!r) return false;
    SetFieldValue(r.get(), k::ArtLiefArtNr, article.c_str());
    SetFieldValue(r.get(), k::ArtLiefLiefNr, supplier.c_str());
    if (!dbFind(r.get(), k::ArtLiefArtLief)) return false;
    found->price = qvx::MoneyField(r.get(), k::ArtLiefEKPreis);
    if (qvx::LongField(constants, k::FKAbfOptLiefRabatt))
        found->price = LessDiscounts(found->price, qvx::MoneyField(r.get(), k::ArtLiefRabatt),
                                     groupRate(mainWindow, supplier, qvx::TextField(r.get(), k::ArtRabattGrp)));
    found->currency = supplierCurrency(mainWindow, supplier, documentCurrency);
    return true;
}

}  // namespace

Currency LessDiscounts(const Currency& price, const Currency& first, const Currency& second)
{
    const Currency combined = Currency(100) - (Currency(100) - second) * (Currency(100) - first) / 100;
    return price - price * combined / 100;
}

Currency ArticlePurchasePrice(HWND mainWindow, const tagWUXRECORD* article, LONG documentCurrency)
{
    tagWUXRECORD* constants = nullptr;
    PurchasePrice found{qvx::MoneyField(article, k::ArtEkQuer), documentCurrency};
    if (KtGetFKAbf(mainWindow, &constants, FALSE) && constants) {
        found.currency = qvx::LongField(constants, k::FKAbfStatistikIdx);
        supplierPrice(mainWindow, constants, qvx::TextField(article, k::ArtNr), documentCurrency, &found);
    }
    if (found.currency != documentCurrency) found.price.DoConvert(int(found.currency), int(documentCurrency));
    return found.price;
}

}  // namespace ktabf2
