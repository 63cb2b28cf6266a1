# The article dialog: the edit pages of the article list (main data,
# calculation, statistics, picture), their texts and the row of the
# statistics table.

strings {
  7694 "Für diesen Artikel ist noch keine Stückliste vorhanden.\n" name=sStueckNotiz1
  7695 "Eine Stückliste fasst mehrere Artikel zu einem Hauptartikel zusammen.\n" name=sStueckNotiz2
  7696 "Tragen Sie die Unterartikel mit ihrer Menge je Hauptartikel ein.\n" name=sStueckNotiz3
  7697 "Die Preise des Hauptartikels lassen sich aus der Stückliste berechnen,\n" name=sStueckNotiz4
  7698 "mit \"Montieren\" buchen Sie die Unterartikel aus dem Lager in den Hauptartikel.\n" name=sStueckNotiz5
  7699 "Die Stückliste wird mit dem Artikel gespeichert." name=sStueckNotiz6
  7718 "Die Nummer für den Suchschlüssel existiert nicht!$CBitte wählen Sie eine andere Nummer." name=sSuchCodeFehlt
  7721 "100 kg %s" name=sNEKursTitel
  7722 "Langtext zu Artikel '%s' bearbeiten" name=sLangtextTitel
  7723 "Dimensionstext zu Artikel '%s' bearbeiten" name=sDimTextTitel
  7724 "Artikel - Memo" name=sMemoTitel
  7822 "pro [%s]" name=sProEinheit
  7834 "Währung" name=sWaehrung
  7878 "Bitte geben Sie eine Artikelnummer an!" name=sArtNrFehlt
  7881 "Der Umrechnungsfaktor für die alternative Mengeneinheit darf nicht Null sein." name=sAltFaktorNull
  7882 "Grundpreis (%s) inkl. MwSt." name=sGrundpreisTitel
  7884 "mittl. EK [%s]" name=sEkTitel
  7885 "Die Abbildung konnte nicht geladen werden." name=sBildNichtGeladen
  7886 "$lDie Abbildung konnte nicht gespeichert werden. Dies kann folgende Gründe haben:\n- Der Pfad ist zu lang.\n- Die Abbildung konnte nicht vom BMP- in das JPEG-Format konvertiert werden.\n  Bitte versuchen Sie die Konvertierung mit einem externen Bildbearbeitungsprogramm." name=sBildNichtGespeichert
  7887 "Die alte Abbildung konnte nicht gelöscht werden." name=sAltesBildNichtGeloescht
  7888 "Bild auswählen" name=sBildAuswaehlen
  7889 "Bitmap-Dateien (*.bmp)|*.bmp|JPEG-Dateien (*.jpg)|*.jpg" name=sBildFilter
  7890 "Kein Bild" name=sKeinBild
  7895 " Bildpunkte" name=sBildpunkte
  7896 " (neu, wird beim Speichern abgelegt)" name=sBildNeu
}

# The article dialog on its own (from document entry): the texts, OK and
# Cancel. A text button's look says whether the text holds anything.
toolbar TBEDITARTIKEL {
    button 1250 help=1250 "$A$I9[88,89]&Memo_"
    button 1251 help=1251 "$A$I9[88,89]&Langtext_"
    button 1252 help=1252 "$A$I9[88,89]D&imens.text_"
    button 1 help=1 "$A$I9[67,68,69]Ok_"
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
}

dictionary part=1 {
    # One row of the statistics table: a period of a year with its planned
    # and booked figures.
    record 5014 198 {
        field StatZeileJahr long mask="$L[4]" caption="Jahr"
        field StatZeilePeriode long mask="$L[2]" caption="Mon."
        field StatZeilePlanMenge text[16] mask="$L[15]$SR" caption="Menge Plan"
        field StatZeileMenge text[16] mask="$L[15]$SR" caption="Menge"
        field StatZeilePlanUmsatz currency mask="$F#$K[2]" caption="Umsatz Plan"
        field StatZeileUmsatz currency mask="$F#$K[2]" caption="Umsatz"
        field StatZeileRohErloes currency mask="$F#$K[2]" caption="Roherlös"
    }
}

# Main data: names and keys, accounting, prices and working times.
layout ARTIKEL_HAUPT {
    caption "Hauptdaten"
    kind page
    number 1
    word 7700
    group 7700
    item 14720 field-own "*sArtikel"
    item 14721 field-own "*sArtikel"
    item 14722 field-own "*sArtikel"
    item 14776 field-own "*sArtikel"
    item 14768 field-own "*sArtikel"
    item 14727 field-own "*sArtikel"
    item 14732 field-own "*sArtikel"
    item 14775 field-own "*sArtikel"
    item 14728 field-own "*sArtikel"
    item 14733 field-own "*sArtikel"
    item 14759 field-own "*sArtikel"
    item 14756 field-own "*sArtikel"
    item 14734 field-own "*sArtikel"
    item 14735 field-own "*sArtikel"
    item 14736 field-own "*sArtikel"
    item 14737 field-own "*sArtikel"
    item 14738 field-own "*sArtikel"
    item 14739 field-own "*sArtikel"
    item 14740 field-own "*sArtikel"
    item 14778 field-own "*sArtikel"
    item 14779 field-own "*sArtikel"
    item 14780 field-own "*sArtikel"
    item 14741 field-own "*sArtikel"
    item 14742 field-own "*sArtikel"
    item 14743 field-own "*sArtikel"
    item 14774 field-own "*sArtikel"
    item 3004 static b=1
    item 3020 static b=2
    item 3021 static b=3
    item 3022 static b=4
    item 3023 static b=5
    item 3024 static b=6
    item 3025 static b=7
    item 3026 static b=8
    item 3027 static b=9
    item 1247 button b=10 "&Langtext"
    item 1248 button b=11 "D&imens.text"
    item 1249 button b=12 "&Stückliste"
    item 1250 button b=13 "&Memo"
    item 3015 button b=14 "Such&baum..."
}

dialog ARTIKEL_HAUPT {
    style WS_CHILD
    place 0 0 470 276
    control 3000 QVXButton32 "Basisinformationen" 7 3 456 92 style=BS_GROUPBOX
    control 3100 QVXStatic32 "Artikelnummer:" 14 16 70 8
    control 14720 QVXEdit32 "" 88 14 110 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Name:" 14 31 70 8
    control 14721 QVXEdit32 "" 88 29 180 12 style=WS_TABSTOP|WS_BORDER
    control 14722 QVXEdit32 "" 88 43 180 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Suchschlüssel:" 14 60 70 8
    control 3015 QVXButton32 "Such&baum..." 88 57 60 14 style=WS_TABSTOP name=itArtSuchbaum
    control 3004 QVXStatic32 "" 152 60 140 8 name=itArtSuchPfad
    control 3103 QVXStatic32 "Alt. Artikelnr.:" 14 76 70 8
    control 14776 QVXEdit32 "" 88 74 110 12 style=WS_TABSTOP|WS_BORDER
    control 3104 QVXStatic32 "Matchcode:" 296 16 56 8
    control 14768 QVXEdit32 "" 356 14 100 12 style=WS_TABSTOP|WS_BORDER
    control 3105 QVXStatic32 "AGR:" 296 31 56 8
    control 14727 QVXCombo32 "" 356 29 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3106 QVXStatic32 "Preiseinheit:" 296 46 56 8
    control 14732 QVXCombo32 "" 356 44 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 14775 QVXButton32 "Favoriten" 356 62 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3001 QVXButton32 "Buchhaltung" 7 98 456 60 style=BS_GROUPBOX
    control 14728 QVXButton32 "mit L&agerführung" 14 111 100 10 style=WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
    control 7802 QVXButton32 "&rabattfähig" 14 124 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 7803 QVXButton32 "&provisionierbar" 14 137 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3107 QVXStatic32 "Lagerort:" 118 112 56 8 style=WS_GROUP
    control 14733 QVXCombo32 "" 176 110 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3108 QVXStatic32 "Erlösgruppe:" 118 127 56 8
    control 14759 QVXCombo32 "" 176 125 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3109 QVXStatic32 "Umsatzsteuer:" 118 142 56 8
    control 14756 QVXCombo32 "" 176 140 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3020 QVXStatic32 "mittl. EK:" 314 112 60 8 name=itArtEkTitel
    control 14734 QVXEdit32 "" 378 110 76 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXButton32 "Preisfindung" 7 161 456 94 style=BS_GROUPBOX
    control 3110 QVXStatic32 "VK-Preis" 110 172 70 8
    control 3111 QVXStatic32 "Rabatt (%)" 184 172 50 8
    control 3024 QVXStatic32 "Grundpreis inkl. MwSt." 238 172 100 8 name=itArtGrundpreisTitel
    control 3021 QVXStatic32 "VK Gruppe 1" 14 186 92 8 name=itArtVkGruppe1
    control 14735 QVXEdit32 "" 110 184 70 12 style=WS_TABSTOP|WS_BORDER
    control 14738 QVXEdit32 "" 184 184 50 12 style=WS_TABSTOP|WS_BORDER
    control 14778 QVXEdit32 "" 238 184 70 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "VK Gruppe 2" 14 200 92 8 name=itArtVkGruppe2
    control 14736 QVXEdit32 "" 110 198 70 12 style=WS_TABSTOP|WS_BORDER
    control 14739 QVXEdit32 "" 184 198 50 12 style=WS_TABSTOP|WS_BORDER
    control 14779 QVXEdit32 "" 238 198 70 12 style=WS_TABSTOP|WS_BORDER
    control 3023 QVXStatic32 "VK Gruppe 3" 14 214 92 8 name=itArtVkGruppe3
    control 14737 QVXEdit32 "" 110 212 70 12 style=WS_TABSTOP|WS_BORDER
    control 14740 QVXEdit32 "" 184 212 50 12 style=WS_TABSTOP|WS_BORDER
    control 14780 QVXEdit32 "" 238 212 70 12 style=WS_TABSTOP|WS_BORDER
    control 3112 QVXStatic32 "Rabattstaffel:" 14 232 92 8
    control 14774 QVXCombo32 "" 110 230 124 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3113 QVXStatic32 "Arbeitszeit [min.]" 384 172 70 8
    control 3025 QVXStatic32 "Zeit 1" 320 186 60 8 name=itArtZeit1
    control 14741 QVXEdit32 "" 384 184 70 12 style=WS_TABSTOP|WS_BORDER
    control 3026 QVXStatic32 "Zeit 2" 320 200 60 8 name=itArtZeit2
    control 14742 QVXEdit32 "" 384 198 70 12 style=WS_TABSTOP|WS_BORDER
    control 3027 QVXStatic32 "Zeit 3" 320 214 60 8 name=itArtZeit3
    control 14743 QVXEdit32 "" 384 212 70 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "Arbeitszeiten bezogen auf eine Mengeneinheit" 250 232 206 8
    control 1247 QVXButton32 "&Langtext" 7 259 70 14 style=WS_TABSTOP name=itArtLangtext
    control 1248 QVXButton32 "D&imens.text" 81 259 70 14 style=WS_TABSTOP name=itArtDimText
    control 1250 QVXButton32 "&Memo" 155 259 70 14 style=WS_TABSTOP name=itArtMemo
    control 1249 QVXButton32 "&Stückliste" 229 259 70 14 style=WS_TABSTOP name=itArtStueckliste
}

# Calculation: units, quantities in stock, the metal weights and the base
# price unit.
layout ARTIKEL_KALK {
    caption "Kalkulation"
    kind page
    number 2
    word 7701
    group 7701
    item 14729 field-own "*sArtikel"
    item 14730 field-own "*sArtikel"
    item 14765 field-own "*sArtikel"
    item 14766 field-own "*sArtikel"
    item 14767 field-own "*sArtikel"
    item 14758 field-own "*sArtikel"
    item 14757 field-own "*sArtikel"
    item 15233 field-own "*ArtMenge"
    item 15234 field-own "*ArtMenge"
    item 15235 field-own "*ArtMenge"
    item 15236 field-own "*ArtMenge"
    item 15237 field-own "*ArtMenge"
    item 15238 field-own "*ArtMenge"
    item 15239 field-own "*ArtMenge"
    item 14744 field-own "*sArtikel"
    item 14745 field-own "*sArtikel"
    item 14746 field-own "*sArtikel"
    item 14747 field-own "*sArtikel"
    item 14752 field-own "*sArtikel"
    item 14753 field-own "*sArtikel"
    item 14754 field-own "*sArtikel"
    item 14755 field-own "*sArtikel"
    item 14748 field-own "*sArtikel"
    item 14749 field-own "*sArtikel"
    item 14750 field-own "*sArtikel"
    item 14751 field-own "*sArtikel"
    item 14781 field-own "*sArtikel"
    item 14782 field-own "*sArtikel"
    item 3040 static b=1
    item 3041 static b=2
    item 3042 static b=3
    item 3043 static b=4
    item 3044 static b=5
    item 3045 static b=6
    item 3046 static b=7
    item 3047 static b=8
    item 3048 static b=9
    item 3049 static b=10
    item 3050 static b=11
}

dialog ARTIKEL_KALK {
    style WS_CHILD
    place 0 0 470 276
    control 3005 QVXButton32 "Sonstiges" 7 3 220 118 style=BS_GROUPBOX
    control 3120 QVXStatic32 "ME:" 14 16 90 8
    control 14729 QVXCombo32 "" 108 14 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3121 QVXStatic32 "NKS:" 14 31 90 8
    control 14730 QVXEdit32 "" 108 29 30 12 style=WS_TABSTOP|WS_BORDER
    control 3122 QVXStatic32 "alternative ME:" 14 46 90 8
    control 14765 QVXCombo32 "" 108 44 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3123 QVXStatic32 "1 ME = x alt.ME:" 14 61 90 8
    control 14766 QVXEdit32 "" 108 59 60 12 style=WS_TABSTOP|WS_BORDER
    control 3124 QVXStatic32 "Verschnittsatz:" 14 76 90 8
    control 14767 QVXEdit32 "" 108 74 60 12 style=WS_TABSTOP|WS_BORDER
    control 3125 QVXStatic32 "Bewertungssatz:" 14 91 90 8 name=itArtBewertTitel
    control 14758 QVXEdit32 "" 108 89 60 12 style=WS_TABSTOP|WS_BORDER
    control 3126 QVXStatic32 "Provision:" 14 106 90 8 name=itArtProvTitel
    control 14757 QVXCombo32 "" 108 104 112 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3007 QVXButton32 "Mengen" 233 3 230 118 style=BS_GROUPBOX
    control 3130 QVXStatic32 "Minimal:" 240 16 100 8
    control 15233 QVXEdit32 "" 344 14 80 12 style=WS_TABSTOP|WS_BORDER
    control 3131 QVXStatic32 "Melden bei:" 240 30 100 8
    control 15234 QVXEdit32 "" 344 28 80 12 style=WS_TABSTOP|WS_BORDER
    control 3132 QVXStatic32 "Bestand:" 240 44 100 8
    control 15235 QVXEdit32 "" 344 42 80 12 style=WS_TABSTOP|WS_BORDER
    control 3133 QVXStatic32 "disponiert:" 240 58 100 8
    control 15236 QVXEdit32 "" 344 56 80 12 style=WS_TABSTOP|WS_BORDER
    control 3134 QVXStatic32 "bestellt:" 240 72 100 8
    control 15237 QVXEdit32 "" 344 70 80 12 style=WS_TABSTOP|WS_BORDER
    control 3135 QVXStatic32 "verfügbar:" 240 86 100 8
    control 15238 QVXEdit32 "" 344 84 80 12 style=WS_TABSTOP|WS_BORDER
    control 3136 QVXStatic32 "maximal:" 240 100 100 8
    control 15239 QVXEdit32 "" 344 98 80 12 style=WS_TABSTOP|WS_BORDER
    control 3008 QVXButton32 "NE-Kurse" 7 124 456 88 style=BS_GROUPBOX
    control 3040 QVXStatic32 "NE 1" 120 136 70 8 name=itArtNE1
    control 3041 QVXStatic32 "NE 2" 204 136 70 8 name=itArtNE2
    control 3042 QVXStatic32 "NE 3" 288 136 70 8 name=itArtNE3
    control 3043 QVXStatic32 "NE 4" 372 136 70 8 name=itArtNE4
    control 3137 QVXStatic32 "Gewicht [kg]" 14 150 100 8
    control 14744 QVXEdit32 "" 120 148 70 12 style=WS_TABSTOP|WS_BORDER
    control 14745 QVXEdit32 "" 204 148 70 12 style=WS_TABSTOP|WS_BORDER
    control 14746 QVXEdit32 "" 288 148 70 12 style=WS_TABSTOP|WS_BORDER
    control 14747 QVXEdit32 "" 372 148 70 12 style=WS_TABSTOP|WS_BORDER
    control 3044 QVXStatic32 "pro [kg]" 14 165 100 8 name=itArtNEPro
    control 14752 QVXEdit32 "" 120 163 70 12 style=WS_TABSTOP|WS_BORDER
    control 14753 QVXEdit32 "" 204 163 70 12 style=WS_TABSTOP|WS_BORDER
    control 14754 QVXEdit32 "" 288 163 70 12 style=WS_TABSTOP|WS_BORDER
    control 14755 QVXEdit32 "" 372 163 70 12 style=WS_TABSTOP|WS_BORDER
    control 3045 QVXStatic32 "Basispreis" 14 180 100 8 name=itArtNEBasis
    control 14748 QVXEdit32 "" 120 178 70 12 style=WS_TABSTOP|WS_BORDER
    control 14749 QVXEdit32 "" 204 178 70 12 style=WS_TABSTOP|WS_BORDER
    control 14750 QVXEdit32 "" 288 178 70 12 style=WS_TABSTOP|WS_BORDER
    control 14751 QVXEdit32 "" 372 178 70 12 style=WS_TABSTOP|WS_BORDER
    control 3138 QVXStatic32 "Kursbasis [kg]" 14 195 100 8 name=itArtKursbasisTitel
    control 3046 QVXStatic32 "" 120 195 70 8 name=itArtKursbasis1
    control 3047 QVXStatic32 "" 204 195 70 8 name=itArtKursbasis2
    control 3048 QVXStatic32 "" 288 195 70 8 name=itArtKursbasis3
    control 3049 QVXStatic32 "" 372 195 70 8 name=itArtKursbasis4
    control 3006 QVXButton32 "Grundpreis" 7 215 456 40 style=BS_GROUPBOX
    control 3139 QVXStatic32 "Grundpreis ME:" 14 228 90 8
    control 14781 QVXCombo32 "" 108 226 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3050 QVXStatic32 "Grundpreis Faktor:" 184 228 90 8
    control 14782 QVXEdit32 "" 278 226 70 12 style=WS_TABSTOP|WS_BORDER
}

# Planned and booked figures per month.
layout ARTIKEL_STAT {
    caption "Statistik"
    kind page
    number 3
    word 7702
    group 7702
    item 3010 static b=1
    item 15105 grid-own "#5014"
}

dialog ARTIKEL_STAT {
    style WS_CHILD
    place 0 0 470 276
    control 3010 QVXStatic32 "Währung:" 7 6 200 8 name=itArtStatWaehrung
    control 15105 QVXTable32 "$W[56'Jahr'|44'Mon.'|96'Menge Plan'|96'Menge'|96'Umsatz Plan'|96'Umsatz'|96'Roherlös']" \
        7 18 456 250 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itArtStatTabelle
}

# The picture of the article for the web shop.
layout ARTIKEL_PICTURE {
    caption "Abbildung"
    kind page
    number 4
    word 7703
    group 7703
    item 3011 static b=1
    item 3014 static b=2
    item 3012 button b=3 "Bild &hinzufügen..."
    item 3013 button b=4 "Bild &entfernen"
}

dialog ARTIKEL_PICTURE {
    style WS_CHILD
    place 0 0 470 276
    control 3011 QVXStatic32 "Bild zur Anzeige im Web-Shop" 7 6 300 8
    control 3014 QVXStatic32 "Kein Bild" 7 24 456 8 name=itArtBildDatei
    control 1000 QVXPicture32 "" 7 36 456 214 style=WS_BORDER name=itArtBildAnsicht
    control 3012 QVXButton32 "Bild &hinzufügen..." 7 256 90 14 style=WS_TABSTOP name=itArtBildHinzu
    control 3013 QVXButton32 "Bild &entfernen" 101 256 90 14 style=WS_TABSTOP name=itArtBildEntfernen
}
