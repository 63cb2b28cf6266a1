// Jet texts of the modules, translated and run on a small fixture database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "db/connection.h"
#include "db/jet_sql.h"
#include "db/sql_functions.h"
#include "db/text.h"

using qvx::SqlValue;
using qvx::db::Connection;

namespace {

// Dates are Julian day numbers: 2452641 = 1.1.2003, 2452655 = 15.1.2003,
// 2452671 = 31.1.2003, 2452672 = 1.2.2003, 2452700 = 1.3.2003,
// 2452709 = 10.3.2003, 2452731 = 1.4.2003, 2452400 = 5.5.2002,
// 2453015 = 10.1.2004. Periods are year * 65536 + period: 131268609 = 1/2003,
// 131268610 = 2/2003, 131203084 = 12/2002. Money in ten-thousandths.
const char* kFixture = R"SQL(
CREATE TABLE sPersKto(PersKtoNummer TEXT COLLATE QVXTEXT, PersKtoKurzbez TEXT COLLATE QVXTEXT, PersKtoArt INTEGER,
  PersKtoTelefon TEXT COLLATE QVXTEXT, PersKtoName1 TEXT COLLATE QVXTEXT, PersKtoBLZ1 TEXT COLLATE QVXTEXT,
  PersKtoBankKto1 TEXT COLLATE QVXTEXT);
INSERT INTO sPersKto VALUES('D10000','Müller',68,'0711-1','Müller GmbH','60050101','111'),
  ('D10001','Ärztehaus',68,'0711-2','Ärztehaus Süd','',''), ('D10002','Zander',68,'0711-3','Zander KG','60050101','222'),
  ('K70000','Lieferant A',75,'089-1','Lief A','70050000','333');
CREATE TABLE bOpoMain(OpMainKonto TEXT COLLATE QVXTEXT, OpMainNummer TEXT COLLATE QVXTEXT, OpMainBruttoBetrag INTEGER,
  OpMainRestBetrag INTEGER, OpMainAusgleich INTEGER, OpMainFaelligDatum INTEGER, OpMainBuchBruttoSumme INTEGER,
  OpLastMahnung INTEGER, OpMainWaehrungBrutto INTEGER, OpMainWaehrungRest INTEGER);
INSERT INTO bOpoMain VALUES('D10000','R1',1000000,1000000,0,2452700,1000000,2,NULL,NULL),
  ('D10000','R2',500000,0,1,2452731,500000,0,0,0), ('D10001','R3',2000000,500000,0,2452709,2000000,1,2000000,500000),
  ('D10002','R4',300000,300000,0,2452731,300000,3,0,0), ('K70000','E1',700000,700000,0,2452671,700000,0,NULL,NULL);
CREATE TABLE bOpoSub(OpSubKonto TEXT COLLATE QVXTEXT, OpSubNummer TEXT COLLATE QVXTEXT, OpSubLfdNr INTEGER,
  OpSubBetrag INTEGER, OpSubPeriode INTEGER, OpSubBuchungsNr INTEGER, OpSubOpArt INTEGER);
INSERT INTO bOpoSub VALUES('D10000','R1',1,-200000,131268610,7,2), ('D10001','R3',1,-1500000,131268609,8,2),
  ('D10001','R3',2,0,131203084,9,4);
CREATE TABLE Favoriten(FavTln TEXT COLLATE QVXTEXT, FavName TEXT COLLATE QVXTEXT);
INSERT INTO Favoriten VALUES('Hans','A'),('hans','B'),('Eva','C');
CREATE TABLE Zuschlag(ZuschlNr INTEGER, ZuschlProzent REAL, ZuschlIsAufschlag INTEGER);
INSERT INTO Zuschlag VALUES(1,5.0,0),(2,3.0,1),(3,-2.0,0);
CREATE TABLE BestPos(BestPosDocId INTEGER, BestPosId INTEGER, BestPosType INTEGER, BestPosBestNr TEXT COLLATE QVXTEXT,
  BestPosArtNr TEXT COLLATE QVXTEXT, BestPosText TEXT COLLATE QVXTEXT, BestPosMenge INTEGER);
INSERT INTO BestPos VALUES(1,1,2,'B1','','Text',5),(1,2,2,'B1','A1','',3),(2,1,2,'','','',1),(4,1,2,'B9','A1','x',2);
CREATE TABLE BestDok(BestDocID INTEGER, BestDocErfNr TEXT COLLATE QVXTEXT, BestDocType INTEGER, BestDocDatum INTEGER,
  BestDocLiefNr TEXT COLLATE QVXTEXT, BestDocOptGeliefert INTEGER, BestDocNetto INTEGER, BestDocWaehrungIdx INTEGER);
INSERT INTO BestDok VALUES(1,'B1',0,2452655,'K70000',0,1000000,NULL),(2,'B2',0,2452672,'K70000',1,500000,1),
  (3,'B3',0,2452672,'K70000',0,300001,1),(4,'W4',4,2452641,'K70000',0,0,0);
CREATE TABLE Waehrung(WhrgNr INTEGER, WhrgKurs REAL);
INSERT INTO Waehrung VALUES(0,1.0),(1,2.0);
CREATE TABLE AbfDok(ABFDocId INTEGER, ABFDocErfNr TEXT COLLATE QVXTEXT, ABFDocVisType INTEGER,
  ABFDocKundenNr TEXT COLLATE QVXTEXT, ABFDocAbwRgEmpf TEXT COLLATE QVXTEXT, ABFDocDatum INTEGER,
  ABFDocWaehrungIdx INTEGER, ABFDocType INTEGER, ABFDocFertigDatum INTEGER);
INSERT INTO AbfDok VALUES(1,'A1',2,'D10000','',2452655,NULL,34,0),(2,'A2',2,'D10001','D10000',2452641,1,34,2452700),
  (3,'A3',2,'D10002','',2452641,NULL,1,0);
CREATE TABLE ABFPStat(ABFPSAuftragId INTEGER, ABFPSWertBestellt INTEGER);
INSERT INTO ABFPStat VALUES(1,100),(1,50),(2,999);
CREATE TABLE AbfStat(ABFStatArtNr TEXT COLLATE QVXTEXT, ABFStatDatum INTEGER, ABFStatKundenNr TEXT COLLATE QVXTEXT,
  ABFStatUmsatz INTEGER, ABFStatAuftragNr TEXT COLLATE QVXTEXT);
INSERT INTO AbfStat VALUES('A1',2452655,'D10000',1000000,'A1'),('A1',2452700,'D10001',500000,'A2'),
  ('A2',2452400,'D10000',300000,'A3'),('A2',2453015,'D10002',100000,'');
CREATE TABLE ZBTX(BTX_HBNr INTEGER, BTX_BLZ TEXT COLLATE QVXTEXT, BTX_KtoNr TEXT COLLATE QVXTEXT);
INSERT INTO ZBTX VALUES(1,'',''),(2,'',''),(9,'','');
CREATE TABLE SHBANK(hbNummer INTEGER, hbBankleitzahl TEXT COLLATE QVXTEXT, hbBankKonto TEXT COLLATE QVXTEXT);
INSERT INTO SHBANK VALUES(1,'60050101','4711'),(2,'70050000','0815');
CREATE TABLE sKassen(KasseNummer INTEGER, KasseKonto TEXT COLLATE QVXTEXT, bKasseOffen INTEGER);
INSERT INTO sKassen VALUES(1,'S1000',1),(2,'S1001',0),(3,'S1002',-1);
CREATE TABLE sSachKto(SachKtoNummer TEXT COLLATE QVXTEXT, SachKtoPrivatAnteil INTEGER, SachKtoSelbstbehalt INTEGER,
  SachKtoKontenArt INTEGER);
INSERT INTO sSachKto VALUES('S4500',30,1,65),('S4510',0,1,65),('S1000',0,0,66);
CREATE TABLE bBuchung(BuchBuchungsNr INTEGER, BuchPeriode INTEGER, BuchKonto TEXT COLLATE QVXTEXT,
  BuchBuchungsText TEXT COLLATE QVXTEXT, BuchSvBuchung INTEGER, BuchOpArt INTEGER, BuchJouIsGedruckt INTEGER);
INSERT INTO bBuchung VALUES(1,131268609,'S1000','Miete Januar',0,1,1),(2,131268610,'S1000','Büromaterial',0,0,0),
  (3,131268609,'S4500','Saldovortrag',1,2,1);
CREATE TABLE bBuchSub(BSubBuchungsNr INTEGER, BSubLfdNr INTEGER, BSubKonto TEXT COLLATE QVXTEXT, BSubKtoIsGedruckt INTEGER);
INSERT INTO bBuchSub VALUES(1,1,'S1000',0),(1,2,'D10000',0),(2,1,'S1000',0),(3,1,'S4500',0);
CREATE TABLE tKasBuch(KbLfdNr INTEGER, KbTmpKasseNr INTEGER, KbTmpBuchPer INTEGER, KbTmpBuchNr INTEGER,
  KbEinnahme INTEGER, KbAusgabe INTEGER, KbVerarb INTEGER, KbBelegDate INTEGER);
INSERT INTO tKasBuch VALUES(1,1,131268609,1,1000000,0,0,2452655),(2,1,131268609,0,0,200000,0,2452671),
  (3,1,131268610,99,50000,0,1,2452672),(4,2,131268609,0,70000,0,0,2452655);
CREATE TABLE tKasSplit(KbSSplitID INTEGER, KbSBetrag INTEGER);
INSERT INTO tKasSplit VALUES(5,100000),(5,100000),(6,1);
CREATE TABLE bFibuHd(FKopfBuchJahr INTEGER, FKopfAbgMonat INTEGER, FKopfAfAGebucht INTEGER,
  FKopfKontenblGedrBis INTEGER, FKopfJournalGedrBis INTEGER);
INSERT INTO bFibuHd VALUES(2002,13,1,13,13),(2003,3,0,2,2),(2004,0,0,0,0);
CREATE TABLE bSalden(SaldenKonto TEXT COLLATE QVXTEXT, SaldenJahr INTEGER, SaldenLetztePeriode INTEGER);
INSERT INTO bSalden VALUES('D10000',2002,12),('D10000',2003,1),('K70000',2003,1),('S1000',2003,1);
CREATE TABLE DlgDaten(tDlgKonto TEXT COLLATE QVXTEXT, tDlgOpNr TEXT COLLATE QVXTEXT, tDlgKurzBez TEXT COLLATE QVXTEXT,
  tDlgZahlLast INTEGER);
INSERT INTO DlgDaten VALUES('D10000','R1','',0),('D10001','R3','',1),('X99','Z1','alt',0);
CREATE TABLE tmpDlgDaten(tDlgKonto TEXT COLLATE QVXTEXT, tDlgOpNr TEXT COLLATE QVXTEXT, tDlgKurzBez TEXT COLLATE QVXTEXT,
  tDlgZahlLast INTEGER);
INSERT INTO tmpDlgDaten VALUES('D10000','R1','alt',0);
CREATE TABLE sArtikel(ArtNr TEXT COLLATE QVXTEXT, ArtName1 TEXT COLLATE QVXTEXT, ArtMatchCode TEXT COLLATE QVXTEXT,
  ArtName2 TEXT COLLATE QVXTEXT, ArtFavorit INTEGER);
INSERT INTO sArtikel VALUES('A1','Schraube','SCHR','',1),('A2','Mutter','MUT','',1),('A3','Müsli','MUE','',0),
  ('B1','Bürste','BUER','',1);
CREATE TABLE ArtPreis(ArtPreisArtNr TEXT COLLATE QVXTEXT, ArtPreisPreis INTEGER, ArtPreisListe INTEGER);
INSERT INTO ArtPreis VALUES('A1',100,1),('A1',100,1),('A2',200,2);
CREATE TABLE sSchlbez(SchlbezTyp INTEGER, SchlbezNr INTEGER, SchlbezPrsLstWaehrungIdx INTEGER);
INSERT INTO sSchlbez VALUES(20,1,0),(20,1,0),(20,2,1),(1,1,0);
CREATE TABLE ABFStapl(ABFStapelDocId INTEGER);
INSERT INTO ABFStapl VALUES(1),(2),(2);
CREATE TABLE OrderDoc(OrderDocLfdNr INTEGER);
INSERT INTO OrderDoc VALUES(1),(2);
CREATE TABLE OrderPos(OrderPosOrderNr INTEGER, OrderPosId INTEGER);
INSERT INTO OrderPos VALUES(1,1),(1,2),(2,1);
CREATE TABLE WEBuch(WEDocId INTEGER, WEDocOptGedruckt INTEGER, WEDocDatum INTEGER);
INSERT INTO WEBuch VALUES(1,1,2452655),(2,1,2452672),(3,0,2452641);
CREATE TABLE UmsA(SumYear INTEGER, SumUmsatz INTEGER);
INSERT INTO UmsA VALUES(2003,1200000),(2005,50);
CREATE TABLE UmsV(SumYear INTEGER, SumUmsatz INTEGER);
INSERT INTO UmsV VALUES(2002,1000000);
CREATE TABLE TBankVb(TBVPersKto TEXT COLLATE QVXTEXT, TBVBLZ TEXT COLLATE QVXTEXT, TBVBankKonto TEXT COLLATE QVXTEXT,
  TBVBankName TEXT COLLATE QVXTEXT);
INSERT INTO TBankVb VALUES('D10000','60050101','111','Bank A'),('D10000','60050101','111','Bank B');
CREATE TABLE sBankVb(BVPersKto TEXT COLLATE QVXTEXT, BVBLZ TEXT COLLATE QVXTEXT, BVBankKonto TEXT COLLATE QVXTEXT,
  BVBankName TEXT COLLATE QVXTEXT);
)SQL";

// Flattens a result into one line to compare: rows are parted by ";", columns by "|". NULL is
// spelled out so that it differs from an empty text: "9||" is a 9 with two empty texts,
// "50|NULL|0" has a NULL in the middle. No rows at all give "", and so does a single row with one
// empty text.
std::string rowsText(const qvx::db::JetResult& r)
{
    std::string out;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        if (i) out += ";";
        for (size_t k = 0; k < r.rows[i].size(); ++k) {
            if (k) out += "|";
            out += r.rows[i][k].isNull() ? "NULL" : r.rows[i][k].text();
        }
    }
    return out;
}

std::string testDir()
{
    // The variable lets a test run choose its own place; without it the files go below /tmp. The
    // folder outlives the run, so each test that puts a database there first removes the file a
    // former run may have left.
    const char* base = std::getenv("KONTORA_TEST_TMP");
    std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp") / "db_jet_sql";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// One Jet text with its bound values and the rows expected of it. A SELECT is judged by its own
// rows, while a changing statement names a second text in `check` that reads the table afterwards.
struct Case {
    const char* name;
    const char* jet;
    // Bound in order of the "?" in `jet`. The `check` text is run with the same list, although it
    // holds no "?" itself.
    std::vector<SqlValue> params;
    const char* check;  // a Jet SELECT whose rows are compared; null: the rows of `jet`
    // The rows in the form rowsText gives. Where more than one row can come back, the order must
    // be fixed by the text or by the way the rows are stored, since the comparison is of the whole
    // string.
    const char* expected;
};

// The texts as the modules write them, with "?" where a value is bound.
const std::vector<Case>& cases()
{
    // The rows follow from the fixture. In ccur_right_join_not the delivered document B2 drops
    // out, B1 without a currency takes rate 1 and B3 rate 2: 1000000 + 300001 / 2 = 1150000.5,
    // which CCur makes 1150001. In insert_select_brackets_empty_strings TBankVb already holds two
    // rows of D10000; D10001 has neither bank code nor account and is left out, so three rows are
    // added to make five. In update_false_unary_minus only rate 1 is changed, since 2 is a
    // surcharge and 3 is already negative.
    static const std::vector<Case> kCases = {
        {"top_group_implicit_join",
         "SELECT\tTOP 2 OpMainKonto AS KundenNr, Max(PersKtoKurzbez) AS KundenName, Sum(OpMainBruttoBetrag) AS SumGes "
         "FROM bOpoMain, sPersKto WHERE\tOpMainKonto=PersKtoNummer AND PersKtoArt=68 GROUP BY OpMainKonto Order By 3 DESC, 1 ASC",
         {}, nullptr, "D10001|Ärztehaus|2000000;D10000|Müller|1500000"},
        {"distinctrow_date_difference_like",
         "SELECT DISTINCTROW OpMainKonto as OPListeKonto, OpMainNummer as OPListeNummer, OpMainBuchBruttoSumme as "
         "OPListeBruttoBetr, OpMainRestBetrag as OPListeRestBetr, #3/15/2003#-OpMainFaelligDatum as OPListeFaellig FROM "
         "BOPOMAIN WHERE OpMainKonto LIKE 'D*' AND (OpMainAusgleich = 0) AND (OpMainFaelligDatum <= #3/15/2003#) "
         "ORDER BY OpMainNummer",
         {}, nullptr, "D10000|R1|1000000|1000000|14;D10001|R3|2000000|500000|5"},
        {"double_quoted_literals",
         "SELECT \"Fällig\" as AnalyseName , COUNT(*) as AnalyseCount FROM BOPOMAIN WHERE ((BOPOMAIN.OpMainAusgleich)=0) "
         "AND OpMainKonto LIKE \"D*\"AND BOPOMAIN.OpMainFaelligDatum <= #03/15/03#",
         {}, nullptr, "Fällig|2"},
        {"delete_star_case_insensitive", "DELETE * FROM Favoriten WHERE FavTln=?", {"Hans"},
         "SELECT FavTln, FavName FROM Favoriten", "Eva|C"},
        {"update_false_unary_minus",
         "UPDATE Zuschlag SET ZuschlProzent = -ZuschlProzent WHERE ZuschlIsAufschlag = False AND ZuschlProzent > 0", {},
         "SELECT ZuschlNr, ZuschlProzent FROM Zuschlag ORDER BY 1", "1|-5;2|3;3|-2"},
        {"not_binds_looser_than_comparison",
         "UPDATE BestPos SET BestPosType = 1 WHERE NOT BestPosBestNr = '' AND BestPosArtNr = '' AND NOT BestPosText = ''",
         {}, "SELECT BestPosDocId, BestPosId, BestPosType FROM BestPos ORDER BY 1, 2", "1|1|1;1|2|2;2|1|2;4|1|2"},
        {"is_null", "UPDATE AbfDok SET ABFDocWaehrungIdx = 0 WHERE ABFDocWaehrungIdx IS NULL", {},
         "SELECT ABFDocId, ABFDocWaehrungIdx FROM AbfDok ORDER BY 1", "1|0;2|1;3|0"},
        {"distinctrow_over_join_keeps_each_row",
         "SELECT DISTINCTROW ArtPreis.ArtPreisArtNr, ArtPreis.ArtPreisPreis FROM ArtPreis INNER JOIN sSchlbez ON "
         "ArtPreis.ArtPreisListe = sSchlbez.SchlbezNr WHERE (((sSchlbez.SchlbezTyp)=20) AND "
         "((sSchlbez.SchlbezPrsLstWaehrungIdx)=0)) ORDER BY ArtPreis.ArtPreisArtNr;",
         {}, nullptr, "A1|100;A1|100"},
        {"delete_joined_isnull",
         "DELETE ZBTX.* FROM ZBTX LEFT JOIN SHBANK ON ZBTX.BTX_HBNr = SHBANK.hbNummer WHERE IsNull(SHBANK.hbNummer);", {},
         "SELECT BTX_HBNr FROM ZBTX ORDER BY 1", "1;2"},
        {"update_right_join_set",
         "UPDATE SHBANK RIGHT JOIN ZBTX ON SHBANK.hbNummer = ZBTX.BTX_HBNr SET ZBTX.BTX_BLZ=SHBANK.hbBankleitzahl, "
         "ZBTX.BTX_KtoNr=SHBANK.hbBankKonto WHERE NOT IsNull(SHBANK.hbNummer);",
         {}, "SELECT BTX_HBNr, BTX_BLZ, BTX_KtoNr FROM ZBTX ORDER BY 1", "1|60050101|4711;2|70050000|0815;9||"},
        {"update_qualified_set",
         "UPDATE sKassen SET sKassen.bKasseOffen = 0 WHERE (((sKassen.bKasseOffen)<>0));", {},
         "SELECT KasseNummer, bKasseOffen FROM sKassen ORDER BY 1", "1|0;2|0;3|0"},
        {"bound_text", "SELECT PersKtoNummer FROM sPersKto WHERE sPersKto.PersKtoTelefon=?", {"0711-2"}, nullptr, "D10001"},
        {"delete_table_star_where", "DELETE ZBTX.* FROM ZBTX WHERE ((ZBTX.BTX_HBNr)=?);", {2},
         "SELECT BTX_HBNr FROM ZBTX ORDER BY 1", "1;9"},
        {"first_over_join",
         "SELECT AbfStat.ABFStatArtNr, FIRST(AbfStat.ABFStatDatum) AS Dummy, sPersKto.PersKtoNummer, "
         "FIRST(sPersKto.PersKtoName1) AS PersKtoName1 FROM sPersKto INNER JOIN AbfStat ON sPersKto.PersKtoNummer = "
         "AbfStat.ABFStatKundenNr GROUP BY AbfStat.ABFStatArtNr, sPersKto.PersKtoNummer ORDER BY 1, 3",
         {}, nullptr,
         "A1|2452655|D10000|Müller GmbH;A1|2452700|D10001|Ärztehaus Süd;A2|2452400|D10000|Müller GmbH;"
         "A2|2453015|D10002|Zander KG"},
        {"first_and_last", "SELECT ABFStatArtNr, First(ABFStatKundenNr), Last(ABFStatKundenNr) FROM AbfStat "
                           "GROUP BY ABFStatArtNr ORDER BY 1",
         {}, nullptr, "A1|D10000|D10001;A2|D10000|D10002"},
        {"count_where",
         "SELECT COUNT(*) FROM sSachKto WHERE SachKtoPrivatAnteil > 0 AND SachKtoSelbstbehalt <> 0 AND "
         "SachKtoKontenArt = 65; ",
         {}, nullptr, "1"},
        {"distinct_parenthesised_join",
         "SELECT DISTINCT BuchBuchungsNr,BuchPeriode,BuchKonto \t\tFROM (bBuchung INNER JOIN bBuchSub ON "
         "bBuchung.BuchBuchungsNr = bBuchSub.BSubBuchungsNr) WHERE ((bBuchSub.BSubKonto)=\"S1000\") ORDER BY 1",
         {}, nullptr, "1|131268609|S1000;2|131268610|S1000"},
        {"distinctrow_count_text_without_case",
         "SELECT DISTINCTROW COUNT (*) FROM tKasBuch INNER JOIN sKassen ON tKasBuch.KbTmpKasseNr = sKassen.KasseNummer "
         "WHERE ((sKassen.KasseKonto)=\"s1000\")",
         {}, nullptr, "3"},
        {"like_bound_pattern", "SELECT BuchBuchungsNr FROM bBuchung WHERE BuchBuchungsText Like ?", {"*MIETE*"}, nullptr,
         "1"},
        {"like_umlaut_case", "SELECT BuchBuchungsNr FROM bBuchung WHERE BuchBuchungsText Like ?", {"BÜRO*"}, nullptr, "2"},
        {"update_is_null_or",
         "UPDATE bOpoMain SET\tOpMainWaehrungBrutto = OpMainBruttoBetrag, \tOpMainWaehrungRest = OpMainRestBetrag WHERE"
         "\tOpMainWaehrungBrutto IS NULL OR \t(OpMainWaehrungBrutto = 0 AND OpMainBruttoBetrag <> 0)",
         {}, "SELECT OpMainNummer, OpMainWaehrungBrutto, OpMainWaehrungRest FROM bOpoMain ORDER BY 1",
         "E1|700000|700000;R1|1000000|1000000;R2|500000|0;R3|2000000|500000;R4|300000|300000"},
        {"top_order_desc", "SELECT TOP 1 OpMainNummer FROM bOpoMain WHERE (OpMainKonto = ? ) ORDER BY OpLastMahnung DESC; ",
         {"d10000"}, nullptr, "R1"},
        {"false_comparisons",
         "SELECT FKopfBuchJahr FROM bFibuHd WHERE bFibuHd.FKopfAfAGebucht = False AND bFibuHd.FKopfAbgMonat < 13 AND "
         "bFibuHd.FKopfKontenblGedrBis < 13 AND bFibuHd.FKopfJournalGedrBis < 13 ORDER BY bFibuHd.FKopfBuchJahr ASC; ",
         {}, nullptr, "2003;2004"},
        {"delete_star_param", "DELETE * FROM tKasSplit WHERE KbSSplitID=?;", {5}, "SELECT KbSSplitID FROM tKasSplit", "6"},
        {"integer_division", "SELECT OpSubNummer, OpSubLfdNr FROM bOpoSub WHERE (OPSubPeriode \\ 65536)=? ORDER BY 1, 2;",
         {2003}, nullptr, "R1|1;R3|1"},
        {"update_integer_division", "UPDATE bOpoSub SET OpSubBuchungsNr = 0 WHERE (OPSubPeriode \\ 65536)= ?;", {2002},
         "SELECT OpSubBuchungsNr FROM bOpoSub ORDER BY OpSubBuchungsNr", "0;7;8"},
        {"true", "SELECT BuchBuchungsNr FROM BBUCHUNG WHERE BuchSvBuchung = TRUE AND BuchOpArt <> 0 AND BuchPeriode <= ?",
         {131268609}, nullptr, "3"},
        {"delete_all_rows", "DELETE bBuchSub.* FROM bBuchSub;", {}, "SELECT COUNT(*) FROM bBuchSub", "0"},
        {"delete_spaced_parentheses", "DELETE bSalden.* FROM  bSalden WHERE ((( bSalden.SaldenJahr)<?));", {2003},
         "SELECT SaldenKonto, SaldenJahr FROM bSalden ORDER BY 1, 2", "D10000|2003;K70000|2003;S1000|2003"},
        {"join_on_two_conditions",
         "SELECT bOpoSub.OpSubLfdNr, bOpoSub.OpSubBetrag FROM bOpoMain INNER JOIN bOpoSub ON (bOpoMain.OpMainNummer = "
         "bOpoSub.OpSubNummer) AND (bOpoMain.OpMainKonto = bOpoSub.OpSubKonto) WHERE (((bOpoSub.OpSubKonto)=?)) ORDER BY 1;",
         {"D10001"}, nullptr, "1|-1500000;2|0"},
        {"max", "SELECT MAX(OpSubPeriode) FROM bOpoSub;", {}, nullptr, "131268610"},
        {"date_literal_equal",
         "SELECT tKasBuch.KbLfdNr FROM tKasBuch WHERE (((tKasBuch.KbTmpKasseNr)=?) AND (tKasBuch.KbBelegDate=#1/15/2003#));",
         {1}, nullptr, "1"},
        {"in_subquery_between",
         "UPDATE bBuchSub SET BSubKtoIsGedruckt = True WHERE BSubBuchungsNr IN ( \tSELECT BuchBuchungsNr FROM bBuchung "
         "\tWHERE BuchPeriode BETWEEN ? AND ? AND BuchJouIsGedruckt = True )",
         {131268609, 131268621}, "SELECT BSubBuchungsNr, BSubLfdNr, BSubKtoIsGedruckt FROM bBuchSub ORDER BY 1, 2",
         "1|1|1;1|2|1;2|1|0;3|1|1"},
        {"update_like_double_quoted",
         "UPDATE bSalden SET SaldenLetztePeriode = ? WHERE SaldenKonto LIKE \"D*\" AND SaldenJahr = ?", {5, 2003},
         "SELECT SaldenKonto, SaldenJahr, SaldenLetztePeriode FROM bSalden ORDER BY 1, 2",
         "D10000|2002|12;D10000|2003|5;K70000|2003|1;S1000|2003|1"},
        {"select_into", "SELECT DlgDaten.* INTO tmp2DlgDaten FROM DlgDaten;", {},
         "SELECT tDlgKonto, tDlgOpNr FROM tmp2DlgDaten ORDER BY 1", "D10000|R1;D10001|R3;X99|Z1"},
        {"insert_select_right_join",
         "INSERT INTO tmpDlgDaten SELECT DlgDaten.* FROM tmpDlgDaten RIGHT JOIN DlgDaten ON "
         "(DlgDaten.tDlgKonto=tmpDlgDaten.tDlgKonto) AND ( DlgDaten.tDlgOpNr=tmpDlgDaten.tDlgOpNr) WHERE "
         "IsNull(tmpDlgDaten.tDlgKonto)",
         {}, "SELECT tDlgKonto, tDlgKurzBez FROM tmpDlgDaten ORDER BY 1", "D10000|alt;D10001|;X99|alt"},
        {"update_inner_join",
         "UPDATE DlgDaten INNER JOIN SPERSKTO ON DlgDaten.tDlgKonto = SPERSKTO.PersKtoNummer SET DlgDaten.tDlgKurzBez = "
         "SPERSKTO.PersKtoKurzbez;",
         {}, "SELECT tDlgKonto, tDlgKurzBez FROM DlgDaten ORDER BY 1", "D10000|Müller;D10001|Ärztehaus;X99|alt"},
        {"like_four_patterns",
         "SELECT ArtNr, ArtName1 FROM sArtikel WHERE ((ArtFavorit = TRUE) AND ((ArtNr Like ?) OR (ArtName1 Like ?) OR "
         "(ArtMatchCode Like ?) OR (ArtName2 Like ?))) ORDER BY ArtNr;",
         {"BÜ*", "bü*", "BÜ*", "BÜ*"}, nullptr, "B1|Bürste"},
        {"delete_from", "DELETE From ABFStapl WHERE ABFStapelDocId=?", {2}, "SELECT ABFStapelDocId FROM ABFStapl", "1"},
        {"iif_brackets",
         "SELECT IIf([ABFDocAbwRgEmpf]='',[ABFDocKundenNr],[ABFDocAbwRgEmpf]) AS KundenID, ABFDok.ABFDocErfNr FROM ABFDok "
         "WHERE (ABFDocVisType=2) ORDER BY IIf([ABFDocAbwRgEmpf]='',[ABFDocKundenNr],[ABFDocAbwRgEmpf]), ABFDocDatum, "
         "ABFDocErfNr;",
         {}, nullptr, "D10000|A2;D10000|A1;D10002|A3"},
        {"delete_two_tables_of_join",
         "DELETE OrderDoc.*, OrderPos.* FROM OrderDoc INNER JOIN OrderPos ON OrderDoc.OrderDocLfdNr = "
         "OrderPos.OrderPosOrderNr WHERE OrderDoc.OrderDocLfdNr=?;",
         {1}, "SELECT 'D', OrderDocLfdNr FROM OrderDoc UNION ALL SELECT 'P', OrderPosOrderNr FROM OrderPos", "D|2;P|2"},
        {"delete_true_date", "DELETE * FROM WEBuch WHERE WEDocOptGedruckt = True AND WEDocDatum <= #1/31/2003#", {},
         "SELECT WEDocId FROM WEBuch ORDER BY 1", "2;3"},
        {"delete_comma_join",
         "DELETE BestPos.* FROM BestPos, BestDok WHERE BestPos.BestPosDocId = BestDok.BestDocId AND BestDok.BestDocType = "
         "4 AND BestDok.BestDocDatum <= #1/31/2003#",
         {}, "SELECT BestPosDocId, BestPosId FROM BestPos ORDER BY 1, 2", "1|1;1|2;2|1"},
        {"having",
         "SELECT Sum(BestPos.BestPosMenge) AS Gesamtmenge \t\t\t\t\t\t FROM BestDok, BestPos WHERE BestDok.BestDocID = "
         "BestPos.BestPosDocId \t\t\t\t\t\t GROUP BY BestDok.BestDocErfNr, BestDok.BestDocType, \t\t\t\t\t\t "
         "BestPos.BestPosArtNr HAVING (((BestDok.BestDocErfNr)= ?) \t\t\t\t\t\t AND (BestDok.BestDocType) = ?) AND "
         "((BestPos.BestPosArtNr) = ?)",
         {"b1", 0, ""}, nullptr, "5"},
        {"period_arithmetic",
         "SELECT DISTINCTROW SUM (KbEinnahme-KbAusgabe) As SumBetrag \t\t\t\tFROM tKasBuch \t\t\t\tWHERE "
         "KbTmpBuchPer<?*65536+? AND KbTmpKasseNr=? AND KbVerarb<>? AND KbBelegDate>=#1/1/2003#;",
         {2003, 2, 1, 1}, nullptr, "800000"},
        {"left_join_isnull",
         "SELECT TKASBUCH.KbLfdNr FROM TKASBUCH  LEFT JOIN BBUCHUNG ON TKASBUCH.KbTmpBuchNr = BBUCHUNG.BuchBuchungsNr "
         "WHERE (TKASBUCH.KbTmpKasseNr=?) AND (TKASBUCH.KbTmpBuchNr>0) AND IsNull(BBUCHUNG.BuchBuchungsNr);",
         {1}, nullptr, "3"},
        {"left_dollar_group",
         "\t\tSELECT DISTINCTROW Left$(bOpoMain.OpMainKonto,1) As SumKonto, Sum(bOpoMain.OpMainBruttoBetrag) AS "
         "SumBruttoBetrag\t\tFROM bOpoMain WHERE bOpoMain.OpMainRestBetrag<>0 AND bOpoMain.OpMainKonto LIKE ? GROUP BY "
         "Left$(bOpoMain.OpMainKonto,1) ORDER BY 1;\t\t",
         {"*"}, nullptr, "D|3300000;K|700000"},
        {"month_year",
         "SELECT DISTINCTROW Month(OpMainFaelligDatum)+Year(OpMainFaelligDatum)*65536 As SumPeriode, "
         "Sum(bOpoMain.OpMainBruttoBetrag) AS SumBruttoBetrag FROM bOpoMain WHERE bOpoMain.OpMainRestBetrag<>0 AND "
         "bOpoMain.OpMainKonto LIKE \"D*\" GROUP BY Month(OpMainFaelligDatum)+Year(OpMainFaelligDatum)*65536 ORDER BY 1",
         {}, nullptr, "131268611|3000000;131268612|300000"},
        {"first_of_year",
         "SELECT First(Year(S.ABFStatDatum)) as SumYear, SUM(S.ABFStatUmsatz) AS SumUmsatz \t\tFROM ABFStat AS S \t\tWHERE "
         "(S.ABFStatDatum>=#1/1/2003#) AND (S.ABFStatDatum<=#12/31/2003#);",
         {}, nullptr, "2003|1500000"},
        {"division_is_not_integer",
         "SELECT AJ.SumUmsatz, VJ.SumUmsatz as SumUmsatzVJ \t\t\t\t, (IIF(VJ.SumUmsatz<>0, "
         "(AJ.SumUmsatz-VJ.SumUmsatz)/VJ.SumUmsatz*100, 0)) As SumUmsAbw FROM UmsA as AJ LEFT JOIN UmsV as VJ ON "
         "AJ.SumYear=VJ.SumYear+1 ORDER BY 1;",
         {}, nullptr, "50|NULL|0;1200000|1000000|20"},
        {"insert_select_brackets_empty_strings",
         "INSERT INTO TBankVb ( TBVPersKto, TBVBLZ, TBVBankKonto) SELECT [sPersKto].PersKtoNummer, "
         "[sPersKto].PersKtoBLZ1, [sPersKto].PersKtoBankKto1 FROM sPersKto WHERE NOT (PersKtoBankKto1=\"\" AND "
         "PersKtoBLZ1=\"\");",
         {}, "SELECT TBVPersKto FROM TBankVb ORDER BY 1", "D10000;D10000;D10000;D10002;K70000"},
        {"insert_select_first_group",
         "INSERT INTO sBankVb ( BVPersKto, BVBLZ, BVBankKonto, BVBankName ) SELECT TBVPersKto AS BVPersKto, TBVBLZ AS "
         "BVBLZ, TBVBankKonto AS BVBankKonto, FIRST(TBVBankName) AS BVBankName FROM TBankVb GROUP BY TBVPersKto, TBVBLZ, "
         "TBVBankKonto;",
         {}, "SELECT * FROM sBankVb", "D10000|60050101|111|Bank A"},
        {"drop_table", "DROP TABLE TBankVb;", {}, "SELECT count(*) FROM sqlite_master WHERE name = 'TBankVb'", "0"},
        {"concatenation_after_arithmetic",
         "SELECT PersKtoNummer & '/' & PersKtoArt + 1 AS Anzeige FROM sPersKto WHERE PersKtoNummer = 'K70000'", {}, nullptr,
         "K70000/76"},
        {"mod", "SELECT OpSubNummer FROM bOpoSub WHERE OpSubPeriode MOD 65536 = 12", {}, nullptr, "R3"},
        {"ccur_right_join_not",
         "SELECT DISTINCTROW  CCur(Sum(D.BestDocNetto/W.WhrgKurs)) AS SumWert \t\tFROM WAEHRUNG AS W RIGHT JOIN (BESTDOK "
         "AS D) ON (W.WhrgNr=D.BestDocWaehrungIdx OR (IsNull(D.BestDocWaehrungIdx) AND W.WhrgNr=0)) \t\tWHERE "
         "D.BestDocType=0 AND Not D.BestDocOptGeliefert ;",
         {}, nullptr, "1150001"},
        {"nested_right_left_join",
         "SELECT S.ABFStatKundenNr AS SumKonto, First(K.PERSKTOKurzBez) AS SumKurzBez, SUM(S.ABFStatUmsatz) AS SumUmsatz "
         "FROM ABFDOK AS D RIGHT JOIN (ABFStat AS S LEFT JOIN sPersKto AS K ON S.ABFStatKundenNr=K.PERSKTONummer) ON "
         "D.ABFDOCERFNR=S.ABFSTATAUFTRAGNR \t\tWHERE (S.ABFStatDatum>=#1/1/2003#) AND (S.ABFStatDatum<=#12/31/2003#) "
         "GROUP BY S.ABFStatKundenNr ORDER BY 1",
         {}, nullptr, "D10000|Müller|1000000;D10001|Ärztehaus|500000"},
        {"date_as_condition",
         "SELECT DISTINCTROW SUM(S.ABFPSWertBestellt) as SumBestellt \t\tFROM ABFDOK AS D  LEFT JOIN ABFPSTAT AS S \t\tON "
         "D.ABFDocId = S.ABFPSAuftragId WHERE D.ABFDocType=34 AND (NOT (D.ABFDocFertigDatum AND "
         "Year(D.ABFDocFertigDatum)>=1900)) ;",
         {}, nullptr, "150"},
    };
    return kCases;
}

// Gives each test an in-memory database of its own, filled from kFixture, so changes made by one
// test cannot reach another.
class JetSqlTest : public ::testing::Test {
protected:
    // Also called directly by the test over the cases. Assigning a new connection lets go of the
    // old in-memory database together with whatever the case before changed, so nothing has to be
    // cleaned up by hand.
    void SetUp() override
    {
        m_db = Connection::openMemory();
        m_db->exec(kFixture);
    }
    std::shared_ptr<Connection> m_db;
};

// Runs each case on a fresh copy of the fixture and compares text with text. Cases therefore do
// not depend on their order, and a new one can delete or change any table without regard to the
// rest.
TEST_F(JetSqlTest, QuotedTextsGiveTheExpectedRows)
{
    // A floor, not the exact count: it catches a list that was cut down by mistake, while new
    // cases can be added without touching this line.
    ASSERT_GE(cases().size(), 40u);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Many cases delete or update rows that others read. Without a new database here
        // delete_star_case_insensitive, for one, would leave its table with a single row for
        // whatever follows.
        SetUp();
        // The try stands inside the loop, so a text that cannot be translated or run fails under
        // its own name and the remaining cases still run.
        try {
            qvx::db::JetResult r = m_db->runJet(c.jet, c.params);
            // Replaces the result of the statement with the rows of the table it changed. The
            // values are passed again although the check text has no "?", so this relies on runJet
            // accepting more values than the text uses.
            if (c.check) r = m_db->runJet(c.check, c.params);
            // On a mismatch the first translated statement is printed, since that is where a wrong
            // result usually shows its cause. A text may become several statements; the others are
            // not printed.
            EXPECT_EQ(rowsText(r), c.expected) << qvx::translateJetSql(c.jet).statements[0];
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Follows the IN clause that names another database file: once bound for an UPDATE, once bound for
// a SELECT, and once written as a literal.
TEST_F(JetSqlTest, InFileAttachesAnotherDatabase)
{
    std::string other = testDir() + "/other.ktr";
    // Removes what a former run left; otherwise the CREATE TABLE below would fail on the table
    // that is already there.
    std::filesystem::remove(other);
    {
        // The block ends the life of this connection, so the file is written and closed before the
        // statements below reach it through m_db.
        auto o = Connection::open(other, true);
        o->exec("CREATE TABLE sFKonst(FKonstID INTEGER, FKonstKurzbez TEXT COLLATE QVXTEXT);"
                "INSERT INTO sFKonst VALUES(4437, 'Alt');");
    }
    // The "?" are numbered as they stand in the text: the file name comes first, because IN
    // precedes SET, and the new value second.
    m_db->runJet("UPDATE sFKonst IN ? SET FKonstKurzbez=?", {other, "Neu & Co"});
    // Reaching the other file must not leave a transaction open behind the statement. In SQLite an
    // attached database cannot be detached while a transaction is running, and later work on this
    // connection would fall into it.
    EXPECT_FALSE(m_db->inTransaction());
    // Reads the change back through the clause as well, which shows that the UPDATE went to the
    // other file: the fixture has no table sFKonst of its own.
    qvx::db::JetResult r = m_db->runJet("SELECT FKonstKurzbez FROM sFKonst IN ?", {other});
    EXPECT_EQ(rowsText(r), "Neu & Co");
    // The same name in a literal IN clause, and a missing file.
    EXPECT_EQ(rowsText(m_db->runJet("SELECT FKonstID FROM sFKonst IN '" + other + "'", {})), "4437");
    // Nothing creates a file of this name, so the statement has to fail with a DbError rather than
    // give back an empty result that looks like a table without rows.
    EXPECT_THROW(m_db->runJet("SELECT * FROM sFKonst IN ?", {other + ".fehlt"}), qvx::db::DbError);
}

// Values, patterns, literals and names each have their own way into a statement. The test sends
// characters with a meaning in SQL or LIKE through each of them and checks that they arrive as
// plain text.
TEST_F(JetSqlTest, BoundValuesNeverBecomeSql)
{
    // A value that would end the string and add a condition stays a value.
    EXPECT_EQ(rowsText(m_db->runJet("SELECT PersKtoNummer FROM sPersKto WHERE PersKtoTelefon = ?", {"x' OR '1'='1"})), "");
    // The text matches no FavTln, so the delete removes nothing. Were it read as SQL, the quote
    // would end a string and the rest would run as a statement of its own.
    m_db->runJet("DELETE * FROM Favoriten WHERE FavTln = ?", {"Eva\"; DROP TABLE sPersKto; --"});
    EXPECT_EQ(rowsText(m_db->runJet("SELECT count(*) FROM Favoriten", {})), "3");
    // A pattern escaped for LIKE matches its wildcard characters literally.
    m_db->exec("INSERT INTO Favoriten VALUES('Stern*', 'S'), ('Sternwarte', 'W')");
    // The escaped form makes the star an ordinary character, so it finds the row 'Stern*' alone.
    // The same text passed unescaped below finds 'Sternwarte' as well, which proves that the
    // escaping and not the binding makes the difference.
    std::string pattern = qvx::jetLikeEscape("Stern*");
    EXPECT_EQ(rowsText(m_db->runJet("SELECT FavName FROM Favoriten WHERE FavTln LIKE ?", {pattern})), "S");
    EXPECT_EQ(rowsText(m_db->runJet("SELECT FavName FROM Favoriten WHERE FavTln LIKE ? ORDER BY 1", {"Stern*"})), "S;W");
    // jetQuote builds a literal that reads back as the same text.
    EXPECT_EQ(rowsText(m_db->runJet("SELECT " + qvx::jetQuote("O'Brien \"x\"") + " AS n", {})), "O'Brien \"x\"");
    // quoteIdent writes names that SQLite reads back as the same names.
    m_db->exec("CREATE TABLE " + qvx::quoteIdent("Tab \"x\"") + " (" + qvx::quoteIdent("a\"\"b") + " INTEGER)");
    // The column name itself holds two quotes in a row. It has to come back with both: a
    // quoteIdent that took the pair as already doubled would give back a name with one.
    EXPECT_EQ(m_db->columnsOf("main", "Tab \"x\""), std::vector<std::string>{"a\"\"b"});
}

// A delete from two tables of a join turns into several statements, which have to succeed or fail
// as one. The case delete_two_tables_of_join shows the same text succeeding.
TEST_F(JetSqlTest, StatementsOfOneTextFailTogether)
{
    // The second table refuses the delete: the first keeps its rows too.
    m_db->exec("CREATE TRIGGER keep BEFORE DELETE ON OrderPos BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // Names both tables before FROM, so rows are to go from OrderDoc and from OrderPos. The value
    // 1 meets one order and its two positions.
    const char* text = "DELETE OrderDoc.*, OrderPos.* FROM OrderDoc INNER JOIN OrderPos ON OrderDoc.OrderDocLfdNr = "
                       "OrderPos.OrderPosOrderNr WHERE OrderDoc.OrderDocLfdNr=?;";
    // In SQLite, RAISE(ABORT) takes back the statement that raised it and leaves earlier ones of
    // the transaction in place. Undoing the delete from the other table is therefore left to
    // runJet.
    EXPECT_THROW(m_db->runJet(text, {1}), qvx::db::DbError);
    EXPECT_EQ(rowsText(m_db->runJet("SELECT OrderDocLfdNr FROM OrderDoc ORDER BY 1", {})), "1;2");
    // The failure must also end the transaction runJet worked in. If it stayed open, later
    // statements would join it and their changes would not be committed.
    EXPECT_FALSE(m_db->inTransaction());
}

// A text that is outside the supported language is refused at translation, before a database is
// involved, and the error quotes it so that the message leads back to the statement in a module.
TEST(JetSqlTranslate, UnreadableTextsFailNamingTheStatement)
{
    // Each text has its own reason: TOP with PERCENT, a day that does not exist, a time inside a
    // date, an unknown function, an open string, missing parts, a second statement, the power
    // operator, MERGE and an ODBC escape. Two differ little from texts the cases accept: the
    // DELETE over a join does not name the table that loses rows, and the UPDATE over a join sets
    // a column without its table.
    const char* bad[] = {
        "SELECT TOP 10 PERCENT * FROM bOpoMain",
        "SELECT * FROM bOpoMain WHERE OpMainFaelligDatum > #2/30/2003#",
        "SELECT * FROM bOpoMain WHERE OpMainFaelligDatum > #1/1/2003 10:00#",
        "SELECT Foo(OpMainKonto) FROM bOpoMain",
        "SELECT * FROM bOpoMain WHERE OpMainKonto = 'D1",
        "UPDATE bOpoMain SET",
        "SELECT * FROM bOpoMain WHERE OpMainKonto = 'x' AND",
        "SELECT * FROM bOpoMain; DROP TABLE sPersKto",
        "DELETE * FROM bOpoMain INNER JOIN bOpoSub ON OpMainNummer = OpSubNummer",
        "SELECT OpMainBruttoBetrag ^ 2 FROM bOpoMain",
        "UPDATE bOpoMain INNER JOIN sPersKto ON OpMainKonto = PersKtoNummer SET OpMainRestBetrag = 0",
        "MERGE INTO bOpoMain",
        "SELECT {fn NOW()} FROM bOpoMain",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            qvx::translateJetSql(text);
            // Reached when translateJetSql returns. ADD_FAILURE records the fault without
            // throwing, so the loop goes on with the next text.
            ADD_FAILURE() << "accepted";
        } catch (const qvx::JetSqlError& e) {
            // The whole text has to appear in the message, not just the place of the error. Other
            // exception types are not caught here and fail the test.
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
    }
}

// Values are bound by position of the "?" in the Jet text, but one text may become several SQLite
// statements. Numbered parameters let each of them refer to the same list of values.
TEST(JetSqlTranslate, ParametersKeepTheirNumbersAcrossStatements)
{
    qvx::JetTranslation t = qvx::translateJetSql(
        "DELETE OrderDoc.*, OrderPos.* FROM OrderDoc INNER JOIN OrderPos ON OrderDocLfdNr = OrderPosOrderNr "
        "WHERE OrderDocLfdNr = ? AND OrderPosId > ?");
    // Counts the "?" of the Jet text and not their uses in the translation, where both numbers may
    // occur again in other statements.
    EXPECT_EQ(t.paramCount, 2);
    // The two deletes become four statements here, so code that works with a translation must run
    // the whole list and not just its first entry.
    ASSERT_EQ(t.statements.size(), 4u);
    // With a plain "?" SQLite would number the parameters of every statement from 1 again, and one
    // that uses just the second value would be given the first.
    EXPECT_NE(t.statements[0].find("?1"), std::string::npos);
    EXPECT_NE(t.statements[0].find("?2"), std::string::npos);
    // Lists each table once, in the order in which it is named, although both occur several times
    // in the text.
    EXPECT_EQ(t.tables, (std::vector<std::string>{"OrderDoc", "OrderPos"}));
}

// The order has two stages: letters are compared first without case and umlaut, and the umlaut
// decides when that leaves a tie. The umlaut is thus a real difference, while case is none.
TEST(JetText, CollationIgnoresCaseAndSortsUmlautsWithTheirLetter)
{
    EXPECT_EQ(qvx::compareText("MÜLLER", "müller"), 0);
    EXPECT_EQ(qvx::compareText("ÄRGER", "ärger"), 0);
    EXPECT_LT(qvx::compareText("Ärger", "Bauer"), 0);
    EXPECT_GT(qvx::compareText("Arzt", "Ärger"), 0);  // "ä" sorts as "a", not after "z"
    // The same letters once the umlaut is set aside, so the tie is broken by it and the plain "u"
    // comes first.
    EXPECT_LT(qvx::compareText("Muller", "Müller"), 0);
    // Here the second stage is not reached: the letters of "Müller" end where "Mullerei" goes on,
    // and the shorter text sorts first whatever its umlaut.
    EXPECT_LT(qvx::compareText("Müller", "Mullerei"), 0);
    // "ß" is compared as "ss", which makes the letters equal; as with the umlauts, the plain
    // spelling then comes first.
    EXPECT_LT(qvx::compareText("Strasse", "Straße"), 0);
    // The additional letter decides between two texts that both hold "ß", as it does for "abc" and
    // "abcd".
    EXPECT_GT(qvx::compareText("Straßen", "Straße"), 0);
    EXPECT_LT(qvx::compareText("abc", "abcd"), 0);
    EXPECT_EQ(qvx::compareText("", ""), 0);
    // "ß" stays as it is because its usual capital form is two letters, "SS". "œ" lies beyond
    // Latin-1, so the conversion has to know more than the umlauts.
    EXPECT_EQ(qvx::textToUpper("straße ärger œ"), "STRAßE ÄRGER Œ");
    // The capital "Ÿ" lies outside Latin-1 and its small form inside it, so a fixed distance
    // between the two cases would miss this pair.
    EXPECT_EQ(qvx::textToLower("ÖL ÜBER Ÿ"), "öl über ÿ");
}

// Equal ASCII bytes are passed several at a time: behind a shared prefix of
// every length the texts compare as they do alone.
TEST(JetText, CollationTheSameBehindSharedPrefixes)
{
    // `sign` is the exact result expected of compareText(a, b), so these cases ask for -1, 0 or 1
    // and not just for a negative or positive number.
    struct C {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"D000123", "D000456", -1}, {"d000123", "D000123", 0}, {"Müller", "MÜLLER", 0},
        {"Ärger", "Arzt", -1},      {"Straße", "Strasse", 1},  {"abc", "abcd", -1},
        {"R12", "r12", 0},          {"x", "X", 0},             {"S840000", "S177600", 1},
    };
    // 22 ASCII bytes. The lengths 0 to 22 move the first difference across the limits at 8 and 16
    // bytes, where a comparison of several bytes at a time passes from one step to the next.
    const std::string prefix = "Konto 1234567/ABCDEFGH";
    // Runs up to and including the full length, so the empty prefix and the whole one are both
    // used: 23 lengths for each pair.
    for (size_t n = 0; n <= prefix.size(); ++n) {
        for (const C& c : cases) {
            // Both sides get the same beginning, so the result may depend on c.a and c.b alone.
            // For "Ärger" the prefix also moves the two bytes of the umlaut through the positions
            // within a step.
            const std::string a = prefix.substr(0, n) + c.a, b = prefix.substr(0, n) + c.b;
            EXPECT_EQ(qvx::compareText(a, b), c.sign) << a << " / " << b;
            // Swapping the texts has to turn the sign around exactly. An order that fails this
            // would make sorting and an index built on the collation unreliable.
            EXPECT_EQ(qvx::compareText(b, a), -c.sign) << b << " / " << a;
        }
    }
}

// Fixes the wildcards: "*" stands for a run of characters, also an empty one, "?" for one
// character, "#" for a digit, and brackets for one character of a set, or outside it after "!". A
// wildcard in brackets means itself, and so does an opening bracket that is not closed. The
// comparison ignores case, also for umlauts, and the pattern has to cover the whole text: an empty
// one does not match "abc".
TEST(JetText, LikePatterns)
{
    struct P {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"D10000", "D*", true},      {"d10000", "D*", true},     {"K10000", "D*", false},
        {"Müller", "MÜ?LER", true},  {"Müller", "M*R", true},    {"AB12", "AB##", true},
        {"AB1X", "AB##", false},     {"Bx", "[A-C]x", true},     {"Dx", "[!A-C]x", true},
        {"Bx", "[!A-C]x", false},    {"a*b", "a[*]b", true},     {"axb", "a[*]b", false},
        {"[x", "[x", true},          {"", "*", true},            {"abc", "", false},
    };
    for (const P& p : cases) EXPECT_EQ(qvx::jetLikeMatch(p.text, p.pattern), p.match) << p.text << " " << p.pattern;
}

// The pattern decides how a number is read: 2452655 becomes a date under "dd.mm.yyyy", while 7
// stays a number under "000". The flag is true for the whole numbers here and false for those with
// a fraction.
TEST(JetText, FormatOfNumbersAndDayNumbers)
{
    EXPECT_EQ(qvx::db::jetFormat(2452655, true, "dd.mm.yyyy"), "15.01.2003");
    EXPECT_EQ(qvx::db::jetFormat(2452655, true, "Short Date"), "15.01.2003");
    // Month names come out in German, and "yy" gives the last two digits of the year.
    EXPECT_EQ(qvx::db::jetFormat(2452655, true, "mmmm yy"), "Januar 03");
    // The pattern uses the comma for groups and the point for decimals, as Jet writes them, but
    // the result has them the German way round. The third decimal is rounded off: 0.891 becomes
    // ,89.
    EXPECT_EQ(qvx::db::jetFormat(1234567.891, false, "#,##0.00"), "1.234.567,89");
    EXPECT_EQ(qvx::db::jetFormat(-5.5, false, "0.0"), "-5,5");
    EXPECT_EQ(qvx::db::jetFormat(7, true, "000"), "007");
    // "#" shows a digit only if there is one to show, so 0.25 has nothing before the comma, where
    // "0.0" above would print a zero.
    EXPECT_EQ(qvx::db::jetFormat(0.25, false, "#.##"), ",25");
}

// Calls the functions through a whole statement, so that the translation of the name and the
// function behind it are tested together. Expected values are texts, as rowsText gives them.
TEST_F(JetSqlTest, FunctionsOnTheFixture)
{
    // Puts the expression into a SELECT without a table, which gives one row with one column.
    // Exceptions pass through, as the last line of the test needs.
    auto one = [&](const std::string& expr) { return rowsText(m_db->runJet("SELECT " + expr + " AS x", {})); };
    EXPECT_EQ(one("Right('Müller', 3)"), "ler");
    // Positions start at 1 and count characters, not bytes: from the second one, three characters
    // are "üll", although "ü" takes two bytes in UTF-8.
    EXPECT_EQ(one("Mid('Müller', 2, 3)"), "üll");
    EXPECT_EQ(one("UCase('müller')"), "MÜLLER");
    // Six characters in seven bytes of UTF-8; a length in bytes would give 7.
    EXPECT_EQ(one("Len('Müller')"), "6");
    EXPECT_EQ(one("Trim('  a  ')"), "a");
    // Val skips blanks also between digits and stops at the first character that does not belong
    // to a number, so " 12 34abc" is read as 1234.
    EXPECT_EQ(one("Val(' 12 34abc')"), "1234");
    // An exponent is part of the number: 1.5e2 is 150, and the reading ends at the "x".
    EXPECT_EQ(one("Val('1.5e2x')"), "150");
    EXPECT_EQ(one("Nz(NULL, 'leer')"), "leer");
    // Without a second argument NULL becomes 0, not an empty text.
    EXPECT_EQ(one("Nz(NULL)"), "0");
    // 2004 is a leap year: two days after 28 February is 1 March. Adding to a date adds days,
    // since dates are day numbers.
    EXPECT_EQ(one("Day(#2/28/2004# + 2)"), "1");
    EXPECT_EQ(one("Weekday(#1/5/2003#)"), "1");  // a Sunday
    // A month beyond 12 carries into the next year: month 14 of 2003 is February 2004. The
    // comparison itself gives 1 for true.
    EXPECT_EQ(one("DateSerial(2003, 14, 1) = #2/1/2004#"), "1");
    // Int goes down to the next whole number and Fix cuts the fraction off; the two differ for
    // negative numbers alone, here -3 and -2.
    EXPECT_EQ(one("Int(-2.5)"), "-3");
    EXPECT_EQ(one("Fix(-2.5)"), "-2");
    // The quotient -3.5 is cut towards zero, not rounded down to -4. The remainder below fits it:
    // -3 * 2 + -1 is -7.
    EXPECT_EQ(one("-7 \\ 2"), "-3");
    EXPECT_EQ(one("-7 MOD 2"), "-1");
    EXPECT_EQ(one("7.6 \\ 2"), "4");
    // The search ignores case, and the position counts characters from 1: "ll" starts at the third
    // one, after the two bytes of "ü".
    EXPECT_EQ(one("InStr('Müller', 'LL')"), "3");
    EXPECT_EQ(one("Format(#12/24/2003#, 'dd.mm.')"), "24.12.");
    // SQLite's own division by zero gives NULL; here it has to fail, so that a wrong divisor does
    // not pass as a missing value.
    EXPECT_THROW(one("1 \\ 0"), qvx::db::DbError);
}

}  // namespace

// In SQLite, BETWEEN with the larger bound first holds for no row. Jet texts may give the bounds
// either way round, so the translation has to accept both, also when they are bound values whose
// order is not known until the statement runs.
TEST_F(JetSqlTest, BetweenHoldsForBoundsInEitherOrder)
{
    // Due dates: E1 1/31, R1 3/1, R3 3/10, R2 and R4 4/1/2003; day 2452710 is 3/11/2003.
    struct BetweenCase {
        // Just the condition; the loop below puts it into a full SELECT, so it must refer to
        // columns of bOpoMain.
        const char* condition;
        std::vector<SqlValue> params;
        const char* expected;
    };
    // In "?-10" the second bound is 2452710 - 10 = 2452700, the due date of R1, so both ends
    // belong to the range. With "- 1" on the left, R1 gives 2452699 and R3 2452708, which are
    // exactly the two bounds. In the last case SQLite's own NOT BETWEEN would let R2 through,
    // because 500000 lies below 600000 whatever the other bound is; the rule here is that a NULL
    // bound meets no row.
    const BetweenCase kCases[] = {
        {"OpMainFaelligDatum BETWEEN #3/1/2003# AND #3/10/2003#", {}, "R1;R3"},
        {"OpMainFaelligDatum BETWEEN #3/10/2003# AND #3/1/2003#", {}, "R1;R3"},
        {"OpMainFaelligDatum Between ? And ?-10", {2452710, 2452710}, "R1;R3"},
        {"OpMainFaelligDatum BETWEEN #3/10/2003# AND #3/10/2003#", {}, "R3"},
        {"OpMainFaelligDatum NOT BETWEEN #3/10/2003# AND #3/1/2003#", {}, "E1;R2;R4"},
        {"OpMainFaelligDatum - 1 BETWEEN ? AND ?", {2452708, 2452699}, "R1;R3"},
        // Text compares under the column's collation: without case.
        {"OpMainKonto BETWEEN 'd10001' AND 'D10000'", {}, "R1;R2;R3"},
        {"OpMainKonto NOT BETWEEN ? AND ?", {"d10001", "D10000"}, "E1;R4"},
        // NULL as value or bound: neither BETWEEN nor NOT BETWEEN holds.
        {"OpMainWaehrungBrutto BETWEEN 3000000 AND 0", {}, "R2;R3;R4"},
        {"OpMainWaehrungBrutto NOT BETWEEN 1 AND 0", {}, "R3"},
        {"OpMainBruttoBetrag BETWEEN ? AND 600000", {SqlValue()}, ""},
        {"OpMainBruttoBetrag NOT BETWEEN 600000 AND ?", {SqlValue()}, ""},
    };
    for (const BetweenCase& c : kCases) {
        // The ORDER BY makes the order of the rows part of the statement, so the string comparison
        // does not depend on how the table is read.
        std::string text = std::string("SELECT OpMainNummer FROM bOpoMain WHERE ") + c.condition + " ORDER BY 1";
        EXPECT_EQ(rowsText(m_db->runJet(text, c.params)), c.expected) << c.condition;
    }
}

// Nesting is limited by the translator itself: a text beyond the limit ends in a JetSqlError that
// a caller can catch, with a reason of its own. The last two checks keep the limit from being set
// so low that ordinary texts are refused.
TEST(JetSqlTranslate, DeepNestingFailsAsUnreadable)
{
    // Builds the texts from n copies of a piece; for n = 0 the result is empty.
    auto repeat = [](std::string_view s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // Each text nests another construct: parentheses, minus signs, NOT, subqueries, the
    // parentheses of a join, BETWEEN within BETWEEN, and a long chain of OR. The blank in "- "
    // keeps two minus signs from reading as the start of an SQL comment. BETWEEN is refused at 20
    // levels already, while 150 plain parentheses are read below, so the limit is not a mere count
    // of parentheses.
    const std::string deep[] = {
        "SELECT * FROM t WHERE " + repeat("(", 5000) + "1" + repeat(")", 5000),
        "SELECT " + repeat("- ", 5000) + "1 FROM t",
        "SELECT * FROM t WHERE " + repeat("NOT ", 5000) + "a",
        "SELECT * FROM t WHERE " + repeat("a IN (SELECT b FROM t WHERE ", 2000) + "1" + repeat(")", 2000),
        "SELECT * FROM " + repeat("(", 5000) + "t" + repeat(")", 5000),
        "SELECT * FROM t WHERE " + repeat("(", 20) + "a" + repeat(" BETWEEN 1 AND 2)", 20),
        "SELECT * FROM t WHERE a = 1" + repeat(" OR a = 1", 100000),
    };
    for (const std::string& text : deep) {
        // The texts run to many thousands of characters, so the trace shows the first 60.
        SCOPED_TRACE(text.substr(0, 60));
        try {
            qvx::translateJetSql(text);
            ADD_FAILURE() << "accepted";
        } catch (const qvx::JetSqlError& e) {
            // Looks for the reason, so that a text refused for something else, such as a syntax
            // error, does not pass as a working limit. The failure output uses reason() and not
            // what(), which would repeat the long text.
            EXPECT_NE(std::string(e.what()).find("zu tief verschachtelt"), std::string::npos) << e.reason();
        }
    }
    // A condition on its own has a separate way into the translator, which has to keep the limit
    // too.
    EXPECT_THROW(qvx::translateJetCondition(repeat("(", 5000) + "a" + repeat(")", 5000)), qvx::JetSqlError);
    // Nesting as deep as texts go is read.
    EXPECT_NO_THROW(qvx::translateJetSql("SELECT * FROM t WHERE " + repeat("(", 150) + "-a" + repeat(")", 150)));
    // 901 comparisons in one chain are still read; the chain of 100001 above is not.
    EXPECT_NO_THROW(qvx::translateJetSql("SELECT * FROM t WHERE a = 1" + repeat(" OR a = 1", 900)));
}

// Two connections share one file, and `a` repeats statements and column lists that `b` makes out
// of date in between. Whatever `a` keeps to save work must not outlive the state of the file it
// was read from.
TEST(JetSqlConnection, KeptStatementsAndColumnListsFollowOtherConnections)
{
    std::string file = testDir() + "/kept.ktr";
    std::filesystem::remove(file);
    // `a` has to come first: it is opened with true and makes the file, which `b` then opens with
    // false as an existing one.
    auto a = Connection::open(file, true, false);
    auto b = Connection::open(file, false, false);
    a->exec("CREATE TABLE Kurz(KNr INTEGER)");
    const char* sum = "SELECT Sum(KNr) FROM Kurz";
    // The table is found under "kurz" as well as "Kurz". This first call also gives the connection
    // a list it could keep, which the ALTER TABLE below makes out of date.
    EXPECT_EQ(a->columnsOf("main", "kurz"), std::vector<std::string>{"KNr"});
    // A sum over no rows is NULL, not 0. The same text runs again below, after another connection
    // has added a row.
    EXPECT_EQ(rowsText(a->runJet(sum, {})), "NULL");
    // No statement stays active between runs: the next run sees what
    // another connection wrote in between.
    b->exec("INSERT INTO Kurz VALUES(5)");
    // Walks through the prepared statements of `a`. One that was stepped and not reset counts as
    // busy and would keep its read transaction open, so `a` would go on seeing the old state of
    // the file.
    for (sqlite3_stmt* s = sqlite3_next_stmt(a->handle(), nullptr); s; s = sqlite3_next_stmt(a->handle(), s))
        EXPECT_FALSE(sqlite3_stmt_busy(s)) << sqlite3_sql(s);
    EXPECT_EQ(rowsText(a->runJet(sum, {})), "5");
    // A schema changed elsewhere, or taken back by a roll-back, is read anew.
    b->exec("ALTER TABLE Kurz ADD COLUMN KBetrag INTEGER");
    // The list read above had one column. A kept copy that was not checked against the schema
    // would still give that one.
    EXPECT_EQ(a->columnsOf("main", "Kurz"), (std::vector<std::string>{"KNr", "KBetrag"}));
    // The star has to be expanded anew too; the row written before the column existed shows NULL
    // in it.
    EXPECT_EQ(rowsText(a->runJet("SELECT * FROM Kurz", {})), "5|NULL");
    {
        // Nothing releases the savepoint, so the end of the block takes the new table back. Until
        // then `a` sees it, and may keep what it learns about it.
        qvx::db::Savepoint undone(*a, "undone");
        a->exec("CREATE TABLE Neu(x INTEGER)");
        EXPECT_TRUE(a->tableExists("Neu"));
    }
    // Works because the roll-back has also given up the write lock of `a`. The table gets the same
    // name with another column, so a list kept from before the roll-back would show "x" instead of
    // "y".
    b->exec("CREATE TABLE Neu(y INTEGER)");
    EXPECT_EQ(a->columnsOf("", "Neu"), std::vector<std::string>{"y"});
}

// A read snapshot lets several statements see one state of the file while others write. The test
// follows it from its beginning to its end and then checks that nothing of it is left.
TEST(JetSqlConnection, ReadSnapshotReadsOneStateAndGivesItUpAtItsEnd)
{
    std::string file = testDir() + "/kept_rows.ktr";
    std::filesystem::remove(file);
    auto a = Connection::open(file, true, false);
    auto b = Connection::open(file, false, false);
    a->exec("CREATE TABLE Kurz(KNr INTEGER); INSERT INTO Kurz VALUES(5)");
    const char* sum = "SELECT Sum(KNr) FROM Kurz";
    // In SQLite a plain BEGIN fixes the state it reads at the first read. Here the first query of
    // `a` comes after the insert by `b` and still has to give 5, so the call must fix the state at
    // once.
    ASSERT_TRUE(a->beginReadSnapshot());
    EXPECT_TRUE(a->inTransaction());
    EXPECT_FALSE(a->beginReadSnapshot());  // the one begun holds
    // Written elsewhere after the snapshot began: not seen in it.
    b->exec("INSERT INTO Kurz VALUES(7)");
    // The row with 7 is already committed. That `b` could write at all while `a` reads needs
    // write-ahead logging; with a rollback journal the reader would hold up the commit.
    EXPECT_EQ(rowsText(a->runJet(sum, {})), "5");
    // The second run goes through the same text again, so running a statement to its end must not
    // let the snapshot go.
    EXPECT_EQ(rowsText(a->runJet(sum, {})), "5");
    a->endReadSnapshot();
    // Nothing of the snapshot stays active or holds the file's read lock.
    EXPECT_FALSE(a->inTransaction());
    // Asks SQLite itself, since inTransaction alone would not show a read transaction kept alive
    // by a statement that is still active.
    EXPECT_EQ(sqlite3_txn_state(a->handle(), nullptr), SQLITE_TXN_NONE);
    for (sqlite3_stmt* s = sqlite3_next_stmt(a->handle(), nullptr); s; s = sqlite3_next_stmt(a->handle(), s))
        EXPECT_FALSE(sqlite3_stmt_busy(s)) << sqlite3_sql(s);
    // With the snapshot gone both rows count: 5 + 7 = 12.
    EXPECT_EQ(rowsText(a->runJet(sum, {})), "12");
}

// Column lists have to match the state a snapshot reads, which may be older than the newest schema
// in the file. The test changes the table from outside during a snapshot, and from inside during
// the next.
TEST(JetSqlConnection, ColumnListsInReadSnapshotsFollowEachSnapshotsSchema)
{
    std::string file = testDir() + "/kept_snapshot.ktr";
    std::filesystem::remove(file);
    auto a = Connection::open(file, true, false);
    auto b = Connection::open(file, false, false);
    a->exec("CREATE TABLE Kurz(KNr INTEGER)");
    ASSERT_TRUE(a->beginReadSnapshot());
    // Reads the list inside the snapshot, before the change, so that both a kept list and a list
    // read anew have to agree with the old schema afterwards.
    EXPECT_EQ(a->columnsOf("main", "Kurz"), std::vector<std::string>{"KNr"});
    // Changed elsewhere during the snapshot: it still reads the schema it began with.
    b->exec("ALTER TABLE Kurz ADD COLUMN KBetrag INTEGER");
    // The newer schema is already in the file but not in this snapshot. A list with KBetrag here
    // would name a column that statements of the snapshot cannot read.
    EXPECT_EQ(a->columnsOf("main", "Kurz"), std::vector<std::string>{"KNr"});
    // The table has no rows, so the result is empty; what counts is that the statement still runs
    // although the schema in the file has moved on.
    EXPECT_EQ(rowsText(a->runJet("SELECT * FROM Kurz", {})), "");
    a->endReadSnapshot();
    // The next snapshot reads the change.
    ASSERT_TRUE(a->beginReadSnapshot());
    // The list kept from the first snapshot has one column and must give way here, at the first
    // use in the new one.
    EXPECT_EQ(a->columnsOf("main", "Kurz"), (std::vector<std::string>{"KNr", "KBetrag"}));
    // A change of its own inside the snapshot is read at once.
    a->exec("ALTER TABLE Kurz ADD COLUMN KMenge INTEGER");
    // `a` may write inside its snapshot because nobody else has written since it began; SQLite
    // refuses a write that starts from an outdated state.
    EXPECT_EQ(a->columnsOf("main", "Kurz"), (std::vector<std::string>{"KNr", "KBetrag", "KMenge"}));
    a->endReadSnapshot();
    // `b` sees KMenge, so ending a snapshot commits what was changed in it and does not roll it
    // back.
    EXPECT_EQ(b->columnsOf("main", "Kurz"), (std::vector<std::string>{"KNr", "KBetrag", "KMenge"}));
}
