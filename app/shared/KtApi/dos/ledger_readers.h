#pragma once
// The ledger data of a DOS company: general-ledger accounts, the DATEV
// numbers of person and general-ledger accounts, the DATEV keys of the tax
// keys, and the account balances, which become carry-forward postings of
// the difference to the ledger through the posting engine. Each account's
// posting is a step of its own: a posting the engine refuses is rolled back
// whole and the accounts before it stay posted.
#include <string>

#include "KtApi/dos/dos_file.h"
#include "KtFibu/postings/flat_posting.h"
#include "utils/currency.h"

class CDosSachkonten : public CDosDatei {
public:
    CDosSachkonten();
    std::string GetFileName() override { return "BLD?0002.DAT"; }
    ktapi::dos::DosLayout SelectLayout(DWORD) override;
    void SetLocalField(WORD id, std::span<const BYTE> field) override;

    static ktapi::dos::DosLayout Layout();
};

class CDosDatevVerweise : public CDosDatei {
public:
    // persons: customer and supplier accounts, else general-ledger accounts.
    explicit CDosDatevVerweise(bool persons);
    std::string GetFileName() override { return "DVKONTEN.DAT"; }
    ktapi::dos::DosLayout SelectLayout(DWORD) override;
    void SetLocalField(WORD id, std::span<const BYTE> field) override;
    bool Next() override;
    std::string DisplayText() override;
    bool Validate() override;
    bool Find() override;
    bool Store() override;

private:
    bool persons_;
    WORD datevField_;
    std::string account_, datev_;
    bool automatic_ = false;
};

class CDosSalden : public CDosDatei {
public:
    CDosSalden();
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    bool CreateRecord() override;
    bool Next() override;
    std::string DisplayText() override;
    bool Validate() override;
    bool Find() override { return false; }
    bool Store() override;
    void Close(bool ok) override;
    // The account kind of the current record is one this reader posts.
    virtual bool IsKontoArt() = 0;

protected:
    bool LedgerBalance(Currency* balance);
    void AddAmount(double amount);

    BUCHHANDLE engine_ = nullptr;
    std::string account_;
    char kind_ = 0;
    Currency balance_;
    bool skip_ = false;
    PERIODE first_ = 0;
    tagKDATE date_{};
};

class CDosSachkontenSalden : public CDosSalden {
public:
    CDosSachkontenSalden();
    std::string GetFileName() override { return "BLD?0002.DAT"; }
    ktapi::dos::DosLayout SelectLayout(DWORD) override;
    void SetLocalField(WORD id, std::span<const BYTE> field) override;
    bool IsKontoArt() override { return kind_ == 'S'; }
};

class CDosPersonenkontenSalden : public CDosSalden {
public:
    CDosPersonenkontenSalden();
    std::string GetFileName() override { return "BLD00001.DAT"; }
    ktapi::dos::DosLayout SelectLayout(DWORD storedLength) override;
    void SetLocalField(WORD id, std::span<const BYTE> field) override;
    bool IsKontoArt() override { return kind_ == 'D' || kind_ == 'K'; }
};

namespace ktapi::dos {
// The DATEV keys of the tax keys from "DVSTEUER.DAT" of the company folder:
// 20 entries, keys 0 to 9 of input tax, then of output tax. True when the
// file or the tax table is missing, or every entry of a key the company has
// was stored; keys it lacks are named in the protocol (for the importer).
bool ImportDatevSteuer(HWND main, const tagIMPORTOPTIONS& options, CDatenImport* importer);
// The 20 entries of a DVSTEUER.DAT content; fewer when it is short.
std::vector<LONG> DatevTaxEntries(std::string_view bytes);
}  // namespace ktapi::dos
