# The printed lists of the fixed assets: the asset register and the
# fixed-asset schedule (dialog AnlListe), the asset master list with its
# history (dialog AnlDruck); their selection and line records and texts.

strings {
  13700 "Keine Daten im selektierten Bereich vorhanden." name=sKeineDaten
  13735 "Die Auswahl ist falsch:\nDer Von-Wert ist größer als der Bis-Wert!" name=sVonGroesserBis
  13737 "Diese Anlageliste wird nur zum Ende des Geschäftsjahres\n(Periode 12) erstellt." name=sNurPeriode12
  13747 "Anlagespiegel " name=sTitelAnlagespiegel
  13748 "sortiert nach Anlagegruppen" name=sNachGruppen
  13749 "sortiert nach Sachkonten" name=sNachKonten
  13750 "Summe" name=sSumme
  13751 "Anlagevermögen " name=sTitelAnlagevermoegen
  13752 "Anlagehistorie " name=sTitelHistorie
  13754 "für %d " name=sFuerJahr
  13755 "im Zeitraum vom %d.%d.%d " name=sZeitraumVon
  13756 "bis %d.%d.%d " name=sZeitraumBis
  13821 "Anlagenspiegel" name=sFortschrittSpiegel
  13822 "Anlagenvermögen" name=sFortschrittVermoegen
  13828 "Ein Anlagegut besitzt trotz linearer Abschreibung keine Nutzungsdauer.\nLegen Sie dieses Anlagegut neu an!" name=sKeineNutzungsdauer
}

dictionary part=1 {
    # The print currency of the list dialogs.
    record 5000 101 {
        field tDlgWaehrung long caption="Währung"
    }
    # The selection of the asset lists; the "bis" bounds of the ranges
    # stand in their own fields behind the "von" fields.
    record 5005 158 {
        field tDlgAuswPeriode period mask="$FP$FP$SS" caption="Stichzeitpunkt"
        field tDlgAuswAnlNr long mask="$L[6]$F%$FZ%" caption="Anlagennr."
        field tDlgAuswListArt choice mask="$0$[Anlagevermögen;Anlagespiegel]" caption="Listenart"
        field tDlgAuswSort choice mask="$0$[Anlagegruppen;Sachkonten]" caption="Sortierung"
        field tDlgAuswEinzel yesno caption="&Einzelnachweis"
        field tDlgBJ long mask="$L[6]$F%$SS$SI" caption="Buchungsjahr"
        field tDlgAnlRW31 currency mask="$FC$SR$FZ$" caption="Restwert Ende BJ"
        field tDlgRND long mask="$L[6]$F%$FZ%" caption="Restlaufzeit"
        field tDlgListArt choice mask="$0$[Anlagenauswahl;Wertverlauf]" caption="Listenart"
        field tDlgAuswAnlNrBis long mask="$L[6]$F%$FZ%" caption="bis Anlagennr."
        field tDlgAnlRW31Bis currency mask="$FC$SR$FZ$" caption="bis Restwert"
        field tDlgRNDBis long mask="$L[6]$F%$FZ%" caption="bis Restlaufzeit"
    }
    # One line of the fixed-asset schedule.
    record 5006 159 {
        field SpItem text[42] caption="Sortierung"
        field SpAnlNr long mask="$L[6]$F%" caption="AnlageNr"
        field SpKurzbez text[42] caption="Kurzbez"
        field SpAHK currency mask="$FC" caption="AHK"
        field SpZu currency mask="$FC$SR$FZ$" caption="Zugänge"
        field SpAb currency mask="$FC$SR$FZ$" caption="Abgänge"
        field SpZuschr currency mask="$FC$SR$FZ$" caption="Zuschreibungen"
        field SpUmb currency mask="$FC$SR$FZ$" caption="Umbuchungen"
        field SpAfA currency mask="$FC$SR$FZ$" caption="AfA"
        field SpKAfA currency mask="$FC$SR$FZ$" caption="kum. AfA"
        field SpRW1 currency mask="$FC$SR$FZ$" caption="RW1"
        field SpRW31 currency mask="$FC$SR$FZ$" caption="RW31"
        field SpRWAbgang currency mask="$FC$SR$FZ$" caption="RWAbgang"
        field SpDate date caption="Datum"
        field SpText text[31] caption="Text"
    }
    # The header of a group of the asset lists.
    record 5007 160 {
        field iSortNr long caption="Anlagegruppennummer"
        field szAnlKto text[9]
        field szKtoGrp text[9] caption="Konto/Gruppe"
        field szBez text[42] caption="Bezeichnung"
    }
    # One line of the asset register.
    record 5008 161 {
        field VItem text[42] caption="Sortierung"
        field VAnlNr long mask="$L[6]$F%" caption="AnlageNr"
        field VKurzbez text[42] caption="Kurzbez"
        field VDatum date mask="$FD" caption="Anschaffungsdatum"
        field VND long mask="$L[6]$F%$FZ%" caption="Nutzungsdauer"
        field VRW1 currency mask="$FC$SR$FZ$" caption="RW1"
        field VZu currency mask="$FC$SR$FZ$" caption="Zugänge"
        field VAb currency mask="$FC$SR$FZ$" caption="Abgänge"
        field VZuschr currency mask="$FC$SR$FZ$" caption="Zuschreibungen"
        field VUmb text[9] caption="Umbuchungen"
        field VAfA currency mask="$FC$SR$FZ$" caption="AfA"
        field VRW31 currency mask="$FC$SR$FZ$" caption="RW31"
        field VDate date caption="Datum"
        field VText text[31] caption="Text"
    }
    # The blocks of the asset master list.
    record 5009 162 {
        field ENr long mask="$L[6]$F%" caption="AnlNr"
        field EKurzBez text[42] caption="AnlKurzbez"
    }
    record 5010 163 {
        field EBez1 text[42] caption="Bezeichnung 1"
        field EBez2 text[42] caption="Bezeichnung 2"
        field EOrt text[42] caption="Standort"
        field EGrp text[42] caption="AnlGruppe"
        field EAnlKto text[9] caption="Anlagenkonto"
        field EAfAKto text[9] caption="AfA-Konto"
        field EAfAArt text[11] caption="AfA-Art"
        field EAnlArt text[21] caption="Anlageart"
        field EVereinf text[6] caption="Vereinfachung"
    }
    record 5011 164 {
        field EPAfA currency mask="$FC$FZC" caption="Prozentsatz"
        field EWechselDL text[6] caption="Wechsel"
        field ELEh currency mask="$FC$FZC" caption="Gesamtleistung"
        field ELDim text[6] caption="Dimension"
        field ELEhMtl currency mask="$FC$FZC" caption="monatlich"
    }
    record 5012 165 {
        field EDatum date mask="$FD" caption="Datum"
        field EVorgang text[42] caption="Vorgang"
        field EWert currency mask="$FC$SR$FZ$" caption="Wert"
        field EMenge currency mask="$FC$FZC" caption="Menge"
        field EDauer long mask="$L[6]$F%$FZ%" caption="ND"
        field EKonto text[9] caption="Konto"
        field EUVSt long mask="$L[6]$F%$FZ%" caption="USt/VSt"
        field EInfo text[42] caption="Info"
    }
    record 5013 166 {
        field EPer period mask="$FP" caption="Periode"
        field ERestW currency mask="$FC$SR$F$" caption="Restwert"
        field EAfAK currency mask="$FC$SR$F$" caption="AfA kumuliert"
        field ESAfAK currency mask="$FC$SR$F$" caption="SAfA kumuliert"
    }
    record 5014 167 {
        field ERW31 currency mask="$FC$SR$F$" caption="Restwert"
        field ERDauer long mask="$L[6]$F%" caption="Restnutzungsdauer"
        field EAuswBJ long mask="$L[6]$F%" caption="Ende GJ"
        field EAuswPer period mask="$FP"
    }
    record 5015 168 {
        field EIFBSatz currency mask="$FC$FZC" caption="IFB-Satz"
        field EIFBFrist long mask="$L[6]$F%$FZ%" caption="IFB-Frist"
        field EIFBBetrag currency mask="$FC$SR$FZ$" caption="IFB-Betrag"
    }
}

layout ANLLISTE {
    caption "Anlagelisten"
    kind dialog
    number 5005
    word 13747
    group 13747
    item 20224 field-own "#5005"
    item 20225 field-own "#5005"
    item 20233 field-own "#5005"
    item 20226 field-own "#5005"
    item 20227 field-own "#5005"
    item 20228 field-own "#5005"
    item 3020 droplist b=1
    item 1 button b=2 "&Druck..."
    item 2 button b=3 "Abbrechen"
}

dialog ANLLISTE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 270 150
    caption "Anlagelisten"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Stichzeitpunkt:" 7 9 80 8
    control 20224 QVXEdit32 "" 92 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXStatic32 "Anlagennr. von:" 7 27 80 8
    control 20225 QVXEdit32 "" 92 25 50 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "bis:" 150 27 20 8
    control 20233 QVXEdit32 "" 172 25 50 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "Listenart:" 7 45 80 8
    control 20226 QVXCombo32 "" 92 43 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3004 QVXStatic32 "Sortierung:" 7 63 80 8
    control 20227 QVXCombo32 "" 92 61 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 20228 QVXButton32 "&Einzelnachweis" 92 79 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3005 QVXStatic32 "Währung:" 7 97 80 8
    control 3020 QVXCombo32 "" 92 95 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itAlWaehrung
    control 1 QVXButton32 "&Druck..." 140 130 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 203 130 60 14 style=WS_TABSTOP
}

layout ANLDRUCK {
    caption "Stammdatenlisten"
    kind dialog
    number 5005
    word 13752
    group 13752
    item 20232 field-own "#5005"
    item 20229 field-own "#5005"
    item 20225 field-own "#5005"
    item 20233 field-own "#5005"
    item 20230 field-own "#5005"
    item 20234 field-own "#5005"
    item 20231 field-own "#5005"
    item 20235 field-own "#5005"
    item 3020 droplist b=1
    item 1 button b=2 "&Druck..."
    item 2 button b=3 "Abbrechen"
}

dialog ANLDRUCK {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 170
    caption "Stammdatenlisten"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Listenart:" 7 9 80 8
    control 20232 QVXCombo32 "" 92 7 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itAdListArt
    control 3001 QVXStatic32 "Buchungsjahr:" 7 27 80 8
    control 20229 QVXEdit32 "" 92 25 50 12 style=WS_TABSTOP|WS_BORDER
    control 3006 QVXStatic32 "von" 92 43 60 8
    control 3007 QVXStatic32 "bis" 172 43 60 8
    control 3002 QVXStatic32 "Anlagennr.:" 7 57 80 8
    control 20225 QVXEdit32 "" 92 55 70 12 style=WS_TABSTOP|WS_BORDER
    control 20233 QVXEdit32 "" 172 55 70 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "Restwert Ende BJ:" 7 73 80 8
    control 20230 QVXEdit32 "" 92 71 70 12 style=WS_TABSTOP|WS_BORDER
    control 20234 QVXEdit32 "" 172 71 70 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "Restlaufzeit:" 7 89 80 8
    control 20231 QVXEdit32 "" 92 87 70 12 style=WS_TABSTOP|WS_BORDER
    control 20235 QVXEdit32 "" 172 87 70 12 style=WS_TABSTOP|WS_BORDER
    control 3005 QVXStatic32 "Währung:" 7 107 80 8
    control 3020 QVXCombo32 "" 92 105 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itAdWaehrung
    control 1 QVXButton32 "&Druck..." 150 150 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 213 150 60 14 style=WS_TABSTOP
}
