#pragma once
// The three importers of the freelancer edition's export files, registered
// under their class names for the data-import wizard:
//   CEURImport  "Tessaro Einnahmen-/Überschuß-Rechnung" (*.EUR): company
//               constants, accounts made from template accounts, fixed assets
//   CLARImport  "Tessaro Leistungsabrechnung" (*.LAR): text blocks,
//               customers, services as articles
//   CZVKImport  "Tessaro Zahlungsverkehr" (*.ZVK): two house banks, payees
//               as suppliers
// The user's answers (template accounts, tax keys, asset group, bank
// accounts) are the shared settings (settings.h), loaded from the company
// on the first SetOptions; Import stores them and runs one table writer per
// kind of data. Every report of a run goes into the run's protocol; a file
// of another kind ends Import at once with message 8459.
#include <optional>
#include <string>

#include "KtApi/freelancer/file_records.h"
#include "KtApi/freelancer/settings.h"
#include "KtApi/import/importer.h"

namespace ktapi::freelancer {

// What the three importers share: the settings and the protocol.
class CFreelancerImport : public CDatenImport {
public:
    void SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options) override;
    // The answers for the run (the stored ones until changed).
    OvraSettings& Settings() { return settings_; }

protected:
    // Defaults of a company that has no stored answers yet.
    virtual void Propose() {}
    // The settings stored for the next run; false with message 8408 in
    // the protocol when they cannot be.
    bool KeepSettings(const tagIMPORTOPTIONS* options);
    template <typename... A>
    void Report(const tagIMPORTOPTIONS* options, const ktapi::ImportText& text, const A&... inserts)
    {
        ImportMessageTo(this, ktapi::ImportProtocolOf(*options), text, inserts...);
    }

    OvraSettings settings_;
    bool loaded_ = false;
};

class CEURImport : public CFreelancerImport {
public:
    std::string GetName() override;
    UINT GetDescriptionId() override;
    UINT GetFilterId() override;
    BOOL GetDefaults(tagIMPORTOPTIONS* capabilities) override;
    void SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options) override;
    bool Import(tagIMPORTOPTIONS* options) override;
    // The file's rate table as SetOptions read it (row 0 is 0).
    const RateTable& Rates() const { return rates_; }

private:
    RateTable rates_{};
};

class CLARImport : public CFreelancerImport {
public:
    std::string GetName() override;
    UINT GetDescriptionId() override;
    UINT GetFilterId() override;
    BOOL GetDefaults(tagIMPORTOPTIONS* capabilities) override;
    bool Import(tagIMPORTOPTIONS* options) override;
};

class CZVKImport : public CFreelancerImport {
public:
    std::string GetName() override;
    UINT GetDescriptionId() override;
    UINT GetFilterId() override;
    BOOL GetDefaults(tagIMPORTOPTIONS* capabilities) override;
    bool Import(tagIMPORTOPTIONS* options) override;

protected:
    void Propose() override;
};

}  // namespace ktapi::freelancer
