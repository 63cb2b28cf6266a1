#pragma once
// What the inventory prints share: their print job, texts, look-ups and the
// booking of one article's count.
#include <optional>
#include <string>

#include "BestellLib/inventory.h"
#include "BestellLib/module_instance.h"
#include "forms/form.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/progress.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace bestelllib::inventory {

// Records of the inventory dialogs and prints (the library's dictionary).
inline constexpr int kProtocolRecord = 5013, kListLineRecord = 5023, kArticleSumRecord = 5025;
inline constexpr LONG kStorageKind = 12;  // key descriptions of storage locations
inline constexpr LONG kLastStorage = 99;
// ArtLagerort of an article stored while no storage location was chosen.
inline constexpr LONG kNoStorage = -1;
inline constexpr LONG kMovementInventur = 3;  // ArtBewegTyp "Inventur"

using bestelllib::Instance;
using bestelllib::Text;
// Opens the inventory tables once, which makes them in a company file that
// has none yet; false when one cannot be opened.
bool OpenInventoryTables(HWND mainWindow);
// A quantity as text with the decimals (0 outside 0 to 4).
std::string QuantityText(const Currency& quantity, LONG decimals);
// The name of a storage location, "(unbekannt)" when it has none.
std::string StorageName(HWND mainWindow, LONG number);
// The value of a quantity at the mean purchase price per price unit,
// rounded to cents.
Currency MovementValue(HWND mainWindow, const Currency& meanPrice, LONG priceUnit, const Currency& quantity);

// One print job of a form of "bestelllib.frf": system fields with the
// title "Infodruck" for an info print. The job is freed when it goes,
// without output unless finished.
class InvPrintJob {
public:
    InvPrintJob(HWND mainWindow, bool info) : mainWindow_(mainWindow), info_(info) {}
    ~InvPrintJob();
    InvPrintJob(const InvPrintJob&) = delete;
    InvPrintJob& operator=(const InvPrintJob&) = delete;

    // FormInit with the job name and FormOpen of the form; false when the
    // job cannot be made or the form cannot be opened (noForm()).
    bool open(const char* jobName, const char* formName);
    bool noForm() const { return noForm_; }
    HFORM form() const { return form_; }
    void bind(int type, int block, tagWUXRECORD* record);
    // Header and footer blocks of a form whose bands show no record.
    void bindFrame(int header, int footer);
    bool header();
    bool block(int number);
    bool footer();
    // Closes the job and outputs it when print is set; true when the
    // runtime says the job was output.
    bool finish(bool print);

private:
    HWND mainWindow_;
    bool info_;
    HFORM form_ = nullptr;
    bool noForm_ = false;
};

// The progress window of an inventory print: a bar over its rows and the
// text of the row at hand; step() is false once the user stopped the print,
// which then outputs and writes nothing.
class InvProgress {
public:
    InvProgress(HWND mainWindow, UINT title, std::size_t rows) : dialog_(title, Instance())
    {
        dialog_.Create(mainWindow);
        dialog_.SetRange(0, int(rows));
    }
    bool step(const std::string& text)
    {
        dialog_.SetStatus(text.c_str());
        dialog_.StepIt();
        return !dialog_.CheckCancelButton();
    }

private:
    CProgressDlg dialog_;
};

// Books a count of one article at the protocol date inside the caller's
// transaction: stock to `counted` (or by `difference` when the stock row's
// figure is taken as given), the movement of kind "Inventur" for the
// article and date (overwritten when one exists), the article's date of
// last inventory. stampOnly: only the date (a null difference). False when
// a write fails.
struct Booking {
    std::string artNr;
    Currency difference;
    std::string differenceText;
    bool stampOnly = false;
};
bool BookArticle(HWND mainWindow, const Booking& booking, const tagKDATE& date);

// Asks "Ist der Ausdruck des Inventurprotokolls in Ordnung?" (Ja/Nein).
bool ProtocolConfirmed(HWND mainWindow);

}  // namespace bestelllib::inventory
