#include "KtAbf/article_suppliers.h"

#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

LONG DeleteArtLieferanten(tagWUXRECORD* suppliers, const char* article)
{
    for (;;) {
        ClearRecord(suppliers);
        SetFieldValue(suppliers, k::ArtLiefArtNr, article);
        if (!dbFindGreaterEq(suppliers, k::ArtLiefArtLief) ||
            qvx::compareNoCase(qvx::TextField(suppliers, k::ArtLiefArtNr), article) != 0)
            return 1;
        if (!dbDeleteCurr(suppliers, k::ArtLiefArtLief)) return 0;
    }
}
