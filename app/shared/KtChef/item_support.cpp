/*
 * Turns a result field into the cell text of a table and times long loops for their progress
 * window. A field's value is read from the record, converted between currencies where needed and
 * then formatted; the format handle comes from a cache that the currency test shares. The clock of
 * a progress object starts at its construction, so it is to be created just before its loop.
 */
#include "KtChef/item_support.h"

#include <cstring>
#include <map>
#include <vector>

#include "controls/format_table.h"
#include "controls/format_value.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace ktchef {

namespace {

constexpr auto kProgressDelay = std::chrono::milliseconds(5000);
constexpr std::size_t kCellSize = 201;

// One parsed format per mask for the process (the format table belongs to
// the user-interface thread, as the items do).
DWORD formatOf(const std::string& mask)
{
    // A mask that yields 0 is cached as well, so it is not parsed again.
    static std::map<std::string, DWORD> formats;
    auto f = formats.find(mask);
    if (f != formats.end()) return f->second;
    const DWORD handle = FormatCreate(mask.c_str());
    formats.emplace(mask, handle);
    return handle;
}

}  // namespace

LateProgress::LateProgress(HWND main, std::string text)
    : main_(main), text_(std::move(text)), start_(std::chrono::steady_clock::now())
{
}

bool LateProgress::step(long row, const std::function<long()>& range)
{
    if (!window_ && std::chrono::steady_clock::now() - start_ > kProgressDelay)
        window_ = DlgCompOpen(main_, 0, text_.c_str(), 0, range ? range() : 0);
    return !window_ || DlgCompUpdate(window_, row);
}

void LateProgress::close()
{
    if (window_) DlgCompClose(window_);
    // Cleared so that the close in the destructor does nothing after an explicit one.
    window_ = nullptr;
}

bool RealCurrencyMask(const std::string& mask)
{
    const DWORD handle = formatOf(mask);
    return handle && IsFormatRealCurrency(handle);
}

std::string FieldCellText(const tagWUXRECORD* record, const qvx::dict::FieldDef& field, int internCurrency,
                          int displayCurrency)
{
    const DWORD handle = formatOf(field.mask);
    // Holds at least a tagCY, so the amount copies below stay inside the buffer even for a smaller
    // field; the extra zero byte ends a text that fills its field.
    std::vector<char> value(std::max<std::size_t>(field.size, sizeof(tagCY)) + 1, 0);
    if (!GetFieldValue(record, field.id, value.data())) return {};
    if (field.type == qvx::dict::ftMoney && internCurrency >= 0 && displayCurrency >= 0 &&
        internCurrency != displayCurrency && RealCurrencyMask(field.mask)) {
        tagCY amount;
        std::memcpy(&amount, value.data(), sizeof amount);
        Currency converted(amount);
        // If the conversion fails, the buffer keeps the unconverted amount, which is then
        // formatted.
        if (converted.DoConvert(internCurrency, displayCurrency))
            std::memcpy(value.data(), &converted.Cy(), sizeof amount);
    }
    char cell[kCellSize] = "";
    if (handle) {
        FormatSetString(handle, field.type, value.data(), cell, sizeof cell);
    } else {
        ValueToStr(field.type, value.data(), cell);
    }
    return cell;
}

}  // namespace ktchef
