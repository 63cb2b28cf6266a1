/*
 * Completes a project number typed into an edit field, either by confirming that it exists or by
 * offering a list. The text is cut to nine characters, trimmed and brought into its stored form
 * before it is searched.
 */
#include "KtAbf2/project_minibrowser.h"

#include "KtAbf2/projects.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

int CMiniBrowserProjekt::OnFilter(HWND, tagWUXRECORD* record) { return ktabf2::projects::IsFinished(record) ? 0 : 1; }

int CMiniBrowserProjekt::Do(HWND edit, int mode)
{
    HWND mainWindow = GetMainWindow(edit);
    const std::string typed(qvx::trim(FieldText(edit).substr(0, 9)));
    const std::string number = ktabf2::projects::StoredNumber(typed);
    if (number != FieldText(edit)) PutFieldText(edit, number);
    qvx::RecordPtr row(CreateRecord(mainWindow, nullptr, "*ABFProj"));
    if (!row) return 0;
    // Only with bit 0 of mode set does an exact hit return 1 without a list; an empty number never
    // counts as a hit.
    if (mode & 1) {
        qvx::RecordPtr reader(dbCreateOpenRecord(mainWindow, nullptr, "*ABFProj", 3));
        if (reader) {
            SetFieldValue(reader.get(), k::ABFProjNr, number.c_str());
            if (!number.empty() && dbKeyFind(reader.get(), k::ABFProjNr)) return 1;
        }
    }
    // OnFilter reads the end date, which is not among the columns below, so it is named
    // separately.
    SetFilterFields(1, int(k::ABFProjEnde));
    const WORD columns[] = {k::ABFProjNr, k::ABFProjName, k::ABFProjKundenNr};
    return Run(edit, row.get(), k::ABFProjNr, 3, columns, mode);
}
