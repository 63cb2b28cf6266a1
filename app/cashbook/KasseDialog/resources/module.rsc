# The cash-book window: its texts, the records of its grid, carry-forward and
# sums, and the window itself. Texts that name the register exist twice: the
# "Kassa" form for Austrian companies.

strings {
  12801 "Selektierte Zeilen können nicht ausgeschnitten/gelöscht werden,\nda der Kassenbestand sonst negativ wird!" name=sLoeschenNegativ
  12811 "Das Buchungsjournal dieser Periode wurde bereits gedruckt.\nSie können keine neue Buchung mehr anfügen." name=sKeineNeueBuchung
  12814 "$fMit dieser Zeile ist der Kassenbestand mit$c$s%s$c$fim Minus!" name=sBestandImMinus
  12256 "Lade Kassenbuchzeile %d" name=sLadeZeile
  12257 "Kasse '%s' laden" name=sKasseLaden
  12258 "Kassenbuch sichern" name=sKassenbuchSichern
  12259 "Speichere Kassenbuchzeile %d" name=sSpeichereZeile
  12260 "Fehler beim Laden der Kassendatei" name=sLadeFehler
  12823 "Zeilen ausschneiden" name=sZeilenAusschneiden
  12824 "Zeilen kopieren" name=sZeilenKopieren
  12826 "Zeilen einfügen" name=sZeilenEinfuegen
  12825 "Die Zeilen aus dem Clipboard können nicht eingefügt werden,\nda der Bestand unterschritten wird !" name=sEinfuegenNegativ
  12827 "Es ist ein Fehler beim Einfügen aufgetreten." name=sEinfuegenFehler
  12833 "Achtung!\nDas Buchungsjournal wurde gedruckt!\nSie können keine neue Zeile mehr einfügen!" name=sJournalGedrucktHinweis
  12834 "Der Kassenbestand wird unterschritten !" name=sBestandUnterschritten
  12835 "Eine Änderung der Sortierung kann später nicht mehr rückgängig gemacht werden.\nWollen Sie trotzdem fortsetzen?" name=sSortierenFrage
  12836 "Fehler beim Schreiben des Memo!" name=sMemoFehler
  12837 "Wollen Sie die selektierte(n) Zeile(n) wirklich löschen ?" name=sLoeschenFrage
  12838 "Wollen Sie die selektierte(n) Zeile(n) wirklich ausschneiden?" name=sAusschneidenFrage
  12844 "Die " name=sArtikelDie
  12845 "Das " name=sArtikelDas
  12846 "Der " name=sArtikelDer
  12847 "Der Betrag darf nicht Null sein !" name=sBetragNull
  12848 " muß vorhanden sein !" name=sMussVorhanden
  12849 "Kein Kassenbuch ausgewählt" name=sKeinKassenbuch
  12850 "Kein Kassabuch ausgewählt" name=sKeinKassabuch
  12851 "Kassabuch" name=sKassabuchTitel
  12852 "Kassenbuch" name=sKassenbuchTitel
  12853 "Kein Beleg ausgewählt !" name=sKeinBeleg
  12854 "Keine Steuer" name=sKeineSteuer
  12855 "VSt" name=sVSt
  12856 "USt" name=sUSt
  12857 "Notiz für Zeile %d" name=sNotizTitel
  12859 "Aktualisiere Erfassung..." name=sAktualisiere
  12876 "Achtung:\n$FSie haben %ld Kassenbuchzeilen,\rdie bereits in der Buchhaltung gebucht wurden,\rgelöscht.\rWollen Sie diese Buchungen auch in der Buchhaltung löschen ?$C" name=sGeloeschteBuchungen
  12879 "Das angegebene Buchungsdatum liegt vor dem Eröffnungsdatum der Kasse.\nEs wird statt dessen das Eröffnungsdatum benutzt." name=sVorEroeffnung
  12880 "Kassabestand" name=sKassabestand
  12881 "Kassabuch &Import..." name=sKassabuchImport
  12882 "Kassabuch &Export..." name=sKassabuchExport
  12883 "&Kassabericht..." name=sKassabericht
  12885 "Sie haben keine Berechtigung, Kassenbuchungen in der Buchhaltung zu ändern." name=sKeinBuchungsrecht
}

# The counter-account dialogs of a line.
strings {
  12829 "$RKonto ist kein Ertragskonto" name=sKeinErtragskonto
  12830 "$RKonto ist kein Aufwandskonto" name=sKeinAufwandskonto
  12873 "Einnahme - Gegenkonto" name=sEinnahmeGegenkonto
  12874 "Ausgabe - Gegenkonto" name=sAusgabeGegenkonto
  12875 "$RUngültiges Sachkonto" name=sUngueltigesSachkonto
  12884 "$RUngültiges Konto" name=sUngueltigesKonto
}

# Search and replace.
strings {
  12877 "Zu suchender Text wurde nicht gefunden !" name=sNichtGefunden
  12878 "Bitte geben Sie etwas im Feld 'Ersetzen durch:' ein !" name=sErsetzenLeer
}

# Reconciling the cash book with the ledger.
strings {
  12800 "Der Anfangssaldo des Kassenkontos und der Eröffnungsbestand der Kasse unterscheiden sich.\nSoll der Kassenbestand angeglichen werden?\nHINWEIS: In diesem Fall wird der Kassenbericht zurückgesetzt!" name=sAnfangssaldoFrage
  12890 "Laden Sie bitte zuerst eine Kasse." name=sErstKasseLaden
  12891 "Mehrere Kassen benutzen das selbe Sachkonto!\nEin Abgleich mit der Buchhaltung ist daher nicht möglich!" name=sMehrereKassen
  12892 "Sie haben %d Buchungen in der Buchhaltung direkt auf das Kassenkonto gebucht." name=sFremdeBuchungen
  12893 "Das Sachkonto in der Buchhaltung enthält Buchungen, die nicht im Kassenbericht vorhanden sind. Soll die Kasse %s mit der Buchhaltung abgeglichen werden?" name=sAbgleichFrage
  12894 "Buchung Nr. %d wurde vor dem Eröffnungsdatum der Kasse angelegt." name=sVorEroeffnungBuchung
  12895 "Buchung Nr. %d hat eine andere Belegwährung als die aktuelle Kasse.\nBuchung wird ignoriert." name=sAndereWaehrung
  12896 "Es wurden %d Buchungen in die Kasse %s eingefügt und %d Einträge %s.\n" name=sAbgleichErgebnis
  12897 "\nDer Eröffnungsbestand wurde geändert." name=sEroeffnungGeaendert
  12898 "Es wurden keine Veränderungen vorgenommen" name=sKeineVeraenderung
  12899 "gelöscht" name=sGeloescht
  12900 "zurückgesetzt" name=sZurueckgesetzt
  12901 "geändert" name=sGeaendert
  12902 "Übergabe Buchhaltung->Kasse" name=sUebergabeHin
  12903 "Übergabe Buchhaltung<-Kasse" name=sUebergabeZurueck
  12904 "\nBarrechnungen der ABF werden automatisch nach dem nächsten Laden der Kasse übernommen." name=sAbfHinweis
}

dictionary part=3 {
    # One line of the cash book as the grid shows it.
    record 5003 155 {
        field tDlgBelegNr text[21] mask="$L[20]" caption="Belegnummer"
        field tDlgBelegDate date mask="$FD" caption="Datum"
        field tDlgBelegArt long mask="$Z$SB" caption="Belegart"
        field tDlgBuchText text[63] mask="$L[62]$SB" caption="Buchungstext"
        field tDlgEinnahme currency mask="$FC$FZ$SR" caption="Einnahmen"
        field tDlgAusgabe currency mask="$FC$FZ$SR" caption="Ausgaben"
        field tDlgStSchl long mask="$N$Z" caption="St.Schl."
        field tDlgVerarb text[2] mask="$L[1]" caption="Status"
    }
    # The carry-forward from the periods before.
    record 5004 157 {
        field tDlgKopfText text[30] caption="Übertrag"
        field tDlgKopfEinnahme currency mask="$FC$FZ$SR" caption="Übertrag Einnahmen"
        field tDlgKopfAusgabe currency mask="$FC$FZ$SR" caption="Übertrag Ausgaben"
        field tDlgKopfRest text[2] caption=""
    }
    # The sums below the lines, one row each: its caption and its amount.
    record 5005 158 {
        field tDlgFussText text[30] caption="Summe"
        field tDlgFussSumme currency mask="$FC$SR" caption="Betrag"
        field tDlgFussRest text[2] caption=""
    }
    # The counter account of a line: a general-ledger account, or a customer
    # or supplier.
    record 5010 163 {
        field tSachKontoNr text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB$FW" caption="Konto-Nr."
    }
    record 5011 164 {
        field tDKKontoNr text[9] mask="$L[8]$SU$FK$L[7]$C[DK#]$PS$SB$FW" caption="Konto-Nr."
    }
    # Search and replace.
    record 5012 165 {
        field tSuchText text[63] mask="$L[62]" caption="Suche nach"
        field tErsetzText text[63] mask="$L[62]" caption="Ersetzen durch"
    }
}

layout DLGKABU {
    caption "Kassenbuch"
    kind dialog
    number 12852
    word 12852
    group 12852
    item 3001 static b=0
    item 20096 grid-own "#5004"
    item 19840 grid-own "#5003"
    item 20224 grid-own "#5005"
}

dialog DLGKABU {
    style WS_CHILD|WS_VISIBLE
    place 0 0 560 360
    caption "Kassenbuch"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "$SF" 7 4 546 10 name=itInfo
    control 20096 QVXTable32 "$C1$R1$W[455|-90|-90|110]" 7 15 546 14 style=WS_BORDER name=itUebertrag
    control 19840 QVXTable32 "$W[65'Belegnr.'|85'Datum'|65'Belegart'|240'Buchungstext'|-90'Einnahmen'|-90'Ausgaben'|-60'St.Schl.'|50'Status']" 7 35 546 270 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|0x0800 name=itZeilen
    control 20224 QVXTable32 "$C1$W[455|-90|200]" 7 311 546 40 style=WS_BORDER name=itSummen
}

layout DLGSACH {
    caption "Gegenkonto"
    kind dialog
    number 12873
    word 12873
    group 12873
    item 20864 field-own "#5010"
    item 1 button b=1 "OK"
    item 2 button b=2 "Abbrechen"
}

dialog DLGSACH {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 70
    caption "Gegenkonto"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Konto-Nr." 7 9 60 8
    control 20864 QVXEdit32 "" 70 7 80 12 style=WS_TABSTOP|WS_BORDER name=itSachKonto
    control 3001 QVXStatic32 "" 7 26 236 10 name=itSachKontoName
    control 1 QVXButton32 "OK" 123 48 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 185 48 58 14 style=WS_TABSTOP
}

layout DLGDK {
    caption "Gegenkonto"
    kind dialog
    number 12874
    word 12874
    group 12874
    item 20992 field-own "#5011"
    item 1 button b=1 "OK"
    item 2 button b=2 "Abbrechen"
}

dialog DLGDK {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 70
    caption "Gegenkonto"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Konto-Nr." 7 9 60 8
    control 20992 QVXEdit32 "" 70 7 80 12 style=WS_TABSTOP|WS_BORDER name=itPersKonto
    control 3001 QVXStatic32 "" 7 26 236 10 name=itPersKontoName
    control 1 QVXButton32 "OK" 123 48 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 185 48 58 14 style=WS_TABSTOP
}

layout DLGSEARCH {
    caption "Suchen"
    kind dialog
    number 12877
    word 12877
    group 12877
    item 21120 field-own "#5012"
    item 3003 check b=1 "&Groß/Kleinschreibung"
    item 3006 radio b=2 "&Vorwärts"
    item 3005 radio b=3 "&Rückwärts"
    item 3007 button b=4 "&Weiter"
    item 2 button b=5 "Abbrechen"
}

dialog DLGSEARCH {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU
    place 0 0 260 74
    caption "Suchen"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "&Suche nach:" 7 9 60 8
    control 21120 QVXEdit32 "" 70 7 120 12 style=WS_TABSTOP|WS_BORDER name=itSuchText
    control 3003 QVXButton32 "&Groß/Kleinschreibung" 7 28 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itGrossKlein
    control 3004 QVXButton32 "Richtung" 122 24 70 42 style=BS_GROUPBOX
    control 3006 QVXButton32 "&Vorwärts" 128 36 60 10 style=WS_TABSTOP|BS_AUTORADIOBUTTON|WS_GROUP name=itVorwaerts
    control 3005 QVXButton32 "&Rückwärts" 128 50 60 10 style=BS_AUTORADIOBUTTON name=itRueckwaerts
    control 3007 QVXButton32 "&Weiter" 196 7 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON|WS_DISABLED name=itWeiter
    control 2 QVXButton32 "Abbrechen" 196 25 58 14 style=WS_TABSTOP
}

layout DLGREPLACE {
    caption "Ersetzen"
    kind dialog
    number 12878
    word 12878
    group 12878
    item 21120 field-own "#5012"
    item 21121 field-own "#5012"
    item 3003 check b=1 "&Groß/Kleinschreibung"
    item 3007 button b=2 "&Weiter"
    item 3009 button b=3 "&Ersetzen"
    item 3010 button b=4 "&Alle ersetzen"
    item 2 button b=5 "Abbrechen"
}

dialog DLGREPLACE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU
    place 0 0 270 84
    caption "Ersetzen"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "&Suche nach:" 7 9 64 8
    control 21120 QVXEdit32 "" 74 7 120 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "Ersetzen &durch:" 7 27 64 8
    control 21121 QVXEdit32 "" 74 25 120 12 style=WS_TABSTOP|WS_BORDER name=itErsetzText
    control 3003 QVXButton32 "&Groß/Kleinschreibung" 7 46 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3007 QVXButton32 "&Weiter" 204 7 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON|WS_DISABLED
    control 3009 QVXButton32 "&Ersetzen" 204 25 60 14 style=WS_TABSTOP name=itErsetzen
    control 3010 QVXButton32 "&Alle ersetzen" 204 43 60 14 style=WS_TABSTOP name=itAlleErsetzen
    control 2 QVXButton32 "Abbrechen" 204 61 60 14 style=WS_TABSTOP
}

layout FIBUFRAGE {
    caption "Abgleich zwischen Finanzbuchhaltung und Kassenbuch"
    kind dialog
    number 12892
    word 12892
    group 12892
    item 3000 static b=0
    item 3001 static b=1
    item 3002 static b=2
    item 3003 static b=3
    item 3004 check b=4 "Buchungen der Buchhaltung in die Kasse aufnehmen"
    item 3007 check b=5 "Wenn Kassenzeilen in der Buchhaltung gelöscht wurden:"
    item 3005 radio b=6 "Gelöschte Buchungen auch in der Kasse löschen"
    item 3006 radio b=7 "Gelöschte Buchungen in der Kasse auf 'nicht gebucht' zurücksetzen"
    item 1 button b=8 "OK"
    item 2 button b=9 "Abbrechen"
}

dialog FIBUFRAGE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 170
    caption "Abgleich zwischen Finanzbuchhaltung und Kassenbuch"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "" 7 7 286 18 name=itAbglAnzahl
    control 3002 QVXStatic32 "" 7 27 286 26 name=itAbglFrage
    control 3003 QVXStatic32 "Sie müssen dann alle Perioden über Report/Kassenbericht erneut ausdrucken." 7 55 286 18 name=itAbglHinweis
    control 3001 QVXStatic32 "Bitte stellen Sie die Optionen für den Abgleich ein:" 7 76 286 8
    control 3004 QVXButton32 "Buchungen der Buchhaltung in die Kasse aufnehmen" 14 88 276 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itAbglAufnehmen
    control 3007 QVXButton32 "Wenn Kassenzeilen in der Buchhaltung gelöscht wurden:" 14 102 276 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itAbglGeloeschte
    control 3005 QVXButton32 "Gelöschte Buchungen auch in der Kasse löschen" 26 116 264 10 style=WS_TABSTOP|BS_AUTORADIOBUTTON|WS_GROUP name=itAbglLoeschen
    control 3006 QVXButton32 "Gelöschte Buchungen in der Kasse auf 'nicht gebucht' zurücksetzen" 26 130 264 10 style=BS_AUTORADIOBUTTON name=itAbglZuruecksetzen
    control 1 QVXButton32 "OK" 173 150 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 235 150 58 14 style=WS_TABSTOP
}

# Every line of every cash book in key order (register, period, running
# number), to look at and search.
browse BRKABU {
    title "das;Kassenbuch;Kassenbuch"
    help 6324
    table "$tKasBuch" key=0x8400
    columns 19602 19603 19592 19601 19610 19584 19585 19586 19587 19588 19589 19591 19611
}
