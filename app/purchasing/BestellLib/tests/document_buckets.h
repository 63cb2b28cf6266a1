#pragma once
// The tax buckets of a stored purchasing document as the window's
// recalculation leaves them (key, rate, net and tax of each bucket in use,
// the others free), written through the document store.
#include <gtest/gtest.h>

#include <vector>

#include "BestellLib/purchase_records.h"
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

}  // namespace bestelllib::test
