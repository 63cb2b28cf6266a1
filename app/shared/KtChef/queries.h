#pragma once
// Every SQL text of the overview's ledger items. Fixed texts are KONTORA_SQL
// constants; the texts whose columns follow the calculation period (the
// sum of the balance columns 0 to p - 1) are built here from whole numbers
// only. Account patterns and keys go in as "?" parameters, or, inside a
// stored query (which takes no parameters), as a literal made by
// qvx::jetQuote; a prefix compared by LIKE is escaped by qvx::jetLikeEscape.
#include <string>

#include "db/queries.h"

namespace ktchef::sql {

inline constexpr char kModule[] = "KtChef";

// ---- open items (bound: the account pattern, in LIKE syntax)

// By account kind (the first character of the account).
KONTORA_SQL(kOpNachArt,
            "SELECT DISTINCTROW Left$(bOpoMain.OpMainKonto,1) AS SumKonto, Sum(bOpoMain.OpMainBruttoBetrag) AS "
            "SumBruttoBetrag, Sum(bOpoMain.OpMainRestBetrag) AS SumRestBetrag FROM bOpoMain WHERE "
            "bOpoMain.OpMainRestBetrag<>0 AND bOpoMain.OpMainKonto LIKE ? GROUP BY Left$(bOpoMain.OpMainKonto,1)");
// By person account, highest remaining amount first.
KONTORA_SQL(kOpNachKonto,
            "SELECT bOpoMain.OpMainKonto AS SumKonto, First(sPersKto.PersKtoKurzbez) AS SumKurzBez, "
            "Sum(bOpoMain.OpMainBruttoBetrag) AS SumBruttoBetrag, Sum(bOpoMain.OpMainRestBetrag) AS SumRestBetrag "
            "FROM bOpoMain LEFT JOIN sPersKto ON bOpoMain.OpMainKonto = sPersKto.PersKtoNummer WHERE "
            "bOpoMain.OpMainRestBetrag<>0 AND bOpoMain.OpMainKonto LIKE ? GROUP BY bOpoMain.OpMainKonto ORDER BY "
            "Sum(bOpoMain.OpMainRestBetrag) DESC, Sum(bOpoMain.OpMainBruttoBetrag) DESC");
// By open-item number; then: pattern. The one-month form adds due year and
// due month.
#define KTCHEF_OP_NUMBERS_HEAD                                                                                    \
    "SELECT bOpoMain.OpMainNummer AS SumOPNummer, First(bOpoMain.OpMainKonto) AS SumKonto, "                      \
    "First(sPersKto.PersKtoKurzbez) AS SumKurzBez, First(bOpoMain.OpMainFaelligDatum) AS SumDatum, "              \
    "First(bOpoMain.OpMainRgDatum) AS SumRechnDatum, Sum(bOpoMain.OpMainBruttoBetrag) AS SumBruttoBetrag, "       \
    "Sum(bOpoMain.OpMainRestBetrag) AS SumRestBetrag FROM bOpoMain LEFT JOIN sPersKto ON bOpoMain.OpMainKonto = " \
    "sPersKto.PersKtoNummer WHERE bOpoMain.OpMainRestBetrag<>0 AND bOpoMain.OpMainKonto LIKE ? "
#define KTCHEF_OP_NUMBERS_TAIL                                                       \
    " GROUP BY bOpoMain.OpMainNummer ORDER BY Sum(bOpoMain.OpMainRestBetrag) DESC, " \
    "Sum(bOpoMain.OpMainBruttoBetrag) DESC"
KONTORA_SQL(kOpNachNummer, KTCHEF_OP_NUMBERS_HEAD KTCHEF_OP_NUMBERS_TAIL);
KONTORA_SQL(kOpImMonat, KTCHEF_OP_NUMBERS_HEAD
            "AND Year(bOpoMain.OpMainFaelligDatum)=? AND Month(bOpoMain.OpMainFaelligDatum)=?" KTCHEF_OP_NUMBERS_TAIL);
#undef KTCHEF_OP_NUMBERS_HEAD
#undef KTCHEF_OP_NUMBERS_TAIL
// By due month, packed as a period (month + year * 65536).
KONTORA_SQL(kOpNachFaelligkeit,
            "SELECT DISTINCTROW Month(OpMainFaelligDatum)+Year(OpMainFaelligDatum)*65536 AS SumPeriode, "
            "Sum(bOpoMain.OpMainBruttoBetrag) AS SumBruttoBetrag, Sum(bOpoMain.OpMainRestBetrag) AS SumRestBetrag "
            "FROM bOpoMain WHERE bOpoMain.OpMainRestBetrag<>0 AND bOpoMain.OpMainKonto LIKE ? GROUP BY "
            "Month(OpMainFaelligDatum)+Year(OpMainFaelligDatum)*65536 ORDER BY "
            "Month(OpMainFaelligDatum)+Year(OpMainFaelligDatum)*65536 ASC");

// The text with "TOP n" after its first SELECT (n > 0), else unchanged.
std::string WithTop(const char* select, int top);

// ---- backlogs (bound after the TOP clause: the article twice, the order
// twice, the person account twice, the delivery week twice; sales orders
// then the project twice; an empty text and the week 0 filter nothing)

// Open purchase orders: documents of type 0 not marked delivered, amounts
// divided by the rate of the document's currency (currency 0 without one).
#define KTCHEF_BEST_FROM                                                                                    \
    " FROM (BestDok AS D LEFT JOIN BestPos AS P ON P.BestPosDocId=D.BestDocID) LEFT JOIN Waehrung AS W ON " \
    "(W.WhrgNr=D.BestDocWaehrungIdx OR (IsNull(D.BestDocWaehrungIdx) AND W.WhrgNr=0))"
#define KTCHEF_BEST_OPEN " WHERE D.BestDocType=0 AND Nz(D.BestDocOptGeliefert, 0)=0"
#define KTCHEF_BEST_FILTERS                                                                             \
    " AND IIF(LEN(?)<>0, (P.BestPosArtNr = ?), 1=1) AND IIF(LEN(?)<>0, (D.BestDocErfNr = ?), 1=1) AND " \
    "IIF(LEN(?)<>0, (D.BestDocLiefNr = ?), 1=1) AND IIF((?=0),(1=1),(D.BestDocLiefKW=?))"
// The total of the documents' net amounts; no filters.
KONTORA_SQL(kBestellBestandGesamt,
            "SELECT DISTINCTROW CCur(Sum(D.BestDocNetto/W.WhrgKurs)) AS SumWert FROM BestDok AS D LEFT JOIN Waehrung "
            "AS W ON (W.WhrgNr=D.BestDocWaehrungIdx OR (IsNull(D.BestDocWaehrungIdx) AND W.WhrgNr=0)) WHERE "
            "D.BestDocType=0 AND Nz(D.BestDocOptGeliefert, 0)=0");
KONTORA_SQL(kBestellBestandNachBestellung,
            "SELECT D.BestDocErfNr AS SumErfNr, First(D.BestDocLiefNr) AS SumKonto, First(D.BestDocKurzbez) AS "
            "SumKurzBez, CCur(Sum(P.BestPosGPreis/W.WhrgKurs)) AS SumWert, First(D.BestDocDatum) AS SumADatum, "
            "First(D.BestDocLiefKW) AS SumWeek" KTCHEF_BEST_FROM KTCHEF_BEST_OPEN KTCHEF_BEST_FILTERS
            " GROUP BY D.BestDocErfNr ORDER BY Sum(P.BestPosGPreis) DESC, D.BestDocErfNr");
KONTORA_SQL(kBestellBestandNachLieferant,
            "SELECT D.BestDocLiefNr AS SumKonto, First(D.BestDocKurzbez) AS SumKurzBez, "
            "CCur(Sum(P.BestPosGPreis/W.WhrgKurs)) AS SumWert" KTCHEF_BEST_FROM KTCHEF_BEST_OPEN KTCHEF_BEST_FILTERS
            " GROUP BY D.BestDocLiefNr ORDER BY Sum(P.BestPosGPreis) DESC, D.BestDocLiefNr");
// Every position of a purchase order with a quantity outstanding, delivered
// flag or not. The outstanding value: quantity outstanding times unit price
// less the discount, by the rate and by the factor of the position's price
// unit (amounts are stored in ten-thousandths, the discount in
// ten-thousandths of a percent).
KONTORA_SQL(kBestellBestandNachArtikel,
            "SELECT P.BestPosArtNr AS SumArtNr, First(P.BestPosName1) AS SumArtName, Sum(P.BestPosMenge) AS SumMenge, "
            "Sum(P.BestPosAusstand) AS SumAusstand, CCur(Sum(P.BestPosGPreis/W.WhrgKurs)) AS SumWert, "
            "CCur(Sum(CDbl(P.BestPosAusstand)*P.BestPosEPreis*(1000000-P.BestPosRabattSatz)/10000000000/W.WhrgKurs/"
            "(IIF(P.BestPosPreisEinheit=0,K.FKAbfPreisEinheit_0,0)+IIF(P.BestPosPreisEinheit=1,K.FKAbfPreisEinheit_1,0)"
            "+IIF(P.BestPosPreisEinheit=2,K.FKAbfPreisEinheit_2,0)+IIF(P.BestPosPreisEinheit=3,K.FKAbfPreisEinheit_3,0)"
            "))) AS SumAusstandWert FROM ((BestPos AS P INNER JOIN BestDok AS D ON D.BestDocID=P.BestPosDocId) LEFT "
            "JOIN Waehrung AS W ON (W.WhrgNr=D.BestDocWaehrungIdx OR (IsNull(D.BestDocWaehrungIdx) AND W.WhrgNr=0))) "
            "LEFT JOIN sABFKons AS K ON K.FKAbfKey*0=P.BestPosId*0 WHERE D.BestDocType=0 AND "
            "P.BestPosAusstand>0" KTCHEF_BEST_FILTERS
            " GROUP BY P.BestPosArtNr ORDER BY Sum(P.BestPosGPreis) DESC, Sum(P.BestPosMenge) DESC, P.BestPosArtNr");
KONTORA_SQL(kBestellBestandNachWoche,
            "SELECT CCur(Sum(P.BestPosGPreis/W.WhrgKurs)) AS SumWert, First(D.BestDocLiefKW) AS SumWeek, "
            "D.BestDocLiefKW AS SumWeekInt" KTCHEF_BEST_FROM KTCHEF_BEST_OPEN KTCHEF_BEST_FILTERS
            " GROUP BY D.BestDocLiefKW ORDER BY D.BestDocLiefKW");
#undef KTCHEF_BEST_FROM
#undef KTCHEF_BEST_OPEN
#undef KTCHEF_BEST_FILTERS

// Open sales orders: documents whose flags are order and quantities (34)
// and that have no completion date (null, none or before 1900), with the
// position statistics of order processing.
#define KTCHEF_ABF_FROM " FROM ABFDok AS D LEFT JOIN ABFPStat AS S ON D.ABFDocId = S.ABFPSAuftragId"
#define KTCHEF_ABF_OPEN                                                                    \
    " WHERE D.ABFDocType=34 AND (IsNull(D.ABFDocFertigDatum) OR D.ABFDocFertigDatum=0 OR " \
    "Year(D.ABFDocFertigDatum)<1900)"
#define KTCHEF_ABF_FILTERS                                                                                      \
    " AND IIF(LEN(?)<>0, (S.ABFPSArtNr = ?), 1=1) AND IIF(LEN(?)<>0, (D.ABFDocAuftragNr = ?), 1=1) AND "        \
    "IIF(LEN(?)<>0, (D.ABFDocKundenNr = ?), 1=1) AND IIF((?=0),(1=1),(D.ABFDocTerminKW=?)) AND IIF(LEN(?)<>0, " \
    "(D.ABFDocProjektNr = ?), 1=1)"
#define KTCHEF_ABF_SUMS " SUM(S.ABFPSWertBestellt) AS SumBestellt, SUM(S.ABFPSWertGeliefert) AS SumGeliefert"
// The total; no filters.
KONTORA_SQL(kAuftragsBestandGesamt, "SELECT DISTINCTROW" KTCHEF_ABF_SUMS KTCHEF_ABF_FROM KTCHEF_ABF_OPEN);
KONTORA_SQL(kAuftragsBestandNachAuftrag,
            "SELECT D.ABFDocAuftragNr AS SumAuftrag, First(D.ABFDocKundenNr) AS SumKonto, First(D.ABFDocKundeKurzbez) "
            "AS SumKurzBez," KTCHEF_ABF_SUMS
            ", First(D.ABFDocTerminKW) AS SumWeek" KTCHEF_ABF_FROM KTCHEF_ABF_OPEN KTCHEF_ABF_FILTERS
            " GROUP BY D.ABFDocAuftragNr ORDER BY SUM(S.ABFPSWertBestellt) DESC, D.ABFDocAuftragNr");
KONTORA_SQL(kAuftragsBestandNachKunde,
            "SELECT D.ABFDocKundenNr AS SumKonto, First(D.ABFDocKundeKurzbez) AS SumKurzBez," KTCHEF_ABF_SUMS
                KTCHEF_ABF_FROM KTCHEF_ABF_OPEN KTCHEF_ABF_FILTERS
            " GROUP BY D.ABFDocKundenNr ORDER BY SUM(S.ABFPSWertBestellt) DESC, D.ABFDocKundenNr");
KONTORA_SQL(kAuftragsBestandNachArtikel,
            "SELECT S.ABFPSArtNr AS SumArtNr, First(T.ArtName1) AS SumArtName, SUM(S.ABFPSBestellt) AS "
            "SumMengeBestellt, SUM(S.ABFPSGeliefert) AS SumMengeGeliefert," KTCHEF_ABF_SUMS
            " FROM ABFDok AS D LEFT JOIN (ABFPStat AS S LEFT JOIN sArtikel AS T ON S.ABFPSArtNr = T.ArtNr) ON "
            "D.ABFDocId = S.ABFPSAuftragId" KTCHEF_ABF_OPEN KTCHEF_ABF_FILTERS
            " GROUP BY S.ABFPSArtNr ORDER BY SUM(S.ABFPSWertBestellt) DESC, S.ABFPSArtNr");
KONTORA_SQL(kAuftragsBestandNachWoche,
            "SELECT DISTINCTROW D.ABFDocTerminKW AS SumWeek, D.ABFDocTerminKW AS SumWeekInt," KTCHEF_ABF_SUMS
                KTCHEF_ABF_FROM KTCHEF_ABF_OPEN KTCHEF_ABF_FILTERS
            " GROUP BY D.ABFDocTerminKW ORDER BY D.ABFDocTerminKW ASC");
KONTORA_SQL(kAuftragsBestandNachProjekt,
            "SELECT D.ABFDocProjektNr AS SumProject, First(D.ABFDocKundenNr) AS SumKonto, First(D.ABFDocKundeKurzbez) "
            "AS SumKurzBez," KTCHEF_ABF_SUMS
            ", First(D.ABFDocTerminKW) AS SumWeek" KTCHEF_ABF_FROM KTCHEF_ABF_OPEN KTCHEF_ABF_FILTERS
            " GROUP BY D.ABFDocProjektNr ORDER BY SUM(S.ABFPSWertBestellt) DESC, D.ABFDocProjektNr");
#undef KTCHEF_ABF_FROM
#undef KTCHEF_ABF_OPEN
#undef KTCHEF_ABF_FILTERS
#undef KTCHEF_ABF_SUMS

// ---- balance sheet and profit and loss

// The key children of a key: key length, key prefix pattern. The profit
// and loss takes the auxiliary positions as well.
KONTORA_SQL(kBilanzSchluessel,
            "SELECT DISTINCTROW sBilzTxt.BilanzTxtKz AS SumKz, sBilzTxt.BilanzTxtText AS SumBezeichnung, "
            "sBilzTxt.BilanzTxtPosArt AS SumType FROM sBilzTxt WHERE Len(sBilzTxt.BilanzTxtKz)=? AND "
            "sBilzTxt.BilanzTxtKz LIKE ? AND (sBilzTxt.BilanzTxtPosArt=0 OR sBilzTxt.BilanzTxtPosArt=1) "
            "ORDER BY sBilzTxt.BilanzTxtKz");
KONTORA_SQL(kGuVSchluessel,
            "SELECT DISTINCTROW sBilzTxt.BilanzTxtKz AS SumKz, sBilzTxt.BilanzTxtText AS SumBezeichnung, "
            "sBilzTxt.BilanzTxtPosArt AS SumType FROM sBilzTxt WHERE Len(sBilzTxt.BilanzTxtKz)=? AND "
            "sBilzTxt.BilanzTxtKz LIKE ? AND (sBilzTxt.BilanzTxtPosArt=0 OR sBilzTxt.BilanzTxtPosArt=1 OR "
            "sBilzTxt.BilanzTxtPosArt=3) ORDER BY sBilzTxt.BilanzTxtKz");
// The general-ledger accounts whose first key is the key.
KONTORA_SQL(kKontenZuSchluessel,
            "SELECT DISTINCTROW S.SachKtoNummer AS SumKonto, S.SachKtoBezeichnung AS SumBezeichnung FROM sSachKto AS "
            "S WHERE S.SachKtoSysAuswertKz1 = ?");

// "B.SALDENSALDO_0+B.SALDENSALDO_1+..." for the columns 0 to count - 1 of
// the vector (SALDENSALDO, SALDENSOLL, SALDENHABEN); "0" for no column.
std::string ColumnSum(const char* vector, int count);

// The account balances of a year up to the period with their key: the
// second key when the balance is negative and a second key is set (the
// balance sheet), always the first key (profit and loss).
std::string BilanzKontenQuery(int year, int period, bool profitAndLoss);
// The balances of the accounts query (a stored query's name, or the query
// itself in parentheses) summed by the
// keys below the key pattern (LIKE operand: "?" or a quoted literal),
// grouped by their first `length` characters.
std::string BilanzGruppenQuery(const std::string& accountsQuery, int length, const std::string& keyOperand,
                               bool profitAndLoss);
// Both years' grouped queries joined by key.
std::string BilanzVergleichQuery(const std::string& groups, const std::string& previousGroups);

// ---- account items

// The accounts below a general-ledger group (bound: prefix pattern).
KONTORA_SQL(kKontenDerGruppe,
            "SELECT DISTINCTROW S.SachKtoNummer AS SumKonto, S.SachKtoBezeichnung AS SumBezeichnung FROM sSachKto AS "
            "S WHERE S.SachKtoNummer LIKE ?");

// One fiscal year of the accounts beginning with a prefix: by account one
// row cumulated up to the period (operands: the account shown, then the
// LIKE pattern), by period one row per period 1 to `periods` (operand: the
// pattern, once per period).
std::string KontoJahrQuery(int year, int period, const std::string& accountOperand, const std::string& patternOperand);
std::string KontoMonateQuery(int year, int periods, const std::string& patternOperand);
// Both years' stored queries joined by account or by month.
std::string KontoVergleichQuery(const std::string& current, const std::string& previous, bool byPeriod);

// The VAT owed: the negated sum of the balance columns of the year over
// the tax accounts of the tax entries valid before the first day of the
// month; cash basis 1 adds the not-yet-due accounts of the tax type "V",
// 2 takes the due accounts only, any other value both accounts of every
// entry.
std::string UmsatzSteuerQuery(int year, int firstColumn, int columns, int month, int cashBasis);

// ---- turnover (bound: first and last day of the fiscal year; the filters
// of every breakdown but the year total: project, customer, article, article
// group, sales representative (each twice: a value of its own is tested
// first), customer group, month (each twice, -1 and 0 meaning none), order
// (twice))

// A statistics row belongs to the documents with its order's entry number;
// the documents are taken once per entry number, so that a row is counted
// once when several document types share that number.
#define KTCHEF_UMS_DOCS                                                                                  \
    "(SELECT ABFDocErfNr, Max(ABFDocProjektNr) AS ABFDocProjektNr FROM ABFDOK GROUP BY ABFDocErfNr) AS D " \
    "ON D.ABFDocErfNr=S.ABFStatAuftragNr"
#define KTCHEF_UMS_YEAR " WHERE (S.ABFStatDatum>=?) AND (S.ABFStatDatum<=?) "
#define KTCHEF_UMS_FILTER                                                                                       \
    "AND IIF(LEN(?)<>0, (D.ABFDocProjektNr=?), 1=1) AND IIF(LEN(?)<>0, (S.ABFStatKundenNr=?), 1=1) AND "        \
    "IIF(LEN(?)<>0, (S.ABFStatArtNr=?), 1=1) AND IIF(LEN(?)<>0, (S.ABFStatAGR=?), 1=1) AND IIF(LEN(?)<>0, "      \
    "(S.ABFStatVertreterNr=?), 1=1) AND IIF(?<0, 1=1, S.ABFStatKdGrp=?) AND IIF(?=0, 1=1, "                     \
    "Month(S.ABFStatDatum)=?) AND IIF(LEN(?)<>0, (S.ABFStatAuftragNr=?), 1=1) "
#define KTCHEF_UMS_SUMS " SUM(S.ABFStatUmsatz) AS SumUmsatz, SUM(S.ABFStatRoherloes) AS SumRoherloes"
#define KTCHEF_UMS_BY_TURNOVER " ORDER BY SUM(S.ABFStatUmsatz) DESC"

// The year total ignores the filters.
KONTORA_SQL(kUmsatzJahr, "SELECT" KTCHEF_UMS_SUMS " FROM ABFStat AS S" KTCHEF_UMS_YEAR);
KONTORA_SQL(kUmsatzKunden,
            "SELECT S.ABFStatKundenNr AS SumKonto, First(K.PERSKTOKurzBez) AS SumKurzBez," KTCHEF_UMS_SUMS
            " FROM (ABFStat AS S LEFT JOIN sPersKto AS K ON S.ABFStatKundenNr=K.PERSKTONummer) LEFT JOIN "
            KTCHEF_UMS_DOCS KTCHEF_UMS_YEAR KTCHEF_UMS_FILTER "GROUP BY S.ABFStatKundenNr" KTCHEF_UMS_BY_TURNOVER);
// Customer groups: their names are the key descriptions of type 1.
KONTORA_SQL(kUmsatzKundengruppen,
            "SELECT S.ABFStatKdGrp AS SumKdGr, First(G.SchlbezBez) AS SumBezeichnung," KTCHEF_UMS_SUMS
            " FROM (ABFStat AS S LEFT JOIN SSCHLBEZ AS G ON (G.SchlbezNr=S.ABFStatKdGrp AND G.SchlbezTyp=1)) LEFT "
            "JOIN " KTCHEF_UMS_DOCS KTCHEF_UMS_YEAR KTCHEF_UMS_FILTER
            "GROUP BY S.ABFStatKdGrp" KTCHEF_UMS_BY_TURNOVER);
KONTORA_SQL(kUmsatzArtikel,
            "SELECT S.ABFStatArtNr AS SumArtNr, First(K.ArtName1) AS SumArtName," KTCHEF_UMS_SUMS
            " FROM (ABFStat AS S LEFT JOIN sArtikel AS K ON S.ABFStatArtNr=K.ArtNr) LEFT JOIN " KTCHEF_UMS_DOCS
                KTCHEF_UMS_YEAR KTCHEF_UMS_FILTER "GROUP BY S.ABFStatArtNr" KTCHEF_UMS_BY_TURNOVER);
KONTORA_SQL(kUmsatzArtikelgruppen,
            "SELECT S.ABFStatAGR AS SumArtGr," KTCHEF_UMS_SUMS " FROM ABFStat AS S LEFT JOIN " KTCHEF_UMS_DOCS
                KTCHEF_UMS_YEAR KTCHEF_UMS_FILTER "GROUP BY S.ABFStatAGR" KTCHEF_UMS_BY_TURNOVER);
KONTORA_SQL(kUmsatzVertreter,
            "SELECT S.ABFStatVertreterNr AS SumKonto, First(K.PERSKTOKurzBez) AS SumKurzBez," KTCHEF_UMS_SUMS
            " FROM (ABFStat AS S LEFT JOIN sPersKto AS K ON S.ABFStatVertreterNr=K.PERSKTONummer) LEFT JOIN "
            KTCHEF_UMS_DOCS KTCHEF_UMS_YEAR KTCHEF_UMS_FILTER "GROUP BY S.ABFStatVertreterNr" KTCHEF_UMS_BY_TURNOVER);
// Months in calendar order.
KONTORA_SQL(kUmsatzMonate,
            "SELECT Month(S.ABFStatDatum) AS SumMonat," KTCHEF_UMS_SUMS " FROM ABFStat AS S LEFT JOIN " KTCHEF_UMS_DOCS
                KTCHEF_UMS_YEAR KTCHEF_UMS_FILTER "GROUP BY Month(S.ABFStatDatum) ORDER BY Month(S.ABFStatDatum)");
KONTORA_SQL(kUmsatzAuftraege,
            "SELECT S.ABFStatAuftragNr AS SumAuftrag, First(S.ABFStatKundenNr) AS SumKonto, First(K.PERSKTOKurzBez) "
            "AS SumKurzBez, First(S.ABFStatVertreterNr) AS SumVertreter, First(V.PERSKTOKurzBez) AS SumVKurzBez,"
                KTCHEF_UMS_SUMS
            ", First(S.ABFStatDatum) AS SumADatum FROM ((ABFStat AS S LEFT JOIN sPersKto AS K ON "
            "S.ABFStatKundenNr=K.PERSKTONummer) LEFT JOIN sPersKto AS V ON V.PERSKTONummer=S.ABFStatVertreterNr) LEFT "
            "JOIN " KTCHEF_UMS_DOCS KTCHEF_UMS_YEAR KTCHEF_UMS_FILTER
            "GROUP BY S.ABFStatAuftragNr" KTCHEF_UMS_BY_TURNOVER);
KONTORA_SQL(kUmsatzProjekte,
            "SELECT D.ABFDocProjektNr AS SumProject, First(V.ABFProjName) AS SumKurzBez," KTCHEF_UMS_SUMS
            ", First(S.ABFStatDatum) AS SumADatum FROM (ABFStat AS S LEFT JOIN " KTCHEF_UMS_DOCS
            ") LEFT JOIN ABFProj AS V ON V.ABFProjNr=D.ABFDocProjektNr" KTCHEF_UMS_YEAR KTCHEF_UMS_FILTER
            "GROUP BY D.ABFDocProjektNr" KTCHEF_UMS_BY_TURNOVER);
#undef KTCHEF_UMS_DOCS
#undef KTCHEF_UMS_YEAR
#undef KTCHEF_UMS_FILTER
#undef KTCHEF_UMS_SUMS
#undef KTCHEF_UMS_BY_TURNOVER

// The current year's rows (a query text) with the previous year's values of
// the same key (view kind 0: the one total row) and the deviations in
// percent, 0 without a previous value; the parameters of both texts follow
// each other. The rows keep the current year's order.
std::string UmsatzVergleichQuery(int viewKind, const std::string& current, const std::string& previous);

}  // namespace ktchef::sql
