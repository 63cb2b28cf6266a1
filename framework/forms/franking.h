#pragma once
// The franking imprint and the printer information of a job.
//
// A form can carry a postage imprint (a picture field with number 169). The
// franking service that buys and draws the imprint is reached through the
// FrankingService interface; the host installs a factory for it. Without
// one, no franking is available, and a job that holds an imprint is refused
// with a message rather than printed with a specimen stamp.
//
// PrinterInfo, one per job, connects the job to the service and remembers
// the device, driver and port names of the job's printer, from which the
// fax route is detected (forms/fax.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forms/form.h"
#include "forms/painter.h"

namespace qvx::forms {

enum class RecipientField { Name1, Name2, Street, Zip, City };

// The franking component: a new one starts with TemplateRun true, copy
// count 1 and Failed false.
class FrankingService {
public:
    virtual ~FrankingService() = default;
    // False when the postal service behind it is not installed.
    virtual bool installed() const = 0;
    virtual void setRecipient(RecipientField field, const std::string& text) = 0;
    // While true, the imprint is drawn as a specimen.
    virtual bool templateRun() const = 0;
    virtual void setTemplateRun(bool on) = 0;
    virtual int copyCount() const = 0;
    virtual void setCopyCount(int copies) = 0;
    // True after a refused request; nothing is printed then.
    virtual bool failed() const = 0;
    virtual void setPrice(float price) = 0;
    virtual void setDate(double date) = 0;
    virtual void setProductText(const std::string& text) = 0;
    // Buys the imprint of a product at a price and date. False when the
    // service could not be reached (the component has told the user).
    virtual bool generate(int product, float price, double date, bool showDialog) = 0;
    // Draws the imprint (a specimen while in template mode or before a
    // purchase) with the recipient's address into the rectangle of the
    // page, in the painter's pixels; false when nothing could be drawn.
    virtual bool draw(FormPainter& painter, int left, int top, int right, int bottom) = 0;
};

using FrankingFactory = std::function<std::unique_ptr<FrankingService>()>;
// Installs the factory of the franking service (empty: none configured).
void SetFrankingFactory(FrankingFactory factory);

// The product the user chose in the product dialog of the service.
struct FrankingProduct {
    int number = 0;
    float price = 0;
    double date = 0;
    std::string text;
};
// Shows the product dialog; nothing when the user cancelled. Installed by
// the view layer; without one the dialog counts as cancelled.
using FrankingProductDialog = std::function<std::optional<FrankingProduct>(HFORM form)>;
void SetFrankingProductDialog(FrankingProductDialog dialog);

// Driver and port of a printer by its name; false when it is unknown. The
// view layer installs the lookup of the print system.
using PrinterDetailsLookup = std::function<bool(const std::string& device, std::string& driver, std::string& port)>;
void SetPrinterDetailsLookup(PrinterDetailsLookup lookup);

// The job's loaded form holds a postage imprint (a picture field of
// number 169) in one of its blocks.
bool FormHasFrankingField(HFORM form);

class PrinterInfo {
public:
    // Sets the job's attribute "FRANKIERCOM:Disable" to "false".
    explicit PrinterInfo(HFORM form);

    // A printer named by the options: kept from now on, also when the job's
    // printer changes later.
    void setPrinterByName(const std::string& device);
    // The job's printer changed: take its name unless one was named.
    void refresh(const std::string& device);
    const std::string& deviceName() const { return device_; }
    const std::string& driverName() const { return driver_; }
    const std::string& portName() const { return port_; }

    // The chosen form variant holds an imprint field; the layout placed an
    // imprint in the job.
    void setFrankingVariant(bool on) { frankingVariant_ = on; }
    void setFrankingMode(bool on) { frankingMode_ = on; }

    // Creates the service once per job; keeps it while the job's attribute
    // "FRANKIERCOM:Disable" is "false".
    bool frankingAvailable();
    // The page replay of an imprint picture: the service draws it into the
    // rectangle; false when franking is not available for the job.
    bool drawImprint(FormPainter& painter, int left, int top, int right, int bottom);
    FrankingService* service() const { return service_.get(); }
    void release() { service_.reset(); }

    // Before any output: hands the recipient attributes ("FRANKIERCOM:Name1"
    // ...) to the service; 0 with a message when franking was switched off
    // for a job whose variant holds an imprint.
    int beforeOutput();
    // Prints through `print` with the franking steps: the copies question,
    // the product dialog and the template mode around the print. The result
    // of `print`, or 0 when nothing was printed.
    int printWithFranking(const std::function<int()>& print);

private:
    void readDriverAndPort();
    bool runProductDialog();

    HFORM form_;
    std::unique_ptr<FrankingService> service_;
    std::string device_, driver_, port_;
    bool explicit_ = false;
    bool frankingVariant_ = false;
    bool frankingMode_ = false;
    bool creationAllowed_ = true;
};

}  // namespace qvx::forms
