#pragma once
// What a depreciation plan reads of the company: the start of the books
// (for the fiscal period of a date), the memo value and the declining-balance
// maxima of the ledger constants, and the country.
//
// A plan takes them when its method object starts. While a DepreciationRun
// of the window lives, every plan of that window shares the settings read
// at the run's start, so a run over many assets reads the company once;
// otherwise each plan reads them afresh.
#include <memory>

#include "utils/currency.h"
#include "utils/date.h"
#include "wux/record_ptr.h"

namespace ktfibu3 {

inline constexpr LONG kCountryAustria = 43;

class AssetSettings {
public:
    explicit AssetSettings(HWND window);
    // The fiscal period of the date (0 without company constants).
    PERIODE period(const tagKDATE& date) const;
    // The memo value ("Erinnerungswert"); 0 without ledger constants.
    Currency memo() const { return memo_; }
    // The highest declining-balance rate valid at the date; 0 when none.
    Currency highestRate(const tagKDATE& date) const;
    LONG country() const { return country_; }

    // The settings of the window's open run, else read now.
    static std::shared_ptr<const AssetSettings> For(HWND window);

private:
    tagKDATE start_{};
    bool hasStart_ = false;
    Currency memo_;
    qvx::RecordPtr constants_;
    LONG country_ = 0;
};

// A depreciation run over many assets of the window (see above). Runs of one
// window do not nest.
class DepreciationRun {
public:
    explicit DepreciationRun(HWND window);
    ~DepreciationRun();
    DepreciationRun(const DepreciationRun&) = delete;
    DepreciationRun& operator=(const DepreciationRun&) = delete;

private:
    HWND window_;
};

}  // namespace ktfibu3
