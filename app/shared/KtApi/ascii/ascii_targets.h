#pragma once
// The targets of a delimited text import: one table per run, chosen from the
// kinds of records selected in the wizard (CreateAsciiTarget). Person
// accounts, articles and general-ledger accounts add their own rules; postal
// codes, banks and text blocks use the record writer's.
#include <memory>
#include <string>

#include "KtApi/ascii/article_import.h"
#include "KtApi/ascii/ascii_table.h"
#include "KtApi/ascii/person_import.h"

// Customers, suppliers, employees and other addresses (*sPersKto) with
// their two bank connections.
class CAsciiPersKtoTable : public CAsciiImportTable {
public:
    CAsciiPersKtoTable();
    ~CAsciiPersKtoTable() override;
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    bool Next() override;
    bool Validate() override;
    bool Store() override;
    void Close(bool ok) override;
    tagWUXRECORD* CreateFieldRecord(HWND main) override;
    void InitImportRecord(tagWUXRECORD* record) override;

private:
    ktapi::AsciiPersonKinds kinds() const;
    qvx::RecordPtr comm_, banks_;
};

// Articles (*sArtikel) with their stock, supplier row, unit and group.
class CAsciiArtikelTable : public CAsciiImportTable {
public:
    CAsciiArtikelTable();
    ~CAsciiArtikelTable() override;
    void SelectDefinition(HWND main) override;
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    bool Validate() override;
    bool Store() override;
    void InitImportRecord(tagWUXRECORD* record) override;

    void SetLayout(ktapi::ArticleNumberLayout layout) { state_.layout = layout; }
    void SetDefaultSupplier(const std::string& supplier) { state_.defaultSupplier = supplier.substr(0, 8); }
    const ktapi::ArticleImportState& State() const { return state_; }

private:
    ktapi::ArticleImportTables tables() const;
    ktapi::ArticleImportState state_;
    qvx::RecordPtr persons_, stock_, suppliers_, tree_, units_;
};

// General-ledger accounts (*sSachKto).
class CAsciiSachKtoTable : public CAsciiImportTable {
public:
    CAsciiSachKtoTable();
    bool Validate() override;
};

// Postal codes (sPlz), banks (sBank) and text blocks (*Tbs).
class CAsciiPlzTable : public CAsciiImportTable {
public:
    CAsciiPlzTable();
    // Keyed by an index (town and code), which has no value of its own:
    // valid when both its fields are set.
    bool Validate() override;
};
class CAsciiBankTable : public CAsciiImportTable {
public:
    CAsciiBankTable();
};
class CAsciiTbsTable : public CAsciiImportTable {
public:
    CAsciiTbsTable();
};

namespace ktapi {

// The target of the first kind selected, in the order persons, articles,
// postal codes, banks, text blocks, general-ledger accounts; null when none
// of them is selected.
std::unique_ptr<CAsciiImportTable> CreateAsciiTarget(const tagIMPORTOPTIONS& options);

}  // namespace ktapi
