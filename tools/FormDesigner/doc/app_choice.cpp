/*
 * Shows the installations in a modal list and turns the picked row into an index of the caller's
 * vector. A click stores the row in chosen and enables OK; ChooseApplication reads chosen only
 * when the dialog ends with IDOK, so a row picked before cancelling is dropped.
 */
#include "FormDesigner/doc/app_choice.h"

#include "dlg/cdlg.h"
#include "ids/FormDesigner.h"
#include "utils/msgbox.h"
#include "win/module.h"

namespace qvx::designer {
namespace {

namespace ids = ::ids::FormDesigner;

class AppChoiceDialog : public CDlg {
public:
    explicit AppChoiceDialog(const std::vector<Installation>& found) : found_(found) {}
    int chosen = -1;

    int OnInitDialog() override
    {
        for (std::size_t i = 0; i < found_.size(); ++i)
            ListAddString(ids::itAppChoiceList, found_[i].fullName.c_str(), static_cast<LONG>(i));
        EnableItem(ids::itAppChoiceOk, FALSE);
        return 0;
    }
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != ids::itAppChoiceList) return 0;
        const int index = ListGetCurIndex(ids::itAppChoiceList);
        // A click that yields no valid row leaves the earlier choice and the OK button as they
        // were.
        if (index < 0 || index >= static_cast<int>(found_.size())) return 1;
        chosen = index;
        EnableItem(ids::itAppChoiceOk, TRUE);
        return 1;
    }
    int OnDblClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != ids::itAppChoiceList) return 0;
        OnClick(p);
        if (chosen >= 0) End(IDOK);
        return 1;
    }

private:
    // Only a reference is kept, so the caller's vector must outlive the dialog.
    const std::vector<Installation>& found_;
};

}  // namespace

int ChooseApplication(const std::vector<Installation>& found)
{
    AppChoiceDialog dialog(found);
    if (!dialog.Open(nullptr, ModuleRegister("FormDesigner"), "APPCHOICE")) return -1;
    return dialog.Run() == IDOK ? dialog.chosen : -1;
}

}  // namespace qvx::designer
