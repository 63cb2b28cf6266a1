// The copied tables of the company copy, their follow-ups, the stock rule
// and the order of the run.
#include "KtApi/company_copy/copy_tables.h"

#include <string>

#include "KtAbf/quantities.h"
#include "KtApi/company_copy/queries.h"
#include "KtMain1/module_instance.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktapi::company_copy {

namespace {

namespace k = ids::KtrWin;
namespace s = ids::KtApi;

constexpr int kOpenReadWrite = 1;
constexpr int kOpenRead = 3;
// Discount tiers of an article, with indexes 0 to 9.
constexpr int kStaffelCount = 10;

// ---- the tables copied through the import base's rule

const TableCopy kMahnstufen{" Mahnstufen ", "$sMahn", ids::KtMain1::MahnNr, ids::KtMain1::MahnBez,
                            ids::KtMain1::MahnNr, 0, &ktmain1::Instance};
const TableCopy kTextbausteine{" Standardtexte (Textbausteine) ", "*Tbs", k::TbsName, k::TbsName, k::TbsName};
const TableCopy kArtikelstamm{" Artikelstamm ", "*sArtikel", k::ArtNr, k::ArtName1, k::ArtNr};
const TableCopy kArtikelsuchbaum{" Artikelsuchbaum ", "*ABFBaum", k::ABFBaumCode, k::ABFBaumName, k::ABFBaumCode};
const TableCopy kArtikelstatistik{" Artikelstatistik ", "*ArtStat", k::ArtKeyArtikel, k::ArtStatNr,
                                  k::ArtKeyArtikel};
const TableCopy kLagerbewegungen{" Artikel Lagerbewegungen ", "*artbeweg", k::ArtBewegArtKey, k::ArtBewegArtNr,
                                 k::ArtBewegArtKey};
const TableCopy kStuecklisten{" Artikelstücklisten ", "*StckList", k::StckListNr, k::StckListArtNr,
                              k::StckListKey};
const TableCopy kRabattstaffeln{" Rabattstaffelung ", "*PrsStaff", k::PrsStaffNr, k::PrsStaffBez, k::PrsStaffNr};
// The suppliers of an article, by article and supplier.
const TableCopy kArtikelLieferant{" Artikel-Lieferant ", "*ArtLief", k::ArtLiefArtLief, k::ArtLiefLiefNr,
                                  k::ArtLiefArtLief};
const TableCopy kArtikelmengen{" Artikelmengen ", "*ArtMenge", k::ArtMengeNr, k::ArtBestandStr, k::ArtMengeNr};
const TableCopy kMengeneinheiten{" Mengeneinheiten (werden immer kopiert) ", "*ABFMe", k::ABFMeKey,
                                 k::ABFMeBezeichnung, k::ABFMeKey};

// ---- person accounts, code tables and the rows that depend on them

TableCopy persons(const char* title)
{
    // All kinds of person lie in one table. PersKtoArt is the field that the letter set in
    // copyPersons filters on, "D" for the customers for example.
    return {title, "*sPersKto", k::PersKtoNummer, k::PersKtoName1, k::PerKtoArtNummer, k::PersKtoArt};
}
// One table holds many code lists, told apart by SchlbezTyp; copyCodes passes the number of the
// list wanted.
TableCopy codes(const char* title) { return {title, "*sSchlbez", k::SchlbezTypNr, k::SchlbezBez, k::SchlbezTypNr, k::SchlbezTyp}; }
TableCopy communication(const char* title)
{
    // The last field is the serial number that freshNumber empties in each row loaded.
    return {title, "*sperskom", k::PersKommNummer, k::PersKommName, k::PersKommKey, k::PersKommNummer, nullptr,
            true,  k::PersKommLfdNr};
}
TableCopy correspondence(const char* title)
{
    // No index begins with the person: the rows are read in date order.
    return {title, "*sperskor", k::PersKorrNummer, k::PersKorrKurzbez, k::PersKorrDate, k::PersKorrNummer, nullptr,
            true,  k::PersKorrLfdNr, true};
}
TableCopy banks(const char* title)
{
    // No serial field is named here, so freshNumber leaves these rows as they were read.
    return {title, "*sBankVb", k::BVPersKto, k::BVBankName, k::BVKey, k::BVPersKto, nullptr, true};
}
const TableCopy kPreislistenDetails{" Preislisten (Details) ", "*ArtPreis", k::ArtPreisKey, k::ArtPreisArtNr,
                                    k::ArtPreisKey, k::ArtPreisListe};

// The kind of a person account as its filter value, and the titles of its
// dependent rows.
struct PersonKind {
    const char* title;
    const char* kind;
    // Needs three titles in the order communication, correspondence, banks, since personFollowUp
    // fetches them by position with at(), which throws if one is missing.
    std::vector<const char*> dependents;
};

// Runs one copy with the flags given.
bool run(CTabellenKopie& copy, HWND main, const tagIMPORTOPTIONS& options, bool header = true, bool ask = true)
{
    // Both flags have to be set before Run starts the copy.
    copy.SetProtocolHeader(header);
    copy.SetAsk(ask);
    return copy.Run(main, &options);
}

bool copyTable(const TableCopy& table, HWND main, const tagIMPORTOPTIONS& options)
{
    CKopieTabelle copy(table);
    return run(copy, main, options);
}

bool copyPersons(const PersonKind& kind, HWND main, const tagIMPORTOPTIONS& options)
{
    // Each person stored takes its dependent rows along through the follow-up, so these need no
    // call of their own in RunCompanyCopy.
    CKopieTabelleEx copy(persons(kind.title), FollowUp::kPerson, 0, kind.dependents);
    copy.SetFilter(CTabellenKopie::kFilterNotSet, kind.kind);
    return run(copy, main, options);
}

// A code table of *sSchlbez, as part of the run before it (no header, no
// question).
bool copyCodes(const char* title, LONG type, HWND main, const tagIMPORTOPTIONS& options, bool header = false)
{
    // Only the price list type has a follow-up, which brings the lines of each list. The one
    // header flag also decides whether the user is asked, so a list copied with true stands as a
    // table of its own.
    CKopieTabelleEx copy(codes(title), type == kPriceListType ? FollowUp::kPriceList : FollowUp::kNone, type);
    return run(copy, main, options, header, header);
}

bool copyDependent(const TableCopy& table, HWND main, const tagIMPORTOPTIONS& options, LONG number,
                   const std::string& text)
{
    // A copy object of its own, because this runs inside the follow-up of another copy that is
    // still going through its rows. With both flags off there is no header or question for every
    // single person or list.
    CKopieTabelleEx copy(table, FollowUp::kNone, 0);
    copy.SetFilter(number, text);
    return run(copy, main, options, false, false);
}

const PersonKind kKunden{" Kundenstamm ", "D",
                         {" Kunden : Komunikationsdaten ", " Kunden : Korrespondenz ", " Kunden : Hausbanken "}};
const PersonKind kLieferanten{
    " Lieferantenstamm ", "K",
    {" Lieferanten : Komunikationsdaten ", " Liefranten : Korrespondenz ", " Kunden : Hausbanken "}};
const PersonKind kMitarbeiter{
    " Mitarbeiterstamm ", "M",
    {" Mitarbeiter : Komunikationsdaten ", " Mitarbeiter : Korrespondenz ", " Kunden : Hausbanken "}};
const PersonKind kAdressen{" sonstige Adressen ", "R",
                           {" sonstige Adressen : Komunikationsdaten ", " Sonstige Adressen : Korrespondenz ",
                            " Kunden : Hausbanken "}};

// Indexed by the group type 1 to 3; the first entry only fills position 0.
const char* const kGroupLines[] = {"", "Kundengruppen werden importiert.", "Lieferantengruppen werden importiert.",
                                   "Mitarbeitergruppen werden importiert."};

}  // namespace

// ------------------------------------------------------- dependent rows

bool CKopieTabelleEx::Find() { return dependent() ? false : CTabellenKopieEx::Find(); }
// First and Next both pass through freshNumber, so no loaded row keeps the serial number of the
// other company.
bool CKopieTabelleEx::First() { return freshNumber(CTabellenKopieEx::First()); }
bool CKopieTabelleEx::Next() { return freshNumber(CTabellenKopieEx::Next()); }

bool CKopieTabelleEx::freshNumber(bool loaded)
{
    // Only a loaded row is changed, and the result is handed on as it came, since it tells the
    // caller whether there was a row.
    if (loaded && table_.serial) FieldValueSetNull(destination_, table_.serial);
    return loaded;
}

// ------------------------------------------------------------ follow-ups

bool CKopieTabelleEx::AfterStore()
{
    // Only persons and price lists have rows hanging on them; every other table is finished once
    // its row is stored.
    switch (followUp_) {
    case FollowUp::kPerson: return personFollowUp();
    case FollowUp::kPriceList: return priceListFollowUp();
    default: return true;
    }
}

// The communication data, correspondence and bank connections of the person
// in the current company are replaced by those of the other company.
bool CKopieTabelleEx::personFollowUp()
{
    // The same number selects the rows to delete in the current company and the rows to read from
    // the other one.
    const std::string number = qvx::TextField(record_, k::PersKtoNummer);
    const TableCopy tables[] = {communication(dependentTitles_.at(0)), correspondence(dependentTitles_.at(1)),
                                banks(dependentTitles_.at(2))};
    // Runs parallel to tables: the same position must mean the same kind, or one kind would be
    // deleted and another copied.
    const PersonRows rows[] = {PersonRows::kCommunication, PersonRows::kCorrespondence, PersonRows::kBanks};
    bool deleted = false;
    for (int i = 0; i < 3; ++i) {
        // Deleting comes first; the other way round the rows just copied would be removed again.
        // For person 10001 the old communication rows go and the new ones come, then the same
        // happens for correspondence and banks.
        deleted = DeletePersonRows(main_, rows[i], number);
        copyDependent(tables[i], main_, options_, kFilterNotSet, number);
    }
    return deleted;
}

// The lines of the price list in the current company are replaced by those
// of the other company.
bool CKopieTabelleEx::priceListFollowUp()
{
    const LONG list = qvx::LongField(record_, k::SchlbezNr);
    // The old lines must go before the copy, or the new lines of the list would be deleted with
    // them. For list 3 only the lines of list 3 are replaced.
    const bool deleted = DeletePriceListLines(main_, list);
    copyDependent(kPreislistenDetails, main_, options_, list, "");
    return deleted;
}

// ------------------------------------------------------------ stock rule

CKopieArtikelmengen::CKopieArtikelmengen() : CKopieTabelle(kArtikelmengen) {}

// Decides row by row. An existing row is kept, overwritten or skipped; a new one is stored either
// with the other company's figures or with zeros.
bool CKopieArtikelmengen::Write()
{
    if (Find()) {
        // Without the stock the current company's figures stay.
        if (!stock_) return true;
        const Existing e = existingRow(DisplayText());
        // A skipped row counts as success just like one stored; any other answer makes the write
        // fail.
        return e == Existing::kOverwrite ? Store() : e == Existing::kSkipped;
    }
    if (!stock_) {
        // A new row without the other company's stock: no quantities, no
        // discount tiers; its decimals stay.
        const tagCY zero{};
        // The zeros go into the destination record before Store, so the article still gets its
        // quantity row, only without stock.
        for (WORD f : {k::ArtMinBestand, k::ArtMeldeBestand, k::ArtBestand, k::ArtReserviert, k::ArtBestellt,
                       k::ArtVerfuegbar, k::ArtMaxBestand})
            SetFieldValue(destination_, f, &zero);
        for (int i = 0; i < kStaffelCount; ++i) {
            SetVectorFieldValue(destination_, k::ArtStaffelMenge, i, &zero);
            SetVectorFieldValue(destination_, k::ArtStaffelRabatt, i, &zero);
        }
        // Has to follow the zeros, so that it works on the cleared quantities and not on those
        // read from the other company.
        ArtCalcVerfuegbar(destination_);
    }
    return Store();
}

// ---------------------------------------------------------------- groups

GroupRows ReadGroups(HWND main, const std::string& path, bool customers, bool suppliers, bool employees)
{
    GroupRows rows;
    qvx::RecordPtr codes(::CreateRecord(main, nullptr, "*sSchlbez"));
    // The record is opened on the path given, which is the other company's file. If that fails the
    // result is an empty list, not an error.
    if (!codes || !dbOpenRecordEx(codes.get(), path.c_str(), kOpenRead)) return rows;
    // Indexed by the group type, so position 0 is only a filler.
    const bool wanted[] = {false, customers, suppliers, employees};
    for (bool on = dbGetFirst(codes.get(), k::SchlbezTypNr) != 0; on; on = dbGetNext(codes.get(), k::SchlbezTypNr)) {
        const LONG type = qvx::LongField(codes.get(), k::SchlbezTyp);
        // The range is checked before the index is used: the table also holds types such as 4, 8
        // or 18, which would reach past the four entries of wanted.
        if (type < 1 || type > 3 || !wanted[type]) continue;
        // Every row needs a record of its own, because the next dbGetNext loads new contents into
        // codes. The list returned owns these records.
        qvx::RecordPtr row(CreateDuplicateRecord(codes.get()));
        if (row && CopyRecord(row.get(), codes.get())) rows.push_back(std::move(row));
    }
    dbCloseRecord(codes.get());
    return rows;
}

void WriteGroups(CDatenImport* importer, HWND main, const tagIMPORTOPTIONS& options, const GroupRows& rows,
                 LONG type)
{
    CImportProtokoll* protocol = ImportProtocolOf(options);
    qvx::RecordPtr codes(dbCreateOpenRecord(main, nullptr, "*sSchlbez", kOpenReadWrite));
    ImportMessageTo(importer, protocol, s::sKopieTrennlinie);
    // The heading is written before the table is checked, so the protocol names the group kind
    // even when the table could not be opened. The type must be 1 to 3 to fit kGroupLines.
    ImportMessageTo(importer, protocol, kGroupLines[type]);
    if (!codes) return;
    for (const qvx::RecordPtr& row : rows) {
        // The list holds all the kinds read, while each call writes just one of them.
        if (qvx::LongField(row.get(), k::SchlbezTyp) != type) continue;
        CopyRecord(codes.get(), row.get());
        // The copied row supplies the key and also the contents: a group already there is updated
        // without a question, a new one is added. Nothing may reload codes between the copy and
        // the write.
        if (dbKeyFind(codes.get(), k::SchlbezNrTyp))
            dbUpdate(codes.get(), k::SchlbezNrTyp);
        else
            dbStore(codes.get(), k::SchlbezNrTyp);
        ImportMessageTo(importer, protocol, "      %1 : %2 Konto : %3  geschrieben.",
                        std::to_string(qvx::LongField(row.get(), k::SchlbezNr)),
                        qvx::TextField(row.get(), k::SchlbezBez), qvx::TextField(row.get(), k::SchlbezSammelKonto));
    }
    dbCloseRecord(codes.get());
}

// ------------------------------------------------------------- the order

bool RunCompanyCopy(CDatenImport* importer, HWND main, tagIMPORTOPTIONS& options, const GroupRows& groups)
{
    // Another name for the same record and not a copy, so the change to ImpOverwrite further down
    // also reaches the calls that are given o.
    const tagIMPORTOPTIONS& o = options;
    if (o.ImpKunden) {
        // The code lists that follow run without a header and question of their own, as part of
        // this copy.
        copyPersons(kKunden, main, o);
        copyCodes(" Kunden Steuerbezeichungen ", 4, main, o);
        copyCodes(" Kunden Versandarten ", 8, main, o);
        copyCodes(" Kunden Preisgruppen ", 10, main, o);
        copyCodes(" Kunden Zahlungsarten ", 18, main, o);
        copyTable(kMahnstufen, main, o);
    }
    if (o.ImpKundengruppen) WriteGroups(importer, main, o, groups, 1);
    if (o.ImpLieferanten) {
        copyPersons(kLieferanten, main, o);
        if (o.ImpKundengruppen) {
            copyCodes(" Lieferantengruppen ", 2, main, o);
            copyCodes(" Lieferanten Steuerbezeichungen ", 5, main, o);
        }
        // Comes after the copy of code type 2, so that the accounts fitted by the user are written
        // last and are not replaced by those of the other company. The employee groups, type 3,
        // keep the same order.
        if (o.ImpLieferantengruppen) WriteGroups(importer, main, o, groups, 2);
    }
    if (o.ImpMitarbeiter) {
        copyPersons(kMitarbeiter, main, o);
        if (o.ImpKundengruppen) {
            copyCodes(" Mitarbeitergruppen ", 3, main, o);
            copyCodes(" Mitarbeiter Provision ", 16, main, o);
            copyCodes(" Mitarbeiter Infofeldbezeichungen ", 11, main, o);
        }
        if (o.ImpMitarbeitergruppen) WriteGroups(importer, main, o, groups, 3);
    }
    if (o.ImpAdressen) copyPersons(kAdressen, main, o);
    if (o.ImpTextbausteine) copyTable(kTextbausteine, main, o);
    if (o.ImpArtStamm) {
        copyTable(kArtikelstamm, main, o);
        copyCodes(" Artikel Steuerbezeichungen ", 7, main, o);
    }
    if (o.ImpArtSuchbaum) copyTable(kArtikelsuchbaum, main, o);
    // From here on a code list passed with true is a table in its own right, with its own header
    // and question.
    if (o.ImpErloesgruppen) copyCodes(" Artikel Erlösgruppen ", 9, main, o, true);
    if (o.ImpProvisionsgruppen) copyCodes(" Artikel Provision ", 15, main, o, true);
    // Copies the heads of the lists; the lines follow through priceListFollowUp after each head.
    if (o.ImpArtPreislisten) copyCodes(" Preislisten (Kopf) ", kPriceListType, main, o, true);
    if (o.ImpArtStatistik) copyTable(kArtikelstatistik, main, o);
    if (o.ImpArtBewegungen) copyTable(kLagerbewegungen, main, o);
    if (o.ImpArtLagerorte) copyCodes(" Lagerorte ", 12, main, o, true);
    if (o.ImpArtStuecklisten) copyTable(kStuecklisten, main, o);
    if (o.ImpArtStaffelpreise) copyTable(kRabattstaffeln, main, o);
    if (o.ImpArtLieferanten) copyTable(kArtikelLieferant, main, o);
    {
        // Runs whatever boxes are ticked. Whether the stock is taken over is settled inside Write,
        // so a run without stock still adds quantity rows for articles that have none.
        CKopieArtikelmengen quantities;
        run(quantities, main, o);
    }
    if (o.ImpArtikel || o.ImpArtStamm) {
        // Overwriting is turned off in the caller's own record and not turned back on, so this
        // copy has to stay last; a table copied after it would run with the changed setting.
        options.ImpOverwrite = 0;
        copyTable(kMengeneinheiten, main, o);
    }
    // The results of the single copies are not gathered, so true means that the run went through
    // to the end.
    return true;
}

}  // namespace ktapi::company_copy
