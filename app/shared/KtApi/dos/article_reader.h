#pragma once
// The articles of a DOS company ("BLD03000.DAT"): each article with its
// stock record, up to two supplier rows, its storage place, article group
// and unit. An article is written whole or not at all: its rows share one
// database transaction.
#include <map>
#include <string>
#include <utility>

#include "KtApi/dos/dos_file.h"
#include "utils/currency.h"

struct tagWUXRECORD;

class CDosArtikel : public CDosDatei {
public:
    // Bits of ArtOptionen the files set.
    static constexpr LONG kStockKeeping = 1, kDiscountable = 2;
    // Kinds of *ABFMe rows: units and article groups.
    static constexpr LONG kUnitType = 1, kGroupType = 2;

    CDosArtikel();
    std::string GetFileName() override { return "BLD03000.DAT"; }
    ktapi::dos::DosLayout SelectLayout(DWORD) override;
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    void InitRecord() override;
    void SetLocalField(WORD id, std::span<const BYTE> field) override;
    bool Store() override;
    void Close(bool ok) override;

    static ktapi::dos::DosLayout Layout();

    // Article texts: a file of text chunks (a name, a chunk number, the
    // text) read as the kind; a missing file reads nothing.
    void ReadMemoFile(const std::string& fileName, int kind);
    // The chunks 1, 2, 3, ... of the name joined (a gap ends the text);
    // false when there is no chunk 1.
    bool GetMemo(int kind, const std::string& name, std::string* text) const;
    // A supplier number names an existing person account (not the
    // placeholder K000000).
    bool IsLieferant(const std::string& number);

protected:
    // One supplier of the article as the file gives it.
    struct Supplier {
        std::string article, supplier, orderNumber;
        std::string discountGroup;
        Currency price, discount;
        bool hasPrice = false, hasDiscount = false;
        bool set() const { return !article.empty() && !supplier.empty(); }
    };
    void SetSupplierField(Supplier& s, int which, std::span<const BYTE> field);
    bool StoreSupplier(const Supplier& s);
    bool StoreRows();
    // The article's unit or group; a name *ABFMe lacks is added there.
    void SetUnit(const std::string& name, bool group);
    void EnsureUnit(const std::string& name, LONG type);
    void SetStorage(const std::string& name);
    void SetQuantityText(WORD amount, WORD text, const Currency& value);

    tagWUXRECORD* suppliers_ = nullptr;
    tagWUXRECORD* quantities_ = nullptr;
    tagWUXRECORD* places_ = nullptr;
    tagWUXRECORD* units_ = nullptr;
    tagWUXRECORD* persons_ = nullptr;
    Supplier first_, second_;
    // The texts read: (kind, name) -> chunk number -> text.
    std::map<std::pair<int, std::string>, std::map<LONG, std::string>> memos_;
};
