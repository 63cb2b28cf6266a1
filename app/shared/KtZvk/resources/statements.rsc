# The bank-statement readers: the online-banking program's MT940 statement,
# its result codes, and the damaged-file messages of every reader.

strings {
  5730 "Die Datei %s konnte nicht gefunden werden.\n" name=sDateiNichtGefunden
  5731 "Fehler beim Lesen der Datei.\n" name=sMt940Lesefehler
  5732 "Kontostandabfrage für %s unter der Bankleitzahl %s.\n\n" name=sMt940Abfrage
  5733 "Es war keine Kontostandsabfrage möglich.\n" name=sMt940Abgelehnt
  5735 "*** DAS KONTO WURDE ÜBERZOGEN! ***\n" name=sMt940Ueberzogen
  5736 "Auftrags-Referenz-Nummer: %s\n" name=sMt940Referenz
  5737 "Kontobezeichnung: %s\n" name=sMt940Konto
  5738 "Auszug Nummer %s\n" name=sMt940AuszugNr
  5739 "Es erfolgt keine Verarbeitung von Kontoauszüge in Fremdwährung.\n" name=sMt940Fremdwaehrung
  5741 "UMSATZSTORNO! " name=sMt940Storno
  5742 "\nEs wurden %d Belege eingelesen.\n" name=sMt940Anzahl
  5743 "Der ZVK-Backup-Pfad existiert nicht!\nEine ZVK-Sicherung kann nicht ausgeführt werden!" name=sMt940OhneBackupPfad
  5810 "Die Datei ist beschädigt und wurde nicht eingelesen.\nZeile %d, Feld %s: %s\n" name=sDateiBeschaedigt
  5811 "Das Datum fehlt oder ist ungültig." name=sMt940KeinDatum
  5812 "Die Soll-/Haben-Kennung fehlt." name=sMt940KeineKennung
  5813 "Der Betrag fehlt oder ist ungültig." name=sMt940KeinBetrag
  5814 "Der Auszug endet ohne Schlusssaldo." name=sMt940OhneSchluss
  5825 "Der Inhalt ist länger, als das Format erlaubt (höchstens %d Zeichen)." name=sMt940ZuLang
  5826 "Der Verwendungszweck des Umsatzes in Zeile %d wurde nach %d Zeichen gekürzt.\n" name=sMt940ZweckGekuerzt
  5816 "Die eingelesenen Umsätze konnten nicht vermerkt werden; es wurde nichts übernommen.\n" name=sUmsaetzeNichtGemerkt
  5817 "Der Datensatz ist unvollständig." name=sSatzUnvollstaendig
  5818 "Die Transaktionsart ist unbekannt." name=sVesrUnbekannteArt
  5819 "Das Feld enthält nicht nur Ziffern." name=sNichtNurZiffern
  5820 "Die Datei endet ohne Totalsatz." name=sVesrOhneTotal
  5790 "Es wurde keine Import-Datei augewählt\n" name=sHbKeineDatei
  5798 "\nEs wurden KEINE Auszüge ab dem letzten Einlesedatum (%d.%d.%d) gefunden.\n" name=sHbKeineNeuenSeit
  5822 "\nEs wurden KEINE neuen Auszüge gefunden.\n" name=sHbKeineNeuen
  5799 "FEHLER: Die Importdatenbank konnte nicht erstellt werden\n" name=sHbKeinSatz
  5800 "Auszug wird für Konto %s bei %s (BLZ %s) eingelesen.\n" name=sHbAuszugFuer
  5801 "FEHLER: Auszug wird von Konto %s bei %s (BLZ %s) eingelesen.\n" name=sHbFalschesKonto
  5802 "Anfangssaldo vom %s in Höhe von %s %s.\n" name=sHbAnfangssaldo
  5803 "___________________________________________________\nValuta: %s " name=sHbValuta
  5804 "___________________________________________________\nFEHLER : Kein korrektes Valuta: %s\nValuta wird auf Tagesdatum gesetzt." name=sHbKeinValuta
  5805 "Betrag: %s %s\n" name=sHbBetrag
  5806 "___________________________________________________\n\r" name=sHbStrich
  5807 "\r\nEndsaldo vom %s in Höhe von %s %s.\n" name=sHbEndsaldo
  5808 "\r\nEs wurden %d Belege eingelesen.\r\n" name=sHbAnzahl
  5901 "Import von StarMoney" name=sHbTitelStarMoney
  5902 "Import von WISO HomeBanking 2.0/ WISO Mein Geld" name=sHbTitelBuhl
  5903 "Import von ZV-light" name=sHbTitelZVLight
  5904 "Import von StarMoney S-Edition" name=sHbTitelStarMoneySE
  5823 "Die Datei ist beschädigt und wurde nicht eingelesen.\n" name=sDateiUnlesbar
  5815 "Bereits eingelesen, nicht noch einmal übernommen: Valuta %s, Betrag %s\n" name=sBereitsEingelesen

  5698 "Die gefundene Datei wurde nicht mit dem ZVK ausgeführt oder enthält keine Kontostandsangaben.\r\n" name=sTs0
  5663 "ONLINE nicht möglich\r\n" name=sTs1
  5664 "Fehler in der Steuerdatei\r\n" name=sTs2
  5665 "Rechenzentrum abwesend (Kein START-Be.)\r\n" name=sTs3
  5666 "Keine gültige TAN in der BANK.DAT\r\n" name=sTs4
  5667 "Fehler bei der Datenaufbereitung\r\n" name=sTs5
  5668 "Fehler beim Datei Öffnen\r\n" name=sTs6
  5669 "Quellbank nicht vorhanden\r\n" name=sTs7
  5670 "Fehler bei der Kontoabfrage\r\n" name=sTs8
  5671 "BLZ in Datenbank nicht gefunden\r\n" name=sTs9
  5672 "PIN1 nicht vorhanden\r\n" name=sTs10
  5674 "Fehler bei Datenübertragung\r\n" name=sTs12
  5675 "NO ENDOK alle Sätze übertragen kein ENDOK erhalten\r\n" name=sTs13
  5676 "Keine Umsatzdaten\r\n" name=sTs14
  5677 "Seite nicht vorhanden\r\n" name=sTs15
  5678 "Falsche Cursorpos.\r\n" name=sTs16
  5679 "Kein 'Absenden'\r\n" name=sTs17
  5680 "PIN nicht geändert\r\n" name=sTs18
  5681 "Script Ausfuehrungs Fehler\r\n" name=sTs19
  5682 "Daurauftrag abgewiesen\r\n" name=sTs20
  5683 "SCR keine TAN abfrage\r\n" name=sTs21
  5684 "SCR keine Ausfüehren\r\n" name=sTs22
  5685 "TAN abgewiesen\r\n" name=sTs23
  5686 "UEB mit END abgewiesen\r\n" name=sTs24
  5687 "Keine 0a Seite gefunden\r\n" name=sTs25
  5688 "Btx Logon fehlgeschlagen\r\n" name=sTs26
  5689 "MODEM.CFG nicht vorhanden\r\n" name=sTs27
  5661 "Summenfehler (z. B. in der Kontonummer, der Bankleitzahl oder dem Endbetrag).\r\n" name=sTs101
  5662 "START-Befehl abgewiesen (TAN, PIN, KTO-Nr. )\r\n" name=sTs102
  5690 "Modem NO CARRIER\r\n" name=sTs201
  5691 "Modem ERROR\r\n" name=sTs202
  5692 "Modem NO DIALTONE\r\n" name=sTs203
  5693 "Modem BUSY\r\n" name=sTs204
  5694 "Modem NO AMSWER\r\n" name=sTs205
  5695 "Port IN USE\r\n" name=sTs206
  5696 "ISDN NO CAPI\r\n" name=sTs300
  5697 "Es ist ein unbekannter Fehler beim ausführen aufgetreten.\r\n" name=sTsUnbekannt
}

# The VESR account of a house bank.
layout VESR {
    caption "Eigenschaften VESR/BESR"
    kind dialog
    number 5617
    word 5617
    group 5617
    item 3001 edit b=1
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog VESR {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 84
    caption "Eigenschaften VESR/BESR"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Bitte geben Sie hier die Kontonummer der Hausbank für das VESR/BESR-Verfahren ein." 7 7 246 16
    control 3002 QVXStatic32 "Konto der Bank" 7 28 70 8
    control 3001 QVXEdit32 "$L[15]" 80 26 90 12 style=WS_TABSTOP|WS_BORDER name=itVesrKonto
    control 1 QVXButton32 "OK" 132 62 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 195 62 58 14 style=WS_TABSTOP
}
