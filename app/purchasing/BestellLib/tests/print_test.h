#pragma once
// What the tests of the purchasing prints and lists share: the purchasing
// fixture printing through the suite's forms, with a second supplier at
// hand; the texts a print shows from a field (recording output); and the
// tax buckets of a stored document as the window's recalculation leaves
// them (key, rate, net and tax of each bucket in use, the others free),
// written through the document store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BestellLib/purchase_records.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtMain2/article_suppliers.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace bestelllib::test {

struct DocBucket {
    LONG key;
    Currency rate, net, tax;
};

inline void StoreDocumentBuckets(HWND window, LONG docId, const std::vector<DocBucket>& buckets)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr d = OpenDocuments(window, 1);
    ASSERT_TRUE(FindDocument(d.get(), docId)) << docId;
    Currency net, tax;
    for (int i = 0; i < 10; ++i) {
        const DocBucket b = i < int(buckets.size()) ? buckets[size_t(i)] : DocBucket{-1, {}, {}, {}};
        const tagCY gross = (b.net + b.tax).Cy();
        SetVectorFieldValue(d.get(), k::BestDocUStIdxArray, i, &b.key);
        SetVectorFieldValue(d.get(), k::BestDocUStArray, i, &b.rate.Cy());
        SetVectorFieldValue(d.get(), k::BestDocNettoArray, i, &b.net.Cy());
        SetVectorFieldValue(d.get(), k::BestDocSteuerArray, i, &b.tax.Cy());
        SetVectorFieldValue(d.get(), k::BestDocBruttoArray, i, &gross);
        net += b.net;
        tax += b.tax;
    }
    qvx::SetMoneyField(d.get(), k::BestDocNetto, net);
    qvx::SetMoneyField(d.get(), k::BestDocSteuer, tax);
    qvx::SetMoneyField(d.get(), k::BestDocSumme, net + tax);
    ASSERT_EQ(UpdateDocument(window, d.get()), DocWrite::kOk);
}

// The texts printed from a field in the last job, in print order.
inline std::vector<std::string> FieldTexts(const std::string& field)
{
    std::vector<std::string> texts;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const auto& item : page.items)
            if (item.type == qvx::forms::RecordedItem::Text && item.source.fieldName == field)
                texts.push_back(item.text);
    return texts;
}

inline std::string AllText()
{
    std::string text;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) text += page.allText() + "\n";
    return text;
}

inline constexpr char kSecondSupplier[] = "K000002";

class PrintTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        if (HasFatalFailure()) return;
        company().frame().global_forms = KONTORA_FORMS;
        qvx::ClearDialogScripts();
        qvx::forms::DefaultRecordingOutput().last = {};
    }
    // A supplier article as the article dialog's supplier grid stores it.
    void storeSupplierArticle(const char* supplier, const char* article, const char* minimum,
                              const Currency& price = Currency(3), const Currency& discount = Currency())
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
        ktmain2::ArtLiefInitRow(row.get(), supplier);
        SetFieldValue(row.get(), k::ArtLiefArtNr, article);
        SetFieldValue(row.get(), k::ArtLiefBestellNr, (std::string("B-") + article).c_str());
        SetFieldValue(row.get(), k::ArtBestellMinStr, minimum);
        tagCY least{};
        if (*minimum && atocurr(minimum, &least, 1)) qvx::SetMoneyField(row.get(), k::ArtBestellMinimum, Currency(least));
        qvx::SetMoneyField(row.get(), k::ArtLiefEKPreis, price);
        qvx::SetMoneyField(row.get(), k::ArtLiefRabatt, discount);
        ASSERT_EQ(ktmain2::ArtLiefStoreRefusal(window(), row.get()).message, 0u);
        ASSERT_TRUE(dbStore(row.get(), k::ArtLiefLiefArt));
    }
    // A second supplier as the person dialog stores it.
    void storeSecondSupplier()
    {
        masterdata::test::StoreNewPersonOfKind(window(), 'K', kSecondSupplier, [](tagWUXRECORD* rec) {
            SetFieldValue(rec, ids::KtrWin::PersKtoName1, "Nägel Huber");
            SetFieldValue(rec, ids::KtrWin::PersKtoKurzbez, "HUBER");
            SetFieldValue(rec, ids::KtrWin::PersKtoOrt, "Passau");
        });
    }
};

}  // namespace bestelllib::test
