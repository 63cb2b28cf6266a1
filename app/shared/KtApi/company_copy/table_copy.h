#pragma once
// The table copier between two company databases: reads one table of
// another company file (read only), in the order of an index and optionally
// only the rows with one value in a filter field, and writes each row into
// the same table of the current company under the overwrite rule of the
// import. CTabellenKopie writes through the table writer's rule of the
// import base; CTabellenKopieEx writes its own indented protocol lines and
// runs a follow-up step after each row (the rows that depend on it).
//
// A copy is driven by its owner: construct -> SetFilter / SetProtocolHeader
// / SetAsk as needed -> Run(main window, import options) -> destroy.
#include <string>

#include "KtApi/import/importer.h"
#include "win/types.h"

struct tagWUXRECORD;

class CTabellenKopie : public CTabellenImport {
public:
    static constexpr LONG kFilterNotSet = -999999;

    CTabellenKopie() = default;
    ~CTabellenKopie() override;

    // The copier's own loop: protocol header (or an indented title), count,
    // copy row by row, closing lines; false when the table could not be
    // opened or the run stopped.
    bool Run(HWND main, const tagIMPORTOPTIONS* options) override;
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    // Source (other company, read only) and destination (current company).
    bool CreateRecord() override;
    // Counted by reading every row of the source.
    int Count() override;
    bool First() override;
    bool Next() override;
    std::string DisplayText() override;
    std::string Name() override;
    bool Validate() override;
    // The destination holds a row with the copied row's read-index values.
    bool Find() override;
    bool Ask(int* choice) override;
    bool Store() override;
    void Close(bool ok) override;

    // What a descriptor answers.
    virtual void SetFilter(LONG number, const std::string& text);
    virtual LONG GetDefaultFilter();
    // With the '*' or '$' mark of a company table.
    virtual std::string GetTableName();
    virtual void SetProtocolHeader(bool on);
    virtual void SetAsk(bool on);
    virtual std::string GetTitle();
    virtual WORD GetFilterField();
    virtual WORD GetNameField();
    virtual WORD GetKeyField();
    virtual WORD GetReadIndex();
    // The library whose data dictionary defines the table; null for the
    // suite's dictionary.
    virtual HINSTANCE GetInstance();
    // Whether the read index begins with the filter field, so that the
    // filtered rows follow each other; otherwise the whole table is read
    // and the rows of other filter values are passed over.
    virtual bool FilterOrdered();

    tagWUXRECORD* Source() const { return record_; }
    tagWUXRECORD* Destination() const { return destination_; }

protected:
    // A message of KtApi or a text, into the protocol.
    template <typename... A>
    void message(const ktapi::ImportText& text, const A&... inserts)
    {
        ImportMessage(this, text, inserts...);
    }
    // The key text of the source row for the overwrite question.
    std::string recordText();
    // What happens to a row that the destination holds already, by the
    // overwrite mode (and the user's answer): skipped and cancelled rows
    // have their protocol line.
    enum class Existing { kOverwrite, kSkipped, kCancelled };
    Existing existingRow(const std::string& displayText);
    // The key by which a row is stored (the key field unless it is no key
    // of the table).
    virtual WORD StoreKey();

    tagWUXRECORD* destination_ = nullptr;  // owned; record_ is the source
    std::string path_;                     // the other company's file
    WORD readIndex_ = 0;
    WORD filterField_ = 0;
    LONG filterNumber_ = kFilterNotSet;
    std::string filterText_;
    std::string filterValue_;  // the filter as the field shows it
    std::string title_;
    bool loaded_ = false;
    bool header_ = true;
    bool ask_ = true;
    bool scan_ = false;  // the filtered rows are searched for
    LONG stock_ = 0;  // ImpArtMengen of the run

private:
    bool take(bool found);
    void reportNotOpened();
};

class CTabellenKopieEx : public CTabellenKopie {
public:
    bool Write() override;
    // Stores the row and writes its protocol line (the message given for a
    // stored row); runs AfterStore in any case. Whether it was written.
    virtual bool StoreLogged(UINT message);
    // The follow-up after each row whose store was attempted.
    virtual bool AfterStore();
};
