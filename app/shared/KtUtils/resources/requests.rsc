# The record sets of the HTML pages' XML requests (one query record each),
# the currency table dialog with its row record and the currency calculator.

dictionary part=9 {
    # The five customers with the largest open-item sums.
    record 5013 167 {
        field KundenNr text[51] caption="Kundennummer"
        field KundenName text[51] caption="Kundenname"
        field SumGes currency caption="Summe"
    }
    # The five suppliers with the largest open-item sums.
    record 5014 168 {
        field LiefNr text[51] caption="Lieferantennummer"
        field LiefName text[51] caption="Lieferantenname"
        field LiefSumme currency caption="Summe"
    }
    # The five articles (and years) with the largest turnover.
    record 5015 169 {
        field ArtNummer text[51] caption="Artikelnummer"
        field ArtName text[51] caption="Artikelname"
        field ArtJahr long caption="Jahr"
        field ArtSumPlan currency caption="Plansumme"
        field ArtSumUms currency caption="Gesamtsumme"
    }
    # The suppliers' open items due within the last months.
    record 5016 170 {
        field OPListeKonto text[9] caption="Personennummer"
        field OPListeNummer text[16] caption="OPNummer"
        field OPListeBruttoBetr currency caption="Bruttobetrag"
        field OPListeRestBetr currency caption="Restbetrag"
        field OPListeFaellig double caption="Fällig seit"
    }
    # The ageing of the open items: one count per bucket.
    record 5017 171 {
        field AnalyseName text[51] caption="Name"
        field AnalyseCount long caption="Anzahl"
    }

    # A row of the currency table dialog.
    composite 6027 {
        section $Waehrung {
            field WhrgCode
            field WhrgName
            field WhrgKurs mask="$Fz#"
            field WhrgFloating mask="$Fz%$W[0;1]"
            field WhrgISO
        }
    }
}

strings {
    9740 "Bitte füllen Sie die Zeilen ohne Lücken!" name=sWhrgLuecke
    9741 "Die Währung '%s' hat keine Bezeichnung!" name=sWhrgOhneName
    9742 "Die Währung '%s' wurde zweimal erfaßt!" name=sWhrgDoppelt
    9743 "Die Währung '%s' hat einen Kurswert, der nicht von diesem Programm unterstützt wird!" name=sWhrgKursUngueltig
    9744 "Fehler beim Abspeichern der Kurstabelle - Kurse wurden nicht geändert" name=sWhrgNichtGespeichert
}

# ------------------------------------------------------ currency table

layout WAEHRUNGEX {
    caption "Währungstabelle"
    kind dialog
    number 60
    word 9060
    group 9060
    item 3001 static b=1 "Sie können hier bis zu zwanzig lokale Währungen und deren Kurs zum Euro bzw. Schweizer Franken bestimmen."
    item 20993 grid-composite "#6027"
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
    item 3002 button b=4 "&Löschen"
}

dialog WAEHRUNGEX {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 330 200
    caption "Währungstabelle"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Sie können hier bis zu zwanzig lokale Währungen und deren Kurs zum Euro bzw. Schweizer Franken bestimmen." 7 7 316 18 name=itWhrgHinweis
    control 20993 QVXTable32 "$W[48'Code'|160'Bezeichnung'|80'Kurs'|48'var.'|64'ISO-Code']" 7 28 316 144 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itWhrgTabelle
    control 3002 QVXButton32 "&Löschen" 7 180 60 14 style=WS_TABSTOP name=itWhrgLoeschen
    control 1 QVXButton32 "OK" 200 180 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 263 180 60 14 style=WS_TABSTOP
}

# --------------------------------------------------- currency calculator

layout WAEHRUNGSRECHNER {
    caption "Währungsrechner"
    kind dialog
    number 61
    word 9061
    group 9061
    item 3005 static b=1 "von:"
    item 21122 edit b=2
    item 21120 droplist b=3
    item 3006 static b=4 "aktueller Kurs:"
    item 21121 edit b=5
    item 3007 static b=6 "nach:"
    item 21123 edit b=7
    item 3003 static b=8
    item 3004 button b=9 "..."
    item 1 button b=10 "Übernehmen"
    item 2 button b=11 "Abbrechen"
}

dialog WAEHRUNGSRECHNER {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 86
    caption "Währungsrechner"
    font "MS Sans Serif" 8
    control 3005 QVXStatic32 "von:" 7 9 60 8
    control 21122 QVXEdit32 "" 70 7 70 12 style=WS_TABSTOP|WS_BORDER name=itRechVon
    control 21120 QVXCombo32 "" 146 7 96 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itRechWaehrung
    control 3006 QVXStatic32 "aktueller Kurs:" 7 28 60 8
    control 21121 QVXEdit32 "" 70 26 70 12 style=WS_TABSTOP|WS_BORDER name=itRechKurs
    control 3004 QVXButton32 "..." 146 26 20 12 style=WS_TABSTOP name=itRechTabelle
    control 3007 QVXStatic32 "nach:" 7 47 60 8
    control 21123 QVXEdit32 "" 70 45 70 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY name=itRechNach
    control 3003 QVXStatic32 "" 146 47 96 8 name=itRechZielCode
    control 1 QVXButton32 "Übernehmen" 118 66 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 182 66 60 14 style=WS_TABSTOP
}
