// The protocol of a stored DATEV batch: the list of its protocol rows with
// the master data a finding refers to, the print of the protocol (a
// confirmed print marks the batch printed) and the print of the list of
// batches.
#include <cstdio>
#include <string>

#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu2/datev_exchange.h"
#include "KtFibu2/module_instance.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "host/print_selection.h"
#include "ids/KtFibu2.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu2;

namespace ktfibu2::datev {
namespace {

constexpr char kFormLibrary[] = "KtFibu2";
constexpr WORD kCmdPrint = 1210;
constexpr int kProtocolFooter = 7;

qvx::RecordPtr OpenBatches(HWND main, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(main, Instance(), "$sVorlauf", mode));
}

// The stored batch into the record; false when there is none.
bool FindBatch(tagWUXRECORD* r, LONG batchNr)
{
    // The key goes into the record first, because dbFind is given just the field and takes the
    // number to look for from there.
    qvx::SetLongField(r, f::VorLfdNr, batchNr);
    return dbFind(r, f::VorLfdNr) != FALSE;
}

// Opens the table a second time with write access, finds the batch and changes one field of the
// row found, so the update carries its other fields as stored. False when the table, the row or
// the update fails.
bool MarkPrinted(HWND main, LONG batchNr)
{
    qvx::RecordPtr r = OpenBatches(main, ktutils::kOpenReadWrite);
    if (!r || !FindBatch(r.get(), batchNr)) return false;
    qvx::SetLongField(r.get(), f::VorGedruckt, 1);
    return dbUpdate(r.get(), f::VorLfdNr) != FALSE;
}

// The from and to records of a print range over the rows' table, cleared.
struct Range {
    // Both stay null when the rows could not be opened or the copy failed, so one call of valid()
    // covers either failure and must come before the records are used.
    qvx::RecordPtr from, to;
    explicit Range(const qvx::RecordPtr& rows)
        : from(rows ? CreateDuplicateRecord(rows.get()) : nullptr),
          to(rows ? CreateDuplicateRecord(rows.get()) : nullptr)
    {
        if (from) ClearRecord(from.get());
        if (to) ClearRecord(to.get());
    }
    bool valid() const { return from && to; }
};

// The two branches need texts with different placeholders: with a direction they are direction,
// batch, number and the year's last two digits, without one batch, number and the full year. 2003
// thus becomes 3 in the first and 2003 in the second. snprintf cuts the result at 255 characters.
std::string Format(UINT id, const char* direction, const ProtocolView& v)
{
    char text[256];
    const std::string format = Text(id);
    if (direction)
        std::snprintf(text, sizeof text, format.c_str(), direction, static_cast<unsigned long>(v.batchNr),
                      static_cast<unsigned>(v.settlementNr), static_cast<unsigned>(v.settlementYear % 100));
    else
        std::snprintf(text, sizeof text, format.c_str(), static_cast<unsigned long>(v.batchNr),
                      static_cast<unsigned>(v.settlementNr), static_cast<unsigned>(v.settlementYear));
    return text;
}

std::string KindTitle(LONG kind)
{
    switch (kind) {
    case kLabels: return Text(f::sDatevArtBeschriftungen);
    case kMovements: return Text(f::sDatevArtBewegungen);
    case kTurnovers: return Text(f::sDatevArtUmsaetze);
    default: return Text(f::sDatevArtSalden);
    }
}

// The rows of one batch only, whatever range the user chose.
int OneBatch(tagWUXRECORD* row, void* user)
{
    // The pointer is the view PrintProtocol hands over; its kind tells which table the row is from
    // and so which batch field to compare. 1 keeps the row, 0 leaves it out.
    const auto* v = static_cast<const ProtocolView*>(user);
    return qvx::LongField(row, v->kind == kLabels ? f::BeschrVorlNr : f::BuchVorlNr) == v->batchNr ? 1 : 0;
}

int OneDirection(tagWUXRECORD* row, void* user)
{
    // The stored flag is made a bool first, so a nonzero value other than 1 still counts as an
    // export.
    return (qvx::LongField(row, f::VorExport) != 0) == *static_cast<const bool*>(user) ? 1 : 0;
}

// The list of protocol rows; its print and master-data commands.
int ProtocolEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    // The address of ShowProtocol's local view, valid as long as its list is open. Printing
    // through it sets the printed flag that ShowProtocol reads afterwards.
    auto* view = reinterpret_cast<ProtocolView*>(user);
    if (event != BREVENT_COMMAND) return 0;
    if (p->nID == kCmdPrint) {
        PrintProtocol(view->main, *view);
        return 1;
    }
    // The bounds must enclose the cases of DatevStammBearbeiten; an ID in between without a case
    // is swallowed there without effect.
    if (p->nID >= kCmdMasterFirst && p->nID <= kCmdMasterLast) {
        DatevStammBearbeiten(view->main, p->nID);
        return 1;
    }
    return 0;
}

}  // namespace

LONG DatevStammBearbeiten(HWND main, UINT commandId)
{
    switch (commandId) {
    case kCmdMasterFirst: BrowseSachKto(main, nullptr, "", "*"); break;
    case kCmdMasterFirst + 1: BrowsePersKto(main, nullptr, "", 'D'); break;
    case kCmdMasterFirst + 2: BrowsePersKto(main, nullptr, "", 'K'); break;
    case kCmdMasterFirst + 3: BrowseStTab(main, 'U'); break;
    case kCmdMasterFirst + 4: BrowseStTab(main, 'V'); break;
    case kCmdMasterLast: BrowseFestKto(main); break;
    default: break;
    }
    return 0;
}

bool ReadProtocolView(HWND main, LONG batchNr, ProtocolView& view)
{
    qvx::RecordPtr r = OpenBatches(main, ktutils::kOpenRead);
    // Checked before the first assignment, so a missing batch leaves the caller's view unchanged.
    if (!r || !FindBatch(r.get(), batchNr)) return false;
    view.main = main;
    view.batchNr = batchNr;
    view.kind = qvx::LongField(r.get(), f::VorUebergabeVon);
    view.settlementYear = qvx::LongField(r.get(), f::VorAbrechnungsJahr);
    view.settlementNr = qvx::LongField(r.get(), f::VorAbrechnungsNr);
    view.trial = qvx::LongField(r.get(), f::VorProbelauf) != 0;
    view.printed = qvx::LongField(r.get(), f::VorGedruckt) != 0;
    view.exportDirection = qvx::LongField(r.get(), f::VorExport) != 0;
    return true;
}

// True means that the list was shown and that a newly confirmed print, if there was one, has been
// stored. PrintProtocol reports such a print through the view, not through a return value.
bool ShowProtocol(HWND main, LONG batchNr)
{
    ProtocolView view;
    if (!ReadProtocolView(main, batchNr, view)) return false;
    const bool labels = view.kind == kLabels;
    qvx::RecordPtr rows(dbCreateOpenRecord(main, Instance(), labels ? "$sBeschr" : "$sBuch", ktutils::kOpenRead));
    if (!rows) {
        DLLMsgBox(Instance(), ktutils::kWarningBox, main, f::sDatevProtokollZugriff);
        return false;
    }
    HBROWSER list = BrowserOpen(main, Instance(), labels ? "BrBeschrSaetze" : "BrBuchSaetze", rows.get(), BRF_SEARCH,
                                reinterpret_cast<LPARAM>(&view));
    if (!list) return false;
    BrowserOnEvent(list, ProtocolEvent);
    BrowserSetSQLFilter(list, labels ? "BeschrVorlNr = ?" : "BuchVorlNr = ?", {batchNr});
    // Indexed by the kind, so the order has to follow kLabels to kBalances. In kNumberTitles the
    // entry for labels is a filler, as the column title is set for postings only.
    static const UINT kTitles[] = {f::sDatevTitelBeschriftungen, f::sDatevTitelBewegungen, f::sDatevTitelUmsaetze,
                                   f::sDatevTitelSalden};
    static const UINT kNumberTitles[] = {0, f::sDatevSpalteBuchNr, f::sDatevSpalteUmsVon, f::sDatevSpalteSaldoVon};
    // A stored kind outside the known ones would read past the arrays, so it is treated as
    // balances.
    const int kind = view.kind >= kLabels && view.kind <= kBalances ? static_cast<int>(view.kind) : kBalances;
    std::string title = Format(kTitles[kind], nullptr, view);
    if (view.trial) title += Text(f::sDatevTitelProbelauf);
    BrowserSetTitle(list, title.c_str());
    if (!labels) BrowserSetFieldTitle(list, f::BuchBuchNr, Text(kNumberTitles[kind]).c_str(), 0);
    // Taken before the list runs, since a print started from the list changes view.printed.
    const bool printedBefore = view.printed;
    BrowserDo(list, labels ? f::BeschrSchluessel1 : f::BuchSchluessel1, "");
    BrowserClose(list);
    // The batch is written just when the flag changed while the list was open. Unprinted before
    // and now confirmed: the first two terms are false and MarkPrinted runs. Printed before, or
    // not confirmed: true without a write.
    return !view.printed || printedBefore || MarkPrinted(main, batchNr);
}

void PrintProtocol(HWND main, ProtocolView& view)
{
    const bool labels = view.kind == kLabels;
    qvx::RecordPtr rows(dbCreateOpenRecord(main, Instance(), labels ? "$sBeschr" : "$sBuch", ktutils::kOpenRead));
    // Range copes with null rows, so a failed open ends in the same message as a failed copy.
    const Range range(rows);
    if (!range.valid()) {
        DLLMsgBox(Instance(), ktutils::kWarningBox, main, f::sDatevProtokollZugriff);
        return;
    }
    // Both ends carry the same batch: for batch 12 the range runs from row 1 to row 65535 of batch
    // 12.
    qvx::SetLongField(range.from.get(), labels ? f::BeschrVorlNr : f::BuchVorlNr, view.batchNr);
    qvx::SetLongField(range.from.get(), labels ? f::BeschrSatzNr : f::BuchSatzNr, 1);
    qvx::SetLongField(range.to.get(), labels ? f::BeschrVorlNr : f::BuchVorlNr, view.batchNr);
    qvx::SetLongField(range.to.get(), labels ? f::BeschrSatzNr : f::BuchSatzNr, 65535);
    const std::string direction = Text(view.exportDirection ? f::sDatevExport : f::sDatevImport);
    const std::string title = Format(f::sDatevProtokollTitel, direction.c_str(), view) + KindTitle(view.kind);
    const int kind = view.kind >= kLabels && view.kind <= kBalances ? static_cast<int>(view.kind) : kBalances;
    // The page header of the kind, every row with the row block of labels or postings.
    const int blocks[5] = {kind + 1, kind + 1, labels ? 5 : 6, kProtocolFooter, 0};
    // A result below 0 is a failure, 0 leaves nothing to confirm. OneBatch reads the view through
    // the last argument during the print.
    const int printed = PrintSelectionEx2(
        main, rows.get(), range.from.get(), range.to.get(), labels ? f::BeschrSchluessel1 : f::BuchSchluessel1,
        Text(f::sDatevProtokoll).c_str(), title.c_str(), kFormLibrary, "Protokoll", blocks, OneBatch, nullptr, &view);
    if (printed < 0) {
        DLLMsgBox(Instance(), ktutils::kWarningBox, main, f::sDatevDruckFehler);
        return;
    }
    // Sets the flag in memory; ShowProtocol stores it after the list has closed. A batch already
    // marked is not asked about again.
    if (printed > 0 && !view.printed && DLLMsgBox(Instance(), ktutils::kYesNoBox, main, f::sDatevAusdruckOk) == IDYES)
        view.printed = true;
}

void PrintBatchList(HWND main, bool exportDirection)
{
    qvx::RecordPtr rows = OpenBatches(main, ktutils::kOpenRead);
    const Range range(rows);
    if (!range.valid()) {
        DLLMsgBox(Instance(), ktutils::kWarningBox, main, f::sDatevVorlaufFehler);
        return;
    }
    qvx::SetLongField(range.from.get(), f::VorLfdNr, 1);
    qvx::SetLongField(range.to.get(), f::VorLfdNr, 9999);
    const std::string subtitle = Text(exportDirection ? f::sDatevExport : f::sDatevImport) + Text(f::sDatevSortNummer);
    const int blocks[5] = {1, 1, exportDirection ? 2 : 3, 4, 0};
    // OneDirection reads a bool through this address, so the variable must keep that type and
    // outlive the print call.
    bool direction = exportDirection;
    if (PrintSelection2(main, rows.get(), range.from.get(), range.to.get(), f::VorLfdNr,
                        Text(f::sDatevVorlaeufeTitel).c_str(), subtitle.c_str(), kFormLibrary, "Vorlaufliste", blocks,
                        OneDirection, &direction) < 0)
        DLLMsgBox(Instance(), ktutils::kWarningBox, main, f::sDatevDruckFehler);
}

}  // namespace ktfibu2::datev
