/*
 * Prints a whole master table through the host's print selection, with two cleared duplicates of
 * the record as the from and to bounds and the form, row order, filter and event hook taken from
 * the TableList.
 */
#include "KtFibu/postings/list_print.h"

#include <string>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "host/print_selection.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu {

namespace {

constexpr int kListBlocks[5] = {1, 1, 2, 3, 3};

}  // namespace

LONG PrintTableList(HWND mainWindow, tagWUXRECORD* record, const TableList& list)
{
    qvx::RecordPtr own;
    if (!record) {
        // own releases a record opened here on return; a record passed in stays the caller's.
        own.reset(dbCreateOpenRecord(mainWindow, Instance(), list.table, ktutils::kOpenRead));
        record = own.get();
    }
    // The range of the whole table: from and to left empty.
    qvx::RecordPtr from(record ? CreateDuplicateRecord(record) : nullptr);
    qvx::RecordPtr to(record ? CreateDuplicateRecord(record) : nullptr);
    // A record that could not be opened leaves both bounds null and ends here, without a message
    // box.
    if (!from || !to) return 0;
    ClearRecord(from.get());
    ClearRecord(to.get());
    const std::string title = Text(list.title);
    const int result = PrintSelectionEx2(mainWindow, record, from.get(), to.get(), list.key, title.c_str(),
                                         title.c_str(), kFormLibrary, list.form, kListBlocks, list.filter, list.event,
                                         list.user);
    if (result < 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, ids::KtFibu::sListeDruckFehler);
        return 0;
    }
    return result > 0 ? 1 : 0;
}

}  // namespace ktfibu
