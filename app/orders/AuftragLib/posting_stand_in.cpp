// Stand-in for the posting of a single document until the posting to the
// ledger brings it: nothing is posted, and the final print reports the
// posting the user asked for as failed.
#include "AuftragLib/document_posting.h"

LONG BuchSingleDoc(HWND, tagWUXRECORD*, tagWUXRECORD*) { return 0; }
