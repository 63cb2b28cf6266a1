# The inventory control dialog "Inventur"; the company's progress row of the
# stock-taking (*InvFortschritt) belongs to BestellLib's dictionary.

strings {
  14662 "Sie besitzen nicht die nötigen Rechte, um eine Inventur erfassen zu können." name=sKeinRechtErfassen
  14663 "Sie besitzen nicht die nötigen Rechte, um eine Inventur abschließen zu können." name=sKeinRechtAbschliessen
  14664 "Beginnen Sie Ihre Inventur mit dem Erstellen der Inventurliste. Die Inventurliste kann entweder anhand des Artikelstammes (Zählliste), oder als Leerliste, in der Sie Ihre Artikel manuell eintragen, gedruckt werden." name=sInvSchritt1
  14665 "Führen Sie jetzt mit Hilfe der Listen die körperliche Inventur in Ihrem Betrieb durch. Sobald Sie damit fertig sind, kehren Sie in diesen Dialog zurück und geben den ermittelten Istbestand ein." name=sInvSchritt2
  14666 "Nachdem Sie die Mengen aller Artikel eingegeben und gespeichert haben, kehren Sie bitte ebenfalls zu diesem Dialog zurück, um die Inventur abschließen zu können." name=sInvSchritt2b
  14667 "Wählen Sie nun 'Abschließen', um das Inventurprotokoll zu drucken und die Inventur zu beenden." name=sInvSchritt3
  14668 "Nach dem endgültigen Druck der Inventurliste sollten bis zum Inventurabschluß keine Änderungen im Artikelstamm und am Artikelbestand durchgeführt werden." name=sInvSchritt1b
  14669 "Erledigt" name=sInvErledigt
  14671 "Für bearbeitete\nArtikel erledigt" name=sInvTeilsErledigt
}

menu mInvListenDruck {
  popup "" {
      item 2052 "Inventur-&Zählliste..."
      item 2053 "Inventur-&Leerliste..."
  }
}

layout Inventur {
    caption "Inventur durchführen"
    kind dialog
    number 14
    word 7716
    group 7716
    item 3005 button b=1 "$M[mInvListenDruck]&Erstellen"
    item 3009 button b=2 "Ein&geben..."
    item 3013 button b=3 "&Abschließen..."
    item 3016 button b=4 "&Drucken..."
    item 2 button b=5 "Schließen"
}

dialog Inventur {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 220
    caption "Inventur durchführen"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "" 7 7 286 40 name=itInvHinweis1
    control 3002 QVXStatic32 "" 7 49 286 30 name=itInvHinweis2
    control 3000 QVXButton32 "" 7 82 286 28 style=BS_GROUPBOX
    control 3003 QVXStatic32 "Inventurliste erstellen" 14 90 150 8
    control 3004 QVXStatic32 "" 170 88 60 18 name=itInvListeErledigt
    control 3005 QVXButton32 "$M[mInvListenDruck]&Erstellen" 234 88 56 14 style=WS_TABSTOP name=itInvErstellen
    control 3006 QVXButton32 "" 7 112 286 28 style=BS_GROUPBOX
    control 3007 QVXStatic32 "Istbestand nach körperlicher Inventur eingeben" 14 120 150 16
    control 3008 QVXStatic32 "" 170 118 60 18 name=itInvErfassungErledigt
    control 3009 QVXButton32 "Ein&geben..." 234 118 56 14 style=WS_TABSTOP name=itInvEingeben
    control 3010 QVXButton32 "" 7 142 286 28 style=BS_GROUPBOX
    control 3011 QVXStatic32 "Inventur abschließen" 14 150 150 8
    control 3012 QVXStatic32 "" 170 148 60 18
    control 3013 QVXButton32 "&Abschließen..." 234 148 56 14 style=WS_TABSTOP name=itInvAbschliessen
    control 3014 QVXButton32 "" 7 172 286 24 style=BS_GROUPBOX
    control 3015 QVXStatic32 "Aktuelle Lagerbestandsliste drucken" 14 180 150 8
    control 3016 QVXButton32 "&Drucken..." 234 178 56 14 style=WS_TABSTOP name=itInvLagerliste
    control 2 QVXButton32 "Schließen" 234 200 56 14 style=WS_TABSTOP
}
