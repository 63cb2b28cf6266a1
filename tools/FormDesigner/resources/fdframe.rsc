# The designer's main frame: its menus, bars, settings names and the texts
# of the variant tree, the field list and the editing commands.

menu MAINMENU {
  popup "&Datei" {
    item 57601 "Ö&ffnen...\tStrg+O" name=cmdOeffnen
    item 32805 "Formular aus&wählen" name=cmdFormularAuswaehlen
    item 57603 "S&peichern\tStrg+S" name=cmdSpeichern
    separator
    item 32808 "&Drucken..." name=cmdDrucken
    item 32840 "&Felddefinitionen drucken" name=cmdFelddefinitionenDrucken
    separator
    item 32817 "&Reorganisation" name=cmdReorganisation
    separator
    item 57665 "&Beenden" name=cmdBeenden
  }
  popup "&Bearbeiten" {
    item 57643 "&Rückgängig\tStrg+Entf" name=cmdRueckgaengig
    separator
    item 57635 "&Ausschneiden\tUmschalt+Entf" name=cmdAusschneiden
    item 57634 "&Kopieren\tStrg+C" name=cmdKopieren
    item 57637 "E&infügen\tStrg+V" name=cmdEinfuegen
    item 32795 "&Löschen\tEntf" name=cmdLoeschen
    item 32801 "All&es markieren" name=cmdAllesMarkieren
    separator
    item 32802 "Eigenschaften" name=cmdEigenschaften
    item 32806 "Schriftart" name=cmdSchriftart
    separator
    item 32804 "Nach oben" name=cmdNachOben
    item 32803 "Nach hinten" name=cmdNachHinten
    item 32814 "&Links anordnen" name=cmdLinksAnordnen
    item 32815 "&Rechts anordnen" name=cmdRechtsAnordnen
    item 32819 "&Gleiche Größe" name=cmdGleicheGroesse
    separator
    item 32820 "Zeile einfügen" name=cmdZeileEinfuegen
    item 32821 "Zeile löschen" name=cmdZeileLoeschen
  }
  popup "E&xtras" {
    item 32786 "&Anpassen..." name=cmdAnpassen
    separator
    item 59392 "Allgemein" name=cmdBarAllgemein
    item 32788 "Bearbeiten" name=cmdBarBearbeiten
    item 32787 "Änderungen" name=cmdBarAenderungen
    item 59397 "Variantenbaum" name=cmdBarVariantenbaum
    item 59396 "Felderliste" name=cmdBarFelderliste
    item 59393 "Statusleiste" name=cmdBarStatusleiste
  }
  popup "&?" {
    item 57667 "&Hilfethemen" name=cmdHilfethemen
    separator
    item 57664 "Inf&o..." name=cmdInfo
  }
}

# Context menus of the variant tree (0 to 2), the band views (3) and the
# field list (4).
menu CONTEXTMENUS {
  popup "Formular" {
    item 32779 "Variante einfügen" name=cmdVarianteEinfuegen
  }
  popup "Varianten" {
    item 32776 "Variante löschen" name=cmdVarianteLoeschen
    separator
    item 32783 "Block einfügen" name=cmdBlockEinfuegen
  }
  popup "Blöcker" {
    item 32784 "Block löschen" name=cmdBlockLoeschen
    item 32785 "Block bearbeiten" name=cmdBlockBearbeiten
    item 32839 "Block kopieren" name=cmdBlockKopieren
    separator
    item 32837 "Blockeigenschaften" name=cmdBlockeigenschaften
  }
  popup "Objekte" {
    item 57635 "Ausschneiden"
    item 57634 "Kopieren"
    item 57637 "Einfügen"
    item 32795 "Löschen"
    separator
    item 32802 "Eigenschaften"
    separator
    item 32820 "Zeile einfügen"
    item 32821 "Zeile löschen"
  }
  popup "Felder" {
    item 32836 "Feld&eigenschaften" name=cmdFeldeigenschaften
    separator
    item 32834 "Feld &löschen" name=cmdFeldLoeschen
    item 32835 "Feld hi&nzufügen" name=cmdFeldHinzufuegen
  }
}

# The bars' context menu.
menu BARMENU {
  popup "Leisten" {
    item 59392 "Allgemein"
    item 32788 "Bearbeiten"
    item 32787 "Änderungen"
    item 59397 "Variantenbaum"
    item 59396 "Felderliste"
    item 59393 "Statusleiste"
  }
}

strings {
  # The format bar's and the main tool bar's buttons (status text, then the short name).
  32822 "Schriftart wählen\nSchriftart" name=sFmtSchriftart
  32823 "Schriftgröße wählen\nSchriftgröße" name=sFmtSchriftgroesse
  32824 "Linksbündig ausrichten\nLinksbündig" name=sFmtLinks
  32825 "Zentriert ausrichten\nZentriert" name=sFmtZentriert
  32826 "Rechtsbündig ausrichten\nRechtsbündig" name=sFmtRechts
  32828 "Fett\nFett" name=sFmtFett
  32829 "Kursiv\nKursiv" name=sFmtKursiv
  32830 "Unterstrichen\nUnterstrichen" name=sFmtUnterstrichen
  32809 "Ansicht vergrößern\nVergrößern" name=sZoomIn
  32810 "Ansicht verkleinern\nVerkleinern" name=sZoomOut
  32841 "OLE-Objekt einfügen\nOLE-Objekt" name=sToolOle
  # The form's standard fonts, the first entries of the font-name box.
  61452 "Hintergrundschrift" name=sStandardschrift0
  61453 "Schrift 1" name=sStandardschrift1
  61454 "Schrift 2" name=sStandardschrift2
  61455 "Schrift 3" name=sStandardschrift3
  61456 "Schrift 4" name=sStandardschrift4
  # Settings of the frame, in the order they are read and written.
  61502 "Settings" name=sSettingsSection
  61542 "Proto" name=sSetProto
  61506 "Zoom" name=sSetZoom
  61512 "Grid" name=sSetGrid
  61509 "GridX" name=sSetGridX
  61510 "SnapToGrid" name=sSetSnapToGrid
  61507 "XGRID" name=sSetXGrid
  61508 "YGRID" name=sSetYGrid
  61511 "BlockSync" name=sSetBlockSync
  61513 "LineGrid" name=sSetLineGrid
  61515 "TextBackground" name=sSetTextBackground
  61538 "SaveAlways" name=sSetSaveAlways
  61539 "FastOpen" name=sSetFastOpen
  63051 "InsertOriginal" name=sSetInsertOriginal
  # Bar titles and the status bar.
  61468 "Allgemein" name=sBarAllgemein
  61469 "Bearbeiten" name=sBarBearbeiten
  61549 "Änderungen" name=sBarAenderungen
  61447 "Variantenbaum" name=sBarVariantenbaum
  61448 "Felderliste" name=sBarFelderliste
  57345 "Bereit" name=sBereit
  61523 "Velka QVX Varerizodivazozod" name=sProgrammtitel
  # The variant tree.
  61533 "Mandantenunabhängige Varianten" name=sGlobaleVarianten
  61534 "Mandantenbezogene Varianten" name=sFirmenVarianten
  61498 "Neue Variante" name=sNeueVariante
  61535 "Der Block '%s' existiert schon,\nWollen Sie ihn überschreiben?" name=sBlockExistiert
  61536 "Wollen Sie wirklich den Block '%s' löschen?" name=sBlockLoeschenFrage
  61537 "Wollen Sie wirklich die Variante '%s' löschen?" name=sVarianteLoeschenFrage
  # The field list's groups.
  63016 "Systemfelder" name=sGruppeSystemfelder
  63017 "Blockfelder" name=sGruppeBlockfelder
  63018 "Globale Felder" name=sGruppeGlobaleFelder
  63019 "Allgemeine Kopffelder" name=sGruppeKopffelder
  63020 "Allgemeine Positionsfelder" name=sGruppePositionsfelder
  63021 "Allgemeine Fußfelder" name=sGruppeFussfelder
  # Undo labels and the undo item.
  61494 "Ausschneiden" name=sUndoAusschneiden
  61522 "Schriftart ändern" name=sUndoSchriftart
  61532 "Anordnen" name=sUndoAnordnen
  64800 "Rückgängig-" name=sRueckgaengig
  64801 "Rückgängig nicht möglich" name=sRueckgaengigNicht
  64802 "Strg+Entf" name=sRueckgaengigTaste
  # "Hilfethemen": the suite ships no help files.
  64803 "Zum Formulardesigner gibt es keine Hilfethemen." name=sKeineHilfe
}
