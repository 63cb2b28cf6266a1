#pragma once
// What the consistency checks of order processing and purchasing share: a
// protocol file written line by line from the running library's strings, a
// progress dialog that counts each step's rows, and the article steps that
// delete supplier-article, quantity and movement rows whose article (or
// supplier) is gone, each deletion named in the protocol.
//
// A check derives from CheckSteps; its own steps use the same protocol and
// progress. A cancel in the progress dialog makes a step return false.
#include <string>

#include "host/protokoll.h"
#include "utils/progress.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf2 {

// The library of the running check and its two counting lines: "  Datensätze:
// %d" after each step and "    Satz %s gelöscht" for each deleted row.
struct CheckTexts {
    HINSTANCE instance = nullptr;
    UINT records = 0;
    UINT deleted = 0;
};

class CheckSteps {
public:
    CheckSteps(HWND mainWindow, const CheckTexts& texts) : main_(mainWindow), texts_(texts) {}
    ~CheckSteps() { closeProgress(); }
    CheckSteps(const CheckSteps&) = delete;
    CheckSteps& operator=(const CheckSteps&) = delete;

    bool openProtocol(const char* name) { return protocol_.Open(main_, name, 1) != 0; }
    void write(UINT id) { protocol_.Write(texts_.instance, id); }

protected:
    tagWUXRECORD* open(const char* table, int mode);
    // A step: its line in the protocol (none for 0) and its title in the
    // progress dialog, which counts up to `rows`.
    bool step(UINT protocolLine, UINT progressTitle, long rows);
    bool tick(long done) { return DlgCompUpdate(progress_, done) != 0; }
    void count(long n) { protocol_.Write(texts_.instance, texts_.records, int(n)); }
    void closeProgress();
    void logDeleted(const std::string& number) { protocol_.Write(texts_.instance, texts_.deleted, number.c_str()); }
    // Whether the article exists in articles_ (an open *sArtikel record).
    bool isArticle(const std::string& number);

    // Supplier-article rows whose article or supplier is gone.
    bool supplierRows(UINT protocolLine, UINT progressTitle);
    // Rows of the table whose article (articleField) is gone, in key order.
    bool articleRows(const char* table, WORD key, WORD articleField, UINT protocolLine, UINT progressTitle);

    HWND main_;
    CheckTexts texts_;
    CProtokoll protocol_;
    HDLGCOMP progress_ = nullptr;
    tagWUXRECORD* articles_ = nullptr;
};

}  // namespace ktabf2
