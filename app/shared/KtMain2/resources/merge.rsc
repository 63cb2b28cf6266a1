# Mail merge and labels: the main dialog (also for a list of accounts
# handed in), the selection of the addressees and of the articles of
# labels, and the query record of the buyers of articles.

strings {
  9758 "Hauptdokument öffnen" name=sSerHauptDokOeffnen
  9759 "Serienbrief speichern" name=sSerSpeichern
  7250 "Word-Dokumente (*.docx)|*.docx|" name=sSerFilterWord
  7252 "Der Suchcode '%s' ist ungültig. Bitte geben Sie ihn in der Form 01.02.03 ein." name=sSerSuchcodeFalsch
  7251 "Die Umwandlung in ein Word-Dokument ist fehlgeschlagen (LibreOffice fehlt oder meldete einen Fehler)." name=sSerWordFehler
  9760 "- Serienbriefdruck:\nIm ersten Schritt bestimmen Sie Ihr Hauptdokument. Es wird mit Ihrem Textprogramm geöffnet; speichern Sie es dort, bevor Sie hier 'Ausführen' wählen." name=sSerHilfeStart
  9761 "\n- Etikettendruck:\nWählen Sie im ersten Schritt den Menüpunkt 'Etikettendruck'." name=sSerHilfeEtiketten
  9762 "Erzeugen Sie nun die Importdaten für den Serienbrief oder bearbeiten Sie ihr Dokument. Seriendruckfelder schreiben Sie mit ihrem Spaltentitel in das Hauptdokument, z.B. «Name 1»." name=sSerHilfeNeu
  9764 "Sie können nun Ihr Hauptdokument weiter bearbeiten oder die Importdaten für den Serienbrief erzeugen." name=sSerHilfeBestehend
  9765 "Wählen Sie 'Ausführen' um Ihre Serienbriefe zu erzeugen." name=sSerHilfeAusfuehren
  9766 "Wählen Sie 'Bearbeiten' um die Seriendruckfelder in Ihr neues Dokument einzufügen." name=sSerHilfeListeNeu
  9767 "Erzeugen Sie jetzt die Importdatei, die die Adressen- oder Artikeldaten für Ihre Etiketten enthält." name=sSerHilfeEtikettDaten
  9789 " sort. nach " name=sSerSortNach
  9790 "Kto.Nr:\t" name=sSerKtoNr
  9791 "Art.Nr:\t" name=sSerArtNr
  9792 "Beginn" name=sSerBeginn
  9793 "Ende" name=sSerEnde
  9794 " bis " name=sSerBis
  9795 "PLZ:\t" name=sSerPlz
  9796 "Sel.Kz.:\t" name=sSerSelKz
  9797 "Vertr.:\t" name=sSerVertreter
  9798 "Datum:\t" name=sSerDatum
  9799 "Es konnten keine Anschriften gefunden werden!" name=sSerKeineAnschriften
  9800 "Es wurden keine passenden Datensätze gefunden!\nBitte die Selektion wiederholen." name=sSerKeineDaten
  9952 "Das Hauptdokument konnte nicht geschrieben werden." name=sSerHauptDokFehler
  9953 "Hauptdokument anlegen" name=sSerHauptDokAnlegen
  9954 "Die Serienbriefe konnten nicht erstellt werden:\n" name=sSerMergeFehler
  9955 "Die Importdaten konnten nicht geschrieben werden." name=sSerDatenFehler
  9956 "\n\nGedruckt wird mit den Formularen 'Adressetiketten' und 'Artikeletiketten'; die Adressen oder Artikel wählen Sie unter 'Etiketten'." name=sSerHilfeEtikettDruck
  9957 "Es ist ein Fehler beim Druck der Etiketten aufgetreten!" name=sSerEtikettFehler
  9958 "Das Dokument konnte nicht geöffnet werden:\n" name=sSerOeffnenFehler
}

dictionary part=2 {
    # The buyers of articles: the person fields of the data file with the
    # captions of *sPersKto, the selection code, the article and the first
    # purchase in the range.
    record 6002 166 {
        field PersKtoNummer text[9] mask="$L[8]$SU" caption="Kontonummer"
        field PersKtoAnrede text[82] mask="$L[81]" caption="Anrede"
        field PersKtoZuHaenden text[82] mask="$L[81]" caption="Zu Händen"
        field PersKtoName1 text[42] mask="$L[41]" caption="Name 1"
        field PersKtoName2 text[42] mask="$L[41]" caption="Name 2"
        field PersKtoStrasse text[42] mask="$L[41]" caption="Straße/Postfach"
        field PersKtoLandPlz text[12] mask="$L[11]$SU" caption="PLZ"
        field PersKtoOrt text[36] mask="$L[35]" caption="Ort"
        field PersKtoHausStrasse text[42] mask="$L[41]" caption="Straße (Hausanschrift)"
        field PersKtoHausLandPlz text[12] mask="$L[11]$SU" caption="PLZ (Hausanschrift)"
        field PersKtoHausOrt text[36] mask="$L[35]" caption="Ort (Hausanschrift)"
        field PersKtoAnsprech text[41] mask="$L[40]" caption="Ansprechpartner"
        field PersKtoTelefon text[24] mask="$L[23]" caption="Telefon"
        field PersKtoTelefax text[24] mask="$L[23]" caption="Telefax"
        field PersKtoSelMerkmal text[9] mask="$L[8]$SU" caption="Selektionsmerkmal"
        field ABFStatArtNr text[21] mask="$L[20]" caption="Artikelnummer"
        field Dummy date caption="Kaufdatum"
    }
}

menu MHAUPTDOK {
  popup "" {
    item 1310 "&Neues Hauptdokument erstellen" name=cmdSerNeuesHauptDok
    item 1311 "Bestehendes Hauptdokument ö&ffnen..." name=cmdSerHauptDokOeffnen
    item 1312 "Briefkopf als Hauptdokument &erzeugen" name=cmdSerBriefkopf
    item 1313 "Eti&kettendruck" name=cmdSerEtikettendruck
  }
}

# The same without labels, for the letters to a list of accounts.
menu MHAUPTDOKLISTE {
  popup "" {
    item 1310 "&Neues Hauptdokument erstellen"
    item 1311 "Bestehendes Hauptdokument ö&ffnen..."
    item 1312 "Briefkopf als Hauptdokument &erzeugen"
  }
}

menu METDATEN {
  popup "" {
    item 1314 "Adressetiketten..." name=cmdSerAdressEtiketten
    item 1315 "Artikeletiketten..." name=cmdSerArtikelEtiketten
  }
}

# The steps of a mail merge: main document, data, merging.
layout SERBRIEFMAIN {
    caption "Seriendruck"
    kind dialog
    number 6000
    word 9760
    group 9760
    item 3001 static b=1
    item 3003 button b=2 "$M[MHAUPTDOK]&Hauptdokument"
    item 3004 button b=3 "&Bearbeiten"
    item 3008 button b=4 "Er&zeugen..."
    item 3009 button b=5 "$M[METDATEN]&Etiketten"
    item 3010 static b=6
    item 3011 static b=7
    item 3012 static b=8
    item 3013 static b=9
    item 3014 static b=10
    item 3017 button b=11 "&Ausführen"
    item 2 button b=12 "Schließen"
}

dialog SERBRIEFMAIN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 196
    caption "Seriendruck"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "" 7 7 286 64 name=itSerHilfe
    control 3003 QVXButton32 "$M[MHAUPTDOK]&Hauptdokument" 7 76 90 14 style=WS_TABSTOP name=itSerHauptDok
    control 3004 QVXButton32 "&Bearbeiten" 103 76 90 14 style=WS_TABSTOP name=itSerBearbeiten
    control 3008 QVXButton32 "Er&zeugen..." 199 76 94 14 style=WS_TABSTOP name=itSerErzeugen
    control 3009 QVXButton32 "$M[METDATEN]&Etiketten" 199 76 94 14 style=WS_TABSTOP name=itSerEtiketten
    control 3006 QVXButton32 "Importdaten" 7 96 286 74 style=BS_GROUPBOX name=itSerAuswahlRahmen
    control 3010 QVXStatic32 "" 14 108 272 10 name=itSerZeile1
    control 3011 QVXStatic32 "" 14 120 272 10 name=itSerZeile2
    control 3012 QVXStatic32 "" 14 132 272 10 name=itSerZeile3
    control 3013 QVXStatic32 "" 14 144 272 10 name=itSerZeile4
    control 3014 QVXStatic32 "" 14 156 272 10 name=itSerZeile5
    control 3017 QVXButton32 "&Ausführen" 159 176 64 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itSerAusfuehren
    control 2 QVXButton32 "Schließen" 229 176 64 14 style=WS_TABSTOP
}

# The letters to a list of accounts chosen elsewhere: main document and
# merging only (its main-document menu has no labels command).
layout SERBRIEFAUSLISTE {
    caption "Serienbriefe erstellen"
    kind dialog
    number 6004
    word 9760
    group 9760
    item 3001 static b=1
    item 3003 button b=2 "$M[MHAUPTDOKLISTE]&Hauptdokument"
    item 3004 button b=3 "&Bearbeiten"
    item 3017 button b=4 "&Ausführen"
    item 2 button b=5 "Schließen"
}

dialog SERBRIEFAUSLISTE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 116
    caption "Serienbriefe erstellen"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "" 7 7 286 64
    control 3003 QVXButton32 "$M[MHAUPTDOKLISTE]&Hauptdokument" 7 76 90 14 style=WS_TABSTOP
    control 3004 QVXButton32 "&Bearbeiten" 103 76 90 14 style=WS_TABSTOP
    control 3017 QVXButton32 "&Ausführen" 159 96 64 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Schließen" 229 96 64 14 style=WS_TABSTOP
}

# The addressees of letters and address labels.
layout SERBRIEF {
    caption "Importdaten erzeugen"
    kind dialog
    number 6001
    word 9800
    group 9800
    item 20736 droplist b=1
    item 20864 droplist b=2
    item 3020 edit b=3
    item 3021 edit b=4
    item 3022 edit b=5
    item 3023 edit b=6
    item 3024 edit b=7
    item 3025 edit b=8
    item 3026 edit b=9
    item 3027 edit b=10
    item 3028 edit b=11
    item 3029 edit b=12
    item 1 button b=13 "OK"
    item 2 button b=14 "Abbrechen"
}

dialog SERBRIEF {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 270 154
    caption "Importdaten erzeugen"
    font "MS Sans Serif" 8
    control 3040 QVXStatic32 "Selektion nach:" 7 9 70 8
    control 20736 QVXCombo32 "" 82 7 110 100 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSerArt
    control 3041 QVXStatic32 "Sortierung nach:" 7 25 70 8
    control 20864 QVXCombo32 "" 82 23 110 100 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSerSortierung
    control 3042 QVXButton32 "Bereich" 7 41 256 88 style=BS_GROUPBOX
    control 3043 QVXStatic32 "von" 92 51 40 8
    control 3044 QVXStatic32 "bis" 176 51 40 8
    control 3045 QVXStatic32 "Kontonummer:" 14 64 74 8 name=itSerNummerText
    control 3020 QVXEdit32 "$L[20]" 92 62 80 12 style=WS_TABSTOP|WS_BORDER name=itSerNummerVon
    control 3021 QVXEdit32 "$L[20]" 176 62 80 12 style=WS_TABSTOP|WS_BORDER name=itSerNummerBis
    control 3046 QVXStatic32 "Land/Plz:" 14 80 74 8
    control 3022 QVXEdit32 "$L[11]$SU$SB" 92 78 80 12 style=WS_TABSTOP|WS_BORDER name=itSerPlzVon
    control 3023 QVXEdit32 "$L[11]$SU$SB" 176 78 80 12 style=WS_TABSTOP|WS_BORDER name=itSerPlzBis
    control 3047 QVXStatic32 "Selektionskz.:" 14 96 74 8
    control 3024 QVXEdit32 "$L[8]$SU$SB" 92 94 80 12 style=WS_TABSTOP|WS_BORDER name=itSerSelKzVon
    control 3025 QVXEdit32 "$L[8]$SU$SB" 176 94 80 12 style=WS_TABSTOP|WS_BORDER name=itSerSelKzBis
    control 3048 QVXStatic32 "Vertreter:" 14 112 74 8 name=itSerVertreterText
    control 3026 QVXEdit32 "$L[8]$SU$FK$L[7]$C[M#]$PM$SB" 92 110 80 12 style=WS_TABSTOP|WS_BORDER name=itSerVertreterVon
    control 3027 QVXEdit32 "$L[8]$SU$FK$L[7]$C[M#]$PM$SB" 176 110 80 12 style=WS_TABSTOP|WS_BORDER name=itSerVertreterBis
    control 3049 QVXStatic32 "Kaufdatum:" 14 112 74 8 name=itSerDatumText
    control 3028 QVXEdit32 "$FD" 92 110 80 12 style=WS_TABSTOP|WS_BORDER name=itSerDatumVon
    control 3029 QVXEdit32 "$FD" 176 110 80 12 style=WS_TABSTOP|WS_BORDER name=itSerDatumBis
    control 1 QVXButton32 "OK" 139 135 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 203 135 60 14 style=WS_TABSTOP
}

# The articles of article labels.
layout ARTETIKETTEN {
    caption "Importdaten erzeugen"
    kind dialog
    number 6003
    word 9800
    group 9800
    item 21120 droplist b=1
    item 3050 edit b=2
    item 3051 edit b=3
    item 3052 edit b=4
    item 3053 edit b=5
    item 3054 edit b=6
    item 3055 edit b=7
    item 3056 edit b=8
    item 3057 edit b=9
    item 1 button b=10 "OK"
    item 2 button b=11 "Abbrechen"
}

dialog ARTETIKETTEN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 270 138
    caption "Importdaten erzeugen"
    font "MS Sans Serif" 8
    control 3060 QVXStatic32 "Sortierung nach:" 7 9 70 8
    control 21120 QVXCombo32 "" 82 7 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itEtiSortierung
    control 3061 QVXButton32 "Bereich" 7 25 256 88 style=BS_GROUPBOX
    control 3062 QVXStatic32 "von" 92 35 40 8
    control 3063 QVXStatic32 "bis" 176 35 40 8
    control 3064 QVXStatic32 "Artikelnummer:" 14 48 74 8
    control 3050 QVXEdit32 "$L[20]" 92 46 80 12 style=WS_TABSTOP|WS_BORDER name=itEtiNummerVon
    control 3051 QVXEdit32 "$L[20]" 176 46 80 12 style=WS_TABSTOP|WS_BORDER name=itEtiNummerBis
    control 3065 QVXStatic32 "Name:" 14 64 74 8
    control 3052 QVXEdit32 "$L[50]" 92 62 80 12 style=WS_TABSTOP|WS_BORDER name=itEtiNameVon
    control 3053 QVXEdit32 "$L[50]" 176 62 80 12 style=WS_TABSTOP|WS_BORDER name=itEtiNameBis
    control 3066 QVXStatic32 "AGR:" 14 80 74 8
    control 3054 QVXEdit32 "$L[4]$SU" 92 78 80 12 style=WS_TABSTOP|WS_BORDER name=itEtiGruppeVon
    control 3055 QVXEdit32 "$L[4]$SU" 176 78 80 12 style=WS_TABSTOP|WS_BORDER name=itEtiGruppeBis
    control 3067 QVXStatic32 "Suchbaum:" 14 96 74 8
    control 3056 QVXEdit32 "$L[29]$SB" 92 94 80 12 style=WS_TABSTOP|WS_BORDER name=itEtiSuchcodeVon
    control 3057 QVXEdit32 "$L[29]$SB" 176 94 80 12 style=WS_TABSTOP|WS_BORDER name=itEtiSuchcodeBis
    control 1 QVXButton32 "OK" 139 119 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 203 119 60 14 style=WS_TABSTOP
}
