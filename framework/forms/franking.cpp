/*
 * Ties a print job to its printer and to an optional franking service. The service factory, the
 * product dialog and the printer lookup are hooks installed from outside and shared by all
 * PrinterInfo objects; each is tested before use because it may be empty. The service is created
 * on the first call of frankingAvailable, which drawing, recipient data and purchase go through.
 * printWithFranking buys the imprint before it calls print and turns the specimen mode off just
 * for that call.
 */
#include "forms/franking.h"

#include "forms/attributes.h"
#include "forms/debug_log.h"
#include "forms/fax.h"
#include "utils/msgbox.h"
#include "win/text.h"

namespace qvx::forms {
namespace {

FrankingFactory g_factory;
FrankingProductDialog g_dialog;
PrinterDetailsLookup g_lookup;

// The attribute, or nothing when missing, empty or too long.
std::optional<std::string> attribute(HFORM form, const char* name)
{
    std::string v = AttributeValue(form, name);
    if (v.empty() || v.size() > kMaxAttribute) return std::nullopt;
    return v;
}

// A missing attribute matches no value, so an attribute that is not "false" need not be "true".
bool attributeIs(HFORM form, const char* name, const char* value)
{
    std::optional<std::string> v = attribute(form, name);
    return v && equalNoCaseAscii(*v, value);
}

}  // namespace

void SetFrankingFactory(FrankingFactory factory) { g_factory = std::move(factory); }
void SetFrankingProductDialog(FrankingProductDialog dialog) { g_dialog = std::move(dialog); }
void SetPrinterDetailsLookup(PrinterDetailsLookup lookup) { g_lookup = std::move(lookup); }

bool FormHasFrankingField(HFORM form)
{
    for (std::uint8_t* block : form->Blocks) {
        // The blocks are taken as filled from the front: the first null pointer ends the search.
        if (!block) break;
        for (const FieldRec& f : BlockFields(block))
            if (f.kind() == kPicture && f.get(open::PictureNumber) == kFrankingPicture) return true;
    }
    return false;
}

// The service is kept only while this attribute reads "false"; left unset, frankingAvailable would
// drop it at once.
PrinterInfo::PrinterInfo(HFORM form) : form_(form) { SetAttribute(form, "FRANKIERCOM:Disable", "false"); }

void PrinterInfo::setPrinterByName(const std::string& device)
{
    if (equalNoCaseAscii(device, device_)) return;
    explicit_ = true;
    device_ = device;
    readDriverAndPort();
}

// Does nothing once setPrinterByName has set explicit_.
void PrinterInfo::refresh(const std::string& device)
{
    if (explicit_) return;
    device_ = device;
    readDriverAndPort();
}

void PrinterInfo::readDriverAndPort()
{
    driver_.clear();
    port_.clear();
    if (device_.empty()) return;
    // A failing lookup may already have written one of the names, so both are cleared again; the
    // fax detection below then sees two empty strings.
    if (!g_lookup || !g_lookup(device_, driver_, port_)) {
        driver_.clear();
        port_.clear();
    }
    DebugLog("SetPrintInfo2 Driver:\"" + driver_ + "\" Port:\"" + port_ + "\"");
    DetectFaxRoute(form_, driver_, port_);
}

bool PrinterInfo::frankingAvailable()
{
    if (!service_ && creationAllowed_) {
        // Cleared before the attempt, so a missing factory, a service that is not installed or a
        // later release() is not followed by a second try.
        creationAllowed_ = false;
        if (g_factory) service_ = g_factory();
        if (service_ && !service_->installed()) service_.reset();
    }
    // Dropping the service is final for the job: creationAllowed_ is already false, so setting the
    // attribute back to "false" does not bring it back.
    if (service_ && !attributeIs(form_, "FRANKIERCOM:Disable", "false")) service_.reset();
    return service_ != nullptr;
}

bool PrinterInfo::drawImprint(FormPainter& painter, int left, int top, int right, int bottom)
{
    if (!frankingAvailable()) return false;
    // A failed drawing is only logged and the result stays true; false is kept for franking not
    // being available.
    if (!service_->draw(painter, left, top, right, bottom))
        LogMsg(-1, "Der Frankiervermerk konnte nicht gezeichnet werden.");
    return true;
}

int PrinterInfo::beforeOutput()
{
    if (frankingAvailable()) {
        static const std::pair<const char*, RecipientField> fields[] = {
            {"FRANKIERCOM:Name1", RecipientField::Name1}, {"FRANKIERCOM:Name2", RecipientField::Name2},
            {"FRANKIERCOM:Street", RecipientField::Street}, {"FRANKIERCOM:ZIP", RecipientField::Zip},
            {"FRANKIERCOM:City", RecipientField::City}};
        // An attribute that is missing, empty or too long is skipped, and the service keeps what
        // it had for that field.
        for (const auto& [name, field] : fields)
            if (std::optional<std::string> v = attribute(form_, name)) service_->setRecipient(field, *v);
    }
    if (attributeIs(form_, "FRANKIERCOM:Disable", "true") && frankingVariant_) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, form_->hWndMain,
                  "Sie haben eine Formularvariante mit FrankierComintegration ausgewählt. Die Möglichkeit der "
                  "PC-Frankierung ist bei diesem Vorgang nicht möglich. Bitte starten Sie den Druck erneut und "
                  "wählen Sie eine Formularvariante ohne FrankierComfeld.");
        return 0;
    }
    return 1;
}

// Needs an existing service, which printWithFranking checks first. False stops the print, after a
// cancelled dialog as well as after a failed purchase.
bool PrinterInfo::runProductDialog()
{
    // Without the service's product dialog no postage can be bought.
    if (!g_dialog)
        DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, form_->hWndMain,
                  "Die Produktauswahl des Frankierdienstes ist nicht eingerichtet. Der Druck wurde nicht "
                  "ausgeführt.");
    std::optional<FrankingProduct> product = g_dialog ? g_dialog(form_) : std::nullopt;
    if (!product) {
        service_->setTemplateRun(true);
        return false;
    }
    service_->setPrice(product->price);
    service_->setDate(product->date);
    service_->setProductText(product->text);
    // An unreachable service bought nothing: the letter would go out with
    // a specimen stamp.
    return service_->generate(product->number, product->price, product->date, true);
}

int PrinterInfo::printWithFranking(const std::function<int()>& print)
{
    if (frankingMode_) {
        // A postage imprint is bought per letter: without the service the
        // job would carry a specimen stamp.
        if (!frankingAvailable()) {
            DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, form_->hWndMain,
                      "Das Formular enthält einen Frankiervermerk, aber es ist kein Frankierdienst eingerichtet. "
                      "Der Druck wurde nicht ausgeführt.");
            return 0;
        }
        if (service_->copyCount() > 1) {
            if (DLLMsgBox(nullptr, MB_YESNO | MB_ICONWARNING, form_->hWndMain,
                          "Im Modus Portodruck dürfen keine Kopien ausgedruckt werden.\nDie Anzahl der Kopien wird "
                          "für diesen Vorgang auf 1 gesetzt.") != IDYES)
                return 0;
            form_->Copies = 1;
        }
        if (!runProductDialog()) return 0;
    }
    bool available = frankingAvailable();
    // Also reached without franking mode: an available service that reports a refused request
    // stops such a job too.
    if (available && service_->failed()) return 0;
    if (available) service_->setTemplateRun(false);
    int result = print();
    // service_ is tested again because print can reach drawImprint, whose availability check may
    // have dropped the service meanwhile.
    if (available && service_) service_->setTemplateRun(true);
    return result;
}

}  // namespace qvx::forms
