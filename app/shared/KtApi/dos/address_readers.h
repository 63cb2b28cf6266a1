#pragma once
// The address master data of a DOS company: postal codes and banks from the
// constants folder of the chosen country, person accounts (customers,
// suppliers, employees and representatives, other addresses) with their
// bank connections, selection marks and salutations from the company
// folder.
#include <array>
#include <string>

#include "KtApi/dos/dos_file.h"
#include "utils/date.h"

struct tagWUXRECORD;

namespace ktapi::dos {
// The short country prefix of the company's own postal codes: "D", "A",
// "CH" for 49, 43, 41, else empty.
std::string OwnCountryPrefix(LONG country);
// Five whole numbers of a payment-terms text (days 1, rate 1, days 2, rate
// 2, days 3), each after any blanks and up to its first non-digit.
std::array<LONG, 5> PaymentTermNumbers(std::string_view text);
}  // namespace ktapi::dos

// Readers of the constants folder: the folder is set before the run.
class CDosKonstDatei : public CDosDatei {
public:
    void SetConstFolder(std::string folder) { folder_ = std::move(folder); }
    std::string BuildPath(const tagIMPORTOPTIONS& options) override;

protected:
    std::string folder_;
};

class CDosPlz : public CDosKonstDatei {
public:
    CDosPlz();
    void SetOwnPrefix(std::string prefix) { ownPrefix_ = std::move(prefix); }
    std::string GetFileName() override { return "BLD00004.DAT"; }
    ktapi::dos::DosLayout SelectLayout(DWORD) override;
    void SetLocalField(WORD id, std::span<const BYTE> field) override;
    std::string DisplayText() override;
    bool Validate() override;

private:
    std::string ownPrefix_;
};

class CDosBank : public CDosKonstDatei {
public:
    CDosBank();
    std::string GetFileName() override { return "BLD00005.DAT"; }
    ktapi::dos::DosLayout SelectLayout(DWORD) override;
    void SetLocalField(WORD id, std::span<const BYTE> field) override;
};

// Text blocks: one record per line, the lines gathered per block name,
// then each block written as one text under the tree node "QVX-DOS".
class CDosTextbausteine : public CDosDatei {
public:
    CDosTextbausteine();
    std::string GetFileName() override { return "BLDMEMO.DAT"; }
    ktapi::dos::DosLayout SelectLayout(DWORD storedLength) override;
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    void SetLocalField(WORD id, std::span<const BYTE> field) override;
    bool Validate() override;
    bool Find() override;
    bool Store() override;
    void Close(bool ok) override;

private:
    // The code of the import node, made when the tree has none.
    tagTREEVAL ImportNode();

    std::string block_, line_;
    tagTREEVAL node_{};
    std::vector<std::pair<std::string, std::string>> blocks_;  // in order of first appearance
    bool final_ = false;
    bool gathering_ = false;  // Open succeeded: Close writes the blocks
};

class CDosPersonenkonten : public CDosDatei {
public:
    CDosPersonenkonten();
    std::string GetFileName() override { return "BLD00001.DAT"; }
    ktapi::dos::DosLayout SelectLayout(DWORD storedLength) override;
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    bool Next() override;
    void SetLocalField(WORD id, std::span<const BYTE> field) override;
    bool Validate() override;
    bool Store() override;
    void Close(bool ok) override;

    // The person-account layouts: short for a stored length of 640.
    static ktapi::dos::DosLayout Layout(DWORD storedLength);

private:
    bool KindChosen(char kind) const;
    // A group the company does not have becomes its first group of the
    // kind, with a protocol line.
    void CheckGroup();
    LONG CountryCode(const std::string& text);
    void LoadSalutations();
    void SetSalutation(WORD field, std::span<const BYTE> bytes, bool second);

    tagWUXRECORD* marks_ = nullptr;
    struct Salutation {
        std::string salutation, attention;
    };
    std::array<Salutation, 18> salutations_{};
};
