/*
 * Runs the three imports: each Import first stores the user's answers, then writes the requested
 * kinds of data one after another and returns false when a step fails. The wizard side comes
 * before that: GetDefaults says which kinds an importer offers, and SetOptions loads the stored
 * answers or proposes new ones. Import reads its choices from the options' Imp flags and its
 * accounts and keys from settings_, which KeepSettings refreshes from the pages. Each later step
 * therefore relies on KeepSettings having run first.
 */
#include "KtApi/freelancer/importers.h"

#include <cstring>

#include "KtApi/freelancer/company_writers.h"
#include "KtApi/freelancer/section_file.h"
#include "KtApi/freelancer/table_writers.h"
#include "KtApi/module_instance.h"
#include "KtMain2/house_banks.h"
#include "KtUtils/services.h"
#include "ids/KtApi.h"

namespace s = ids::KtApi;

namespace ktapi::freelancer {

namespace {

constexpr int kTextSection = 2;

// Constructing these constants does the registration; no other code here refers to them.
const ImporterClass<CEURImport> eurRegistration("CEURImport");
const ImporterClass<CLARImport> larRegistration("CLARImport");
const ImporterClass<CZVKImport> zvkRegistration("CZVKImport");

// Cleared capabilities with the path field enabled and no selection list.
void clearCapabilities(tagIMPORTOPTIONS* capabilities)
{
    *capabilities = tagIMPORTOPTIONS{};
    capabilities->ImpPfadAktiv = 1;
    capabilities->ImpAuswahlNoetig = 0;
}

}  // namespace

// ---------------------------------------------------------------- shared

void CFreelancerImport::SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options)
{
    CDatenImport::SetOptions(wizard, options);
    ShowHeader();
    // The header is shown on each call, but the settings are loaded only once, so a later call
    // does not replace answers already in settings_.
    if (loaded_) return;
    stored_ = LoadOvraSettings(main_, &settings_);
    // stored_ stays false for a company without answers; CEURImport then leaves the alignment
    // unchosen on its page.
    if (!stored_) Propose();
    ShowSettings();
    loaded_ = true;
}

// The pages are read first, because they hold newer values than settings_. Without page windows
// ReadPages changes nothing, and the loaded or proposed answers are stored as they are.
bool CFreelancerImport::KeepSettings(const tagIMPORTOPTIONS* options)
{
    ReadPages();
    if (StoreOvraSettings(main_, settings_)) return true;
    Report(options, s::sFehlerBeimSchreiben, "$OVRAImport");
    return false;
}

// ---------------------------------------------------------- income-surplus

std::string CEURImport::GetName() { return ktapi::Text(s::sTessaroEur); }
UINT CEURImport::GetDescriptionId() { return s::sTessaroBeschreibung; }
UINT CEURImport::GetFilterId() { return s::sTessaroEurFilter; }

BOOL CEURImport::GetDefaults(tagIMPORTOPTIONS* capabilities)
{
    // Clearing comes first, since it resets the whole structure and would wipe flags set before
    // it.
    clearCapabilities(capabilities);
    capabilities->ImpGrundlagen = capabilities->ImpKontenrahmen = capabilities->ImpAnlagen = 1;
    return TRUE;
}

void CEURImport::SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options)
{
    // The rates before the pages show them.
    if (const auto header = ReadEurHeader(options ? options->ImpPfad : "")) rates_ = header->rates;
    CFreelancerImport::SetOptions(wizard, options);
}

bool CEURImport::Import(tagIMPORTOPTIONS* options)
{
    if (!KeepSettings(options)) return false;
    // The constants come before accounts and assets, so a failure here ends the run before either
    // table is written.
    if (options->ImpGrundlagen && !TakeOverCompanyConstants(main_, options->ImpPfad)) {
        Report(options, s::sKeineAktuelleDatei, GetName());
        return false;
    }
    bool ok = true;
    if (options->ImpKontenrahmen) {
        Report(options, s::sSachkontenImport);
        // The writer works from this copy of the answers, with the two alignment and reference
        // numbers turned into bool.
        EurAccountSettings accounts;
        accounts.income = settings_.income;
        accounts.expense = settings_.expense;
        accounts.investment = settings_.investment;
        accounts.privat = settings_.privat;
        accounts.rightAligned = settings_.rightAligned != 0;
        accounts.datevReference = settings_.datevReference != 0;
        accounts.outputKeys = settings_.outputKeys;
        accounts.inputKeys = settings_.inputKeys;
        CEurSachKtoTable table(accounts);
        ok = table.Run(main_, options);
    }
    // ok is still true when no accounts were asked for, so assets can be imported alone; after
    // failed accounts they are skipped.
    if (ok && options->ImpAnlagen) {
        Report(options, s::sAnlagenImport);
        CEurAnlagenTable assets;
        assets.SetGroup(main_, settings_.assetGroup);
        ok = assets.Run(main_, options);
    }
    return ok;
}

// ------------------------------------------------------ service accounting

std::string CLARImport::GetName() { return ktapi::Text(s::sTessaroLar); }
UINT CLARImport::GetDescriptionId() { return s::sTessaroBeschreibung; }
UINT CLARImport::GetFilterId() { return s::sTessaroLarFilter; }

BOOL CLARImport::GetDefaults(tagIMPORTOPTIONS* capabilities)
{
    clearCapabilities(capabilities);
    capabilities->ImpKunden = capabilities->ImpTextbausteine = capabilities->ImpArtikel = 1;
    return TRUE;
}

bool CLARImport::Import(tagIMPORTOPTIONS* options)
{
    if (!KeepSettings(options)) return false;
    // Read whichever kinds are asked for, so a file without a usable header stops before any table
    // is written. The service writer needs it again further down.
    const auto header = ReadLarHeader(options->ImpPfad);
    if (!header) {
        Report(options, s::sKeineAktuelleDatei, GetName());
        return false;
    }
    // One text reader serves the text blocks, the notes and the memos; a
    // file without texts still gives its customers and services only when
    // the text blocks are not asked for.
    CSectionFile texts;
    bool ok = texts.OpenMemoSection(options->ImpPfad, kTextSection, main_);
    if (!ok) Report(options, s::sKeineAktuelleDatei, GetName());
    if (options->ImpTextbausteine) {
        Report(options, s::sTextbausteineImport);
        CLarTbsTable blocks(&texts);
        ok = blocks.Run(main_, options);
    }
    if (ok && options->ImpKunden) {
        Report(options, s::sKundenImport);
        CLarPersKtoTable customers(&texts);
        ok = customers.Run(main_, options);
    }
    if (ok && options->ImpArtikel) {
        Report(options, s::sLeistungenImport);
        CLarArtikelTable services(*header, settings_.articleKeys, &texts);
        ok = services.Run(main_, options);
    }
    // The writers above hold a pointer to this reader, so it may be closed only after the last of
    // them has run.
    texts.Close();
    return ok;
}

// ---------------------------------------------------- payment transactions

std::string CZVKImport::GetName() { return ktapi::Text(s::sTessaroZvk); }
UINT CZVKImport::GetDescriptionId() { return s::sTessaroBeschreibung; }
UINT CZVKImport::GetFilterId() { return s::sTessaroZvkFilter; }

BOOL CZVKImport::GetDefaults(tagIMPORTOPTIONS* capabilities)
{
    clearCapabilities(capabilities);
    capabilities->ImpLieferanten = 1;
    return TRUE;
}

// Called from SetOptions only when the company has no stored answers. A search without a result
// leaves that account at its default, and the second bank is not proposed at all.
void CZVKImport::Propose()
{
    char found[16] = {};
    if (FindSachKonto(main_, "Bank", found, sizeof found)) settings_.bank1 = found;
    found[0] = '\0';
    if (FindSachKonto(main_, "Geldtransit", found, sizeof found)) settings_.transit = found;
    MakeScheckKreditor(main_, nullptr);
    settings_.chequeCreditor = ktmain2::kNoChequeCreditor;
}

bool CZVKImport::Import(tagIMPORTOPTIONS* options)
{
    if (!KeepSettings(options)) return false;
    const auto header = ReadZvkHeader(options->ImpPfad);
    if (!header) {
        Report(options, s::sKeineAktuelleDatei, GetName());
        return false;
    }
    std::vector<BankMessage> messages;
    const bool banks = StoreHouseBanks(
        main_, *header, {settings_.bank1, settings_.bank2, settings_.transit, settings_.chequeCreditor}, &messages);
    // The messages are reported before the result is tested, so those of a failed run reach the
    // protocol too.
    for (const auto& [id, name] : messages) Report(options, id, name);
    if (!banks) return false;
    // The house banks are stored whether or not payees were asked for; without payees the run is
    // complete here.
    if (!options->ImpLieferanten) return true;
    Report(options, s::sZahlungsempfaengerImport);
    CZvkPersKtoTable payees;
    return payees.Run(main_, options);
}

}  // namespace ktapi::freelancer
