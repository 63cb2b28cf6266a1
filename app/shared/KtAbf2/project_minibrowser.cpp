#include "KtAbf2/project_minibrowser.h"

#include <algorithm>

#include "KtAbf2/projects.h"

#include "controls/format_table.h"
#include "controls/format_value.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktabf2::projects {

std::string StoredNumber(const std::string& typed)
{
    if (!std::all_of(typed.begin(), typed.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) return typed;
    const DWORD format = FormatCreate("$F#$FL$L[6]");
    if (!format) return typed;
    char text[32] = "";
    FormatSetStr(format, QVT_TEXT, typed.c_str(), text);
    FormatDestroy(format);
    return text;
}

}  // namespace ktabf2::projects

int CMiniBrowserProjekt::OnFilter(HWND, tagWUXRECORD* record) { return ktabf2::projects::IsFinished(record) ? 0 : 1; }

int CMiniBrowserProjekt::Do(HWND edit, int mode)
{
    HWND mainWindow = GetMainWindow(edit);
    const std::string typed(qvx::trim(FieldText(edit).substr(0, 9)));
    const std::string number = ktabf2::projects::StoredNumber(typed);
    if (number != FieldText(edit)) PutFieldText(edit, number);
    qvx::RecordPtr row(CreateRecord(mainWindow, nullptr, "*ABFProj"));
    if (!row) return 0;
    if (mode & 1) {
        qvx::RecordPtr reader(dbCreateOpenRecord(mainWindow, nullptr, "*ABFProj", 3));
        if (reader) {
            SetFieldValue(reader.get(), k::ABFProjNr, number.c_str());
            if (!number.empty() && dbKeyFind(reader.get(), k::ABFProjNr)) return 1;
        }
    }
    SetFilterFields(1, int(k::ABFProjEnde));
    const WORD columns[] = {k::ABFProjNr, k::ABFProjName, k::ABFProjKundenNr};
    return Run(edit, row.get(), k::ABFProjNr, 3, columns, mode);
}
