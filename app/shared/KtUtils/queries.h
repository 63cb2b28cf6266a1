#pragma once
// Every SQL text of the participant context and the general services.
#include "db/queries.h"

namespace ktutils::sql {

inline constexpr char kModule[] = "KtUtils";

// Participant context, periods, company files

// The favourites of a participant in the open company.
KONTORA_SQL(kFavoritenLoeschen, "DELETE * FROM Favoriten WHERE FavTln = ?");

// Participants, company constants, fiscal years
KONTORA_SQL(kHoechsteTlnNr, "SELECT Max(TlnNr) FROM sTln");
KONTORA_SQL(kTeilnehmerMitName, "SELECT Count(*) FROM sTln WHERE TlnName = ?");
KONTORA_SQL(kGeloeschteBuchJahreLoeschen, "DELETE FROM bFibuHd WHERE FKopfIsDeleted <> 0");

// General services, currencies, grouped lists, protocol

// The euro's short code (row 1 of the currency table).
KONTORA_SQL(kEuroSymbolSetzen, "UPDATE Waehrung SET WhrgCode = ? WHERE WhrgNr = 1");
// The highest running number of the protocol rows.
KONTORA_SQL(kProtHoechsteNummer, "SELECT Max(DbpNummer) FROM DbProt");

// Pieces of the statement of a grouped list (the table and column names
// come from the report record's dictionary, the range bounds are bound).
inline constexpr char kListeSelect[] = "SELECT * FROM ";
inline constexpr char kListeWhere[] = " WHERE (";
inline constexpr char kListeAnd[] = " AND (";
inline constexpr char kListeBetween[] = " BETWEEN ? AND ?)";
inline constexpr char kListeOrderBy[] = " ORDER BY ";
inline constexpr char kListeOrderNext[] = ", ";
inline constexpr char kListeEnd[] = " ;";

// Record sets of the XML request interface: the kind letters, the dates
// and the buckets' bounds are bound values.

// The five customers (kind D) and suppliers (kind K) with the largest
// open-item sums: the customers' gross amounts, the suppliers' posted
// gross sums.
KONTORA_SQL(kXmlKundenUms,
            "SELECT\tTOP 5 OpMainKonto AS KundenNr, Max(PersKtoKurzbez) AS KundenName, Sum(OpMainBruttoBetrag) AS "
            "SumGes FROM bOpoMain, sPersKto WHERE\tOpMainKonto=PersKtoNummer AND PersKtoArt=68 GROUP BY OpMainKonto "
            "Order By 3 DESC, 1 ASC");
KONTORA_SQL(kXmlLiefUms,
            "SELECT\tTOP 5 OpMainKonto AS LiefNr, Max(PersKtoKurzbez) AS LiefName, Sum(OpMainBuchBruttoSumme) AS "
            "LiefSumme FROM bOpoMain, sPersKto WHERE\tOpMainKonto=PersKtoNummer AND PersKtoArt=75 GROUP BY "
            "OpMainKonto Order By 3 DESC, 1 ASC");
// The five articles and years with the largest turnover.
KONTORA_SQL(kXmlArtUms,
            "Select TOP 5 ArtStatNr as ArtNummer, Max(ArtName1) as ArtName, ArtStatJahr as ArtJahr, "
            "Sum(ArtStatPlanUmsatz) as ArtSumPlan, Sum(ArtStatUmsatz) as ArtSumUms from ArtStat, sArtikel WHERE "
            "ArtNr=ArtStatNr Group by ArtStatNr, ArtStatJahr order by 5 DESC, 1 ASC");
// Unsettled items of the accounts matching the pattern that fell due
// between the start day and today (both bound twice: today, the pattern,
// today, the start day), fewest days overdue first.
KONTORA_SQL(kXmlOPFaellig,
            "SELECT DISTINCTROW OpMainKonto as OPListeKonto, OpMainNummer as OPListeNummer, OpMainBuchBruttoSumme as "
            "OPListeBruttoBetr, OpMainRestBetrag as OPListeRestBetr, ?-OpMainFaelligDatum as OPListeFaellig FROM "
            "BOPOMAIN WHERE OpMainKonto LIKE ? AND (OpMainAusgleich = 0) AND (OpMainFaelligDatum <= ?) AND "
            "(OpMainFaelligDatum >= ?) ORDER BY 5 ASC;");
// The ageing of the unsettled items of the accounts matching the pattern:
// four counts in bucket order (each part binds the pattern and its days).
KONTORA_SQL(kXmlOPAnalyse,
            "SELECT \"bis 10 Tage fällig\" as AnalyseName , COUNT(*) as AnalyseCount FROM BOPOMAIN WHERE "
            "((BOPOMAIN.OpMainAusgleich)=0) AND OpMainKonto LIKE ? AND BOPOMAIN.OpMainFaelligDatum Between ? And ? "
            "UNION ALL SELECT \"11 bis 20 Tage fällig\" as AnalyseName , COUNT(*) as AnalyseCount FROM BOPOMAIN WHERE "
            "((BOPOMAIN.OpMainAusgleich)=0) AND OpMainKonto LIKE ? AND BOPOMAIN.OpMainFaelligDatum Between ? And ? "
            "UNION ALL SELECT \"21 bis 30 Tage fällig\" as AnalyseName , COUNT(*) as AnalyseCount FROM BOPOMAIN WHERE "
            "((BOPOMAIN.OpMainAusgleich)=0) AND OpMainKonto LIKE ? AND BOPOMAIN.OpMainFaelligDatum Between ? And ? "
            "UNION ALL SELECT \"mehr als 30 Tage fällig\" as AnalyseName , COUNT(*) as AnalyseCount FROM BOPOMAIN "
            "WHERE ((BOPOMAIN.OpMainAusgleich)=0) AND OpMainKonto LIKE ? AND BOPOMAIN.OpMainFaelligDatum < ?");

}  // namespace ktutils::sql
