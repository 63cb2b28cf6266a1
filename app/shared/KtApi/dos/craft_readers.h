#pragma once
// The readers of the DOS craft-trade product: its article search tree
// ("HWTREE.DAT") into the article tree, optionally hung under a new
// top-level node, and its articles and surcharges ("HWART.DAT") with their
// long and dimension texts.
#include <string>

#include "KtApi/dos/article_reader.h"
#include "utils/date.h"

namespace ktapi::dos {
// A DOS tree code ("0102": level 1 = 1, level 2 = 2) as a tree value; with
// a branch above 0 every level moves one down under the branch. Null for
// an empty text, a branch of -1 or a text that is no code.
tagTREEVAL DosTreeCode(const std::string& text, LONG branch);
// The top-level number after the last one of the article tree; 0 when the
// tree is empty.
LONG NextTreeBranch(HWND main);
// The name under which the texts of an article or surcharge are kept: "0"
// (article) or "1" (surcharge), then the letters and digits of the number
// in upper case.
std::string MemoName(const std::string& number, bool surcharge);
}  // namespace ktapi::dos

class CDosArtikelbaum : public CDosDatei {
public:
    CDosArtikelbaum();
    std::string GetFileName() override { return "HWTREE.DAT"; }
    ktapi::dos::DosLayout SelectLayout(DWORD) override;
    bool First() override;
    void SetLocalField(WORD id, std::span<const BYTE> field) override;
    // The importer's call: the tree, under a new top-level node when
    // newBranch; the branch number used (0 none).
    bool ImportTree(HWND main, const tagIMPORTOPTIONS& options, bool newBranch);
    LONG Branch() const { return branch_; }

private:
    LONG branch_ = 0;
    bool first_ = false;
};

class CDosHwArtikel : public CDosArtikel {
public:
    explicit CDosHwArtikel(LONG branch);
    std::string GetFileName() override { return "HWART.DAT"; }
    ktapi::dos::DosLayout SelectLayout(DWORD) override;
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    void InitRecord() override;
    void SetLocalField(WORD id, std::span<const BYTE> field) override;
    bool Validate() override;
    bool Find() override;
    bool Store() override;
    void Close(bool ok) override;

private:
    void SetMoneyElement(WORD vector, int index, double amount, int decimals);

    tagWUXRECORD* surcharges_ = nullptr;
    LONG branch_;
    int type_ = 255;
    bool hasDiscount_ = false;
};
