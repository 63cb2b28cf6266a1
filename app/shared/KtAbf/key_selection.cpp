#include "KtAbf/key_selection.h"

#include "KtMain2/key_descriptions.h"
#include "KtMain2/list_support.h"
#include "KtUtils/company_dialog.h"
#include "controls/control_messages.h"
#include "controls/grid_api.h"
#include "controls/library_classes.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace {

constexpr LONG kHighestPreset = 100;

// The table that shows the field as a column: the table item itself when
// the field is its first column (they share the id), else the table found
// among the dialog's children.
HWND tableOf(HWND dialog, WORD field)
{
    HWND table = DlgGetItem(dialog, field);
    if (!table) table = ktutils::TableWithColumn(dialog, field);
    if (!table || SendMessage(table, QM_CLASSCODE, 0, 0) != qvx::CC_TABLE) return nullptr;
    return DlgTableItemGetType(table, 0, field) != 0 ? table : nullptr;
}

// Positions the record on the key at or after / at or before (kind,
// number); true when that key is of the kind.
bool findOfKind(tagWUXRECORD* record, LONG kind, LONG number, bool after)
{
    SetFieldValue(record, k::SchlbezTyp, &kind);
    SetFieldValue(record, k::SchlbezNr, &number);
    const BOOL found = after ? dbFindGreaterEq(record, k::SchlbezTypNr) : dbFindLessEq(record, k::SchlbezTypNr);
    return found && qvx::LongField(record, k::SchlbezTyp) == kind;
}

}  // namespace

LONG InitSelComboSchlbez(HWND mainWindow, HWND dialog, tagWUXRECORD* record, WORD item, LONG kind)
{
    HWND table = tableOf(dialog, item);
    if (!table) return 1;
    qvx::StringPtr choices(StringSet(nullptr, " "));
    char* handle = choices.release();
    const LONG filled = FillStringSchlbez(mainWindow, nullptr, kind, TRUE, &handle);
    choices.reset(handle);
    if (filled) DlgItemSetFormat(dialog, item, choices.get());

    qvx::RecordPtr own;
    if (!record) {
        own.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktmain2::kOpenRead));
        record = own.get();
    }
    if (!record || !findOfKind(record, kind, 0, true)) return 1;
    const LONG from = qvx::LongField(record, k::SchlbezNr);
    DlgTableItemSetValue(table, 0, 0, item, QVT_LONG, &from);
    // A kind whose numbers all lie above 100 keeps its to row.
    if (!findOfKind(record, kind, kHighestPreset, false)) return 1;
    const LONG to = qvx::LongField(record, k::SchlbezNr);
    DlgTableItemSetValue(table, 0, 1, item, QVT_LONG, &to);
    return 1;
}
