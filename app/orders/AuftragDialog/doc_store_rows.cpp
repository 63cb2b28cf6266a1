// The rows of the position table read and written through a record of the
// row layout.
#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "dlg/dlg.h"

namespace auftragdlg {

bool ReadPosRow(int row, tagWUXRECORD* record) { return DlgTableGetRecord(Win().posTable, 0, record, row) >= 0; }

bool WritePosRow(int row, tagWUXRECORD* record) { return DlgTableSetRecord(Win().posTable, 0, record, row) != 0; }

}  // namespace auftragdlg
