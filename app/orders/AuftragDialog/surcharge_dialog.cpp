// The dialog "Zuschlag" on a surcharge row: number, name, range, rate and
// options of the surcharge, with the list of the values a range can take
// ("ZuschlagListe"). It works on a record of the surcharge master.
#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/pos_rows_support.h"
#include "AuftragDialog/surcharge_rules.h"
#include "KtAbf/surcharges.h"
#include "KtAbf2/document_kinds.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace pos = ktabf2::pos_type;

namespace surchdlg {

constexpr LONG kTaxKeys = 13, kRevenueGroups = 9;  // code-table kinds

// The values a range of the kind can take: those of the rows above the
// surcharge row, each once (without regard to case), in row order;
// position numbers of every row, article groups and numbers of normal
// positions only.
std::vector<std::string> rangeValues(int row, LONG kind)
{
    std::vector<std::string> values;
    PosRowRecord r;
    // The walk ends at the first row that cannot be read, so a row below a gap would not be
    // offered even if it lies above the surcharge.
    for (int i = 0; i < row && r.read(i); ++i) {
        if (kind != ktabf::kZuschlPosition && qvx::LongField(r.get(), k::ABFPosType) != pos::kNormal) continue;
        // A kind other than group or article falls through to the position number, the same
        // default that OnOk and fill use.
        const WORD field = kind == ktabf::kZuschlGruppe    ? WORD(k::ABFPosArtGrp)
                           : kind == ktabf::kZuschlArtikel ? WORD(k::ABFPosArtNr)
                                                           : WORD(k::ABFPosNr);
        const std::string value = qvx::TextField(r.get(), field);
        if (value.empty()) continue;
        bool known = false;
        // The first spelling wins: with "Ab" in row 0 and "AB" in row 2, the list holds just "Ab".
        for (const std::string& v : values) known = known || qvx::compareNoCase(v, value) == 0;
        if (!known) values.push_back(value);
    }
    return values;
}

// Takes its values by move and hands the result back in chosen, which the caller reads after Run.
// The kind only selects the title here; the filtering by kind has already happened in rangeValues.
class RangeList : public CDlg {
public:
    RangeList(std::vector<std::string> values, LONG kind, std::string current)
        : values_(std::move(values)), kind_(kind), current_(std::move(current))
    {
    }
    int OnInitDialog() override
    {
        const UINT title = kind_ == ktabf::kZuschlGruppe    ? t::sZuschlListeGruppe
                           : kind_ == ktabf::kZuschlArtikel ? t::sZuschlListeArtikel
                                                            : t::sZuschlListePosition;
        SetItemFormat(t::itZuschlListe, Text(title).c_str());
        for (std::size_t i = 0; i < values_.size(); ++i) {
            ListAddString(t::itZuschlListe, values_[i].c_str(), static_cast<LONG>(i));
            // Preselects the value now in the range field, ignoring case as rangeValues does. A
            // current value that is not among the rows leaves the list without a selection made
            // here.
            if (qvx::compareNoCase(values_[i], current_) == 0)
                DlgListSetCurIndex(m_hWnd, t::itZuschlListe, static_cast<int>(i));
        }
        return 0;
    }
    int OnOk() override
    {
        // The list index is used directly as an index into values_, so the list has to show the
        // entries in the order in which OnInitDialog added them.
        const int index = ListGetCurIndex(t::itZuschlListe);
        // Without a valid selection the result is 1 and chosen stays untouched; only the path that
        // sets chosen returns 0.
        if (index < 0 || index >= static_cast<int>(values_.size())) return 1;
        chosen = values_[static_cast<std::size_t>(index)];
        return 0;
    }
    std::string chosen;

private:
    std::vector<std::string> values_;
    LONG kind_;
    std::string current_;
};

// Edits a copy: work_ holds what the form shows, row_record_ the table row, and the row is first
// written in OnOk, so leaving the dialog another way changes no position. open() has to succeed
// before Run(), since it creates the record, the window and before_.
class SurchargeDialog : public CDlg {
public:
    SurchargeDialog(HWND mainWindow, int row) : mainWindow_(mainWindow), row_(row) {}

    bool open()
    {
        work_.reset(CreateRecord(mainWindow_, nullptr, "*Zuschlag"));
        // The order matters: both records must be there before the window is opened, and fill
        // needs the window because it sets check boxes and combos.
        if (!work_ || !row_record_.read(row_) || !Open(mainWindow_, Instance(), "Zuschlag")) return false;
        fill();
        return true;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != t::itZuschlAusweisen) return 0;
        // Ticking the box ticks and locks the other two. Unticking passes on their present state,
        // so both stay ticked but can now be changed: a surcharge just turned into a covered one
        // starts on material and time.
        showOptions(checked(t::itZuschlAusweisen), checked(t::itZuschlMaterial), checked(t::itZuschlZeit));
        return 1;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        // Factor and percent express the same rate, so leaving either one passes its ID on as the
        // field that was edited. OnOk reads only the percent.
        if (p->nItemID == k::ZuschlFaktor || p->nItemID == k::ZuschlProzent) ZuschlagReCalcRate(m_hWnd, p->nItemID);
        return 0;
    }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        // Fetches the unsaved input first; the search text, the range kind and the current range
        // value below are all read from work_.
        GetRecord(work_.get());
        if (p->nItemID == k::ZuschlNr) {
            qvx::RecordPtr master(dbCreateOpenRecord(mainWindow_, nullptr, "*Zuschlag", ktutils::kOpenRead));
            if (master && BrowseZuschlag(mainWindow_, master.get(), qvx::TextField(work_.get(), k::ZuschlNr).c_str(),
                                         k::ZuschlNr)) {
                // The master record replaces the whole form, not just the number. The row itself
                // stays as it is until OnOk.
                CopyRecord(work_.get(), master.get());
                SetRecord(work_.get());
                // The options are check boxes without a field handled by SetRecord here, so they
                // are set from the master's flags separately.
                const LONG flags = qvx::LongField(master.get(), k::ZuschlFlags);
                showOptions(!IsCoveredSurcharge(flags), flags & kSurchargeOnMaterial, flags & kSurchargeOnTime);
            }
            return 1;
        }
        if (p->nItemID != k::ZuschlVon && p->nItemID != k::ZuschlBis) return 0;
        const LONG kind = qvx::LongField(work_.get(), k::ZuschlTyp);
        // Uses the kind now chosen in the form, not the one stored in the row. The choice goes
        // into the window item only and reaches work_ with the next GetRecord.
        RangeList list(rangeValues(row_, kind), kind, qvx::TextField(work_.get(), p->nItemID));
        if (list.Open(m_hWnd, Instance(), "ZuschlagListe") && list.Run() == 1)
            SetItemValue(p->nItemID, QVT_TEXT, list.chosen.c_str());
        return 1;
    }

    int OnOk() override
    {
        GetRecord(work_.get());
        tagWUXRECORD* r = row_record_.get();
        // The state from when the dialog was filled; UpdateCoveredPositions needs it to take the
        // old share out of the positions while it adds the new one.
        const SurchargeDef before = before_;
        LONG kind = qvx::LongField(work_.get(), k::ZuschlTyp);
        if (kind != ktabf::kZuschlGruppe && kind != ktabf::kZuschlArtikel) kind = ktabf::kZuschlPosition;
        CopyField(r, k::ABFPosArtNr, work_.get(), k::ZuschlNr);
        CopyField(r, k::ABFPosName1, work_.get(), k::ZuschlName1);
        // Both ends of the range share one field of the row, the second name; the kind that tells
        // how to read them goes into ABFPosNKS.
        SetFieldValue(r, k::ABFPosName2,
                      ktabf::EncodeRange(qvx::TextField(work_.get(), k::ZuschlVon), qvx::TextField(work_.get(), k::ZuschlBis))
                          .c_str());
        qvx::SetLongField(r, k::ABFPosNKS, kind);
        const Currency percent = qvx::MoneyField(work_.get(), k::ZuschlProzent);
        qvx::SetMoneyField(r, k::ABFPosMenge, percent);
        SetFieldValue(r, k::ABFPosMengeStr, percent.ToStr(2, 0).c_str());
        // A shown surcharge stores kSurchargeShown alone, although its material and time boxes are
        // ticked. A covered one with only material ticked stores kSurchargeHidden |
        // kSurchargeOnMaterial.
        const LONG flags = checked(t::itZuschlAusweisen)
                               ? kSurchargeShown
                               : kSurchargeHidden | (checked(t::itZuschlMaterial) ? kSurchargeOnMaterial : 0) |
                                     (checked(t::itZuschlZeit) ? kSurchargeOnTime : 0);
        qvx::SetLongField(r, k::ABFPosFlag, flags);
        // The row must be in the table before the next calls, because they take only its index and
        // read it again. ComputeSurchargeRow writes the new amount there, not into r, so r may
        // serve for the definition below but must not be written back afterwards.
        WritePosRow(row_, r);
        ComputeSurchargeRow(row_);
        SetupSurchargeRow(Win().mainDlg, row_);
        const SurchargeDef after = SurchargeOf(r, row_);
        UpdateCoveredPositions(row_, &before, &after);
        // Comes after the computation, since it books the total that ComputeSurchargeRow has
        // stored.
        RebookSurchargeRow(row_);
        return 0;
    }

private:
    bool checked(WORD item) { return ktutils::IsChecked(m_hWnd, item); }

    void fill()
    {
        tagWUXRECORD* r = row_record_.get();
        tagWUXRECORD* w = work_.get();
        ClearRecord(w);
        CopyField(w, k::ZuschlNr, r, k::ABFPosArtNr);
        CopyField(w, k::ZuschlName1, r, k::ABFPosName1);
        qvx::SetLongField(w, k::ZuschlUStArt, qvx::LongField(r, k::ABFPosUStIdx));
        qvx::SetLongField(w, k::ZuschlErlGrp, qvx::LongField(r, k::ABFPosErlGrp));
        // Kept for OnOk as the state before editing; the kind is normalised so that the form and
        // the later comparison use the same one.
        before_ = SurchargeOf(r, row_);
        if (before_.kind != ktabf::kZuschlGruppe && before_.kind != ktabf::kZuschlArtikel)
            before_.kind = ktabf::kZuschlPosition;
        // A new surcharge on position numbers reaches from the first row to itself.
        if (qvx::TextField(r, k::ABFPosName2).empty() && before_.kind == ktabf::kZuschlPosition) {
            // For a surcharge numbered 5 under a first row numbered 1, the form proposes 1 to 5.
            // If row 0 cannot be read, the start stays as SurchargeOf gave it.
            PosRowRecord first;
            if (first.read(0)) before_.from = qvx::TextField(first.get(), k::ABFPosNr);
            before_.to = qvx::TextField(r, k::ABFPosNr);
        }
        SetFieldValue(w, k::ZuschlVon, before_.from.c_str());
        SetFieldValue(w, k::ZuschlBis, before_.to.c_str());
        qvx::SetLongField(w, k::ZuschlTyp, before_.kind);
        qvx::SetMoneyField(w, k::ZuschlProzent, before_.rate);
        qvx::SetMoneyField(w, k::ZuschlFaktor, ktabf::FactorFromPercent(before_.rate));
        // The combos get their entries before SetRecord puts the row's keys into them.
        FillComboSchlbez(mainWindow_, m_hWnd, k::ZuschlUStArt, kTaxKeys, FALSE, nullptr);
        FillComboSchlbez(mainWindow_, m_hWnd, k::ZuschlErlGrp, kRevenueGroups, FALSE, nullptr);
        SetRecord(w);
        showOptions(!IsCoveredSurcharge(before_.flags), before_.flags & kSurchargeOnMaterial,
                    before_.flags & kSurchargeOnTime);
    }

    // A shown surcharge lies on everything and has its own tax key and
    // revenue group; a covered one lies on material or working time.
    void showOptions(bool shown, bool material, bool time)
    {
        // Shown overrides the other two arguments: showOptions(true, false, false) still ticks
        // material and time. The two enable loops are opposites, so either the material and time
        // boxes or the tax key and revenue group can be edited.
        CheckButton(t::itZuschlAusweisen, shown ? TRUE : FALSE);
        CheckButton(t::itZuschlMaterial, shown || material ? TRUE : FALSE);
        CheckButton(t::itZuschlZeit, shown || time ? TRUE : FALSE);
        for (WORD item : {WORD(t::itZuschlMaterial), WORD(t::itZuschlZeit)}) EnableItem(item, shown ? FALSE : TRUE);
        for (WORD item : {WORD(k::ZuschlUStArt), WORD(k::ZuschlErlGrp)}) EnableItem(item, shown ? TRUE : FALSE);
    }

    HWND mainWindow_;
    int row_;
    PosRowRecord row_record_;
    qvx::RecordPtr work_;
    // Filled by fill() and not updated while the dialog is open.
    SurchargeDef before_;
};

}  // namespace surchdlg

LONG SurchargeDlg(HWND mainWindow, int row)
{
    if (PosRowKind(row) != pos::kZuschlag) return 0;
    surchdlg::SurchargeDialog dialog(mainWindow, row);
    if (!dialog.open()) return 0;
    // The document is marked as changed only after the dialog was confirmed; a row of another
    // kind, a failed open and a cancelled dialog all return 0.
    if (dialog.Run() != 1) return 0;
    MarkDocChanged();
    return 1;
}

}  // namespace auftragdlg
