# The delimited text importer: its texts, the article fields offered for
# assignment and its two wizard pages.

strings {
  8402 "Fehler beim Einlesen der Import-Definitionsdatei" name=sAscDefLesenFehler
  8403 "Fehler beim Schreiben der Import-Definitionsdatei" name=sAscDefSchreibenFehler
  8458 "Die Import-Datei enthält fehlerhaft formatierte Datensätze!" name=sAscFehlerhafteSaetze
  8473 "Textdateien (.txt, .asc, ...)" name=sAscName
  8474 "Mit diesem Import können Sie Daten aus ASCII- oder anderen Textdateien übernehmen. Auf den folgenden Seiten können Sie das Datenformat und die zu übernehmenden Felder wählen." name=sAscBeschreibung
  8476 "Ascii-Dateien (*.asc)|*.asc|Textdateien (*.txt)|*.txt|" name=sAscFilter
  8477 "Import-Definitionsdatei lesen" name=sAscDefLesen
  8478 "Import-Definitionsdatei schreiben" name=sAscDefSchreiben
  8479 "Importdefinitions-Dateien (*.def)|*.def|" name=sAscDefFilter
  8480 "Feld '%1' gekürzt" name=sAscFeldGekuerzt
  8481 "Lieferant '%1' ist nicht im Lieferantenstamm -> Artikel '%2' kann nicht gespeichert werden" name=sAscLieferantFehlt
}

dictionary part=30 {
    # The article fields a delimited text file may fill: the article, its
    # stock figures and its row at the supplier.
    composite 6007 {
        section *sArtikel from="../../../system/KtrWin/resources/dict_articles.rsc" {
            field ArtNr
            field ArtAltArtNr
            field ArtName1
            field ArtName2
            field ArtSuchCode
            field ArtMatchcode
            field ArtGruppe
            field ArtME
            field ArtPE
            field ArtEkQuer
            field ArtLagerort
            field ArtVkPreis
            field ArtVkRabatt
            field ArtUstSatz
            field ArtProvArt
            field ArtBewertSatz
            field ArtErlGrp
            field ArtMemo
            field ArtLangText
            field ArtOptionen
            field ArtRabattStaffel
            field ArtFavorit
        }
        section *ArtMenge from="../../../system/KtrWin/resources/dict_articles.rsc" {
            field ArtMinBestand
            field ArtMeldeBestand
            field ArtMengeNKS
            field ArtBestand
            field ArtBestellt
            field ArtMaxBestand
        }
        section *ArtLief from="../../../system/KtrWin/resources/dict_article_suppliers.rsc" {
            field ArtLiefLiefNr
            field ArtLiefBestellNr
            field ArtBestellMinimum
            field ArtLiefEKPreis
            field ArtEKDatum
            field ArtLiefRabatt
        }
    }
}

dictionary part=31 {
    # The article options of the first page: the default supplier and how
    # the article number is made.
    composite 6001 {
        section ImpArtASCIIHaupt 158 first=2 {
            field ImpHauptLieferantID text[9] mask="$L[8]$SU" caption="L&ieferant"
            field ImpHauptLieferantKurzbez text[21] mask="$L[20]" caption="Kurzbezeichnung"
            field ImpHauptArtAufbau choice mask="$0$[&Artikel-Nummer;Artikel-&Nr+Lieferant;Lieferant+Artikel-N&r]" caption="Artikelnummeraufbau"
        }
    }
}

layout IMPORTWIZASC01 {
    caption "ASCII-Import Optionen"
    kind page
    number 84
    word 8473
    group 8473
    item 3002 radio b=1 "&Tabulator"
    item 3003 radio b=2 "&Komma"
    item 3004 radio b=3 "&Semikolon"
    item 3005 radio b=4 "L&eerzeichen"
    item 3006 radio b=5 "S&onstiges"
    item 3007 edit b=6
    item 3009 droplist b=7
    item 3012 list b=8
    item 3000 groupbox b=12 "Dateiaufbau"
    item 3010 groupbox b=9 "Artikeloptionen"
    item 3011 static b=10
    item 3025 static b=11 "L&ieferant:"
    item 20226 field-own "#6001"
    item 20227 field-own "#6001"
    item 20228 field-own "#6001"
}

dialog IMPORTWIZASC01 {
    style WS_CHILD
    place 0 0 300 170
    control 3000 QVXButton32 "Dateiaufbau" 7 4 286 96 style=BS_GROUPBOX name=itAscDateiaufbau
    control 3001 QVXStatic32 "Trennzeichen:" 14 14 80 8
    control 3002 QVXButton32 "&Tabulator" 14 25 56 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itAscTabulator
    control 3003 QVXButton32 "&Komma" 74 25 46 10 style=BS_AUTORADIOBUTTON name=itAscKomma
    control 3004 QVXButton32 "&Semikolon" 124 25 56 10 style=BS_AUTORADIOBUTTON name=itAscSemikolon
    control 3005 QVXButton32 "L&eerzeichen" 184 25 70 10 style=BS_AUTORADIOBUTTON name=itAscLeerzeichen
    control 3006 QVXButton32 "S&onstiges" 14 38 56 10 style=BS_AUTORADIOBUTTON name=itAscSonstiges
    control 3007 QVXEdit32 "" 76 37 16 12 style=WS_TABSTOP|WS_BORDER name=itAscTrennzeichen
    control 3008 QVXStatic32 "Te&xterkennungszeichen:" 106 39 104 8
    control 3009 QVXCombo32 "" 212 37 74 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itAscQualifier
    control 3012 QVXList32 "$H$T[50;100;150;200;250]Feld 1;Feld 2;Feld 3;Feld 4;Feld 5;Feld 6" 14 52 272 44 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itAscVorschau
    control 3010 QVXButton32 "Artikeloptionen" 7 104 286 62 style=BS_GROUPBOX name=itAscArtikeloptionen
    control 3011 QVXStatic32 "Geben Sie den Lieferanten der Artikel an, wenn die Datei keinen nennt, und wie die Artikelnummer gebildet wird." 14 113 272 16 name=itAscArtikelText
    control 3025 QVXStatic32 "L&ieferant:" 14 133 60 8 name=itAscLieferantLabel
    control 20226 QVXEdit32 "" 76 131 50 12 style=WS_TABSTOP|WS_BORDER name=itAscLieferant
    control 20227 QVXEdit32 "" 130 131 156 12 style=WS_BORDER|ES_READONLY name=itAscLieferantName
    control 20228 QVXCombo32 "" 76 148 150 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itAscArtAufbau
}

layout IMPORTWIZASC02 {
    caption "Feldzuordnung"
    kind page
    number 84
    word 8473
    group 8473
    item 3018 list b=1
    item 3016 list b=2
    item 3017 list b=3
    item 3014 check b=4 "s&ortiert"
    item 3015 check b=5 "&DOS Zeichensatz"
    item 3021 button b=6 "&<"
    item 3022 button b=7 "&>"
    item 3024 button b=8 "< &Voriger Datensatz"
    item 3023 button b=9 "&Nächster Datensatz >"
    item 3019 button b=10 "Definition &Speichern"
    item 3020 button b=11 "Definition &Laden"
}

dialog IMPORTWIZASC02 {
    style WS_CHILD
    place 0 0 300 170
    control 3013 QVXStatic32 "Prüfen Sie bitte die Zuordnung der Datenfelder der Importdatei zu den Feldern im QVX-Programm." 7 4 286 16
    control 3018 QVXList32 "$H$T[18;90]Nr.;Importfeld;Programmfeld" 7 22 180 118 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itAscZuordnung
    control 3021 QVXButton32 "&<" 191 60 16 14 style=WS_TABSTOP name=itAscZuordnen
    control 3022 QVXButton32 "&>" 191 78 16 14 style=WS_TABSTOP name=itAscEntfernen
    control 3016 QVXList32 "$HAufnahmefeld" 211 22 82 104 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itAscFelder
    control 3017 QVXList32 "$HAufnahmefeld" 211 22 82 104 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itAscFelderSortiert
    control 3014 QVXButton32 "s&ortiert" 211 130 82 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itAscSortiert
    control 3015 QVXButton32 "&DOS Zeichensatz" 211 142 82 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itAscDos
    control 3024 QVXButton32 "< &Voriger Datensatz" 7 142 88 12 style=WS_TABSTOP name=itAscVoriger
    control 3023 QVXButton32 "&Nächster Datensatz >" 99 142 88 12 style=WS_TABSTOP name=itAscNaechster
    control 3019 QVXButton32 "Definition &Speichern" 7 156 88 12 style=WS_TABSTOP name=itAscSpeichern
    control 3020 QVXButton32 "Definition &Laden" 99 156 88 12 style=WS_TABSTOP name=itAscLaden
}
