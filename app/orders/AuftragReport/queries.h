#pragma once
// Every SQL text of the order-processing reports. Each subject appends its
// statements in a block of its own.
#include "db/queries.h"

namespace auftragreport::sql {

inline constexpr char kModule[] = "AuftragReport";

// ---- report frame and sales lists
// An article's first name.
KONTORA_SQL(kArtikelName, "SELECT ArtName1 FROM sArtikel WHERE ArtNr = ?;");
// The turnover per customer of a number range within a period (Julian days).
KONTORA_SQL(kKundenUmsaetze,
            "SELECT ABFStatKundenNr, SUM(ABFStatUmsatz) FROM AbfStat WHERE ABFStatKundenNr BETWEEN ? AND ? "
            "AND ABFStatDatum BETWEEN ? AND ? GROUP BY ABFStatKundenNr;");
// The accounts of a kind and number range with what the customer sales
// list prints of them, by number.
KONTORA_SQL(kKundenKonten,
            "SELECT PersKtoNummer, PersKtoKurzbez, PersKtoHausLandPlz, PersKtoHausOrt, PersKtoLandPlz, PersKtoOrt, "
            "PersKtoVertreter, PersKtoAbwRgEmpf, PersKtoKreditlimit, PersKtoDefWaehrungIdx, PersKtoStSchl, "
            "PersKtoLetzterUmsatz, PersKtoGruppe, PersKtoPreisGruppe, PersKtoRabatt FROM sPersKto "
            "WHERE PersKtoArt = ? AND PersKtoNummer BETWEEN ? AND ? ORDER BY PersKtoNummer;");
// The unfinished documents as the open orders read them, by document type
// and entry number, or by customer, order number and date.
KONTORA_SQL(kOffeneAuftraegeNachNummer,
            "SELECT ABFDocId, ABFDocType, ABFDocAuftragNr, ABFDocErfNr, ABFDocDatum, ABFDocKundenNr, "
            "ABFDocKundeKurzbez, ABFDocVertreter, ABFDocNetto, ABFDocSumme, ABFDocWaehrungIdx FROM ABFDok "
            "WHERE ABFDocOptFertig = False OR ABFDocOptFertig IS NULL ORDER BY ABFDocType, ABFDocErfNr, ABFDocDatum;");
KONTORA_SQL(kOffeneAuftraegeNachKunde,
            "SELECT ABFDocId, ABFDocType, ABFDocAuftragNr, ABFDocErfNr, ABFDocDatum, ABFDocKundenNr, "
            "ABFDocKundeKurzbez, ABFDocVertreter, ABFDocNetto, ABFDocSumme, ABFDocWaehrungIdx FROM ABFDok "
            "WHERE ABFDocOptFertig = False OR ABFDocOptFertig IS NULL ORDER BY ABFDocKundenNr, ABFDocAuftragNr, ABFDocDatum, ABFDocId;");
// The delivered and invoiced values of the position statistics per order.
KONTORA_SQL(kAuftragsStatistik,
            "SELECT ABFPSAuftragId, SUM(ABFPSWertGeliefert), SUM(ABFPSWertBerechnet) FROM ABFPStat "
            "GROUP BY ABFPSAuftragId;");
// Quantity, gross profit, commission and turnover per article from an
// article on (to an article unless the flag is 1) within a period.
KONTORA_SQL(kArtikelUmsaetze,
            "SELECT ABFStatArtNr, SUM(ABFStatMenge), SUM(ABFStatRoherloes), SUM(ABFStatProvision), "
            "SUM(ABFStatUmsatz) FROM AbfStat WHERE ABFStatArtNr >= ? AND (? = 1 OR ABFStatArtNr <= ?) "
            "AND ABFStatDatum BETWEEN ? AND ? GROUP BY ABFStatArtNr ORDER BY ABFStatArtNr;");
// Every statistics row of a period.
KONTORA_SQL(kStatistikZeilen,
            "SELECT ABFStatVertreterNr, ABFStatKundenNr, ABFStatAGR, ABFStatArtNr, ABFStatDatum, ABFStatAuftragNr, "
            "ABFStatAuftragId, ABFStatMenge, ABFStatUmsatz, ABFStatRoherloes, ABFStatProvision FROM AbfStat "
            "WHERE ABFStatDatum BETWEEN ? AND ?;");
// The kinds of the documents by order chain, each chain's first document
// first.
KONTORA_SQL(kAuftragsketten, "SELECT ABFDocAuftragId, ABFDocVisType FROM ABFDok ORDER BY ABFDocAuftragId, ABFDocId;");
// A person's short name.
KONTORA_SQL(kKurzbezeichnung, "SELECT PersKtoKurzbez FROM sPersKto WHERE PersKtoNummer = ?;");
// A customer's two names.
KONTORA_SQL(kKundenName, "SELECT PersKtoName1, PersKtoName2 FROM sPersKto WHERE PersKtoNummer = ?;");
// The quotations of a kind (0), customer and date range, from and to a
// representative unless the flags are 1, of the quotation type (0 all,
// 1 open, 2 successful, bound three times), in the order of each sort.
KONTORA_SQL(kAngeboteNachNummer,
            "SELECT ABFDocId, ABFDocErfNr, ABFDocDatum, ABFDocKundenNr, ABFDocKundeKurzbez, ABFDocVertreter, "
            "ABFDocVertrName, ABFDocWaehrungIdx FROM ABFDok WHERE ABFDocVisType = ? AND ABFDocKundenNr BETWEEN ? AND ? "
            "AND ABFDocDatum BETWEEN ? AND ? AND (? = 1 OR ABFDocVertreter >= ?) AND (? = 1 OR ABFDocVertreter <= ?) "
            "AND (? = 0 OR (? = 1 AND (ABFDocAngErfolg = False OR ABFDocAngErfolg IS NULL)) "
            "OR (? = 2 AND ABFDocAngErfolg <> False)) ORDER BY ABFDocErfNr;");
KONTORA_SQL(kAngeboteNachKunde,
            "SELECT ABFDocId, ABFDocErfNr, ABFDocDatum, ABFDocKundenNr, ABFDocKundeKurzbez, ABFDocVertreter, "
            "ABFDocVertrName, ABFDocWaehrungIdx FROM ABFDok WHERE ABFDocVisType = ? AND ABFDocKundenNr BETWEEN ? AND ? "
            "AND ABFDocDatum BETWEEN ? AND ? AND (? = 1 OR ABFDocVertreter >= ?) AND (? = 1 OR ABFDocVertreter <= ?) "
            "AND (? = 0 OR (? = 1 AND (ABFDocAngErfolg = False OR ABFDocAngErfolg IS NULL)) "
            "OR (? = 2 AND ABFDocAngErfolg <> False)) ORDER BY ABFDocKundenNr, ABFDocErfNr;");
KONTORA_SQL(kAngeboteNachVertreter,
            "SELECT ABFDocId, ABFDocErfNr, ABFDocDatum, ABFDocKundenNr, ABFDocKundeKurzbez, ABFDocVertreter, "
            "ABFDocVertrName, ABFDocWaehrungIdx FROM ABFDok WHERE ABFDocVisType = ? AND ABFDocKundenNr BETWEEN ? AND ? "
            "AND ABFDocDatum BETWEEN ? AND ? AND (? = 1 OR ABFDocVertreter >= ?) AND (? = 1 OR ABFDocVertreter <= ?) "
            "AND (? = 0 OR (? = 1 AND (ABFDocAngErfolg = False OR ABFDocAngErfolg IS NULL)) "
            "OR (? = 2 AND ABFDocAngErfolg <> False)) ORDER BY ABFDocVertreter, ABFDocErfNr;");
// The positions of a document in their order.
KONTORA_SQL(kAngebotsPositionen,
            "SELECT ABFPosType, ABFPosArtNr, ABFPosName1, ABFPosName2, ABFPosMengeStr, ABFPosEinheit, ABFPosEPreis, "
            "ABFPosGPreis FROM ABFPos WHERE ABFPosDocId = ? ORDER BY ABFPosId;");

// The invoice-out journal and the daily turnover list.
// The columns of a journal row in the order the journal reads them: the
// row's fields, then per tax bucket the net amounts, the taxes, the rates
// and the keys.
#define AUFTRAGREPORT_RABUCH_FELDER                                                                      \
    "SELECT RADocId, RADocType, RADocVisType, RADocErfNr, RADocDatum, RADocKundenNr, RADocKundeKurzbez," \
    " RADocAbwRgEmpf, RADocRgEmpfName, RADocBelegWaehrungIdx, RASeitenNr, RADocOptGedruckt,"
#define AUFTRAGREPORT_RABUCH_ZEILE                                                                         \
    AUFTRAGREPORT_RABUCH_FELDER                                                                            \
    " RADocSummeNetto_0, RADocSummeNetto_1, RADocSummeNetto_2, RADocSummeNetto_3, RADocSummeNetto_4,"      \
    " RADocSummeNetto_5, RADocSummeNetto_6, RADocSummeNetto_7, RADocSummeNetto_8, RADocSummeNetto_9,"      \
    " RADocSummeSteuer_0, RADocSummeSteuer_1, RADocSummeSteuer_2, RADocSummeSteuer_3, RADocSummeSteuer_4," \
    " RADocSummeSteuer_5, RADocSummeSteuer_6, RADocSummeSteuer_7, RADocSummeSteuer_8, RADocSummeSteuer_9," \
    " RADocSteuerSatz_0, RADocSteuerSatz_1, RADocSteuerSatz_2, RADocSteuerSatz_3, RADocSteuerSatz_4,"      \
    " RADocSteuerSatz_5, RADocSteuerSatz_6, RADocSteuerSatz_7, RADocSteuerSatz_8, RADocSteuerSatz_9,"      \
    " RADocIndexSteuer_0, RADocIndexSteuer_1, RADocIndexSteuer_2, RADocIndexSteuer_3, RADocIndexSteuer_4," \
    " RADocIndexSteuer_5, RADocIndexSteuer_6, RADocIndexSteuer_7, RADocIndexSteuer_8, RADocIndexSteuer_9"
// The journal's rows not printed finally yet, in print order (the print
// index), whole.
KONTORA_SQL(kRABuchUngedruckt, AUFTRAGREPORT_RABUCH_ZEILE
            " FROM RABuch WHERE RADocOptGedruckt = False ORDER BY RASeitenNr, RADocErfNr, RADocId;");
// The same rows for the info print, with the amounts of the first two tax
// buckets only (most documents have one or two rates): the row's fields,
// the ten keys, then net, tax and rate of bucket 0 and of bucket 1.
KONTORA_SQL(kRABuchUngedrucktKurz, AUFTRAGREPORT_RABUCH_FELDER
            " RADocIndexSteuer_0, RADocIndexSteuer_1, RADocIndexSteuer_2, RADocIndexSteuer_3, RADocIndexSteuer_4,"
            " RADocIndexSteuer_5, RADocIndexSteuer_6, RADocIndexSteuer_7, RADocIndexSteuer_8, RADocIndexSteuer_9,"
            " RADocSummeNetto_0, RADocSummeSteuer_0, RADocSteuerSatz_0, RADocSummeNetto_1, RADocSummeSteuer_1,"
            " RADocSteuerSatz_1 FROM RABuch WHERE RADocOptGedruckt = False ORDER BY RASeitenNr, RADocErfNr, RADocId;");
// The page stored with the first of those rows in print order: whether
// there is one and the page the info print starts on, before it reads them.
KONTORA_SQL(kRABuchErsteSeite,
            "SELECT TOP 1 RASeitenNr FROM RABuch WHERE RADocOptGedruckt = False ORDER BY RASeitenNr, RADocErfNr, "
            "RADocId;");
// One row of the journal by document id, whole: for a row of the info
// print that uses a further bucket.
KONTORA_SQL(kRABuchZeile, AUFTRAGREPORT_RABUCH_ZEILE " FROM RABuch WHERE RADocId = ?;");
// The reset: every row and every document of the journal unprinted again.
KONTORA_SQL(kRABuchZeilen, "SELECT COUNT(*) FROM RABuch;");
KONTORA_SQL(kRABuchVorgaengeZuruecksetzen,
            "UPDATE ABFDok SET ABFDocOptRAGedruckt = False WHERE ABFDocId IN (SELECT RADocId FROM RABuch);");
KONTORA_SQL(kRABuchZuruecksetzen, "UPDATE RABuch SET RADocOptGedruckt = False, RASeitenNr = 0;");
// The turnover rows of a date range, by date and entry number.
KONTORA_SQL(kTUBuchZeitraum,
            "SELECT * FROM TUBuch WHERE TUDocDatum >= ? AND TUDocDatum <= ? ORDER BY TUDocDatum, TUDocErfNr;");


// The order intake book.
// The documents of a date range, by date, entry number and id.
KONTORA_SQL(kVorgaengeZeitraum,
            "SELECT * FROM ABFDok WHERE ABFDocDatum >= ? AND ABFDocDatum <= ? "
            "ORDER BY ABFDocDatum, ABFDocErfNr, ABFDocId;");


// The order backlog.
// The position statistics of an order, by position.
KONTORA_SQL(kAuftragsPositionen, "SELECT * FROM ABFPStat WHERE ABFPSAuftragId = ? ORDER BY ABFPSPosId;");

}  // namespace auftragreport::sql
