/*
 * Obtains a franking code for a recipient and draws it as an imprint with the address. The
 * constructor reads the service address from the registry, and connect turns it into a provider
 * through the process-wide factory, which must be set by then. generate leaves its outcome in
 * code_ and templateRun_, and draw reads both to choose between the real imprint and the specimen.
 * A refused request therefore still leaves something to print.
 */
#include "FrankierCom/stamp.h"

#include <algorithm>
#include <cctype>

#include "utils/msgbox.h"
#include "utils/registry.h"

namespace qvx::frankiercom {
namespace {

using forms::RecipientField;

ProviderFactory g_providers;

constexpr char kBrokenBar[] = "\xC2\xA6";  // ¦
constexpr char kAssignmentText[] = "Dokument aus Kontora";

// Franking codes are 57 bytes as hexadecimal text.
bool isFrankingCode(const std::string& code)
{
    // 57 bytes make 114 hexadecimal digits. The characters are taken as unsigned because isxdigit
    // is undefined for negative values.
    return code.size() == 2 * stamp::kCodeBytes &&
           std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// The text goes through "%s" so that a percent sign in it is not read as a format.
void warn(const char* text) { DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, nullptr, "%s", text); }

// Bold Arial of 10 points, its height in imprint units (0.01 mm).
LogFont addressFont()
{
    LogFont f;
    f.setFace("Arial");
    f.weight = 700;
    // 10 points are 10 * 25.4 / 72 = 3.53 mm, so 353 units; the minus sign asks for the character
    // height instead of the cell height.
    f.height = -353;
    return f;
}

}  // namespace

void SetFrankingProviderFactory(ProviderFactory factory) { g_providers = std::move(factory); }

Stamp::Stamp()
{
    RegistryGetString(nullptr, kSettingsKey, kServiceAddressValue, address_, 1);
    installed_ = !address_.empty();
}

bool Stamp::connect()
{
    if (!provider_ && g_providers && installed_) provider_ = g_providers(address_);
    // A provider that is not ready is dropped, so the next call builds a new one instead of
    // keeping a dead connection.
    if (provider_ && !provider_->ready()) provider_.reset();
    return provider_ != nullptr;
}

std::string Stamp::assignmentAddress()
{
    const std::string sep = kBrokenBar;
    // Empty parts keep their separators, so the positions stay fixed: without a second name the
    // text reads Name1¦¦Street¦Zip City¦. The printed addressBlock leaves that line out instead.
    return recipient_[RecipientField::Name1] + sep + recipient_[RecipientField::Name2] + sep +
           recipient_[RecipientField::Street] + sep + recipient_[RecipientField::Zip] + " " +
           recipient_[RecipientField::City] + sep;
}

std::string Stamp::addressBlock()
{
    std::string block = recipient_[RecipientField::Name1] + "\n";
    if (!recipient_[RecipientField::Name2].empty()) block += recipient_[RecipientField::Name2] + "\n";
    return block + recipient_[RecipientField::Street] + "\n" + recipient_[RecipientField::Zip] + " " +
           recipient_[RecipientField::City];
}

bool Stamp::generate(int product, float price, double date, bool showDialog)
{
    // Only a missing provider returns false; later failures return true and are recorded in
    // failed_.
    if (!connect()) {
        warn(kServiceUnreachable);
        return false;
    }
    const std::string& street = recipient_[RecipientField::Street];
    const std::string& zip = recipient_[RecipientField::Zip];
    bool ok = false;
    if (street.empty() || zip.empty() || recipient_[RecipientField::City].empty()) {
        warn(kAddressMissing);
    } else if (provider_->assign({assignmentAddress(), product_, kAssignmentText})) {
        std::optional<std::string> code = provider_->requestCode(product, price, date, street, zip, showDialog);
        // A code of another form cannot be printed as an imprint.
        ok = code && isFrankingCode(*code);
        code_ = ok ? *code : std::string();
        if (!ok) warn(kServiceRefused);
    } else {
        warn(kServiceRefused);
    }
    // Missing address, refused assignment and unusable code all meet here: the code is emptied and
    // draw falls back to the specimen.
    if (!ok) {
        code_.clear();
        templateRun_ = true;
        failed_ = true;
    }
    return true;
}

bool Stamp::draw(forms::FormPainter& painter, int left, int top, int right, int bottom)
{
    // Device pixels become units of 0.01 mm, 2540 to the inch: 1200 pixels at 600 dpi give 5080,
    // or 50.8 mm. Multiplying first keeps the fraction, and a resolution of 0 gives 0 instead of a
    // division by zero.
    const int width = painter.dpiX() > 0 ? (right - left) * 2540 / painter.dpiX() : 0;
    const int height = painter.dpiY() > 0 ? (bottom - top) * 2540 / painter.dpiY() : 0;
    stamp::ImprintTarget target(painter, left, top, width, height);
    stamp::BSStampPainter imprint(&SpecimenPlaceholder());
    imprint.SetAddressFont(addressFont(), &target);
    imprint.SetAddress(addressBlock());
    imprint.ShowAddress(true);
    try {
        if (!templateRun_ && !code_.empty()) {
            imprint.DisableActivatedStyle(true);
            imprint.Draw(target, code_.c_str(), stamp::kCodeBytes);
        } else {
            imprint.Draw(target, nullptr, 0);
        }
    } catch (const stamp::BS_Exception& e) {
        LogMsg(-1, "%s (%08X, %d)", e.what(), e.eventCode(), e.result());
        return false;
    }
    return true;
}

const stamp::MonoBitmap& SpecimenPlaceholder()
{
    // The outline of a 32 x 32 symbol: solid left column and bottom row,
    // alternating top row and right column; the inside stays white.
    static const stamp::MonoBitmap placeholder = [] {
        // Built once on first use and kept until the program ends, so the pointer draw passes on
        // stays valid.
        stamp::MonoBitmap b;
        b.rows = b.cols = 32;
        b.dark.assign(32 * 32, false);
        for (int i = 0; i < 32; ++i) {
            b.dark[static_cast<std::size_t>(i) * 32] = true;                 // left
            b.dark[31 * 32 + static_cast<std::size_t>(i)] = true;            // bottom
            b.dark[static_cast<std::size_t>(i)] = i % 2 == 0;                 // top
            // Cells are stored row by row, at row * 32 + column. The edges agree where they meet:
            // the top right cell is light from both sides (column 31 odd, row 0 even), the bottom
            // right one dark.
            b.dark[static_cast<std::size_t>(i) * 32 + 31] = i % 2 == 1 || i == 31;  // right
        }
        return b;
    }();
    return placeholder;
}

std::unique_ptr<forms::FrankingService> CreateStamp() { return std::make_unique<Stamp>(); }

}  // namespace qvx::frankiercom
