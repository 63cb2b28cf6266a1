#include "AuftragLib/instalments.h"

#include "AuftragLib/document_fields.h"
#include "db/db.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftraglib {

std::vector<Instalment> ReadInstalments(tagWUXRECORD* plan, LONG documentId)
{
    using namespace docfields;
    std::vector<Instalment> rows;
    if (!plan) return rows;
    ClearRecord(plan);
    qvx::SetLongField(plan, k::ABFTZDocId, documentId);
    for (BOOL ok = dbFindGreaterEq(plan, k::ABFTZKey); ok && Long(plan, k::ABFTZDocId) == documentId;
         ok = dbGetNext(plan, k::ABFTZKey))
        rows.push_back({qvx::MoneyField(plan, k::ABFTZBetrag), DateField(plan, k::ABFTZDatum)});
    return rows;
}

}  // namespace auftraglib
