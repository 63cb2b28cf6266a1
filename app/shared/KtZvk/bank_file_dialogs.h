#pragma once
// The parameters a bank-file run or an ASCII run asks for before writing:
// the dialogs edit the house bank's row of $ZDDTA (file name, data-carrier
// identification, processing date) or of $ZASCII (file name). The caller
// positions or presets the row, and stores it after a confirmed dialog.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktzvk {

// What a bank-file run tells the dialog about its file.
struct BankdateiTexte {
    std::string idFormat = "$C[#]$L[10]";       // edit mask of the identification
    std::string idBezeichnung = "Datenträger ID";
    std::string auftragName = "Auftrag DTA";     // dialog title and order name
    std::string dateiFilter = "DTA-Datei (*.)";  // description of the file type
    std::string defaultDatei = "DTAUS1";
    std::string zettelForm = "DTA-Begleitzettel";  // the cover-sheet form
};

// The bank-file dialog on the row; the processing date offered is always
// tomorrow. The items go back into the record also after a cancel. 1 OK,
// 0 cancelled or without a record. In Switzerland (country 41) OK needs an
// identification.
int DoDDTAInfo(HWND window, const BankdateiTexte& texts, tagWUXRECORD* record);
// The file name of an ASCII run without one.
inline constexpr char kAsciiDatei[] = "ASCII.TXT";

// The ASCII dialog on the row; 1 OK, 0 cancelled or without a record.
int DoASCIIInfo(HWND window, tagWUXRECORD* record);

}  // namespace ktzvk
