// The import from another company through the real Qt widgets, on a
// company made from a shipped chart as the wizard makes it: a second
// company made from the same chart holds a customer; from the Extras menu
// the "Datenübernahme-Assistent" is given "fremder Mandant" and the other
// company's file, customers only, and run to its end; the protocol in
// "Resultate" reports the customer, which the current company then holds.
#include <gtest/gtest.h>

#include <QAbstractItemView>

#include <string>

#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "testing/qt_app.h"
#include "walk_support.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace companycopywalk {

namespace a = ids::KtApi;
namespace k = ids::KtrWin;
using walktest::chooseMenu;
using walktest::item;
using walktest::tickBox;
using walktest::Walk;

constexpr char kWizard[] = "Datenübernahme-Assistent";
constexpr char kSkr03[] = "SKR03 für Personengesellschaften und Einzelunternehmen";
constexpr char kCustomer[] = "D000010";

std::string customerName(HWND window)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sPersKto", 3));
    SetFieldValue(r.get(), k::PersKtoNummer, kCustomer);
    return r && dbFind(r.get(), k::PersKtoNummer) ? qvx::TextField(r.get(), k::PersKtoName1) : "(fehlt)";
}

TEST(CompanyCopyWalk, TheWizardCopiesACustomerOfTheOtherCompany)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make("fremder-mandant", "NEU", 49, kSkr03)) << company.error();
    // The other company: made from the same chart, its customer stored as
    // the person dialog stores one, then the walk's company opened again.
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(GetTlnInfo(company.window(), &info));
    char current[260] = "";
    ASSERT_TRUE(info->GetMandantDatei(current, sizeof current));
    const std::string other = (company.folder() / "daten" / "ALT.ktr").string();
    ASSERT_TRUE(ktutils::CreateCompanyFromChart(company.window(),
                                                {other, "ALT", "ALT GmbH", 49, kSkr03, company.year()}));
    ASSERT_TRUE(info->SetMandantDatei(other.c_str()));
    masterdata::test::StoreNewPerson(company.window(), kCustomer, [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Huber aus dem alten Mandanten");
        SetFieldValue(r, k::PersKtoOrt, "Regensburg");
    });
    ASSERT_TRUE(info->SetMandantDatei(current));
    const DWORD on = 1;
    ASSERT_TRUE(RegistrySetValue(company.window(), "DatenImport", "Kontora 32 Bit", &on, QVT_ULONG, 1));
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto page = [](const char* title) { return walktest::wizardPage(kWizard, title); };

    Walk walk;
    std::string protocol;
    walk.add("Extras: Import", mainWindow,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Extras", "Import..."}); });
    walk.add("Willkommen: fremder Mandant", page("Willkommen"),
             [&walk](QWidget* w) { return walktest::clickEntry(walk, w, a::itImpQuellen, "fremder Mandant") && walktest::next(walk, w); });
    walk.add("Dateiauswahl: der alte Mandant, Stammdaten", page("Dateiauswahl"), [&walk, &other](QWidget* w) {
        QWidget* path = item(w, a::itImpPfad);
        if (!path) return false;
        walktest::typeInto(path, QString::fromStdString(other));
        walktest::leaveBy(path, Qt::Key_Tab);
        return tickBox(walk, w, a::itImpStammdaten) && walktest::next(walk, w);
    });
    walk.add("Stammdatenübernahme: Kunden", page("Stammdatenübernahme"),
             [&walk](QWidget* w) { return tickBox(walk, w, a::itImpKunden) && walktest::next(walk, w); });
    walk.add("Anpassen von Sammelkonten", page("Anpassen von Sammelkonten"),
             [&walk](QWidget* w) { return walktest::next(walk, w); });
    walktest::addImportEnd(walk, kWizard, mainWindow, &protocol);
    walk.start();
    walk.finish();
    ASSERT_FALSE(walk.failed()) << walk.failure();
    EXPECT_NE(protocol.find("Datensatz 'D000010/Huber aus dem alten Mandanten' geschrieben"), std::string::npos)
        << protocol;
    EXPECT_EQ(customerName(company.window()), "Huber aus dem alten Mandanten");
}

}  // namespace companycopywalk
