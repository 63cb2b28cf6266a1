/*
 * Prints a collected material or time list through the document print run and frees it.
 * PrintStoredMatZeitList drives the whole path for a stored document: options dialog, visit of the
 * positions, print. MatZeitListPrint opens the run on a position record that belongs to no stored
 * row, and PrintLines fills that same record anew for each line before handing it to the run.
 */
#include "AuftragLib/material_time_lists.h"

#include <memory>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_print.h"
#include "AuftragLib/module_instance.h"
#include "KtAbf2/document_records.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace {

using namespace auftraglib::docfields;

// Feeds the lines (those with a sum) and, for a time list, the total row
// to an open list run.
bool PrintLines(ABFPrintDocState* run, tagWUXRECORD* row, const auftraglib::MatZeitList& list)
{
    Currency total;
    for (const auftraglib::ListLine& line : list.lines()) {
        // An article replaced by its components has given its amount back and stands at zero, so
        // it drops out here, as does an article without any time.
        if (line.sum == Currency()) continue;
        ClearRecord(row);
        SetFieldValue(row, k::ABFPosArtNr, line.article.c_str());
        SetFieldValue(row, k::ABFPosName1, line.name1.c_str());
        SetFieldValue(row, k::ABFPosName2, line.name2.c_str());
        qvx::SetMoneyField(row, k::ABFPosMenge, line.sum);
        qvx::SetLongField(row, k::ABFPosNKS, line.decimals);
        SetFieldValue(row, k::ABFPosMengeStr,
                      auftraglib::ListQuantityText(line.sum, line.decimals, list.timeList()).c_str());
        SetFieldValue(row, k::ABFPosEinheit, line.unit.c_str());
        if (list.timeList()) {
            // The running total travels in the price field of the row: lines of 30 and 45 print
            // with totals 30 and 75.
            total += line.sum;
            qvx::SetMoneyField(row, k::ABFPosGPreis, total);
        }
        if (!ABFPrintDocPosition(run, 0)) return false;
    }
    // Only a time list ends with a total, sent as a text row without an article.
    if (!list.timeList()) return true;
    ClearRecord(row);
    SetFieldValue(row, k::ABFPosMengeStr, auftraglib::ListQuantityText(total, 0, true).c_str());
    qvx::SetLongField(row, k::ABFPosType, pos::kText);
    return ABFPrintDocPosition(run, 1) != 0;
}

}  // namespace

LONG MatZeitListPrint(tagWUXRECORD* document, LONG prepared, MatZeitListState* handle)
{
    // The list is released on every path, also when there is nothing to print.
    std::unique_ptr<MatZeitListState> state(handle);
    // Having nothing to print counts as success, so a cancelled dialog also gives 1.
    if (!document || !prepared || !state) return 1;
    const HWND window = state->mainWindow;
    qvx::RecordPtr row(CreateRecord(window, nullptr, "*ABFPos"));
    qvx::RecordPtr keys(dbCreateOpenRecord(window, nullptr, "*sSchlbez", kOpenRead));
    if (!row || !keys) return 0;
    const bool timeList = state->list.timeList();
    const std::string number = Str(document, k::ABFDocErfNr);
    const std::string title = qvx::LoadFormatted(auftraglib::Instance(),
                                                 timeList ? t::sZeitlisteTitel : t::sMateriallisteTitel, number.c_str());
    ABFPrintDocState* run = nullptr;
    // The run is given the record that PrintLines fills, so the record must outlive the run; it is
    // released only on return, after ABFPrintDocClose.
    if (!ABFPrintDocOpen(window, &run, title.c_str(), document, row.get(), nullptr, keys.get(), 1, 1, 1, 0, 0, 0, 0, 0,
                         nullptr, reinterpret_cast<void*>(static_cast<std::intptr_t>(timeList ? 1 : 0))))
        return 1;
    // The steps must run in this order, and the first failure skips the rest. The run is closed in
    // either case and is told by the 1 or 0 whether all steps succeeded.
    const bool ok = ABFPrintDocNextPass(run) && ABFPrintDocNextPass(run) && ABFPrintDocHeader(run) &&
                    PrintLines(run, row.get(), state->list) && ABFPrintDocFooter(run);
    ABFPrintDocClose(run, ok ? 1 : 0, nullptr);
    return 1;
}

namespace auftraglib {

LONG PrintStoredMatZeitList(HWND mainWindow, tagWUXRECORD* document, LONG timeList, const tagCY* factor)
{
    MatZeitListState* list = nullptr;
    // After a cancel the result is 0 and the list stays null; the call at the end accepts both.
    const LONG prepared = MatZeitListBegin(mainWindow, timeList, factor, Long(document, k::ABFDocZeit), &list);
    if (prepared) {
        qvx::RecordPtr positions = ktabf2::OpenPositions(mainWindow, kOpenRead);
        // For a time list this equals the normal type, so the test below lets only article rows
        // through; for a material list it admits components as well.
        const LONG material = timeList ? pos::kNormal : pos::kStueckliste;
        if (positions)
            ktabf2::VisitPositionsSorted(positions.get(), Long(document, k::ABFDocId), [&](tagWUXRECORD* p) {
                const LONG type = Long(p, k::ABFPosType);
                // A row of another type returns true so that the visit goes on to the next one.
                return (type != pos::kNormal && type != material) || MatZeitListAddPos(p, list);
            });
    }
    return MatZeitListPrint(document, prepared, list);
}

}  // namespace auftraglib
