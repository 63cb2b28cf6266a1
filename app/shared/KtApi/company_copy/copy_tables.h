#pragma once
// The tables of the company copy: one descriptor per copied table (table,
// filter, key, name, read index, title), the follow-ups that replace the
// dependent rows of a copied person account and of a copied price list,
// the stock rule of the article quantities, and the order in which the
// importer runs them under the options of the run.
#include <functional>
#include <string>
#include <vector>

#include "KtApi/company_copy/table_copy.h"
#include "wux/record_ptr.h"

namespace ktapi::company_copy {

// One copied table. Key, name, read index and filter are field or index ids
// of the table.
struct TableCopy {
    const char* title;  // the protocol's text, with its blanks
    const char* table;
    WORD key = 0;
    WORD name = 0;
    WORD readIndex = 0;
    WORD filterField = 0;
    // The library whose dictionary defines the table (null: the suite's).
    HINSTANCE (*instance)() = nullptr;
    // A row that depends on a copied person (see CKopieTabelleEx) and its
    // running number (0: none).
    bool dependent = false;
    WORD serial = 0;
    // The read index does not begin with the filter field.
    bool scan = false;
};

// The follow-up of a copied row.
enum class FollowUp { kNone, kPerson, kPriceList };

// A table copy that answers from its descriptor.
template <class Copier>
class CDescribedCopy : public Copier {
public:
    explicit CDescribedCopy(const TableCopy& table) : table_(table) {}
    std::string GetTableName() override { return table_.table; }
    std::string GetTitle() override { return table_.title; }
    WORD GetFilterField() override { return table_.filterField; }
    WORD GetNameField() override { return table_.name; }
    WORD GetKeyField() override { return table_.key; }
    WORD GetReadIndex() override { return table_.readIndex; }
    HINSTANCE GetInstance() override { return table_.instance ? table_.instance() : nullptr; }

protected:
    TableCopy table_;
};

// A table copy through the import base's rule.
using CKopieTabelle = CDescribedCopy<CTabellenKopie>;

// The article quantities: without ImpArtMengen existing stock stays as it
// is and new rows arrive without quantities.
class CKopieArtikelmengen : public CKopieTabelle {
public:
    CKopieArtikelmengen();
    bool Write() override;
};

// A table copy with its own protocol lines and the follow-up of its rows.
class CKopieTabelleEx : public CDescribedCopy<CTabellenKopieEx> {
public:
    CKopieTabelleEx(const TableCopy& table, FollowUp followUp, LONG filter, std::vector<const char*> dependentTitles = {})
        : CDescribedCopy(table), followUp_(followUp), defaultFilter_(filter), dependentTitles_(std::move(dependentTitles))
    {
    }
    LONG GetDefaultFilter() override { return defaultFilter_; }
    // The rows of a person copied after its rows in the current company
    // were removed are all new: none is looked up (several rows share the
    // person's number) and each takes a running number of the current
    // company, so that no row of the other company replaces another.
    bool Find() override;
    bool Next() override;
    bool First() override;
    bool FilterOrdered() override { return !table_.scan; }
    bool AfterStore() override;

protected:
    WORD StoreKey() override { return dependent() ? readIndex_ : keyId_; }

private:
    bool dependent() const { return table_.dependent; }
    bool freshNumber(bool loaded);
    bool personFollowUp();
    bool priceListFollowUp();

    FollowUp followUp_;
    LONG defaultFilter_;
    std::vector<const char*> dependentTitles_;  // communication, correspondence, banks
};

// The rows of the group table: *sSchlbez rows of the other company with the
// collective account as the user left it.
using GroupRows = std::vector<qvx::RecordPtr>;

// The groups of a type (1 customers, 2 suppliers, 3 employees) of the other
// company file in the order of their type and number; empty when the file
// cannot be opened.
GroupRows ReadGroups(HWND main, const std::string& path, bool customers, bool suppliers, bool employees);
// Writes the rows of the type into the current company (updated when the
// number and type exist, else new), a protocol line each.
void WriteGroups(CDatenImport* importer, HWND main, const tagIMPORTOPTIONS& options, const GroupRows& rows,
                 LONG type);

// Runs the copies of the company copy in their order; the group steps
// write the group rows. ImpOverwrite of the options becomes 0 when the
// units of measure are copied. Always true.
bool RunCompanyCopy(CDatenImport* importer, HWND main, tagIMPORTOPTIONS& options, const GroupRows& groups);

}  // namespace ktapi::company_copy
