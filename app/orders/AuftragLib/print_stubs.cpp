// Stand-in for the filling of the transfer fields until the print by mode
// brings it: the page record's transfer fields stay empty.
#include "AuftragLib/document_print_modes.h"

namespace auftraglib {

LONG FillUeberweisung(HWND, tagWUXRECORD*, tagWUXRECORD*) { return 0; }

}  // namespace auftraglib
