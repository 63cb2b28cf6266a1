# Tax keys and fixed accounts of the ledger: their tables, the browse lists
# of the output- and input-tax keys with their edit pages, the fixed-account
# dialog and the texts of both.

dictionary part=1 {
    # Tax keys by type (U output tax, V input tax), number and valid-from
    # date: an entry applies until the next entry of the same type and number.
    table $sStTab 161 {
        field StTabTyp char caption="Typ"
        field StTabNummer long mask="$L[2]$F%$W[0;99]" caption="Nummer"
        field StTabGueltigAb date caption="Gültig ab"
        field StTabSteuerSatz currency mask="$L[6]$F!$W[0;100]" caption="Steuersatz"
        field StTabSteuerKonto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Steuerkonto fällig"
        field StTabSkontoKonto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Skontokonto"
        field StTabSammelKonto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Ertragskonto"
        field StTabStatistikKonto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Statistikkonto"
        field StTabPrivatKonto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Privatanteile"
        field StTabDATEVNummer long mask="$L[2]$F%$W[0;99]" caption="DATEV-Schlüssel"
        field StTabAkontoKonto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Akontokonto"
        field StTabSteuerKontoIst text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Steuerkonto nicht fällig"
        field StTabUstAuswertungsKz long mask="$L[3]$F%$W[0;255]" caption="USt-Kennzeichen"
        field StTabAutoBuchung yesno caption="Automatikbuchung"
        field StTabAutoFunktion choice mask="$0$[vom Gesamtbetrag;vom Steuerbetrag;EU-Steuerumbuchung]" caption="Umbuchung"
        field StTabAutoKonto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Umbuchungskonto"
        field StTabAutoAnteil currency mask="$L[6]$F!$W[0;100]" caption="Anteil %"
        index StTabMainIndex key=0 keyflags=2 caption="Typ/Gültig ab/Nummer" StTabTyp StTabGueltigAb StTabNummer
        index StTabTypNummerGueltigab key=1 keyflags=2 caption="Typ/Nummer/Gültig ab" StTabTyp StTabNummer StTabGueltigAb
        index StTabDATEVGueltigAb key=2 keyflags=1 caption="DATEV/Gültig ab" StTabDATEVNummer StTabGueltigAb
        index StTabDATEVSchl10 key=3 keyflags=1 caption="DATEV/Satz/Gültig ab" StTabDATEVNummer StTabSteuerSatz StTabGueltigAb
        index StTabTypSatzGueltigab key=4 keyflags=1 caption="Typ/Automatik/Satz/Gültig ab" StTabTyp StTabAutoBuchung StTabSteuerSatz StTabGueltigAb
    }

    # The accounts the ledger posts to itself, by the year from which they
    # apply: a look-up takes the entry of the latest year not after its year.
    table $sFestKto 162 {
        field FestJahr long key=0 keyflags=2 mask="$L[4]$F%$W[0;2099]" caption="Jahr"
        field FestSammelUStStat text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Sammelkto.USt.-Statistik"
        field FestSVDebitor text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Saldovortrag Kunden"
        field FestSVKreditor text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Saldovortrag Lieferanten"
        field FestSVSachkonten text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Saldovortrag Sachkonten"
        field FestDATEVSummen text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Summenvortragskonto"
        field FestPrivatAnteil text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Sammelkonto Privat/n.abz."
        field FestNAbzAnteil text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Nicht abziehbare Kosten"
        field FestSVMitarbeiter text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Saldovortrag Mitarbeiter"
        field FestIstVerst text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Verrechnung IST-Versteuerung"
        field FestInterZvk text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Interimskonto Zahlungsverk."
        field FestRundung text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Rundungsdifferenzen"
    }
}

tablelist LEDGER_TAX {
    table $sStTab 161
    table $sFestKto 162
}

strings {
  5921 "Steuertabelle Umsatzsteuer" name=sStTabListeUst
  5922 "Steuertabelle Vorsteuer" name=sStTabListeVst
  6010 "Manuell" name=sFlagManuell
  6011 "Auto" name=sFlagAuto
  6012 "AutoUmbuchung" name=sFlagAutoUmbuchung
  6013 "St.Korr" name=sFlagStKorr
  6014 "Stat." name=sFlagStat
  6015 "ABF" name=sFlagAbf
  6016 "Kasse" name=sFlagKasse
  6017 "ZVK" name=sFlagZvk
  6018 "Zudi." name=sFlagZudi
  6019 "Sammelb." name=sFlagSammel
  6020 "Import" name=sFlagImport
  6021 "DATEV" name=sFlagDatev
  6022 "Anbu" name=sFlagAnbu
  6023 "WhrgKorr" name=sFlagWhrgKorr
  6024 "Mahnung" name=sFlagMahnung
  6025 "API %d" name=sFlagApi
  6105 "Bezeichnung" name=sStTabBezeichnung
  6251 "Festkonten" name=sFestKtoTitel
  6254 "Festkonto %s nicht vorhanden" name=sFestKtoFehlt
  6255 "Falsche Kontenart des Festkontos %s" name=sFestKtoFalscheArt
  6314 "Es ist ein Fehler beim Druck der Liste aufgetreten!" name=sListeDruckFehler
  6317 "steuerfrei" name=sStBezSteuerfrei
  6318 "Regelsatz" name=sStBezRegelsatz
  6319 "Ermäßigter Satz" name=sStBezErmaessigt
  6320 "Sonstiger Satz" name=sStBezSonstiger
  6321 "Keine Bezeichnung vorhanden" name=sStBezKeine
  6465 "Ertragskonto" name=sStTabErtragskonto
  6466 "Aufwandskonto" name=sStTabAufwandskonto
  6480 "Führe Update der OP- und der Buchungstabellen auf neueste Version durch." name=sUpdateFibuTabellen
  6481 "Mehrere Programmteile greifen auf die Firmenkonstanten zu.\nBitte schließen Sie alle anderen Programmteile." name=sFKonstGesperrt
  6482 "Beim Update der Datenbank ist ein Fehler aufgetreten.\nBitte schließen Sie alle Anwendungen, die auf diesen Mandanten zugreifen und versuchen Sie es erneut." name=sUpdateFehler
  6514 "Der Artikel $A ist nicht vollständig lieferbar. " name=sNachLieferungArtikel
  6515 "Eine Nachlieferung über $M $E dieses Artikels erfolgt noch." name=sNachLieferungMenge
  6489 "Das Feld %s darf nicht leer sein!" name=sStTabFeldLeer
  6490 "Das Steuerkonto fällig ist nicht im Sachkontenstamm hinterlegt oder kein Bilanzkonto." name=sStTabSteuerKontoFalsch
  6491 "Das Skontokonto ist nicht im Sachkontenstamm hinterlegt oder kein Ertragskonto." name=sStTabSkontoErtrag
  6492 "Das Skontokonto ist nicht im Sachkontenstamm hinterlegt oder kein Aufwandskonto." name=sStTabSkontoAufwand
  6493 "Das Ertragskonto ist nicht im Sachkontenstamm hinterlegt oder kein Ertragskonto." name=sStTabErtragFalsch
  6494 "Das Aufwandskonto ist nicht im Sachkontenstamm hinterlegt oder kein Aufwandskonto." name=sStTabAufwandFalsch
  6495 "Das Statistikkonto ist nicht im Sachkontenstamm hinterlegt." name=sStTabStatistikFalsch
  6496 "Das Konto für Privatanteile ist nicht im Sachkontenstamm hinterlegt oder kein Ertragskonto." name=sStTabPrivatFalsch
  6497 "Das Akontokonto ist nicht im Sachkontenstamm hinterlegt oder kein Bilanz- oder Ertragskonto." name=sStTabAkontoFalsch
  6498 "Das Steuerkonto nicht fällig ist nicht im Sachkontenstamm hinterlegt oder kein Bilanzkonto." name=sStTabSteuerKontoIstFalsch
  6509 "Sie müssen ein gültiges Konto für die Automatikbuchung angeben!" name=sStTabAutoKontoFehlt
  6510 "Bitte geben Sie für die Automatikumbuchung den Prozentanteil an!" name=sStTabAutoAnteilFehlt
  6600 "Die Steuertabelle '%s' kann nicht gelesen werden." name=sImportNichtLesbar
  6601 "Die Steuertabelle '%s' ist zu kurz oder beschädigt: Satz %d ist unvollständig.\nEs wurde nichts geändert." name=sImportBeschaedigt
  6602 "Die Steuertabelle '%s' enthält keine gültigen Steuersätze.\nEs wurde nichts geändert." name=sImportLeer
  6603 "Die Steuertabelle '%s' enthält in Satz %d ein ungültiges Datum oder einen ungültigen Steuersatz.\nEs wurde nichts geändert." name=sImportUngueltig
  6604 "Die Steuertabelle konnte nicht gespeichert werden.\nEs wurde nichts geändert." name=sImportSpeichern
  6605 "Fehler (%d) beim Anlegen der Datei '%s'" name=sSemAnlegen
  6606 "Bitte warten!" name=sSemTitel
  6607 "Suche freie Belegnummer..." name=sSemSuche
  6608 "vom Gesamtbetrag" name=sUmbuchungGesamt
  6609 "vom Steuerbetrag" name=sUmbuchungSteuer
  6610 "EU-Steuerumbuchung" name=sUmbuchungEu
}

browse BRSTTABUST {
    title "den;Steuerschlüssel;Umsatzsteuerschlüssel"
    table "$sStTab" key=0x8401
    columns 20609 1 20610 20611 20612 20619 20620 20613 20614 20615 20618 20617
}

browse BRSTTABVST {
    title "den;Steuerschlüssel;Vorsteuerschlüssel"
    table "$sStTab" key=0x8401
    columns 20609 1 20610 20611 20612 20619 20620 20613 20614 20616 20617
}

# One tax key: number, date and rate, the accounts and the automatic
# transfer posting.
layout STTABUST {
    caption "Umsatzsteuerschlüssel"
    kind page
    number 40
    word 6465
    group 6465
    item 20609 field-own "$sStTab"
    item 20610 field-own "$sStTab"
    item 20611 field-own "$sStTab"
    item 20612 field-own "$sStTab"
    item 20619 field-own "$sStTab"
    item 20613 field-own "$sStTab"
    item 20614 field-own "$sStTab"
    item 20615 field-own "$sStTab"
    item 20618 field-own "$sStTab"
    item 20620 field-own "$sStTab"
    item 20617 field-own "$sStTab"
    item 20621 field-own "$sStTab"
    item 20622 field-own "$sStTab"
    item 20623 field-own "$sStTab"
    item 20624 field-own "$sStTab"
}

dialog STTABUST {
    style WS_CHILD
    place 0 0 330 200
    control 3010 QVXStatic32 "Nummer:" 7 9 110 8
    control 20609 QVXEdit32 "" 120 7 30 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Gültig ab:" 170 9 50 8
    control 20610 QVXEdit32 "" 225 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Steuersatz %:" 7 26 110 8
    control 20611 QVXEdit32 "" 120 24 40 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Steuerkonto fällig:" 7 43 110 8
    control 20612 QVXEdit32 "" 120 41 60 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Steuerkonto nicht fällig:" 7 60 110 8
    control 20619 QVXEdit32 "" 120 58 60 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXStatic32 "Skontokonto:" 7 77 110 8
    control 20613 QVXEdit32 "" 120 75 60 12 style=WS_TABSTOP|WS_BORDER
    control 3016 QVXStatic32 "Ertragskonto:" 7 94 110 8 name=itStTabSammelTitel
    control 20614 QVXEdit32 "" 120 92 60 12 style=WS_TABSTOP|WS_BORDER
    control 3017 QVXStatic32 "Statistikkonto:" 7 111 110 8
    control 20615 QVXEdit32 "" 120 109 60 12 style=WS_TABSTOP|WS_BORDER
    control 3018 QVXStatic32 "Akontokonto:" 7 128 110 8
    control 20618 QVXEdit32 "" 120 126 60 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXStatic32 "USt-Kennzeichen:" 190 43 75 8
    control 20620 QVXEdit32 "" 270 41 30 12 style=WS_TABSTOP|WS_BORDER
    control 3020 QVXStatic32 "DATEV-Schlüssel:" 190 60 75 8
    control 20617 QVXEdit32 "" 270 58 30 12 style=WS_TABSTOP|WS_BORDER
    control 20621 QVXButton32 "Automatikbuchung" 7 147 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 20622 QVXCombo32 "" 120 145 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3021 QVXStatic32 "Umbuchungskonto:" 7 164 110 8
    control 20623 QVXEdit32 "" 120 162 60 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "Anteil %:" 190 164 75 8
    control 20624 QVXEdit32 "" 270 162 40 12 style=WS_TABSTOP|WS_BORDER
}

layout STTABVST {
    caption "Vorsteuerschlüssel"
    kind page
    number 41
    word 6466
    group 6466
    item 20609 field-own "$sStTab"
    item 20610 field-own "$sStTab"
    item 20611 field-own "$sStTab"
    item 20612 field-own "$sStTab"
    item 20619 field-own "$sStTab"
    item 20613 field-own "$sStTab"
    item 20614 field-own "$sStTab"
    item 20615 field-own "$sStTab"
    item 20616 field-own "$sStTab"
    item 20620 field-own "$sStTab"
    item 20617 field-own "$sStTab"
    item 20621 field-own "$sStTab"
    item 20622 field-own "$sStTab"
    item 20623 field-own "$sStTab"
    item 20624 field-own "$sStTab"
}

dialog STTABVST {
    style WS_CHILD
    place 0 0 330 200
    control 3010 QVXStatic32 "Nummer:" 7 9 110 8
    control 20609 QVXEdit32 "" 120 7 30 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Gültig ab:" 170 9 50 8
    control 20610 QVXEdit32 "" 225 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Steuersatz %:" 7 26 110 8
    control 20611 QVXEdit32 "" 120 24 40 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Steuerkonto fällig:" 7 43 110 8
    control 20612 QVXEdit32 "" 120 41 60 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Steuerkonto nicht fällig:" 7 60 110 8
    control 20619 QVXEdit32 "" 120 58 60 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXStatic32 "Skontokonto:" 7 77 110 8
    control 20613 QVXEdit32 "" 120 75 60 12 style=WS_TABSTOP|WS_BORDER
    control 3016 QVXStatic32 "Aufwandskonto:" 7 94 110 8
    control 20614 QVXEdit32 "" 120 92 60 12 style=WS_TABSTOP|WS_BORDER
    control 3017 QVXStatic32 "Statistikkonto:" 7 111 110 8
    control 20615 QVXEdit32 "" 120 109 60 12 style=WS_TABSTOP|WS_BORDER
    control 3018 QVXStatic32 "Privatanteile:" 7 128 110 8 name=itStTabPrivatTitel
    control 20616 QVXEdit32 "" 120 126 60 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXStatic32 "USt-Kennzeichen:" 190 43 75 8
    control 20620 QVXEdit32 "" 270 41 30 12 style=WS_TABSTOP|WS_BORDER
    control 3020 QVXStatic32 "DATEV-Schlüssel:" 190 60 75 8
    control 20617 QVXEdit32 "" 270 58 30 12 style=WS_TABSTOP|WS_BORDER
    control 20621 QVXButton32 "Automatikbuchung" 7 147 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 20622 QVXCombo32 "" 120 145 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3021 QVXStatic32 "Umbuchungskonto:" 7 164 110 8
    control 20623 QVXEdit32 "" 120 162 60 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "Anteil %:" 190 164 75 8
    control 20624 QVXEdit32 "" 270 162 40 12 style=WS_TABSTOP|WS_BORDER
}

# The fixed accounts of one entry: the carry-forward accounts, the clearing
# and collective accounts, rounding differences and the DATEV sums.
layout FESTKTO {
    caption "Festkonten"
    kind dialog
    number 42
    word 6251
    group 6251
    item 20736 field-own "$sFestKto"
    item 20738 field-own "$sFestKto"
    item 20739 field-own "$sFestKto"
    item 20740 field-own "$sFestKto"
    item 20744 field-own "$sFestKto"
    item 20737 field-own "$sFestKto"
    item 20741 field-own "$sFestKto"
    item 20742 field-own "$sFestKto"
    item 20743 field-own "$sFestKto"
    item 20745 field-own "$sFestKto"
    item 20746 field-own "$sFestKto"
    item 20747 field-own "$sFestKto"
}

dialog FESTKTO {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 190
    caption "Festkonten"
    font "MS Sans Serif" 8
    control 3010 QVXStatic32 "Jahr:" 7 9 140 8
    control 20736 QVXEdit32 "" 150 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Saldovortrag Kunden:" 7 26 140 8
    control 20738 QVXEdit32 "" 150 24 60 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Saldovortrag Lieferanten:" 7 40 140 8
    control 20739 QVXEdit32 "" 150 38 60 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Saldovortrag Sachkonten:" 7 54 140 8
    control 20740 QVXEdit32 "" 150 52 60 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Saldovortrag Mitarbeiter:" 7 68 140 8
    control 20744 QVXEdit32 "" 150 66 60 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXStatic32 "Sammelkto.USt.-Statistik:" 7 85 140 8
    control 20737 QVXEdit32 "" 150 83 60 12 style=WS_TABSTOP|WS_BORDER
    control 3016 QVXStatic32 "Summenvortragskonto:" 7 99 140 8
    control 20741 QVXEdit32 "" 150 97 60 12 style=WS_TABSTOP|WS_BORDER
    control 3017 QVXStatic32 "Sammelkonto Privat/n.abz.:" 7 113 140 8
    control 20742 QVXEdit32 "" 150 111 60 12 style=WS_TABSTOP|WS_BORDER
    control 3018 QVXStatic32 "Nicht abziehbare Kosten:" 7 127 140 8
    control 20743 QVXEdit32 "" 150 125 60 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXStatic32 "Verrechnung IST-Versteuerung:" 7 141 140 8
    control 20745 QVXEdit32 "" 150 139 60 12 style=WS_TABSTOP|WS_BORDER
    control 3020 QVXStatic32 "Interimskonto Zahlungsverk.:" 7 155 140 8
    control 20746 QVXEdit32 "" 150 153 60 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Rundungsdifferenzen:" 7 169 140 8
    control 20747 QVXEdit32 "" 150 167 60 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "Ok" 240 7 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 240 24 55 14 style=WS_TABSTOP
    control 1164 QVXButton32 "Druck..." 240 41 55 14 style=WS_TABSTOP name=itFestKtoDruck
}
