#pragma once
// Every SQL text of the key descriptions, general-ledger accounts, account
// balances and evaluation texts.
#include "db/queries.h"

namespace ktmain2::sql {

inline constexpr char kModule[] = "KtMain2";

// Key descriptions and general-ledger accounts



// Account balances, evaluation texts, VAT-return positions and selection codes



// House banks and the payment rows of a house bank

KONTORA_SQL(kHausbankHoechsteNummer, "SELECT MAX(hbNummer) FROM sHBank");
KONTORA_SQL(kHausbankSammelzahlungen,
            "DELETE FROM BSmlZlg WHERE BSZITranNr IN (SELECT BZZITranNr FROM BZahl WHERE BZZHausBank = ?)");
KONTORA_SQL(kHausbankOpZahlungen,
            "DELETE FROM BOPZahl WHERE BZOPIndex IN (SELECT BZZOPIndex FROM BZahl WHERE BZZHausBank = ?)");
KONTORA_SQL(kHausbankZahlungen, "DELETE FROM BZahl WHERE BZZHausBank = ?");
KONTORA_SQL(kHausbankAbgleich, "DELETE FROM zAbglDat WHERE AZ_BankNr = ?");
KONTORA_SQL(kHausbankZahllisten, "DELETE FROM bZList WHERE zlHausBank = ?");

// Account quick entry and the direct-debit setting of a customer. The quick
// list's two halves are switched on and off by bound flags; patterns are
// bound LIKE texts.

KONTORA_SQL(kKontoSchnellliste,
            "SELECT PersKtoNummer AS MBKDSNr, PersKtoKurzbez AS MBKDSName, PersKtoArt AS MBKDSArt, "
            "0 AS MBKDSBuchsperre, 0 AS MBKDSStArt FROM sPersKto "
            "WHERE ? <> 0 AND (PersKtoNummer LIKE ? OR PersKtoKurzbez LIKE ?) AND PersKtoArt IN (?, ?, ?, ?) "
            "AND (? = 0 OR PersKtoIsVertreter <> 0) "
            "UNION ALL SELECT SachKtoNummer AS MBKDSNr, SachKtoBezeichnung AS MBKDSName, SachKtoKontenArt AS MBKDSArt, "
            "SachKtoBuchsperre AS MBKDSBuchsperre, SachKtoStArt AS MBKDSStArt FROM sSachKto "
            "WHERE ? <> 0 AND (SachKtoNummer LIKE ? OR SachKtoBezeichnung LIKE ?) AND (? = 0 OR SachKtoFavorit <> 0) "
            "ORDER BY MBKDSNr");
// The highest DATEV number given to the accounts of a letter within a range.
KONTORA_SQL(kPersKtoHoechsteDatevNr, "SELECT MAX(VAL(PersKtoDATEVNr)) FROM sPersKto WHERE PersKtoNummer LIKE ? "
                                     "AND VAL(PersKtoDATEVNr) BETWEEN ? AND ?");
// Whether another account has the DATEV number.
KONTORA_SQL(kPersKtoDatevNrVergeben,
            "SELECT COUNT(*) FROM sPersKto WHERE PersKtoDATEVNr = ? AND PersKtoNummer <> ?");
KONTORA_SQL(kPersKtoNummerVorhanden, "SELECT COUNT(*) FROM sPersKto WHERE PersKtoNummer = ?");
KONTORA_SQL(kPersKtoKurzbezVorhanden,
            "SELECT COUNT(*) FROM sPersKto WHERE PersKtoKurzbez = ? AND PersKtoArt IN (?, ?, ?, ?)");
KONTORA_SQL(kSachKtoNummerVorhanden, "SELECT COUNT(*) FROM sSachKto WHERE SachKtoNummer = ?");
KONTORA_SQL(kSachKtoBezeichnungVorhanden, "SELECT COUNT(*) FROM sSachKto WHERE SachKtoBezeichnung = ?");
KONTORA_SQL(kWebShopBankeinzuege, "SELECT COUNT(*) FROM WebShopBankeinzug WHERE WSBankKdNr = ? AND WSBankOpNr = ?");

// Person-account lists: the employees' list narrowed to the representatives

inline constexpr char kPersKtoNurVertreter[] = "PersKtoIsVertreter <> 0";

// Correspondence of the person accounts

KONTORA_SQL(kKorrespondenzKonto,
            "SELECT * FROM sperskor WHERE PersKorrNummer = ? ORDER BY PersKorrDatum, PersKorrLfdNr");
KONTORA_SQL(kKorrespondenzProjekt,
            "SELECT * FROM sperskor WHERE PersKorrProjekt = ? ORDER BY PersKorrDatum, PersKorrLfdNr");
KONTORA_SQL(kKorrespondenzKontoProjekt, "SELECT * FROM sperskor WHERE PersKorrNummer = ? AND PersKorrProjekt = ? "
                                        "ORDER BY PersKorrDatum, PersKorrLfdNr");
KONTORA_SQL(kKorrespondenzMahnPositionen, "DELETE FROM MahnPositionen WHERE MahnPosLfdMahnNr = ?");

// Person accounts: the companion rows removed with an account

KONTORA_SQL(kPersKtoKorrespondenzLoeschen, "DELETE FROM sPersKor WHERE PersKorrNummer = ?");
KONTORA_SQL(kPersKtoBankenLoeschen, "DELETE FROM sBankVb WHERE BVPersKto = ?");
KONTORA_SQL(kPersKtoMaZusLoeschen, "DELETE FROM sMAZus WHERE MAZusNummer = ?");
KONTORA_SQL(kPersKtoArtLiefLoeschen, "DELETE FROM ArtLief WHERE ArtLiefLiefNr = ?");

// Quick change of many person accounts: the accounts of a kind, with or
// without a range (each bound is switched on by its flag; the bounds are
// inclusive), and the conversion of an address into an account.

KONTORA_SQL(kSchnellaenderungKonten, "SELECT PersKtoNummer FROM sPersKto WHERE PersKtoArt = ? ORDER BY PersKtoNummer");
KONTORA_SQL(kSchnellaenderungBereich,
            "SELECT PersKtoNummer FROM sPersKto WHERE PersKtoArt = ? "
            "AND (? = 0 OR PersKtoNummer >= ?) AND (? = 0 OR PersKtoNummer <= ?) "
            "AND PersKtoStBerechnung BETWEEN ? AND ? AND PersKtoDefWaehrungIdx BETWEEN ? AND ? "
            "AND PersKtoGruppe BETWEEN ? AND ? AND PersKtoZKD BETWEEN ? AND ? "
            "AND (? = 0 OR PersKtoSelmerkmal >= ?) AND (? = 0 OR PersKtoSelmerkmal <= ?) "
            "ORDER BY PersKtoNummer");
KONTORA_SQL(kUmwandelnBanken, "SELECT * FROM sBankVb WHERE BVPersKto = ? ORDER BY BVIndex");
KONTORA_SQL(kUmwandelnHoechsteBank, "SELECT MAX(BVIndex) FROM sBankVb");
KONTORA_SQL(kUmwandelnKommZeilen, "SELECT * FROM sperskom WHERE PersKommNummer = ? ORDER BY PersKommLfdNr");
KONTORA_SQL(kUmwandelnBankenVerschieben, "UPDATE sBankVb SET BVPersKto = ? WHERE BVPersKto = ?");
KONTORA_SQL(kUmwandelnKommVerschieben, "UPDATE sperskom SET PersKommNummer = ? WHERE PersKommNummer = ?");
KONTORA_SQL(kUmwandelnKorrVerschieben, "UPDATE sperskor SET PersKorrNummer = ? WHERE PersKorrNummer = ?");

// To-do list: the highest entry number taken

KONTORA_SQL(kToDoHoechsteNummer, "SELECT Max(ToDoNr) FROM ToDo");

// Mail merge: the buyers of articles (once per customer and article bought
// in the ranges) and the articles of address labels. Every bound is bound:
// an empty text or a day 0 leaves that end of its range open.

#define KTMAIN2_SQL_KAEUFER                                                                                        \
    "SELECT AbfStat.ABFStatArtNr, FIRST(AbfStat.ABFStatDatum) AS Dummy, sPersKto.PersKtoNummer, "                 \
    "FIRST(sPersKto.PersKtoAnrede) AS PersKtoAnrede, FIRST(sPersKto.PersKtoZuHaenden) AS PersKtoZuHaenden, "      \
    "FIRST(sPersKto.PersKtoName1) AS PersKtoName1, FIRST(sPersKto.PersKtoName2) AS PersKtoName2, "                \
    "FIRST(sPersKto.PersKtoStrasse) AS PersKtoStrasse, FIRST(sPersKto.PersKtoLandPlz) AS PersKtoLandPlz, "        \
    "FIRST(sPersKto.PersKtoOrt) AS PersKtoOrt, FIRST(sPersKto.PersKtoHausStrasse) AS PersKtoHausStrasse, "        \
    "FIRST(sPersKto.PersKtoHausLandPlz) AS PersKtoHausLandPlz, FIRST(sPersKto.PersKtoHausOrt) AS PersKtoHausOrt, " \
    "FIRST(sPersKto.PersKtoAnsprech) AS PersKtoAnsprech, FIRST(sPersKto.PersKtoTelefon) AS PersKtoTelefon, "      \
    "FIRST(sPersKto.PersKtoTelefax) AS PersKtoTelefax, FIRST(sPersKto.PersKtoSelMerkmal) AS PersKtoSelMerkmal "   \
    "FROM sPersKto INNER JOIN AbfStat ON sPersKto.PersKtoNummer = AbfStat.ABFStatKundenNr "                         \
    "WHERE (? = '' OR AbfStat.ABFStatArtNr >= ?) AND (? = '' OR AbfStat.ABFStatArtNr <= ?) "                       \
    "AND (? = 0 OR AbfStat.ABFStatDatum >= ?) AND (? = 0 OR AbfStat.ABFStatDatum <= ?) "                           \
    "GROUP BY AbfStat.ABFStatArtNr, sPersKto.PersKtoNummer"
KONTORA_SQL(kKaeuferNachArtikel, KTMAIN2_SQL_KAEUFER " ORDER BY AbfStat.ABFStatArtNr, sPersKto.PersKtoNummer");
KONTORA_SQL(kKaeuferNachLandPlz,
            KTMAIN2_SQL_KAEUFER " ORDER BY First(sPersKto.PersKtoLandPlz), sPersKto.PersKtoNummer");
KONTORA_SQL(kKaeuferNachSelMerkmal,
            KTMAIN2_SQL_KAEUFER " ORDER BY First(sPersKto.PersKtoSelMerkmal), sPersKto.PersKtoNummer");
KONTORA_SQL(kKaeuferNachKurzbez,
            KTMAIN2_SQL_KAEUFER " ORDER BY First(sPersKto.PersKtoKurzbez), sPersKto.PersKtoNummer");
KONTORA_SQL(kKaeuferNachKaufdatum,
            KTMAIN2_SQL_KAEUFER " ORDER BY First(AbfStat.ABFStatDatum), sPersKto.PersKtoNummer");
#undef KTMAIN2_SQL_KAEUFER

#define KTMAIN2_SQL_ETIKETTEN                                                                \
    "SELECT * FROM sArtikel WHERE (? = '' OR ArtNr >= ?) AND (? = '' OR ArtNr <= ?) "       \
    "AND (? = '' OR ArtName1 >= ?) AND (? = '' OR ArtName1 <= ?) "                         \
    "AND (? = '' OR ArtGruppe >= ?) AND (? = '' OR ArtGruppe <= ?)"
KONTORA_SQL(kEtikettenNachNummer, KTMAIN2_SQL_ETIKETTEN " ORDER BY ArtNr");
KONTORA_SQL(kEtikettenNachName, KTMAIN2_SQL_ETIKETTEN " ORDER BY ArtName1, ArtNr");
KONTORA_SQL(kEtikettenNachGruppe, KTMAIN2_SQL_ETIKETTEN " ORDER BY ArtGruppe, ArtNr");
#undef KTMAIN2_SQL_ETIKETTEN

// Correspondence: the positions of a dunning letter or account statement

KONTORA_SQL(kKorrespondenzMahnPositionenLesen,
            "SELECT * FROM MahnPositionen WHERE MahnPosLfdMahnNr = ? ORDER BY MahnPosLfdPosNr");

}  // namespace ktmain2::sql
