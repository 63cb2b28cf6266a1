#pragma once
// Grouped list printing: a report prints the rows of an SQL selection
// through a form, in nested group levels with group headers, footers and
// per-group totals (sum, minimum, maximum), optionally converting every
// amount into a print currency.
//
//   CFormular  one list report: its record, form, ranges, outermost level
//              and currencies; DoPrint runs the print. Reports derive from
//              it and name their record (GetRecordName) or their statement.
//   CGruppe    one group level, chained from the outermost to the innermost
//              level, which prints the detail block. A change of a level's
//              group field closes (footers, inner first) and reopens
//              (headers, outer first) that level and all inner ones.
//   CGruppenOperation  one column operation of a level.
//
// Failures are results, never message boxes. Range bounds are bound
// values and range columns must be columns of the report record, so no
// caller's text becomes part of the statement.
#include <cstdint>
#include <string>
#include <vector>

#include "db/value.h"
#include "forms/form.h"
#include "win/types.h"
#include "wux/record.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

class CGruppenOperation {
public:
    enum Operation { Summe = 0, Minimum = 2, Maximum = 3 };

    CGruppenOperation() = default;
    CGruppenOperation(const FIELDDEF* field, Operation operation) : field_(field), operation_(operation) {}

    // Applies the operation of the report record's field to the totals
    // record: 1 when applied, 0 for a type or operation it does not handle
    // (sums of whole numbers and amounts; minimum and maximum of whole
    // numbers, amounts and dates).
    int CalcSpalte(tagWUXRECORD* totals, const tagWUXRECORD* record) const;

private:
    const FIELDDEF* field_ = nullptr;
    Operation operation_ = Summe;
};

class CGruppe {
public:
    CGruppe() = default;
    // The innermost level: prints the detail block, ordered by the field.
    CGruppe(int detail, WORD field) { SetDetail(detail, field); }
    // A level over an inner one: its group field and its header and footer.
    CGruppe(CGruppe& inner, WORD field, int header, int footer) { SetDetail(inner, field, header, footer); }
    virtual ~CGruppe() = default;
    // Copies take the settings, operations, stored key and the link to the
    // inner level, and make their own totals record.
    CGruppe(const CGruppe& other);
    CGruppe& operator=(const CGruppe& other);

    bool SetDetail(int detail, WORD field);
    bool SetDetail(CGruppe& inner, WORD field, int header, int footer);

    // Adds an operation on a field of the bound record; 0 when the record
    // lacks the field (operations are added after the report's Init).
    virtual int AddOperation(WORD field, CGruppenOperation::Operation operation);
    bool SumOn(WORD field) { return AddOperation(field, CGruppenOperation::Summe) > 0; }
    bool MinOn(WORD field) { return AddOperation(field, CGruppenOperation::Minimum) > 0; }
    bool MaxOn(WORD field) { return AddOperation(field, CGruppenOperation::Maximum) > 0; }

    // Binds this level and every inner one to the form and report record.
    void Init(HFORM form, tagWUXRECORD* record);
    // Appends the group fields of the chain, outer to inner, as the order.
    void OrderBy(std::string& order) const;
    // True when the group field of the current row differs from the key
    // printed last (levels without inner level never report a change).
    bool CheckEnde() const;
    // Headers of this level and every inner one, keys stored, totals cleared.
    bool PrintHeader();
    // Footers of the inner levels, then this level's with its totals.
    bool PrintFooter();
    // One detail row: group changes, the detail block, the totals.
    bool Print();

    CGruppe* Sub() const { return sub_; }
    tagWUXRECORD* Totals() const { return totals_.get(); }

private:
    bool printBlock(int block, tagWUXRECORD* record) const;
    void storeKey();

    int header_ = 0;
    int detail_ = 0;
    int footer_ = 0;
    WORD field_ = 0;
    CGruppe* sub_ = nullptr;
    std::vector<CGruppenOperation> operations_;
    qvx::RecordPtr totals_;
    std::vector<std::uint8_t> key_;
    bool hasKey_ = false;
    HFORM form_ = nullptr;
    tagWUXRECORD* record_ = nullptr;
    const FIELDDEF* fieldDef_ = nullptr;
};

class CFormular {
public:
    // The statement of the report with its bound values.
    struct Statement {
        std::string text;
        std::vector<qvx::SqlValue> params;
    };

    // Results of DoPrint.
    enum Result { NichtBereit = 0, Fertig = 1, AusgabeFehler = 2, KeineDaten = 3 };

    // A null instance means KtUtils itself.
    explicit CFormular(HWND mainWindow = nullptr, HINSTANCE instance = nullptr);
    virtual ~CFormular();
    CFormular(const CFormular&) = delete;
    CFormular& operator=(const CFormular&) = delete;

    // Ranges, each a BETWEEN of its bounds in the order added. By field id
    // or by column name of the report record; 0 for a field or column that
    // the record lacks (ranges are added after Init).
    int AddSelection(WORD field, qvx::SqlValue lower, qvx::SqlValue upper);
    virtual int AddSelection(WORD field, int lower, int upper);
    virtual int AddSelection(WORD field, const char* lower, const char* upper);
    virtual int AddSelection(const char* column, int lower, int upper);
    virtual int AddSelection(const char* column, const char* lower, const char* upper);

    // Runs the report; see Result. 1 also when the query or the form did not
    // open or the user cancelled; a cancelled or failed run never reaches
    // the output.
    virtual int DoPrint();

    virtual tagWUXRECORD* CreateOpenRecord();
    virtual bool GetFirstRecord();
    virtual bool GetNextRecord();
    // "SELECT * FROM <table>" of GetRecordName.
    virtual std::string GetSqlSelection();
    // The report record's table; the base names none.
    virtual std::string GetRecordName();
    // The whole statement: selection, ranges and the order of the levels.
    virtual Statement GetSQL();
    // Computed form fields; the base handles nothing.
    virtual int OnFormEvent(unsigned long event, tagFORMEVENTPARAMS* params);

    // Creates the record and the form job and binds the level chain; 0 on
    // failure. A second call replaces record and job.
    int Init();
    // The only, innermost level.
    bool SetDetail(int detail, WORD field);
    // The outermost level over an inner one.
    bool SetDetail(CGruppe& inner, WORD field, int header, int footer);
    void SetCurrencies(int source, int print, bool convert);
    void SetSelString(const char* text) { selection_ = text ? text : ""; }
    // Closes all groups and begins a new page; the next row opens them again.
    void FormFeed();

    // Column name of a field id (empty when the record lacks it) and field
    // id of a column name (exact, 0 when none).
    static std::string ToggleID(const tagWUXRECORD* record, WORD field);
    static WORD ToggleID(const tagWUXRECORD* record, const char* column);

    static int FormEventProc(unsigned long event, tagFORMEVENTPARAMS* params, void* user);

    HWND MainWindow() const { return mainWindow_; }
    tagWUXRECORD* Record() const { return record_.get(); }
    HFORM Form() const { return form_; }
    CGruppe& Gruppe() { return gruppe_; }

protected:
    // The form's name (job title and form name) and its page bands
    // (block ids, 0 for none); set before Init.
    void SetForm(std::string name) { formName_ = std::move(name); }
    void SetPageBands(int firstHeader, int header, int footer, int lastFooter);
    void AdjustRecordCurrencies();

private:
    struct Range {
        std::string column;
        qvx::SqlValue lower;
        qvx::SqlValue upper;
    };
    int addColumnRange(const std::string& column, qvx::SqlValue lower, qvx::SqlValue upper);
    int openAndPrint(const Statement& statement);
    int printRows(long rows);

    HWND mainWindow_;
    qvx::RecordPtr record_;
    HFORM form_ = nullptr;
    std::string formName_;
    int sourceCurrency_ = 0;
    int printCurrency_ = 0;
    bool convert_ = false;
    int firstHeader_ = 0, header_ = 0, footer_ = 0, lastFooter_ = 0;
    std::vector<Range> ranges_;
    CGruppe gruppe_;
    bool started_ = false;
    HINSTANCE instance_;
    std::string selection_;
};
