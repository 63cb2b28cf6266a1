// The assignment dialog of an open item: a new assignment needs a date not
// before the invoice and an assignee; an existing one keeps mark and date.
#include "KtFibu/open_items/receivable_cession.h"

#include <cstdio>
#include <string>

#include "KtFibu/module_instance.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

// The person kind the assignees are kept as: other addresses.
constexpr char kAssigneeKind = 'R';

// Works on copies of the caller's values, which OPZession writes back only after OK. zediert_
// doubles as the mode: while it is 0 a new assignment can be entered and is checked, otherwise
// mark and date are locked and only the assignee can change.
class ZessionDialog : public CDlg {
public:
    ZessionDialog(HWND window, const tagKDATE& rgDatum, int zediert, const tagKDATE& datum, std::string partner)
        : window_(window), rgDatum_(rgDatum), zediert_(zediert), datum_(datum), partner_(std::move(partner))
    {
    }

    int OnInitDialog() override
    {
        // An assignment date before the invoice is shown as the invoice date.
        const tagKDATE shown = DateCmp(&datum_, &rgDatum_) < 0 ? rgDatum_ : datum_;
        CheckButton(f::itZessionZediert, zediert_ != 0);
        // Only the item gets the adjusted date. datum_ keeps the value passed in until OnOk
        // accepts a new assignment.
        SetItemValue(f::itZessionDatum, QVT_DATE, &shown);
        SetItemValue(f::itZessionPartner, QVT_TEXT, partner_.c_str());
        EnableItem(f::itZessionZediert, !zediert_);
        EnableItem(f::itZessionDatum, !zediert_);
        return 1;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == f::itZessionPartner) partner_ = ktutils::ItemText(m_hWnd, f::itZessionPartner);
        // The mark of an existing assignment is set again on leaving the item, so it cannot be
        // removed here.
        if (p->nItemID == f::itZessionZediert && zediert_) CheckButton(f::itZessionZediert, TRUE);
        return 0;
    }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != f::itZessionPartner) return 0;
        qvx::RecordPtr person(dbCreateOpenRecord(window_, nullptr, "*sPersKto", ktutils::kOpenRead));
        // If the person table cannot be opened or nothing is chosen, the assignee stays as it was.
        // The lookup counts as handled either way.
        if (person && BrowsePersKto(window_, person.get(), "", kAssigneeKind) == 1) {
            // The assignee is kept as this text, not as an account number. Member and item are set
            // together so that they agree.
            partner_ = qvx::TextField(person.get(), ids::KtrWin::PersKtoKurzbez);
            SetItemValue(f::itZessionPartner, QVT_TEXT, partner_.c_str());
        }
        return 1;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        // Only Cancel is handled here; it ends with 0, not IDOK.
        if (p->nItemID != IDCANCEL) return 0;
        End(0);
        return 1;
    }

    int OnDblClick(tagDLGEVENTPARAMS*) override { return 0; }

    // 0 ends the dialog with OK, 1 keeps it open.
    int OnOk() override
    {
        if (zediert_) {
            // Read from the item again, so that the result does not depend on OnExit having run
            // for the field.
            partner_ = ktutils::ItemText(m_hWnd, f::itZessionPartner);
            return 0;
        }
        LONG ticked = 0;
        GetItemValue(f::itZessionZediert, QVT_LONG, &ticked);
        // OK without the mark is valid and simply closes; mark and date stay as they were, and no
        // date or assignee is demanded.
        if (!ticked) return 0;
        tagKDATE datum{};
        GetItemValue(f::itZessionDatum, QVT_DATE, &datum);
        // The invoice date itself is allowed: for an invoice of 10 March, 9 March is refused and
        // 10 March accepted.
        if (DateCmp(&datum, &rgDatum_) < 0) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, window_, f::sZessionDatumZuFrueh);
            return 1;
        }
        const std::string partner = ktutils::ItemText(m_hWnd, f::itZessionPartner);
        if (partner.empty()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, window_, f::sZessionPartnerLeer);
            return 1;
        }
        // Stored only after both checks have passed. Setting the mark earlier would make the next
        // OK after a refusal take the branch for existing assignments and skip the checks.
        zediert_ = 1;
        datum_ = datum;
        partner_ = partner;
        return 0;
    }

    int zediert() const { return zediert_; }
    const tagKDATE& datum() const { return datum_; }
    const std::string& partner() const { return partner_; }

private:
    HWND window_;
    // The earliest date a new assignment may have.
    tagKDATE rgDatum_;
    int zediert_;
    tagKDATE datum_;
    std::string partner_;
};

}  // namespace

}  // namespace ktfibu

// The three pointers are input and output at once, and each may be null: the dialog then starts
// without mark, date or assignee, and that value is not returned.
int OPZession(HWND window, tagKDATE rgDatum, int* zediert, tagKDATE* datum, char* partner)
{
    ktfibu::ZessionDialog dialog(window, rgDatum, zediert ? *zediert : 0, datum ? *datum : tagKDATE{},
                                 partner ? partner : "");
    if (!dialog.Open(window, ktfibu::Instance(), "OPZession")) return 0;
    // Every end other than OK leaves the caller's values untouched.
    if (dialog.Run() != IDOK) return 0;
    if (zediert) *zediert = dialog.zediert();
    if (datum) *datum = dialog.datum();
    // The caller's buffer must hold kZessionPartSize bytes; a longer assignee is cut to fit and
    // terminated.
    if (partner) std::snprintf(partner, kZessionPartSize, "%s", dialog.partner().c_str());
    return 1;
}
