/*
 * Prints a report: a query's rows go through a form, with nested groups that have headers, footers
 * and totals. Init opens the record and the form and hands both to the group levels; DoPrint
 * builds the statement, opens the query and passes each row to the outermost level, which passes
 * it inward. The levels share that one record, but each keeps its own key and totals. A group ends
 * when its field differs from the previous row, so the query has to be sorted by the group fields
 * from the outside in. Selections by field and group operations look fields up in the record and
 * therefore come after Init.
 */
#include "KtUtils/formular.h"

#include <chrono>
#include <cstring>

#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/queries.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtUtils.h"
#include "utils/currency.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "win/module.h"

namespace {

// Reports finished within this time never show the progress window.
constexpr long kProgressDelayMs = 1000;

namespace dict = qvx::dict;

std::uint8_t* fieldBytes(tagWUXRECORD* record, const FIELDDEF* field) { return record->data() + field->offset; }

// Minimum (sign -1) or maximum (sign 1) by the run time's value comparison.
template <typename T>
void keepExtreme(T& total, const T& value, int type, int sign)
{
    // Equal values match neither sign, so the total then stays as it is.
    if (ValueCompare(&value, &total, type) == sign) total = value;
}

// Works on typed copies and writes only the total back. It returns 0 and leaves the totals alone
// when the operation does not suit the type, such as the sum of a date.
template <typename T>
int applyTo(tagWUXRECORD* totals, const tagWUXRECORD* record, const FIELDDEF* field, int type,
            CGruppenOperation::Operation op, bool canSum)
{
    T total, value;
    GetFieldValue(totals, field->id, &total);
    GetFieldValue(record, field->id, &value);
    switch (op) {
    case CGruppenOperation::Summe:
        if (!canSum) return 0;
        // Decided at compile time because a date has no addition and the template must still build
        // for it. Money is added as whole ten-thousandths, so nothing is rounded: 1.50 + 2.50 is
        // 15000 + 25000 = 40000, or 4.00.
        if constexpr (std::is_same_v<T, tagCY>)
            total.int64 += value.int64;
        else if constexpr (std::is_same_v<T, std::int32_t>)
            total += value;
        break;
    case CGruppenOperation::Minimum: keepExtreme(total, value, type, -1); break;
    case CGruppenOperation::Maximum: keepExtreme(total, value, type, 1); break;
    default: return 0;
    }
    SetFieldValue(totals, field->id, &total);
    return 1;
}

// The steady clock keeps the delay right even if the system time is changed during printing.
long elapsedMs(std::chrono::steady_clock::time_point since)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}

}  // namespace

// ---------------------------------------------------------------- operations

int CGruppenOperation::CalcSpalte(tagWUXRECORD* totals, const tagWUXRECORD* record) const
{
    // Missing arguments and field types other than number, money and date are passed over with 0.
    if (!field_ || !totals || !record) return 0;
    switch (field_->type) {
    case dict::ftLong: return applyTo<std::int32_t>(totals, record, field_, dict::ftLong, operation_, true);
    case dict::ftMoney: return applyTo<tagCY>(totals, record, field_, dict::ftMoney, operation_, true);
    case dict::ftDate: return applyTo<tagKDATE>(totals, record, field_, dict::ftDate, operation_, false);
    default: return 0;
    }
}

// ---------------------------------------------------------------- levels

CGruppe::CGruppe(const CGruppe& other) { *this = other; }

// The form, the record and the inner level stay shared with the source, as only their pointers are
// copied. The totals record is a separate one made from the data record, so sums already gathered
// by the source do not come along.
CGruppe& CGruppe::operator=(const CGruppe& other)
{
    if (this == &other) return *this;
    header_ = other.header_;
    detail_ = other.detail_;
    footer_ = other.footer_;
    field_ = other.field_;
    sub_ = other.sub_;
    operations_ = other.operations_;
    key_ = other.key_;
    hasKey_ = other.hasKey_;
    form_ = other.form_;
    record_ = other.record_;
    fieldDef_ = other.fieldDef_;
    totals_.reset(other.record_ ? CreateDuplicateRecord(other.record_) : nullptr);
    return *this;
}

// Makes this the innermost level, which prints one block for each row. Its field only adds to the
// sort order, since Init gives a key just to levels that have an inner one.
bool CGruppe::SetDetail(int detail, WORD field)
{
    header_ = footer_ = 0;
    detail_ = detail;
    field_ = field;
    sub_ = nullptr;
    return true;
}

// The inner level is kept by address, so it must outlive this one and must not be moved while the
// report is in use.
bool CGruppe::SetDetail(CGruppe& inner, WORD field, int header, int footer)
{
    header_ = header;
    footer_ = footer;
    detail_ = 0;
    field_ = field;
    sub_ = &inner;
    return true;
}

int CGruppe::AddOperation(WORD field, CGruppenOperation::Operation operation)
{
    const FIELDDEF* def = record_ ? FindField(record_, field) : nullptr;
    // Before Init there is no record and thus no field. The id is compared as well, so only an
    // exact match is accepted.
    if (!def || def->id != field) return 0;
    operations_.emplace_back(def, operation);
    return 1;
}

// Goes down the whole chain, so one call on the outermost level prepares all of them with the same
// form and record.
void CGruppe::Init(HFORM form, tagWUXRECORD* record)
{
    for (CGruppe* level = this; level; level = level->sub_) {
        level->form_ = form;
        level->record_ = record;
        level->totals_.reset(record ? CreateDuplicateRecord(record) : nullptr);
        level->fieldDef_ = record ? FindField(record, level->field_) : nullptr;
        level->hasKey_ = level->sub_ && level->fieldDef_;
        // The key has the byte size of the group field, or no bytes where the level never breaks.
        level->key_.assign(level->hasKey_ ? level->fieldDef_->size : 0, 0);
    }
}

// The outermost field comes first: with groups by country and then city, rows sort by country and
// by city within it. Any other order would split a country into several groups. Levels whose field
// is not in the record are left out.
void CGruppe::OrderBy(std::string& order) const
{
    for (const CGruppe* level = this; level; level = level->sub_) {
        if (!level->fieldDef_) continue;
        order += order.empty() ? ktutils::sql::kListeOrderBy : ktutils::sql::kListeOrderNext;
        order += "[" + level->fieldDef_->name + "]";
    }
}

// Compares the raw bytes of the current row with those stored from the row before, so values that
// differ only in letter case count as different groups. A level without a key never reports an
// end.
bool CGruppe::CheckEnde() const
{
    if (!hasKey_) return false;
    return std::memcmp(fieldBytes(record_, fieldDef_), key_.data(), key_.size()) != 0;
}

void CGruppe::storeKey()
{
    if (hasKey_) std::memcpy(key_.data(), fieldBytes(record_, fieldDef_), key_.size());
}

bool CGruppe::printBlock(int block, tagWUXRECORD* record) const
{
    // The record must be bound to the block before the block is printed; headers and details use
    // the current row, footers the totals.
    return FormSetRecord(form_, SETBLOCK, block, record) && FormPrintBlock(form_, block);
}

// Opens the groups from the outside in. Storing the key here keeps the row that opens a group from
// being taken for a change, and clearing the totals starts the new group without the sums of the
// last one.
bool CGruppe::PrintHeader()
{
    if (header_) printBlock(header_, record_);
    storeKey();
    if (totals_) ClearRecord(totals_.get());
    return !sub_ || sub_->PrintHeader();
}

// Closes in the opposite order, inner groups first, and prints from the totals record, so the
// footer's fields show the group's results.
bool CGruppe::PrintFooter()
{
    if (sub_ && !sub_->PrintFooter()) return false;
    if (footer_) printBlock(footer_, totals_.get());
    return true;
}

// Handles one row, with the break tested before the row is printed. Take an outer letter and an
// inner number: from A/1 to A/2 only the inner level breaks. From A/2 to B/2 the outer level
// closes and reopens both, and the inner level then sees no change, because PrintHeader has just
// stored its key.
bool CGruppe::Print()
{
    if (sub_) {
        if (CheckEnde()) {
            PrintFooter();
            PrintHeader();
        }
        if (!sub_->Print()) return false;
    } else if (!printBlock(detail_, record_)) {
        return false;
    }
    storeKey();
    // The row is added after the break test, so a footer covers exactly the rows before the
    // change. Each level adds the rows itself and does not build on the inner totals.
    for (const CGruppenOperation& op : operations_) op.CalcSpalte(totals_.get(), record_);
    return true;
}

// ---------------------------------------------------------------- report

CFormular::CFormular(HWND mainWindow, HINSTANCE instance)
    : mainWindow_(mainWindow), instance_(instance ? instance : ktutils::Instance())
{
}

// The record and the form are both open resources and may be absent if Init failed or never ran.
CFormular::~CFormular()
{
    if (record_) dbCloseRecord(record_.get());
    if (form_) FormExit(form_);
}

void CFormular::SetPageBands(int firstHeader, int header, int footer, int lastFooter)
{
    firstHeader_ = firstHeader;
    header_ = header;
    footer_ = footer;
    lastFooter_ = lastFooter;
}

// An empty column is what ToggleID gives for a field not in the record, so such a selection adds
// no range and returns 0.
int CFormular::addColumnRange(const std::string& column, qvx::SqlValue lower, qvx::SqlValue upper)
{
    if (column.empty()) return 0;
    ranges_.push_back({column, std::move(lower), std::move(upper)});
    return 1;
}

int CFormular::AddSelection(WORD field, qvx::SqlValue lower, qvx::SqlValue upper)
{
    return addColumnRange(ToggleID(record_.get(), field), std::move(lower), std::move(upper));
}

int CFormular::AddSelection(WORD field, int lower, int upper)
{
    return AddSelection(field, qvx::SqlValue(lower), qvx::SqlValue(upper));
}

int CFormular::AddSelection(WORD field, const char* lower, const char* upper)
{
    return AddSelection(field, qvx::SqlValue(lower), qvx::SqlValue(upper));
}

int CFormular::AddSelection(const char* column, int lower, int upper)
{
    // The name is turned into a field id and later back into the name from the record definition,
    // so only columns known to the record reach the statement.
    const WORD field = ToggleID(record_.get(), column);
    return field ? AddSelection(field, qvx::SqlValue(lower), qvx::SqlValue(upper)) : 0;
}

int CFormular::AddSelection(const char* column, const char* lower, const char* upper)
{
    const WORD field = ToggleID(record_.get(), column);
    return field ? AddSelection(field, qvx::SqlValue(lower), qvx::SqlValue(upper)) : 0;
}

tagWUXRECORD* CFormular::CreateOpenRecord()
{
    qvx::RecordPtr record(CreateRecord(mainWindow_, instance_, GetRecordName().c_str()));
    return record ? record.release() : nullptr;
}

bool CFormular::GetFirstRecord() { return dbGetFirst(record_.get(), 0); }
bool CFormular::GetNextRecord() { return dbGetNext(record_.get(), 0); }

std::string CFormular::GetSqlSelection()
{
    return ktutils::sql::kListeSelect + std::string(qvx::dict::TableNameWithoutMark(GetRecordName()));
}

std::string CFormular::GetRecordName() { return "NOTHING"; }

// The values travel as parameters, lower before upper and range by range, in step with the text:
// two ranges give one WHERE part, one AND part and four parameters. The sort order is added last.
CFormular::Statement CFormular::GetSQL()
{
    Statement s{GetSqlSelection(), {}};
    bool first = true;
    for (const Range& range : ranges_) {
        s.text += first ? ktutils::sql::kListeWhere : ktutils::sql::kListeAnd;
        s.text += "[" + range.column + "]" + ktutils::sql::kListeBetween;
        s.params.push_back(range.lower);
        s.params.push_back(range.upper);
        first = false;
    }
    std::string order;
    gruppe_.OrderBy(order);
    s.text += order + ktutils::sql::kListeEnd;
    return s;
}

int CFormular::OnFormEvent(unsigned long, tagFORMEVENTPARAMS*) { return 0; }

// The form calls a plain function, so the object comes back through the user pointer given in
// Init. The object must therefore stay at its address while the form exists.
int CFormular::FormEventProc(unsigned long event, tagFORMEVENTPARAMS* params, void* user)
{
    return user ? static_cast<CFormular*>(user)->OnFormEvent(event, params) : 0;
}

// Can be called again: it first closes what an earlier call opened. The form is opened only if
// there is a record, and the groups come last because they need both. After a failure form_ is
// null and DoPrint answers NichtBereit.
int CFormular::Init()
{
    if (record_) dbCloseRecord(record_.get());
    record_.reset(CreateOpenRecord());
    if (form_) FormExit(form_);
    form_ = record_ ? FormInit(mainWindow_, formName_.c_str()) : nullptr;
    if (!form_) return 0;
    FormSetEvent(form_, &CFormular::FormEventProc, this);
    gruppe_.Init(form_, record_.get());
    return 1;
}

// Initialises at once, so the form name has to be set before this call.
bool CFormular::SetDetail(int detail, WORD field)
{
    gruppe_.SetDetail(detail, field);
    return Init() != 0;
}

bool CFormular::SetDetail(CGruppe& inner, WORD field, int header, int footer)
{
    gruppe_.SetDetail(inner, field, header, footer);
    return Init() != 0;
}

void CFormular::SetCurrencies(int source, int print, bool convert)
{
    sourceCurrency_ = source;
    printCurrency_ = print;
    convert_ = convert;
}

// Ends the open groups before the page change. With started_ false, the next row opens them again,
// with fresh headers and totals on the new page.
void CFormular::FormFeed()
{
    if (started_) gruppe_.PrintFooter();
    FormPrintFormFeed(form_);
    started_ = false;
}

std::string CFormular::ToggleID(const tagWUXRECORD* record, WORD field)
{
    const FIELDDEF* def = record ? FindField(record, field) : nullptr;
    return def && def->id == field ? def->name : std::string();
}

WORD CFormular::ToggleID(const tagWUXRECORD* record, const char* column)
{
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    if (!def || !column) return 0;
    // The name has to match exactly, including upper and lower case; otherwise the result is 0,
    // which callers treat as no field.
    for (const FIELDDEF& field : def->definition().fields)
        if (field.name == column) return field.id;
    return 0;
}

// Changes the amounts in the shared record itself, so it must run once for each row and before the
// groups see it; the totals are then in the print currency too.
void CFormular::AdjustRecordCurrencies()
{
    if (convert_ && sourceCurrency_ != printCurrency_) RecordConvert(record_.get(), sourceCurrency_, printCurrency_);
}

int CFormular::DoPrint()
{
    const Statement statement = GetSQL();
    // Without an opened form, a record or a main window nothing can be printed, and the mouse
    // pointer is left alone.
    if (!form_ || !record_ || !mainWindow_) return NichtBereit;
    MouseWait();
    const int result = openAndPrint(statement);
    MouseNormal();
    return result;
}

int CFormular::openAndPrint(const Statement& statement)
{
    if (!dbOpenQuerySQL(record_.get(), ktutils::kOpenRead, statement.text.c_str(), statement.params)) return Fertig;
    // The count is read at the last row; printRows returns to the first one by itself.
    dbGetLast(record_.get(), 0);
    const long rows = dbGetRecordCount(record_.get());
    // Checked before the form is opened, so an empty selection starts no document.
    if (rows <= 0) return KeineDaten;
    if (!FormOpen(form_, nullptr, formName_.c_str(), ktutils::kFormOptions)) return Fertig;
    return printRows(rows);
}

int CFormular::printRows(long rows)
{
    CProgressDlg progress(ids::KtUtils::sFormularDruck, ktutils::Instance());
    progress.Create(nullptr, FALSE);
    progress.SetRange(0, static_cast<int>(rows));
    const auto start = std::chrono::steady_clock::now();
    bool shown = false;

    // The system fields and the four page bands are bound before the first header is printed, as
    // it already draws on them.
    FormSetSysFields(mainWindow_, form_, selection_.c_str(), sourceCurrency_, printCurrency_, !convert_, -1);
    FormSetRecord(form_, SETFIRSTHEADER, firstHeader_, record_.get());
    FormSetRecord(form_, SETHEADER, header_, record_.get());
    FormSetRecord(form_, SETFOOTER, footer_, record_.get());
    FormSetRecord(form_, SETLASTFOOTER, lastFooter_, record_.get());
    FormPrintHeader(form_);

    int result = Fertig;
    bool stopped = false;
    for (bool more = GetFirstRecord(); more;) {
        // Cancelling leaves result at Fertig; only stopped records it, and that keeps the final
        // output from running.
        if (progress.CheckCancelButton()) {
            stopped = true;
            break;
        }
        if (!shown && elapsedMs(start) > kProgressDelayMs) {
            progress.Show(TRUE);
            shown = true;
        }
        progress.OffsetPos(1);
        progress.StepIt();
        AdjustRecordCurrencies();
        // The groups open here, not before the loop, because their headers and keys need the
        // values of a row already read. After a FormFeed the same line opens them again.
        if (!started_ && !gruppe_.PrintHeader()) {
            result = NichtBereit;
            stopped = true;
            break;
        }
        started_ = true;
        if (!gruppe_.Print()) {
            result = NichtBereit;
            stopped = true;
            break;
        }
        more = GetNextRecord();
    }
    // No further row follows to cause a break, so the last groups are closed here. A stopped run
    // skips this.
    if (started_ && !stopped && !gruppe_.PrintFooter()) result = NichtBereit;
    // The page footer and FormClose run after a stop as well, so the form is not left open.
    if (!FormPrintFooter(form_)) result = NichtBereit;
    if (!FormClose(form_)) result = NichtBereit;
    progress.DestroyWindow();
    // Output starts only after each step has succeeded: a cancelled run or one with an error has
    // been laid out in part but is not printed.
    if (!stopped && started_ && result == Fertig && !FormPrint(form_)) result = AusgabeFehler;
    return result;
}
