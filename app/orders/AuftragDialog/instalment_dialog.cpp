// The dialog "ABFTeilzahlung": the due dates and amounts of an invoice paid
// in instalments. The rules of the plan are AuftragLib's (instalments.h);
// the dialog moves them between the table and the store.
#include "AuftragDialog/instalment_dialog.h"

#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragLib/instalments.h"
#include "KtAbf2/document_kinds.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;

namespace tzdlg {

using auftraglib::Instalment;

// Moves an invoice's instalment plan from the store into a table, lets the user edit or regenerate
// it, and stores it once nothing of the total is left over. open() creates the dialog and fills
// the table, the event handlers work on that table, and OnOk() goes through store(). The table
// itself holds the plan: tableRows() reads it afresh for every check, and row_ is the one scratch
// record that carries rows in and out. The caller's document record supplies total, currency and
// id, and is changed only after the plan was stored.
constexpr WORD kPlan = k::ABFTZDatum;  // the table, named by its first column

class InstalmentDialog : public CDlg {
public:
    InstalmentDialog(HWND mainWindow, tagWUXRECORD* document) : mainWindow_(mainWindow), document_(document) {}

    bool open()
    {
        row_.reset(CreateRecord(mainWindow_, Instance(), "#6330"));
        values_.reset(CreateRecord(mainWindow_, Instance(), "#5330"));
        qvx::RecordPtr stored(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFTZ", ktutils::kOpenRead));
        // A failure here makes DoTeilzahlungDlg() return 0, the same answer as for a cancelled
        // dialog.
        if (!row_ || !values_ || !stored || !Open(mainWindow_, Instance(), "ABFTeilzahlung")) return false;
        total_ = qvx::MoneyField(document_, k::ABFDocSumme);
        std::vector<Instalment> rows =
            auftraglib::ReadInstalments(stored.get(), qvx::LongField(document_, k::ABFDocId));
        // Without a stored plan the table starts with one row due today, because OnTableNewRow()
        // adds nothing to an empty table.
        if (rows.empty()) {
            Instalment first;
            GetCurDate(&first.due);
            rows.push_back(first);
        }
        show(rows);
        return true;
    }

    int OnInitDialog() override
    {
        const int currency = static_cast<int>(qvx::LongField(document_, k::ABFDocWaehrungIdx));
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(currency, code, sizeof code);
        const std::string unit = std::string(" [") + code + "]";
        SetItemValue(t::itTZEndbetragTitel, QVT_TEXT, (Text(t::sTZEndbetrag) + unit).c_str());
        SetItemValue(t::itTZRestTitel, QVT_TEXT, (Text(t::sTZVerbleiben) + unit).c_str());
        DlgTableItemSetTitle(m_hWnd, kPlan, k::ABFTZBetrag, 0, (Text(t::sTZBetrag) + unit).c_str());
        KtSetDlgWaehrung(m_hWnd, currency);
        SetItemValue(k::ABFDocSumme, QVT_CURRENCY, total_.CyPtr());
        EnableItem(k::ABFDocSumme, FALSE);
        EnableItem(t::tmpTZRest, FALSE);
        const LONG one = 1;
        SetItemValue(t::tmpTZRaten, QVT_LONG, &one);
        showRest();
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != t::itTZGleicheRaten) return 0;
        equalInstalments();
        return 1;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        // The same column id could occur elsewhere, so the table's handle is compared too; leaving
        // a date cell cannot change the rest.
        if (p->hItem == GetItem(kPlan) && p->nItemID == k::ABFTZBetrag) showRest();
        return 0;
    }

    // The table asks for a row after its last: the next due date a month
    // after the current row's, once that row has an amount.
    int OnTableNewRow(tagDLGEVENTPARAMS*) override
    {
        const std::vector<Instalment> rows = tableRows();
        const int count = static_cast<int>(rows.size());
        if (count >= auftraglib::kMaxInstalments) {
            DlgTableItemSetFocus(m_hWnd, kPlan, count - 1, k::ABFTZBetrag);
            return 1;
        }
        // The current index can be negative or lie beyond the rows read; the last row then stands
        // in. With no rows, count - 1 gives -1 and nothing is added.
        int current = DlgTableGetCurIndex(m_hWnd, kPlan);
        if (current < 0 || current >= count) current = count - 1;
        if (current < 0) return 1;
        const Instalment& at = rows[static_cast<std::size_t>(current)];
        if (at.amount == Currency()) return 1;
        // A current row due on 15 March proposes 15 April; the amount stays empty for the user to
        // enter.
        addRow({Currency(), auftraglib::DueMonthsAfter(at.due, 1)});
        DlgTableItemSetFocus(m_hWnd, kPlan, current + 1, k::ABFTZDatum);
        return 1;
    }

    int OnOk() override { return store() ? 0 : 1; }

private:
    void addRow(const Instalment& row)
    {
        // row_ still holds the row last written or read. Without clearing it, a row lacking an
        // amount or date would take over the previous one's, as both are set only when present.
        ClearRecord(row_.get());
        if (row.amount != Currency()) qvx::SetMoneyField(row_.get(), k::ABFTZBetrag, row.amount);
        if (row.due.year) SetFieldValue(row_.get(), k::ABFTZDatum, &row.due);
        DlgTableAddRecord(m_hWnd, kPlan, row_.get(), -1);
    }

    void show(const std::vector<Instalment>& rows)
    {
        DlgTableClear(m_hWnd, kPlan);
        for (const Instalment& row : rows) addRow(row);
    }

    // Overwrites row_, so it must not be called while addRow() is filling that record. A row that
    // cannot be fetched is left out, which makes the result shorter than the table.
    std::vector<Instalment> tableRows()
    {
        std::vector<Instalment> rows;
        for (int i = 0; i < DlgTableGetSize(m_hWnd, kPlan); ++i) {
            if (DlgTableGetRecord(m_hWnd, kPlan, row_.get(), i) < 0) continue;
            Instalment row;
            row.amount = qvx::MoneyField(row_.get(), k::ABFTZBetrag);
            GetFieldValue(row_.get(), k::ABFTZDatum, &row.due);
            rows.push_back(row);
        }
        return rows;
    }

    // Recomputed from the table each time instead of being kept, so the rest on screen and the one
    // store() tests come from the same calculation.
    Currency showRest()
    {
        Currency rest = auftraglib::UnscheduledRest(total_, tableRows());
        SetItemValue(t::tmpTZRest, QVT_CURRENCY, rest.CyPtr());
        return rest;
    }

    void equalInstalments()
    {
        // Starts at 0, so a field that yields no number ends in the message below. Both limits are
        // checked before show() clears the table: a refused count leaves the user's rows alone.
        LONG count = 0;
        GetItemValue(t::tmpTZRaten, QVT_LONG, &count);
        if (count < 1) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sTZAnzahlFehlt);
            return;
        }
        if (count > auftraglib::kMaxInstalments) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sTZZuVieleRaten, auftraglib::kMaxInstalments);
            return;
        }
        const std::vector<Instalment> rows = tableRows();
        // Taken before the rows are replaced: a first row due on 10 May keeps that date as the
        // start of the new plan. An empty table or undated first row gives year 0 and falls back
        // to today.
        tagKDATE first = rows.empty() ? tagKDATE{} : rows.front().due;
        if (!first.year) GetCurDate(&first);
        show(auftraglib::EqualInstalments(total_, static_cast<int>(count), first));
        showRest();
    }

    bool store()
    {
        const std::vector<Instalment> rows = tableRows();
        // Any rest other than zero is refused, and the call also refreshes the displayed value the
        // message refers to.
        if (showRest() != Currency()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sTZNichtAufgeteilt);
            return false;
        }
        // Only a row with an amount needs a date, so an empty last row does not block storing.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].amount != Currency() && !rows[i].due.year) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sTZDatumFehlt);
                DlgTableItemSetFocus(m_hWnd, kPlan, static_cast<int>(i), k::ABFTZDatum);
                return false;
            }
        // Comes before the changes to the document: if storing fails, its instalment mark and
        // discount terms stay as they were.
        if (!auftraglib::StoreInstalments(mainWindow_, qvx::LongField(document_, k::ABFDocId), rows)) return false;
        // Instalments replace the cash discount.
        const LONG yes = 1;
        SetFieldValue(document_, k::ABFDocTeilzahlung, &yes);
        for (WORD field : {k::ABFDocSktTage1, k::ABFDocSktSatz1, k::ABFDocSktTage2, k::ABFDocSktSatz2,
                           k::ABFDocSktTage3})
            ClearField(document_, field);
        return true;
    }

    HWND mainWindow_;
    // Borrowed from the caller and must outlive the dialog; store() writes to it.
    tagWUXRECORD* document_;
    qvx::RecordPtr row_, values_;
    Currency total_;
};

}  // namespace tzdlg

LONG DoTeilzahlungDlg(HWND mainWindow, tagWUXRECORD* document)
{
    // Answers 1 so that a caller such as saveForPrint() carries on printing when there is no plan
    // to ask for.
    if (!document || FieldValueIsNull(document, k::ABFDocTeilzahlung)) return 1;
    const LONG kind = qvx::LongField(document, k::ABFDocVisType);
    if (kind != ktabf2::doc_kind::kRechnung && kind != ktabf2::doc_kind::kRechnungLief) return 1;
    tzdlg::InstalmentDialog dialog(mainWindow, document);
    if (!dialog.open()) return 0;
    // Any result of Run() other than 1 becomes 0, which stops the print or queueing in
    // saveForPrint().
    return dialog.Run() == 1 ? 1 : 0;
}

}  // namespace auftragdlg
