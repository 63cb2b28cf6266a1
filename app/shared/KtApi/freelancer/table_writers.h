#pragma once
// The table writers of the freelancer importers: each reads one table of
// an export file (section_file.h) into the target record and stores it
// through company_writers.h; the run, the rule for existing records and the
// protocol are the base's (CTabellenImport).
#include <array>
#include <cstdint>
#include <string>

#include "KtApi/freelancer/company_writers.h"
#include "KtApi/freelancer/file_records.h"
#include "KtApi/freelancer/section_file.h"
#include "KtApi/import/importer.h"
#include "wux/record_ptr.h"

namespace ktapi::freelancer {

// General-ledger accounts of an income-surplus file (section 4).
class CEurSachKtoTable : public CTabellenImport {
public:
    explicit CEurSachKtoTable(const EurAccountSettings& settings);
    // False also when a record of the file ended the step.
    bool Run(HWND main, const tagIMPORTOPTIONS* options) override;
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    int Count() override { return static_cast<int>(file_.RecordCountEstimate()); }
    bool Next() override;

private:
    EurAccountSettings settings_;
    CSectionFile file_;
    bool failed_ = false;
};

// Fixed assets of an income-surplus file (section 2).
class CEurAnlagenTable : public CTabellenImport {
public:
    CEurAnlagenTable();
    // The group's accounts, found once the main window is known.
    void SetGroup(HWND main, LONG group);
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    int Count() override { return static_cast<int>(file_.RecordCountEstimate()); }
    bool Next() override;
    bool Validate() override;
    bool Store() override;
    void Close(bool ok) override;

private:
    AssetTarget target_;
    qvx::RecordPtr evaluations_, history_, accounts_;
    CSectionFile file_;
    EurAsset current_;
};

// Text blocks of a service-accounting file, by the shared text reader.
class CLarTbsTable : public CTabellenImport {
public:
    explicit CLarTbsTable(CSectionFile* texts);
    bool First() override;
    bool Next() override;
    bool Validate() override { return true; }

private:
    CSectionFile* texts_;
};

// Customers of a service-accounting file (section 3); the base of the
// payees of a payment file.
class CLarPersKtoTable : public CTabellenImport {
public:
    explicit CLarPersKtoTable(CSectionFile* texts);
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    int Count() override { return static_cast<int>(file_.RecordCountEstimate()); }
    bool Next() override;
    bool Validate() override;
    bool Store() override;

protected:
    virtual bool OpenSection();
    virtual FilePerson Decode(const std::uint8_t* record) const { return DecodeLarCustomer(record); }

    CSectionFile* texts_;
    CSectionFile file_;
    std::uint32_t length_ = kLarCustomerLength;
    FilePerson current_;
};

// Services of a service-accounting file (section 5) as articles.
class CLarArtikelTable : public CTabellenImport {
public:
    CLarArtikelTable(const LarHeader& header, const std::array<LONG, 6>& taxKeys, CSectionFile* texts);
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    int Count() override { return static_cast<int>(file_.RecordCountEstimate()); }
    bool Next() override;
    bool Store() override;

private:
    LarHeader header_;
    std::array<LONG, 6> taxKeys_;
    CSectionFile* texts_;
    CSectionFile file_;
    qvx::RecordPtr quantities_;
};

// Payees of a payment file (section 3) as suppliers.
class CZvkPersKtoTable : public CLarPersKtoTable {
public:
    CZvkPersKtoTable() : CLarPersKtoTable(nullptr) {}

protected:
    bool OpenSection() override;
    FilePerson Decode(const std::uint8_t* record) const override { return DecodeZvkPayee(record); }
};

}  // namespace ktapi::freelancer
