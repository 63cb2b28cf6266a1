#pragma once
// Payment terms ("Zahlungskonditionen"): within how many days an invoice
// may be paid with which cash discount and when it is due net, and the
// collection procedure it is collected by. Terms are numbered 0 to 999;
// term 0 "Sofortige Zahlung" (due at once, no discount) always exists: the
// first use of CZkd on a company creates it.
//
// CZkd looks terms up, fills drop-downs and runs the browse list; one object
// serves one call. Look-ups answer 0 when the table cannot be opened or the
// term does not exist, and then leave their outputs as they were. Every
// output may be null.
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

// Size of a term's name, terminator included.
inline constexpr std::size_t kZkdNameSize = 62;
// Item data of the "manual" entry of the drop-down.
inline constexpr LONG kZkdManuell = 100;

class CZkd {
public:
    explicit CZkd(HWND mainWindow);
    ~CZkd();
    CZkd(const CZkd&) = delete;
    CZkd& operator=(const CZkd&) = delete;

    // days: ZkdTage1..3, rates: ZkdSatz1..2, collection: ZkdInkassoIdx.
    BOOL Browse(LONG* number, char* name, LONG* days, Currency* rates, LONG* collection);
    BOOL GetInfo(LONG number, char* name, LONG* days, Currency* rates, LONG* collection);
    // One line per term in number order (data: its number), with the manual
    // entry last (data kZkdManuell); the control's text stays. 0.
    int FillCombo(HWND dialog, WORD control, BOOL compact, BOOL manual);
    void CloseRecord();

private:
    bool openRecord(int mode);
    void copyOut(char* name, LONG* days, Currency* rates, LONG* collection) const;

    HWND mainWindow_;
    tagWUXRECORD* record_ = nullptr;
    bool opened_ = false;  // opened here, closed again after each operation
};

BOOL BrowseZKD(HWND mainWindow, LONG* number);
// name: kZkdNameSize bytes.
BOOL GetZKD(HWND mainWindow, LONG number, LONG* days, Currency* rates, char* name);
BOOL GetZKDBezeichnung(HWND mainWindow, LONG number, char* name);
int FillComboZKD(HWND mainWindow, HWND dialog, WORD control, BOOL compact);
int FillComboZKDEx(HWND mainWindow, HWND dialog, WORD control, BOOL compact, BOOL manual);
// Reads (import) or writes the terms from or to STAMM/SZKD.STD.
int ImExZKD(HWND mainWindow, BOOL import);

namespace ktmain1 {

// Prints every term; whether it printed.
bool PrintZkdList(HWND mainWindow);

}  // namespace ktmain1
