# The person accounts of a company (*sPersKto, table 80) and the employee
# extras of the "M" accounts (*sMAZus, table 81).
# Field numbers follow the company files' layout (table x 128 + field).

dictionary part=1 {

    # Customers (D), suppliers (K), employees and representatives (M) and
    # addresses or prospects (R, numbered "A"): kind letter and six digits.
    table *sPersKto 80 {
        field PersKtoNummer text[9] key=0 keyflags=2 mask="$L[8]$SU" caption="Kontonummer"
        field PersKtoArt char caption="Kontoart"
        field PersKtoName1 text[42] mask="$L[41]" caption="Name 1"
        field PersKtoName2 text[42] mask="$L[41]" caption="Name 2"
        field PersKtoStrasse text[42] mask="$L[41]" caption="Straße/Postfach"
        field PersKtoLaendercode long mask="$L[4]$F%" caption="Land"
        field PersKtoLandPlz text[12] mask="$L[11]$SU" caption="PLZ"
        field PersKtoOrt text[36] mask="$L[35]" caption="Ort"
        field PersKtoHausStrasse text[42] mask="$L[41]" caption="Straße (Hausanschrift)"
        field PersKtoHausLandPlz text[12] mask="$L[11]$SU" caption="PLZ (Hausanschrift)"
        field PersKtoHausOrt text[36] mask="$L[35]" caption="Ort (Hausanschrift)"
        field PersKtoKurzbez text[42] mask="$L[41]$SU" caption="Kurzbezeichnung"
        field PersKtoAnsprech text[41] mask="$L[40]" caption="Ansprechpartner"
        field PersKtoTelefon text[24] mask="$L[23]" caption="Telefon"
        field PersKtoTelefax text[24] mask="$L[23]" caption="Telefax"
        field PersKtoAnrede text[82] mask="$L[81]" caption="Anrede"
        field PersKtoZuHaenden text[82] mask="$L[81]" caption="Zu Händen"
        field PersKtoIsVertreter yesno caption="Vertreter/Interessent"
        field PersKtoVertreter text[9] mask="$L[8]$SU" caption="Vertreter"
        field PersktoProvKz long mask="$L[6]$F%" caption="Provisionsschlüssel"
        field PersKtoGruppe long mask="$L[6]$F%" caption="Gruppe"
        field PersKtoSelmerkmal text[9] mask="$L[8]$SU" caption="Selektionsmerkmal"
        field PersKtoEigeneKundenNr text[22] mask="$L[21]" caption="Eigene Kundennummer"
        field PersKtoUstIdNr text[17] mask="$L[16]$SU" caption="USt-IdNr."
        field PersKtoNotiz memo caption="Notiz"
        field PersKtoZKD long mask="$L[3]$F%" caption="Zahlungskondition"
        field PersKtoSktTage1 long mask="$L[3]$F%" caption="Skontotage 1"
        field PersKtoSktSatz1 currency mask="$K[2]$W[0;100]" caption="Skontosatz 1"
        field PersKtoSktTage2 long mask="$L[3]$F%" caption="Skontotage 2"
        field PersKtoSktSatz2 currency mask="$K[2]$W[0;100]" caption="Skontosatz 2"
        field PersKtoSktTage3 long mask="$L[3]$F%" caption="Tage netto"
        field PersKtoStBerechnung char caption="Steuerberechnung"
        field PersKtoStSchl long mask="$L[3]$F%" caption="Steuerschlüssel"
        field PersKtoMahnkz choice mask="$0$[keine Mahnung;Mahnung;Kontoauszug]" caption="Mahnkennzeichen"
        field PersKtoLetzteMahnung date caption="Letzte Mahnung"
        field PersKtoWerkLeist yesno caption="Warenbewegung"
        field PersKtoDreieckgesch yesno caption="Dreiecksgeschäft"
        field PersKtoLieferrabatt currency mask="$K[2]$W[0;100]" caption="Lieferrabatt %"
        field PersKtoPreisGruppe long mask="$L[2]$F%" caption="Preisgruppe"
        field PersKtoKreditlimit currency mask="$K[2]" caption="Kreditlimit"
        field PersKtoRabatt currency mask="$K[2]$W[0;100]" caption="Rabatt %"
        field PersKtoAbwRgEmpf text[9] mask="$L[8]$SU" caption="Abw. Rechnungsempfänger"
        field PersKtoLetzterUmsatz date caption="Letzter Umsatz"
        field PersKtoSammelRg yesno caption="Sammelrechnung"
        field PersKtoBLZ1 text[16] mask="$L[15]" caption="BLZ 1"
        field PersKtoBankKto1 text[41] mask="$L[40]" caption="Bankkonto 1"
        field PersKtoBLZ2 text[16] mask="$L[15]" caption="BLZ 2"
        field PersKtoBankKto2 text[41] mask="$L[40]" caption="Bankkonto 2"
        field PersKtoPostBLZ text[16] mask="$L[15]" caption="Postbank BLZ"
        field PersKtoPostKto text[41] mask="$L[40]" caption="Postgirokonto"
        field PersKtoPostgiroamt text[6] mask="$L[5]" caption="Postgiroamt"
        field PersKtoVZArt long caption="Zahlungsart"
        field PersKtoDATEVNr text[6] mask="$L[5]$C[#]" caption="DATEV-Konto"
        field PersKtoDATEVDatum date caption="Letzte DATEV-Übergabe"
        field PersKtoJahr long caption="Jahr"
        field PersKtoProvSatz long caption="Provisionsart"
        field PersKtoInkasso long mask="$L[3]$F%" caption="Inkassoverfahren"
        field PersKtoKredKte text[18] mask="$L[17]" caption="Kreditkarte"
        field PersKtoKredDat period caption="Gültig bis"
        field PersKtoEigenerVZ long caption="Fester Verwendungszweck"
        field PersKtoVZKonst text[54] mask="$L[53]" caption="Verwendungszweck (fest)"
        field PersKtoVZVar text[54] mask="$L[53]" caption="Verwendungszweck (variabel)"
        field PersKtoBankVerbindung long caption="Bankverbindung"
        field PersKtoAenderDatum date lastchange caption="Änderungsdatum"
        field PersKtoAnsprechFAX text[41] mask="$L[40]" caption="Ansprechpartner Fax"
        field MahnungTbs text[23] mask="$L[22]$SU" caption="Textbaustein Mahnung"
        field PersKtoVersand long caption="Versandart"
        field PersKtoKorrTypDef long caption="Korrespondenztyp"
        field PersKtoKorrVorlDef text[51] mask="$L[50]" caption="Korrespondenzvorlage"
        field PersKtoKorrUseDef yesno caption="Korrespondenzvorgaben verwenden"
        field PersKtoDefWaehrungIdx long caption="Währung"
        field PersKtoLastschrift choice mask="$0$[keine;Einzugsermächtigung;Abbuchungsverfahren]" caption="Lastschrift"
        field PersKtoHomepage text[129] mask="$L[128]" caption="Homepage"
        field PersKtoFavorit yesno favourite caption="Favorit"
        index PersKtoKurzbezNummer key=1 keyflags=1 caption="Kurzbezeichnung" PersKtoKurzbez PersKtoNummer
        index PersKtoIsVertreterNummer key=2 keyflags=1 caption="Vertreter/Nummer" PersKtoIsVertreter PersKtoNummer
        index PersKtoVertreterNummer key=3 keyflags=1 caption="Vertreter" PersKtoVertreter PersKtoNummer
        index PersKtoGruppeNummer key=4 keyflags=1 caption="Gruppe" PersKtoGruppe PersKtoNummer
        index PersKtoSelekionsmerkNummer key=5 keyflags=1 caption="Selektionsmerkmal" PersKtoSelmerkmal PersKtoNummer
        index PersKtoLandPlzNummer key=6 keyflags=1 caption="PLZ" PersKtoLandPlz PersKtoNummer
        index PersKtoDATEVKto key=7 keyflags=1 caption="DATEV-Konto" PersKtoDATEVNr PersKtoNummer
        index PersGruppeKurzBez key=8 keyflags=1 caption="Gruppe/Kurzbezeichnung" PersKtoGruppe PersKtoKurzbez
        index PerKtoArtNummer key=9 keyflags=1 caption="Art/Nummer" PersKtoArt PersKtoNummer
        index PersKtoKurzbe key=10 keyflags=1 caption="Kurzbezeichnung/Nummer" PersKtoKurzbez PersKtoNummer
    }

    # Employee extras of an "M" account: personnel data and eight free
    # info lines, keyed by the account number.
    table *sMAZus 81 {
        field MAZusNummer text[9] key=0 keyflags=2 mask="$L[8]$SU" caption="Mitarbeiter"
        field MAZusGeburtsdatum date caption="Geburtsdatum"
        field MAZusEintritt date caption="Eintritt"
        field MAZusAustritt date caption="Austritt"
        field MAZusFinanzamt text[31] mask="$L[30]" caption="Finanzamt"
        field MAZusStKlasse long mask="$L[1]$F%$W[0;6]" caption="Steuerklasse"
        field MAZusKinderfreibetrag currency mask="$K[1]" caption="Kinderfreibeträge"
        field MAZusFamilienstand text[21] mask="$L[20]" caption="Familienstand"
        field MAZusKonfession text[11] mask="$L[10]" caption="Konfession"
        field MAZusSVNummer text[21] mask="$L[20]$SU" caption="Sozialversicherungsnummer"
        field MAZusKrankenkasse text[31] mask="$L[30]" caption="Krankenkasse"
        field MAZusBeitragsgruppe text[5] mask="$L[4]" caption="Beitragsgruppe"
        field MAZusPersonengruppe text[4] mask="$L[3]" caption="Personengruppe"
        field MAZusTaetigkeit text[31] mask="$L[30]" caption="Tätigkeit"
        field MAZusWochenstunden currency mask="$K[2]" caption="Wochenstunden"
        field MAZusFreibetragJahr currency mask="$K[2]" caption="Freibetrag Jahr"
        field MAZusFreibetragMonat currency mask="$K[2]" caption="Freibetrag Monat"
        field MAZusFreibetragTag currency mask="$K[2]" caption="Freibetrag Tag"
        field MAZusGueltigAb date caption="Gültig ab"
        field MAZusGueltigBis date caption="Gültig bis"
        field MAZusBemerkung text[41] mask="$L[40]" caption="Bemerkung"
        field MAZusInfo1 text[21] mask="$L[20]" caption="Info 1"
        field MAZusInfo2 text[21] mask="$L[20]" caption="Info 2"
        field MAZusInfo3 text[21] mask="$L[20]" caption="Info 3"
        field MAZusInfo4 text[21] mask="$L[20]" caption="Info 4"
        field MAZusInfo5 text[21] mask="$L[20]" caption="Info 5"
        field MAZusInfo6 text[21] mask="$L[20]" caption="Info 6"
        field MAZusInfo7 text[21] mask="$L[20]" caption="Info 7"
        field MAZusInfo8 text[21] mask="$L[20]" caption="Info 8"
        field MAZusDatum date lastchange caption="Änderungsdatum"
    }
}
