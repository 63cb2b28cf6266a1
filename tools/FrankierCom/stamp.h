#pragma once
// The franking component: one Stamp per print job holds the recipient's
// address, asks the postal franking service for the franking code of a
// product, price and date (generate), and draws the postage imprint with
// the address block (draw).
//
// The postal franking service is an outside program. The component reaches
// it through FrankingProvider, made by the provider factory for the service
// address configured in the settings (key "FrankierCom", value
// "ServiceAddress"); no credentials are built in, the service keeps its own.
// Without a configured address the component reports itself not installed.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "StampPaint/matrix_code.h"
#include "StampPaint/stamp_painter.h"
#include "forms/franking.h"

namespace qvx::frankiercom {

inline constexpr char kSettingsKey[] = "FrankierCom";
inline constexpr char kServiceAddressValue[] = "ServiceAddress";

// What the component hands the service for one letter.
struct StampAssignment {
    std::string address;     // "StampAddress": name 1¦name 2¦street¦ZIP city¦
    std::string type;        // "StampType": the product text
    std::string assignment;  // "StampAssignment": what the letter is
};

// The outside franking service as the component uses it.
class FrankingProvider {
public:
    virtual ~FrankingProvider() = default;
    // The service is running and answers.
    virtual bool ready() = 0;
    // Hands the letter's data over; false when the service refuses it.
    virtual bool assign(const StampAssignment& data) = 0;
    // The franking code of the product as hexadecimal text of its 57 bytes;
    // nothing when the service refuses (or the user cancels its dialog).
    virtual std::optional<std::string> requestCode(int product, float price, double date, const std::string& street,
                                                   const std::string& zip, bool showDialog) = 0;
};

// Makes the connection to the service at an address; null when it cannot
// be reached. Installed by the program that has a client of the service.
using ProviderFactory = std::function<std::unique_ptr<FrankingProvider>(const std::string& address)>;
void SetFrankingProviderFactory(ProviderFactory factory);

// The component's texts.
inline constexpr char kCaption[] = "FRANKIERCOM Meldung";
inline constexpr char kAddressMissing[] =
    "Zur PC-Frankierung wird eine gültige Empfängeradresse benötigt. Bitte tragen Sie in den Stammdaten des "
    "Kunden / Lieferanten min. einen Namen, eine Straße sowie einen Ort mit dazugehöriger Postleitzahl ein.";
inline constexpr char kServiceUnreachable[] =
    "Der Frankierdienst ist nicht erreichbar. Es wurde kein Frankiervermerk erzeugt und nichts gedruckt.";
inline constexpr char kServiceRefused[] =
    "Der Frankierdienst hat die Frankierung abgelehnt. Es wurde kein Frankiervermerk erzeugt und nichts gedruckt.";

class Stamp : public forms::FrankingService {
public:
    Stamp();

    bool installed() const override { return installed_; }
    void setRecipient(forms::RecipientField field, const std::string& text) override { recipient_[field] = text; }
    const std::string& recipient(forms::RecipientField field) { return recipient_[field]; }
    bool templateRun() const override { return templateRun_; }
    void setTemplateRun(bool on) override { templateRun_ = on; }
    int copyCount() const override { return copyCount_; }
    void setCopyCount(int copies) override { copyCount_ = copies; }
    bool failed() const override { return failed_; }
    void setFailed(bool on) { failed_ = on; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    void setPrice(float price) override { price_ = price; }
    float price() const { return price_; }
    void setDate(double date) override { date_ = date; }
    double date() const { return date_; }
    void setProductText(const std::string& text) override { product_ = text; }
    const std::string& productText() const { return product_; }
    // The franking code of the last successful request (hexadecimal text).
    const std::string& stampCode() const { return code_; }

    bool generate(int product, float price, double date, bool showDialog) override;
    bool draw(forms::FormPainter& painter, int left, int top, int right, int bottom) override;

    // The assignment address and the imprint's address block of the
    // recipient.
    std::string assignmentAddress();
    std::string addressBlock();

private:
    bool connect();

    std::unique_ptr<FrankingProvider> provider_;
    std::map<forms::RecipientField, std::string> recipient_;
    std::string address_, product_, code_;
    bool installed_ = false, templateRun_ = true, failed_ = false, enabled_ = false;
    int copyCount_ = 1;
    float price_ = 0;
    double date_ = 0;
};

// The placeholder of a specimen imprint (a 32 x 32 grid with the symbol's
// finder pattern).
const stamp::MonoBitmap& SpecimenPlaceholder();

// Makes the job's franking component (the form runtime's factory).
std::unique_ptr<forms::FrankingService> CreateStamp();

}  // namespace qvx::frankiercom
