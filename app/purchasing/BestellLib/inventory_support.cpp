// What the inventory prints share: the print job of their forms, texts,
// the storage-location names and the booking of one article's count.
#include "BestellLib/inventory_p.h"

#include "BestellLib/module_instance.h"
#include "BestellLib/queries.h"
#include "BestellLib/stock_list.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/quantities.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib::inventory {

namespace k = ids::KtrWin;
namespace b = ids::BestellLib;

// The three inventory tables and the print forms are reached under fixed names; the form library
// is the same for each InvPrintJob.
constexpr char kInvFormLibrary[] = "bestelllib.frf";

// Each table is opened only as a test: the temporary RecordPtr gives it up again at the end of the
// condition, so nothing stays open for the caller. The first table that fails ends the loop with
// false.
bool OpenInventoryTables(HWND mainWindow)
{
    for (const char* table : {"*Inventur", "*SeitInv", "*SeitIPos"})
        if (!qvx::RecordPtr(dbCreateOpenRecord(mainWindow, Instance(), table, ktutils::kOpenReadWrite))) return false;
    return true;
}

std::string QuantityText(const Currency& quantity, LONG decimals)
{
    // A value outside 0 to 4 falls back to 0 rather than to the nearest limit, so 5 prints no
    // decimals, not 4.
    if (decimals < 0 || decimals > 4) decimals = 0;
    return quantity.ToStr(int(decimals), 0);
}

std::string StorageName(HWND mainWindow, LONG number)
{
    // A number without a storage location yields the text for an unknown one, so the print always
    // gets something to show.
    return StorageLocationName(mainWindow, number).value_or(Text(b::sLagerortUnbekannt));
}

Currency MovementValue(HWND mainWindow, const Currency& meanPrice, LONG priceUnit, const Currency& quantity)
{
    // The price applies to a whole price unit, hence the division. A mean price of 12.50 at a unit
    // factor of 100 and a quantity of 8 gives 100 / 100 = 1.00; a negative quantity gives a
    // negative value.
    Currency value = meanPrice;
    value *= quantity;
    const Currency unit = ktabf::PriceUnitFactor(mainWindow, priceUnit);
    // A unit factor of 0 leaves the product undivided instead of dividing by zero.
    if (unit.Value() != 0) value /= unit;
    value.Round(2, 0, 1);
    return value;
}

// ------------------------------------------------------------ print job

InvPrintJob::~InvPrintJob()
{
    // Releases a job that never reached finish, without printing it. After finish form_ is null,
    // so nothing is released twice.
    if (!form_) return;
    FormClose(form_);
    FormExit(form_);
}

bool InvPrintJob::open(const char* jobName, const char* formName)
{
    form_ = FormInit(mainWindow_, jobName);
    if (!form_) return false;
    if (!FormOpen(form_, kInvFormLibrary, formName, ktutils::kFormOptions)) {
        // Lets the caller tell a form that could not be opened from a job that could not be
        // started. form_ stays set here, and finish or the destructor releases it.
        noForm_ = true;
        return false;
    }
    const std::string title = info_ ? Text(b::sInfodruck) : std::string();
    FormSetSysFields(mainWindow_, form_, title.c_str(), -1, -1, FALSE, -1);
    return true;
}

void InvPrintJob::bind(int type, int block, tagWUXRECORD* record) { FormSetRecord(form_, type, block, record); }

void InvPrintJob::bindFrame(int header, int footer)
{
    // The first and the following pages share one header block, as the inner and the last page
    // share one footer block. They are bound without a record.
    for (int type : {SETFIRSTHEADER, SETHEADER}) bind(type, header, nullptr);
    for (int type : {SETFOOTER, SETLASTFOOTER}) bind(type, footer, nullptr);
}

bool InvPrintJob::header() { return FormPrintHeader(form_) != 0; }

bool InvPrintJob::block(int number) { return FormPrintBlock(form_, number) != 0; }

bool InvPrintJob::footer() { return FormPrintFooter(form_) != 0; }

bool InvPrintJob::finish(bool print)
{
    if (!form_) return false;
    FormClose(form_);
    int page = 0, last = 0, output = 0;
    // With print false the chain stops at once and the job is dropped unprinted. Otherwise
    // printing, the query and a non-zero output are all needed for true.
    const bool printed = print && FormPrint(form_) && FormGetInfo(form_, &page, &last, &output) && output != 0;
    FormExit(form_);
    // Keeps the destructor from releasing the form again and makes a second finish return false.
    form_ = nullptr;
    return printed;
}

// ------------------------------------------------------------ booking

namespace {

bool WriteMovement(HWND mainWindow, tagWUXRECORD* article, const Booking& booking, const tagKDATE& date)
{
    qvx::RecordPtr movement(dbCreateOpenRecord(mainWindow, nullptr, "*artbeweg", ktutils::kOpenReadWrite));
    if (!movement) return false;
    tagWUXRECORD* m = movement.get();
    SetFieldValue(m, k::ArtBewegArtNr, booking.artNr.c_str());
    SetFieldValue(m, k::ArtBewegDatum, &date);
    qvx::SetLongField(m, k::ArtBewegTyp, kMovementInventur);
    SetFieldValue(m, k::ArtBewegPerson, "");
    SetFieldValue(m, k::ArtBewegDocNr, "");
    // The search comes after the fields that identify the row and before the rest, because a hit
    // loads the stored row into the record. Its result decides at the end between update and
    // store.
    const bool exists = dbFind(m, k::ArtBewegArtKey);
    qvx::SetMoneyField(m, k::ArtBewegMenge, booking.difference);
    SetFieldValue(m, k::ArtBewegME, qvx::TextField(article, k::ArtME).c_str());
    SetFieldValue(m, k::ArtBewegMengeStr, booking.differenceText.c_str());
    qvx::SetLongField(m, k::ArtBewegNKS, qvx::LongField(article, k::ArtNKS));
    // Valued at the article's mean price with the signed difference, so a shortage is booked with
    // a negative amount.
    qvx::SetMoneyField(m, k::ArtBewegBetrag,
                       MovementValue(mainWindow, qvx::MoneyField(article, k::ArtEkQuer),
                                     qvx::LongField(article, k::ArtPE), booking.difference));
    const BOOL no = FALSE;
    SetFieldValue(m, k::ArtBewegGedruckt, &no);
    return exists ? dbUpdate(m, k::ArtBewegArtKey) != 0 : dbStore(m, k::ArtBewegArtKey) != 0;
}

}  // namespace

// Stamps the inventory date first, then corrects the stock, then writes the movement. No
// transaction is begun here, so after a false return undoing the earlier writes is up to the
// caller.
bool BookArticle(HWND mainWindow, const Booking& booking, const tagKDATE& date)
{
    qvx::RecordPtr article(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenReadWrite));
    if (!article) return false;
    SetFieldValue(article.get(), k::ArtNr, booking.artNr.c_str());
    if (!dbFind(article.get(), k::ArtNr)) return true;  // the article is gone: nothing to book
    SetFieldValue(article.get(), k::ArtInventur, &date);
    if (!dbUpdate(article.get(), k::ArtNr)) return false;
    // A stamp-only booking leaves stock and movements untouched.
    if (booking.stampOnly) return true;
    qvx::RecordPtr quantities(dbCreateOpenRecord(mainWindow, nullptr, "*ArtMenge", ktutils::kOpenReadWrite));
    if (!quantities) return false;
    SetFieldValue(quantities.get(), k::ArtMengeNr, booking.artNr.c_str());
    // An article without a quantity row skips the stock correction but still gets its movement.
    if (dbFind(quantities.get(), k::ArtMengeNr)) {
        // The difference is added to the present stock, which is not replaced by the count: 40 in
        // stock with a difference of -3 becomes 37.
        qvx::SetMoneyField(quantities.get(), k::ArtBestand,
                           qvx::MoneyField(quantities.get(), k::ArtBestand) + booking.difference);
        // Must run after the new stock is set and before the update, so that the derived figure is
        // stored with it.
        ArtCalcVerfuegbar(quantities.get());
        if (!dbUpdate(quantities.get(), k::ArtMengeNr)) return false;
    }
    return WriteMovement(mainWindow, article.get(), booking, date);
}

bool ProtocolConfirmed(HWND mainWindow)
{
    return DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, b::sInvProtOk) == IDYES;
}

}  // namespace bestelllib::inventory
