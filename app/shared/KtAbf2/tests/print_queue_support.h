#pragma once
// Queued documents for the tests of the print queue and the batch print:
// stored through the document store, queued as the document window queues
// them.
#include <gtest/gtest.h>

#include <vector>

#include "KtAbf2/document_records.h"
#include "KtAbf2/print_queue.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktabf2::test {

// Stores a document of the kind for customer D10000 ("Huber") into the
// record and queues it; its id.
inline LONG StoreQueued(HWND window, tagWUXRECORD* d, LONG visType, LONG flags, const char* erfNr,
                        const tagKDATE& date)
{
    namespace k = ids::KtrWin;
    ClearRecord(d);
    qvx::SetLongField(d, k::ABFDocVisType, visType);
    qvx::SetLongField(d, k::ABFDocType, flags);
    SetFieldValue(d, k::ABFDocErfNr, erfNr);
    SetFieldValue(d, k::ABFDocKundenNr, "D10000");
    SetFieldValue(d, k::ABFDocKundeKurzbez, "Huber");
    SetFieldValue(d, k::ABFDocDatum, &date);
    EXPECT_TRUE(StoreNewDocument(window, d)) << erfNr;
    const LONG id = qvx::LongField(d, k::ABFDocId);
    EXPECT_TRUE(QueueDocument(window, id)) << erfNr;
    return id;
}

inline std::vector<LONG> QueuedIds(HWND window)
{
    std::vector<LONG> ids;
    EXPECT_TRUE(QueuedDocuments(window, &ids));
    return ids;
}

}  // namespace ktabf2::test
