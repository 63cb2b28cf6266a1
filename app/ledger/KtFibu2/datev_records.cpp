/*
 * Puts together the texts of a DATEV run, drives its progress window and writes the protocol rows
 * to the database in blocks. A row passes from store(), which cuts its texts to their columns,
 * through added(), which appends the values to one flat list, to flush(), which hands the list to
 * the insert command. ProtocolTable needs open() first, as without the command store() and flush()
 * return false. A cancel in the progress window reaches the caller as false from show().
 */
#include "KtFibu2/datev_records.h"

#include <cstdio>

#include "KtFibu2/module_instance.h"
#include "KtFibu2/queries.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu2.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu2;

namespace ktfibu2::datev {
namespace {

// The text cut to the characters of its field (size with the terminating
// zero), as a record would store it.
std::string_view Cut(const std::string& text, std::size_t size) { return qvx::utf8Left(text, size - 1); }

}  // namespace

std::string ProgressText(unsigned record, const std::string& what)
{
    char text[96];
    std::snprintf(text, sizeof text, Text(f::sDatevVerarbeiteSatz).c_str(), record, what.c_str());
    return text;
}

std::string ProtocolAmountText()
{
    return qvx::LoadFormatted(Instance(), f::sDatevBetragProtokoll, static_cast<unsigned>(kProtocolAmountLength));
}

std::string StatusText(Status status)
{
    switch (status) {
    case Status::Ok: return "Ok";
    case Status::Warnung: return Text(f::sDatevWarnung);
    case Status::Fehler: break;
    }
    return Text(f::sDatevFehler);
}

bool RunProgress::open(HWND main, LONG kind, bool trial, bool exportDirection)
{
    // Trial, export and import titles of labels, movements, turnovers, balances.
    static const UINT kTitles[4][3] = {
        {f::sDatevProbeBeschriftungen, f::sDatevUebergabeBeschriftungen, f::sDatevUebernahmeBeschriftungen},
        {f::sDatevProbeBewegungen, f::sDatevUebergabeBewegungen, f::sDatevUebernahmeBewegungen},
        {f::sDatevProbeUmsaetze, f::sDatevUebergabeUmsaetze, f::sDatevUebergabeUmsaetze},
        {f::sDatevProbeSalden, f::sDatevUebergabeSalden, f::sDatevUebergabeSalden}};
    const std::size_t k = kind >= 0 && kind <= 3 ? static_cast<std::size_t>(kind) : 3;
    // The trial column wins over the direction: a trial takes entry 0, a real export 1 and a real
    // import 2.
    const UINT title = kTitles[k][trial ? 0 : exportDirection ? 1 : 2];
    handle_ = DlgCompOpen(main, 3, Text(title).c_str(), 0, 0);
    main_ = main;
    return handle_ && DlgCompUpdateText(handle_, Text(f::sDatevBitteWarten).c_str());
}

bool RunProgress::show(const std::string& text)
{
    // Without a window the run goes on without progress. After a cancel close() leaves the handle
    // null, so a later call returns true again; the caller has to stop at the first false.
    if (!handle_ || DlgCompUpdateText(handle_, text.c_str())) return true;
    close();
    DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sDatevAbgebrochen);
    return false;
}

void RunProgress::close()
{
    if (handle_) DlgCompClose(handle_);
    handle_ = nullptr;
}

bool ProtocolTable::open(HWND main, bool labels)
{
    record_.reset(dbCreateOpenRecord(main, Instance(), labels ? "$sBeschr" : "$sBuch", ktutils::kOpenReadWrite));
    if (record_)
        insert_ = std::make_unique<qvx::DbCommand>(main, labels ? sql::kBeschrProtokollNeu : sql::kBuchProtokollNeu);
    return record_ != nullptr;
}

void ProtocolTable::close()
{
    values_.clear();
    rows_ = 0;
    insert_.reset();
    record_.reset();
}

bool ProtocolTable::flush()
{
    if (!insert_) return false;
    // Nothing collected counts as success. The list is emptied after a failure too, so rows that
    // failed are not tried again.
    const bool ok = values_.empty() || insert_->runRows(values_);
    values_.clear();
    rows_ = 0;
    return ok;
}

// The row's values are made in place, each text copied once.
template <typename... Values>
bool ProtocolTable::added(const Values&... row)
{
    (values_.emplace_back(row), ...);
    return ++rows_ < qvx::DbCommand::kRowsAtOnce || flush();
}

bool ProtocolTable::store(const Record& rec, unsigned number)
{
    if (!insert_) return false;
    // The sizes include the terminating zero, so 8 keeps seven characters. The 19 values must stay
    // in the order of the statement's parameters. The temporary status text lives until the end of
    // this statement, after added() has copied it.
    return added(rec.batchNr, static_cast<LONG>(number), Cut(rec.postingNr, 8),
                 Cut(rec.amount, kProtocolAmountLength + 1), Cut(rec.ownContra, 9), Cut(rec.datevContraField, 8),
                 Cut(rec.file.document1, 7), Cut(rec.file.document2, 7), Cut(rec.file.date, 5), Cut(rec.ownAccount, 9),
                 Cut(rec.datevAccount, 6), Cut(rec.file.discount, 8), Cut(rec.file.text, 31), Cut(rec.file.euVatId, 16),
                 Cut(rec.file.euRate, 5), Cut(StatusText(rec.status), 9), Cut(rec.info, 51), Cut(rec.file.currency, 4),
                 Cut(rec.file.year, 5));
}

bool ProtocolTable::store(const LabelRecord& rec, unsigned number)
{
    if (!insert_) return false;
    return added(rec.batchNr, static_cast<LONG>(number), Cut(rec.own, 9), Cut(rec.datev, 6), Cut(rec.name, 42),
                 Cut(StatusText(rec.status), 9), Cut(rec.info, 51));
}

}  // namespace ktfibu2::datev
