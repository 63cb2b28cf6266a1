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

// Person accounts: the companion rows removed with an account

KONTORA_SQL(kPersKtoKorrespondenzLoeschen, "DELETE FROM sPersKor WHERE PersKorrNummer = ?");
KONTORA_SQL(kPersKtoBankenLoeschen, "DELETE FROM sBankVb WHERE BVPersKto = ?");
KONTORA_SQL(kPersKtoMaZusLoeschen, "DELETE FROM sMAZus WHERE MAZusNummer = ?");
KONTORA_SQL(kPersKtoArtLiefLoeschen, "DELETE FROM ArtLief WHERE ArtLiefLiefNr = ?");

}  // namespace ktmain2::sql
