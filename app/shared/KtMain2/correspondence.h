#pragma once
// The correspondence of a person account (company table *sperskor): office
// files written for it, mail-merge letters, documents of order processing
// and purchasing, dunning letters, faxes and e-mails. A row only points to
// its source (a file path or the number of another table's row).
//
// CKorresListe holds the rows of one account or one project while a dialog
// edits them; StoreKorresListe writes every change in one transaction and
// only then deletes the files the user agreed to delete. Files are deleted
// only when their real path lies inside the company's document folder
// (correspondence_files.h); a file elsewhere is never touched.
//
// Texts are kept as std::string and cut to the field sizes of *sperskor when
// set, so no setter can write past a field.
#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// Source kinds of a row (PersKorrQuelle).
enum KorresSource : LONG {
    kKorrErsetzt = 0,  // an older row of the same file, recorded again
    kKorrWord = 1,
    kKorrExcel = 2,
    kKorrPowerPoint = 3,
    kKorrAngebot = 4,
    kKorrAuftrag = 5,
    kKorrRechnung = 6,
    kKorrStorno = 7,
    kKorrSerienbrief = 8,
    kKorrLieferschein = 9,
    kKorrGutschrift = 10,
    kKorrAkonto = 11,
    kKorrSchlussrechnung = 12,
    kKorrProforma = 13,
    kKorrSammelrechnung = 14,
    kKorrMahnung = 15,
    kKorrKontoauszug = 16,
    kKorrBestellung = 17,
    kKorrFax = 18,
    kKorrEMail = 19,
    kKorrPreisanfrage = 20,
};

// Field sizes of *sperskor in bytes, without the terminator.
inline constexpr std::size_t kKorrNummerSize = 8;
inline constexpr std::size_t kKorrKurzbezSize = 41;
inline constexpr std::size_t kKorrPathSize = 250;
inline constexpr std::size_t kKorrProjektSize = 6;

// True when the path fits the row's path field. A longer path is refused,
// never cut: the cut path could name another document.
inline bool KorresPathFits(const std::string& path) { return path.size() <= kKorrPathSize; }

// One row in memory. A fresh entry has empty texts, source -1 and zeros.
struct KorresEintrag {
    tagKDATE date{};
    std::string account;
    std::string shortName;
    std::string path;
    LONG source = -1;
    LONG foreignNumber = 0;
    LONG runningNumber = 0;  // 0 until stored
    std::string project;
    bool modified = false;  // the store updates the row
    bool isNew = false;     // its file was made in this edit; cancel deletes it
};

// The defaults of new correspondence (also kept per account in
// PersKtoKorrUseDef, PersKtoKorrVorlDef, PersKtoKorrTypDef).
struct KorresDefaults {
    bool useDefaults = false;
    std::string templateName;
    LONG type = 0;
};

// The request of one new correspondence, and the parameter block of the
// correspondence browse list.
struct KorresNeuParam {
    tagWUXRECORD* person = nullptr;
    std::string account;
    std::string project;
    LONG documentType = 1;
    HWND mainWindow = nullptr;
    HWND browser = nullptr;
    KorresDefaults defaults;
};

// A stored row as an entry (flags clear).
KorresEintrag KorresEntryOf(const tagWUXRECORD* row);
// The "Quelle" column: the source's text, "" for an unknown kind.
std::string KorresSourceText(LONG source);
// Kinds whose row names a file of its own that goes with the row.
bool KorresOwnsFile(LONG source);
// The "Dateiname" column: kind 0 the stored name; Word, Excel, PowerPoint
// and mail merge the path, or "Datei verschoben/gelöscht" when the file is
// gone; every other kind empty.
std::string KorresFileColumn(const KorresEintrag& entry);
// Whether "Öffnen" is offered for the row: the file kinds while their file
// exists. Documents of order processing, dunning and purchasing are shown by
// the document views of the office-documents module, which this library
// does not hold yet, so they are not offered.
bool KorresCanOpen(const KorresEintrag& entry);
// Whether the entry is a dunning letter or account statement, whose items
// can be shown.
bool KorresShowsDunningLetter(const KorresEintrag& entry);

// Whether the file of a row about to be deleted goes with it: asked when
// the row owns a file that exists inside the document folder; a file
// outside it is named to the user and kept.
bool KorresAgreeToDeleteFile(HWND mainWindow, HWND owner, const KorresEintrag& entry);

// One line of a list view: its text (columns separated by tabs) and item
// data (the entry's ordinal in the list).
struct KorresLine {
    std::string text;
    LPARAM ordinal = 0;
};

}  // namespace ktmain2

// The rows of one account or one project, edited in memory.
class CKorresListe {
public:
    using Entry = ktmain2::KorresEintrag;

    // The current list; callers walk it and remove entries themselves (an
    // entry removed this way keeps its file, see Remove).
    std::list<Entry> current;

    explicit CKorresListe(HWND mainWindow);

    // Loads the rows of the account and/or the project (null: no condition)
    // in date order into the current list and the snapshot. 0 when the
    // table cannot be read (the lists stay as they were).
    LONG InitListe(const char* account, const char* project);
    // The lines of the list view: entries of another project than a
    // non-empty filter are left out; the first column is the account number
    // when showNumber is set, else the project when withProject is set.
    std::vector<ktmain2::KorresLine> Lines(const char* projectFilter, bool showNumber, bool withProject) const;
    // Fills the list-view control with Lines (the project column on 3030).
    LONG FillListView(HWND dialog, WORD control, const char* projectFilter, BOOL showNumber) const;
    // The entry of the current list at the ordinal (the item data of a
    // line), or null.
    Entry* At(LPARAM ordinal);
    // The current entry with that running number and date, or null.
    Entry* Find(LONG runningNumber, const tagKDATE* date);

    void SetKurzBez(Entry* entry, const char* text);
    void SetProjekt(Entry* entry, const char* text);
    void SetNummer(Entry* entry, const char* text);
    static void SetModified(Entry* entry) { entry->modified = true; }
    static void ResetNew(Entry* entry) { entry->isNew = false; }

    // Appends a fresh entry (texts cut to their field sizes); 1.
    LONG AddNew(const char* account, const tagKDATE* date, const char* shortName, const char* path, LONG source,
                const char* project);
    // The same for a file made during this edit (the new flag set).
    LONG AddNewWithFlag(const char* account, const tagKDATE* date, const char* shortName, const char* path, LONG source,
                        const char* project);
    // Removes the entry; withFile (the user agreed) lets the store delete
    // the row's file too. 0 for an entry not in the list.
    LONG Remove(Entry* entry, bool withFile);

    // Writes the edit back in one transaction: snapshot entries whose key
    // (project when byProject, else account number) equals key and that the
    // current list lacks are deleted with their dunning positions, new
    // entries stored, modified ones updated. After the commit the files of
    // removed rows that the user agreed to delete go. 1 when written, 0
    // when the write failed (nothing changed).
    LONG StoreKorresListe(const char* key, tagWUXRECORD* record, BOOL byProject);
    // Discards the edit: deletes the files of the entries with the new
    // flag (inside the document folder only); 1.
    LONG UnDoKorresListe();

    const std::list<Entry>& Snapshot() const { return snapshot_; }

private:
    LONG add(const char* account, const tagKDATE* date, const char* shortName, const char* path, LONG source,
             const char* project, bool isNew);
    bool inCurrent(const Entry& e) const;
    bool inSnapshot(const Entry& e) const;

    HWND mainWindow_;
    std::list<Entry> snapshot_;
    // Running number and date of removed rows whose file may be deleted.
    std::set<std::pair<LONG, DWORD>> filesToDelete_;
};

// Records a row directly (dunning run, document printing, purchasing, fax
// and e-mail): a row of the same account and file becomes "Ersetzt" with
// the bare file name, then the new row is stored. Nonzero when stored.
LONG AddKorrespondenz(HWND mainWindow, const char* account, const tagKDATE* date, const char* shortName,
                      const char* path, LONG foreignNumber, const char* project, LONG source);

// Removes what belongs to a row about to be deleted: dunning letters and
// statements their dunning positions; Word, Excel and PowerPoint rows their
// file when withFile is set and the file lies in the document folder.
// 0 for a null record or when the dunning positions could not be deleted.
LONG KorrespondenzLoeschen(HWND mainWindow, const tagWUXRECORD* row, BOOL withFile);

// The correspondence browse list of a person account (an *sPersKto record
// holding it); refused with message 9740 while name 1 or town is empty.
LONG BrowseKorrespondenz(HWND mainWindow, tagWUXRECORD* person);

namespace ktmain2 {

// The correspondence page "PersKtoKorres" of the person-account edit
// dialog. The person editor adds the page among its own, hands it over,
// shows the account on it, passes the page's clicks and the project
// field's changes on, and on OK stores, on cancel undoes:
//
//   KorresPage korres(mainWindow);
//   korres.attach(page);                       // after the pages are added
//   korres.show(number, record);               // when the page is filled
//   clicks and project changes: korres.onClick(item) (1 when handled):
//   "Neu", "Hinzufügen", "Details", "Standard" make, add and change rows
//   (correspondence_documents.h); the defaults set go into the record
//   OK: korres.store(); cancel: korres.undo();
class KorresPage {
public:
    explicit KorresPage(HWND mainWindow) : mainWindow_(mainWindow), list_(mainWindow) {}
    KorresPage(const KorresPage&) = delete;
    KorresPage& operator=(const KorresPage&) = delete;

    // Takes the page window of a newly opened dialog.
    void attach(HWND page);
    // Loads and lists the account's rows; person is the account's *sPersKto
    // record (the editor's, kept while the dialog is open).
    void show(const char* account, tagWUXRECORD* person);
    // A click on the page's "Öffnen" or "Löschen" (on the selected row), or
    // a changed project filter; 1 when the item was the page's.
    int onClick(WORD item);
    // Writes the page's changes; 1 when written (or nothing to write), 0
    // after the message when the write failed.
    LONG store();
    LONG undo() { return list_.UnDoKorresListe(); }

    CKorresListe& list() { return list_; }
    HWND page() const { return page_; }

private:
    void refill();
    CKorresListe::Entry* selected();
    void openSelected(const CKorresListe::Entry& entry);
    void deleteSelected(CKorresListe::Entry* entry);

    HWND mainWindow_;
    CKorresListe list_;
    HWND page_ = nullptr;
    tagWUXRECORD* person_ = nullptr;
    std::string account_;
};

}  // namespace ktmain2
