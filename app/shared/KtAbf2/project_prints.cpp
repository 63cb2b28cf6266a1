/*
 * Prints the status, overview and history of projects through three forms. Each print gets its
 * records and rows first and returns early on failure or without data, before a form is opened.
 * printForm then frames the job and calls a body that binds block numbers to records; from there
 * on, printing means filling a record and calling FormPrintBlock. Several blocks share one line
 * record, so it must hold the right values at each call and stay alive until printForm returns.
 */
#include "KtAbf2/project_prints.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "KtAbf2/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;

namespace ktabf2::projects {

namespace {

// These numbers address blocks of the form "Projektstatus" and must match it. The overview's form
// numbers its blocks differently: 5 is the footer here but the customer there.
enum Block : int {
    kFirstHeader = 1,
    kHeader = 2,
    kProject = 3,
    kFooter = 5,
    kOrder = 6,
    kLine = 7,
    kOrderSum = 8,
    kProjectSum = 9
};

// A missing share leaves the field empty, which keeps "nothing to compare with" apart from a real
// share of 0. The temporary text lives until the call ends, so passing its c_str() is fine.
void setShare(tagWUXRECORD* line, WORD field, const std::optional<Currency>& share)
{
    SetFieldValue(line, field, share ? share->ToStr(2, 0).c_str() : "");
}

// The values and their shares into the line record.
void setValues(tagWUXRECORD* line, const StatusValues& v)
{
    qvx::SetMoneyField(line, s::PrjStWertBestellt, v.ordered);
    qvx::SetMoneyField(line, s::PrjStWertGeliefert, v.delivered);
    qvx::SetMoneyField(line, s::PrjStWertBerechnet, v.invoiced);
    setShare(line, s::PrjStSatzGeliefert, v.deliveredPercent());
    setShare(line, s::PrjStSatzBerechnet, v.invoicedPercent());
}

// An order, with details its lines, and its sums.
bool printOrder(HFORM form, tagWUXRECORD* line, const StatusOrder& o, bool details)
{
    // Cleared once per order, not per line: number and customer set here remain in the record for
    // the line and sum blocks.
    ClearRecord(line);
    SetFieldValue(line, s::PrjStAuftragNr, o.number.c_str());
    SetFieldValue(line, s::PrjStKunde, o.customer.c_str());
    bool ok = FormPrintBlock(form, kOrder) != 0;
    // Without details the loop runs over an empty list, so the order prints just its heading and
    // its sums.
    for (const StatusLine& l : details ? o.lines : std::vector<StatusLine>{}) {
        SetFieldValue(line, s::PrjStArtNr, l.article.c_str());
        SetFieldValue(line, s::PrjStName, l.name.c_str());
        qvx::SetMoneyField(line, s::PrjStEPreis, l.unitPrice);
        qvx::SetMoneyField(line, s::PrjStBestellt, l.qtyOrdered);
        qvx::SetMoneyField(line, s::PrjStGeliefert, l.qtyDelivered);
        qvx::SetMoneyField(line, s::PrjStBerechnet, l.qtyInvoiced);
        setValues(line, l.values);
        // The print call stands to the left of && so that it still runs after an earlier block
        // failed; the other way round, the first failure would suppress all later blocks.
        ok = FormPrintBlock(form, kLine) && ok;
    }
    // The sums replace the values of the last line in the shared record. They come ready from
    // CollectStatus and cover all lines, even when none were printed.
    setValues(line, o.sums);
    return FormPrintBlock(form, kOrderSum) && ok;
}

// The project of the number in the record; only its number when missing.
void findProject(tagWUXRECORD* project, const std::string& number)
{
    ClearRecord(project);
    SetFieldValue(project, k::ABFProjNr, number.c_str());
    if (dbFind(project, k::ABFProjNr)) return;
    // Cleared and set again so that a miss leaves nothing but the number, whatever the search did
    // to the record. The project block can then still be printed for documents whose project is
    // not found.
    ClearRecord(project);
    SetFieldValue(project, k::ABFProjNr, number.c_str());
}

// Opens the form of this library, lets `body` bind its records and print
// header and blocks, then prints the footer and the job.
LONG printForm(HWND mainWindow, UINT title, const char* name, int currency, const std::function<bool(HFORM)>& body)
{
    const std::string titleText = Text(title);
    HFORM form = FormInit(mainWindow, titleText.c_str());
    if (!form) return kPrintFailed;
    // A form that cannot be opened is told apart from a failed print by kNoForm. FormExit is
    // needed on this path too, since FormInit has already succeeded.
    if (!FormOpen(form, "KtAbf2", name, 6)) {
        FormExit(form);
        return kNoForm;
    }
    FormSetSysFields(mainWindow, form, titleText.c_str(), StatisticsCurrency(mainWindow), currency, TRUE, -1);
    bool ok = body(form);
    // A failed body does not cut the job short: footer, close, print and exit still follow in this
    // order, and `ok` just remembers the failure for the result.
    ok = FormPrintFooter(form) && ok;
    FormClose(form);
    ok = FormPrint(form) && ok;
    FormExit(form);
    return ok ? kPrinted : kPrintFailed;
}

}  // namespace

LONG PrintProjectStatus(HWND mainWindow, const Range& projects, const Range& customers, bool details, int currency)
{
    std::vector<ProjectStatus> status;
    qvx::RecordPtr project(dbCreateOpenRecord(mainWindow, nullptr, "*ABFProj", 3));
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), 6030));
    // The order of the tests matters: the data is collected only if both records could be created.
    if (!project || !line || !CollectStatus(mainWindow, projects, customers, &status)) return kPrintFailed;
    if (status.empty()) return kNoData;

    return printForm(mainWindow, s::sProjStatusTitel, "Projektstatus", currency, [&](HFORM form) {
        FormSetRecord(form, SETFIRSTHEADER, kFirstHeader, nullptr);
        FormSetRecord(form, SETHEADER, kHeader, nullptr);
        FormSetRecord(form, SETFOOTER, kFooter, nullptr);
        FormSetRecord(form, SETLASTFOOTER, kFooter, nullptr);
        FormSetRecord(form, SETBLOCK, kProject, project.get());
        // One record serves the order, line and sum blocks, while the project block has its own,
        // so printing orders does not disturb the project's fields.
        for (int block : {kOrder, kLine, kOrderSum, kProjectSum}) FormSetRecord(form, SETBLOCK, block, line.get());
        bool ok = FormPrintHeader(form) != 0;
        for (const ProjectStatus& p : status) {
            findProject(project.get(), p.project);
            ok = FormPrintBlock(form, kProject) && ok;
            for (const StatusOrder& o : p.orders) ok = printOrder(form, line.get(), o, details) && ok;
            // The project's shares are those of its sums, not of its last order.
            setValues(line.get(), p.sums);
            ok = FormPrintBlock(form, kProjectSum) && ok;
        }
        return ok;
    });
}

LONG PrintProjectOverview(HWND mainWindow, const Range& projects, const Range& customers, LONG option, int currency)
{
    // Checked before anything is opened or read: -1 or 3 ends here with kNoData.
    if (option < kDocumentsAndReports || option > kReportsOnly) return kNoData;
    // With kReportsOnly the row loop below gets an empty list, so each project prints its project
    // block alone.
    const bool documents = option != kReportsOnly;
    std::vector<ProjectOverview> overview;
    qvx::RecordPtr project(dbCreateOpenRecord(mainWindow, nullptr, "*ABFProj", 3));
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), 6028));
    if (!project || !line || !CollectOverview(mainWindow, projects, customers, &overview)) return kPrintFailed;
    if (overview.empty()) return kNoData;

    enum : int { kOvHeader = 2, kOvProject = 3, kOvFooter = 4, kOvCustomer = 5, kOvOrder = 6, kOvDocument = 7 };
    return printForm(mainWindow, s::sProjUebersichtTitel, "Projektübersicht", currency, [&](HFORM form) {
        FormSetRecord(form, SETFIRSTHEADER, 1, nullptr);
        FormSetRecord(form, SETHEADER, kOvHeader, nullptr);
        FormSetRecord(form, SETFOOTER, kOvFooter, nullptr);
        FormSetRecord(form, SETLASTFOOTER, kOvFooter, nullptr);
        FormSetRecord(form, SETBLOCK, kOvProject, project.get());
        for (int block : {kOvCustomer, kOvOrder, kOvDocument}) FormSetRecord(form, SETBLOCK, block, line.get());
        bool ok = FormPrintHeader(form) != 0;
        for (const ProjectOverview& p : overview) {
            findProject(project.get(), p.project);
            ok = FormPrintBlock(form, kOvProject) && ok;
            std::string customer;
            for (const OverviewRow& row : documents ? p.rows : std::vector<OverviewRow>{}) {
                const HistoryRow& d = row.document;
                // Cleared for each row so that no field of the previous document shows through.
                ClearRecord(line.get());
                SetFieldValue(line.get(), s::PrjUeKunde, d.customer.c_str());
                SetFieldValue(line.get(), s::PrjUeKurzbez, d.name.c_str());
                if (&row == &p.rows.front() || d.customer != customer) ok = FormPrintBlock(form, kOvCustomer) && ok;
                customer = d.customer;
                SetFieldValue(line.get(), s::PrjUeArt, KindText(d.kind).c_str());
                SetFieldValue(line.get(), s::PrjUeNr, d.number.c_str());
                SetFieldValue(line.get(), s::PrjUeDatum, &d.date);
                SetFieldValue(line.get(), s::PrjUeAuftragNr, d.orderNumber.c_str());
                // value_or covers the optional type; CollectOverview sets a total for every row,
                // so the zero is no more than a fallback.
                qvx::SetMoneyField(line.get(), s::PrjUeSumme, d.total.value_or(Currency()));
                // Both sums are running totals up to and including this row, already worked out by
                // CollectOverview; nothing is added up while printing.
                qvx::SetMoneyField(line.get(), s::SummeAuftrag, row.orderSum);
                qvx::SetMoneyField(line.get(), s::SummeProjekt, row.projectSum);
                ok = FormPrintBlock(form, row.isOrder ? kOvOrder : kOvDocument) && ok;
            }
        }
        return ok;
    });
}

LONG PrintProjectHistory(HWND mainWindow, const std::string& project, const std::vector<HistoryRow>& rows)
{
    qvx::RecordPtr projects(dbCreateOpenRecord(mainWindow, nullptr, "*ABFProj", 3));
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), "$ProjInf"));
    if (!projects || !line) return kPrintFailed;
    if (rows.empty()) return kNoData;
    // The header blocks are bound to this record, so it has to be filled before FormPrintHeader
    // runs.
    findProject(projects.get(), project);
    // Sorted in a copy, because the caller's rows are const and also belong to the open dialog.
    std::vector<HistoryRow> byDate = rows;
    // The stable sort keeps the incoming order, kind and then number, for documents of the same
    // day. Rows without a date count as day 0 and come first.
    std::stable_sort(byDate.begin(), byDate.end(), [](const HistoryRow& a, const HistoryRow& b) {
        return DateToJulian(&a.date) < DateToJulian(&b.date);
    });

    return printForm(mainWindow, s::sProjInfDruckTitel, "Projekthistorie", -1, [&](HFORM form) {
        FormSetRecord(form, SETFIRSTHEADER, 1, projects.get());
        FormSetRecord(form, SETHEADER, 1, projects.get());
        FormSetRecord(form, SETFOOTER, 3, nullptr);
        FormSetRecord(form, SETLASTFOOTER, 3, nullptr);
        FormSetRecord(form, SETBLOCK, 2, line.get());
        bool ok = FormPrintHeader(form) != 0;
        for (const HistoryRow& row : byDate) {
            ClearRecord(line.get());
            SetFieldValue(line.get(), s::ProjInfTypTXT, KindText(row.kind).c_str());
            SetFieldValue(line.get(), s::ProjInfErfNr, row.number.c_str());
            SetFieldValue(line.get(), s::ProjInfDatum, &row.date);
            SetFieldValue(line.get(), s::ProjInfKunde, row.customer.c_str());
            SetFieldValue(line.get(), s::ProjInfKzBez, row.name.c_str());
            // Correspondence rows have no total; their field stays empty instead of showing 0.00.
            SetFieldValue(line.get(), s::ProjInfEndSumme, row.total ? row.total->ToStr(2, 0).c_str() : "");
            SetFieldValue(line.get(), s::ProjInfAuftragNr, row.orderNumber.c_str());
            ok = FormPrintBlock(form, 2) && ok;
        }
        return ok;
    });
}

}  // namespace ktabf2::projects
