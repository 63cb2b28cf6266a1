#pragma once
// CTlnInfo: the participant context of one main window. It holds the
// logged-in participant (sTln) with its rights, the open company file and
// the company's two constants rows (*sFKonst, *sABFKons), each record with an
// advisory lock flag: Get…(lock 1) takes it, Update… and Unlock… give it
// back, and a second lock request while one is held fails. The context is
// kept at window property 272 of the top-level window (context.h).
//
// Results: nonzero (or a record) on success, 0 (null) on failure; only
// Create, SetTlnNr (an active participant elsewhere) and SetMandantDatei (a
// missing company file) show a message, every other caller decides.
#include <cstddef>

#include "win/types.h"
#include "wux/record_ptr.h"

// Window property of the top-level window that holds the context.
inline constexpr UINT kTlnInfoProperty = 272;
// Rights words of a participant, one per module number.
inline constexpr int kTlnRightsCount = 50;

class CTlnInfo {
public:
    CTlnInfo() = default;
    ~CTlnInfo();
    // Copies every field; the records are copied by value into records of
    // this context's own.
    CTlnInfo& operator=(const CTlnInfo& other);
    CTlnInfo(const CTlnInfo&) = delete;

    // Creates the three records and checks that participant 1 exists; then
    // keeps the main window and sets property 272 there. With message set, a
    // missing participant 1 shows string 9392.
    BOOL Create(HWND mainWindow, BOOL message);
    // StoreStandardParticipant for the context's window.
    BOOL CreateStdTln();

    tagWUXRECORD* GetTln(BOOL lock);
    BOOL UpdateTln();
    BOOL UnlockTln();
    LONG GetTlnNr() const { return tlnNr_; }
    // Logs the participant in (the current one out first); 0 logs out.
    BOOL SetTlnNr(LONG number);

    tagWUXRECORD* GetFKonst(BOOL lock);
    BOOL UpdateFKonst();
    BOOL UnlockFKonst();

    // The order-processing constants; without lock or reload the row held.
    // A missing row is filled with the defaults and stored (CreateFKAbf).
    tagWUXRECORD* GetFKAbf(BOOL lock, BOOL reload);
    BOOL CreateFKAbf();
    BOOL UpdateFKAbf();
    BOOL UnlockFKAbf();

    // The company's telephone country code (490 is read as 49); 0 without
    // company constants.
    LONG GetLand();
    // Opens the company file for the window: checked, constants loaded,
    // announced to the host and entered in the company list.
    BOOL SetMandantDatei(const char* path);
    BOOL GetMandantDatei(char* buffer, std::size_t size) const;
    BOOL GetDefaultMandantDatei(char* buffer, std::size_t size) const;

    DWORD GetRights(int module) const;
    DWORD GetAppFlags() const;
    LONG GetFibuWaehrung() const { return fibuWaehrung_; }
    HWND GetMainWindow() const { return mainWindow_; }

private:
    bool readTln(LONG number);
    void loadRights();
    void logOut();
    void tellHost();
    bool storeFKAbf();

    HWND mainWindow_ = nullptr;
    qvx::RecordPtr fkonst_;
    BOOL fkonstLocked_ = 0;
    qvx::RecordPtr tln_;
    BOOL tlnLocked_ = 0;
    qvx::RecordPtr fkabf_;
    BOOL fkabfLocked_ = 0;
    LONG tlnNr_ = 0;
    char mandantDatei_[260] = {};
    DWORD rights_[kTlnRightsCount] = {};
    LONG fibuWaehrung_ = 0;
};

// Stores participant 1 "QVX" with an empty password (its salted hash) and
// every right in the global database of the window: the built-in participant
// of a new data folder, which the first-start wizard gives its password
// before anyone logs in.
BOOL StoreStandardParticipant(HWND mainWindow);
