#pragma once
// Mail merge and labels: choosing the addressees (person accounts of a
// kind, the buyers of articles, or account numbers handed in) or the
// articles of labels, and writing them to the merge data file.
//
// The data file is a ";"-separated text with the column titles in its first
// line (db/export_file.h, EXPORT_CSV), which office programs take as a
// mail-merge data source and from which the letters (merge_document.h) and
// the labels are made. Each merge run keeps its data file in a private
// folder of its own (mkdtemp, mode 0700) that goes with the run; nothing is
// written under a fixed name into a shared folder. A new selection replaces
// the file whole or leaves the old one (an empty selection writes nothing).
//
// Range bounds are compared with the field as the database compares it
// (both bounds included, an empty bound leaves its end open) and reach SQL
// only as bound values.
#include <optional>
#include <string>
#include <vector>

#include "forms/job_folder.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// What a selection picks (the item data of the kind list).
enum class MergeKind : int {
    kCustomers = 0,
    kSuppliers = 1,
    kAddresses = 2,  // addresses, prospects among them
    kProspects = 3,  // addresses marked PersKtoIsVertreter
    kBuyers = 4,     // customers by the articles they bought
    kEmployees = 5,  // employees, representatives among them
    kRepresentatives = 6,
};

// Sort orders of a person selection (the item data of the sort list).
enum MergeSort : int {
    kMergeSortNumber = 0,  // buyers: article number
    kMergeSortLandPlz = 1,
    kMergeSortSelection = 2,
    kMergeSortShortName = 3,
    kMergeSortRepresentative = 4,  // customers only
    kMergeSortPurchaseDate = 6,    // buyers only
};

struct MergeRange {
    std::string from;
    std::string to;
    bool empty() const { return from.empty() && to.empty(); }
};

struct MergeSelection {
    MergeKind kind = MergeKind::kCustomers;
    int sort = kMergeSortNumber;
    MergeRange number;  // account numbers; buyers: article numbers
    MergeRange landPlz;
    MergeRange selection;
    MergeRange representative;  // customers only
    tagKDATE boughtFrom{};      // buyers only; day 0: open
    tagKDATE boughtTo{};
};

enum ArticleSort : int { kArticleSortNumber = 0, kArticleSortName = 1, kArticleSortGroup = 2 };

struct ArticleSelection {
    MergeRange number;
    MergeRange name;
    MergeRange group;
    // The search codes (ArtSuchCode), both ends included; none: open.
    std::optional<tagTREEVAL> searchFrom;
    std::optional<tagTREEVAL> searchTo;
    int sort = kArticleSortNumber;
};

// Whether an account of that kind letter (PersKtoArt) and representative
// or prospect mark belongs to the selection's kind.
bool PersonBelongsToKind(MergeKind kind, char accountKind, bool marked);
// Whether the record's field lies in the range (both ends included).
bool FieldInMergeRange(const tagWUXRECORD* record, WORD field, const MergeRange& range);

// What the data file of a run holds.
enum class MergeContent { kNone, kPersons, kArticles };

// One run's data file with the accounts written to it.
class MergeData {
public:
    MergeData() = default;
    MergeData(const MergeData&) = delete;
    MergeData& operator=(const MergeData&) = delete;

    // Each writes the selection to the data file and gives the number of
    // rows written: 0 leaves the earlier data as they were, -1 when the
    // file could not be written (the earlier data are then gone).
    int writePersons(HWND mainWindow, const MergeSelection& selection);
    int writeArticles(HWND mainWindow, const ArticleSelection& selection);
    // The accounts of the numbers in their order; numbers without an
    // account are left out.
    int writeAccounts(HWND mainWindow, const std::vector<std::string>& numbers);

    MergeContent content() const { return content_; }
    // The data file; empty before the first selection.
    const std::string& path() const { return path_; }
    // The account of each row written (persons and buyers).
    const std::vector<std::string>& accounts() const { return accounts_; }

private:
    bool begin();
    int finish(int rows, MergeContent content, std::vector<std::string> accounts);

    qvx::forms::JobFolder folder_;
    std::string path_;
    MergeContent content_ = MergeContent::kNone;
    std::vector<std::string> accounts_;
};

// One row of a data file of persons: the column titles and the values.
struct MergeRow {
    std::vector<std::pair<std::string, std::string>> fields;
};
// The rows of a data file of persons; false when it cannot be read.
bool ReadMergeRows(HWND mainWindow, const std::string& path, std::vector<MergeRow>& rows);

// The person fields of the data file, in their order.
const std::vector<WORD>& MergePersonFields();
// The article fields of the data file of labels, in their order.
const std::vector<WORD>& MergeArticleFields();

}  // namespace ktmain2
