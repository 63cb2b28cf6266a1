// The payment-type base and the registry of payment-type numbers.
#include "KtZvk/payment_types.h"

#include "KtZvk/cheques.h"
#include "KtZvk/dtaus.h"
#include "KtZvk/ascii_file.h"
#include "KtZvk/at_dta.h"
#include "KtZvk/ch_files.h"
#include "KtZvk/edifact.h"
#include "KtMain1/module_instance.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/reconciliation.h"
#include "KtZvk/transfer_forms.h"
#include "KtZvk/vesr.h"
#include "KtZvk/homebanking_types.h"
#include "KtZvk/online_banking.h"
#include "utils/msgbox.h"

namespace ktzvk {

CZahlungsart::CZahlungsart() = default;
// The destructor is defined here because the header only forward-declares CZahlung and CAbgleich,
// and the unique_ptr members need the complete types to delete them.
CZahlungsart::~CZahlungsart() = default;

int CZahlungsart::Init(const std::string& name, LONG houseBank)
{
    name_ = name;
    hausbank_ = houseBank;
    return 1;
}

// Creating the run on demand, not in the constructor, lets the virtual NeuerZA of the derived
// class be called. The returned pointer stays owned by za_, so callers must not delete it.
CZahlung* CZahlungsart::ZA()
{
    if (!za_) za_ = NeuerZA();
    return za_.get();
}

CZahlung* CZahlungsart::ZE()
{
    if (!ze_) ze_ = NeuerZE();
    return ze_.get();
}

// There is no creation hook as for the runs; a type needing another reconciliation has to override
// this method itself.
CAbgleich* CZahlungsart::Abgl()
{
    if (!abgl_) abgl_ = std::make_unique<CAbgleich>();
    return abgl_.get();
}

int CZahlungsart::HBDatenLoeschen(HWND window, LONG houseBank, const char* query)
{
    // Both members are set before the checks, so they change even when the method returns 0.
    window_ = window;
    hausbank_ = houseBank;
    // The window is tested first, so the rights check never receives a null one.
    if (!window || !ktmain1::MayEditMasterData(window)) return 0;
    dbCommandSQL(window, query, {houseBank});
    return 1;
}

std::unique_ptr<CZahlung> CZahlungsart::NeuerZA() { return std::make_unique<CZahlung>(this); }
std::unique_ptr<CZahlung> CZahlungsart::NeuerZE() { return std::make_unique<CZahlung>(this); }

CRunArt::CRunArt(int number, std::string name, Fabrik outgoing, Fabrik incoming)
    : nummer_(number), bezeichnung_(std::move(name)), za_(outgoing), ze_(incoming)
{
}

// Without a factory this falls back to a plain run, so ZA() still returns an object although
// KannZA() is 0. Callers have to ask KannZA() to learn whether the type pays out.
std::unique_ptr<CZahlung> CRunArt::NeuerZA() { return za_ ? za_(this) : CZahlungsart::NeuerZA(); }
std::unique_ptr<CZahlung> CRunArt::NeuerZE() { return ze_ ? ze_(this) : CZahlungsart::NeuerZE(); }

// Independent of IsDTAZahlung: German type 5 gives 1 in both, while type 3 gives 1 only here.
int IsLastZahlung(HWND window, int type)
{
    switch (KtGetLand(window)) {
    case 49: return type == 3 || type == 5 ? 1 : 0;
    case 43: return type == 11 ? 1 : 0;
    case 41: return 0;
    default: LogMsg(-1, "IsLastZahlung: Unbekannter Ländercode!"); return 0;
    }
}

// Each call makes a separate object owned by the caller, so runs and settings aren't shared
// between two results for the same number. Init isn't called here, so the house bank is left for
// the caller to set.
std::unique_ptr<CZahlungsart> GetZahlungsart(int number)
{
    switch (number) {
    case kZArtUeberweisungD: return std::make_unique<CDUeber>();
    case kZArtLastschriftD: return std::make_unique<CDLast>();
    case kZArtUeberweisungA: return std::make_unique<CAUeber>();
    case kZArtLastschriftA: return std::make_unique<CALast>();
    case kZArtScheckD: return std::make_unique<CDScheck>();
    case kZArtDTA: return std::make_unique<CDDTA>();
    case kZArtDTAAT: return std::make_unique<CADTA>();
    case kZArtScheckA: return std::make_unique<CAScheck>();
    case kZArtASCII: return std::make_unique<CXASCII>();
    case kZArtEDIFACT: return std::make_unique<CAEDIFACT>();
    case kZArtDTACH: return std::make_unique<CCDTA>();
    case kZArtSAD: return std::make_unique<CSAD>();
    case kZArtLSV: return std::make_unique<CLSV>();
    case kZArtBAD: return std::make_unique<CBAD>();
    case kZArtEZAG: return std::make_unique<CEZAG>();
    case kZArtScheckCH: return std::make_unique<CCScheck>();
    case kZArtVESR: return std::make_unique<CVESR>();
    case kZArtOnline: return std::make_unique<COnline>();
    case kZArtBTX: return std::make_unique<CDBTX>();
    // The plain type reports Nummer() 0, not the number asked for, and has no capability bits.
    // Zero and negative numbers give null, which callers must check before use.
    default: return number >= 1 ? std::make_unique<CZahlungsart>() : nullptr;
    }
}

}  // namespace ktzvk
