# The lists of documents: to load a document into the document window
# (DOCLOAD), to choose the order or invoice a new document refers to
# (DOCAUFTRAG) and to choose the document a follow-up document is made of
# (DOCGEN). Columns 10, 20 and 30 are filled by the list: posted mark,
# project name and currency.

toolbar BRDOCLOADTB {
    button 2344 help=2344 "$AÜ&bersicht..._"
    button 2345 help=2345 "$A$M[dbPrint]&Drucken_"
    button 2346 help=2346 "$AF&ertig_"
    button 2347 help=2347 "$A$M[mnuWeitV]&Verarbeiten_"
    button 2348 help=2348 "$AAls &Kopie laden_"
    button 2349 help=2349 "$A$M[mnuDocType]&Auswahl"
    button 2350 help=2350 "$A$M[mnuDocState]&Statusauswahl"
}

toolbar BRDOCGENTB {
    button 2344 help=2344 "$AÜ&bersicht..._"
    button 2345 help=2345 "$A$M[dbPrint]&Drucken_"
    button 2347 help=2347 "$A$M[mnuWeitV]Verarbeiten_"
    button 2348 help=2348 "$AAls &Kopie laden_"
    button 2351 help=2351 "$AK&unde..._"
}

toolbar BRDOCAUFTRAGTB {
    button 2344 help=2344 "$AÜ&bersicht..._"
    button 2351 help=2351 "$AK&unde..._"
}

menu DBPRINT {
  popup "" {
    item 2325 "&Info-Druck"
    item 2326 "&endgültiger Druck"
    item 2327 "&Abschrift"
    separator
    item 2328 "Überweisungsvordruck"
    separator
    item 2329 "Material-Liste"
    item 2330 "Zeitvorgabe-Liste"
  }
}

menu MNUWEITV {
  popup "" {
    item 2331 "zu &Auftrag"
    item 2332 "zu &Lieferschein"
    item 2333 "zu &Rechnung"
  }
}

menu MNUDOCTYPE {
  popup "" {
    item 2334 "(&alle)"
    item 2335 "Angeb&ote"
    item 2336 "A&ufträge"
    item 2337 "&Lieferscheine"
    item 2338 "&Rechnungen"
    item 2339 "A&konti"
    item 2340 "&GU+Storno"
  }
}

menu MNUDOCSTATE {
  popup "" {
    item 2341 "(&alle)"
    item 2342 "&fertig"
    item 2343 "&nicht fertig"
  }
}

browse DOCAUFTRAG {
    title "den;Auftrag;Auftrag auswählen"
    toolbar BrDocAuftragTb
    table "*ABFDok" key=33795
    columns 16132 16137 16141 16142 16136 16229 30 10 20
}

browse DOCLOAD {
    title "den;Vorgang;Vorgang auswählen"
    toolbar BrDocLoadTb
    table "*ABFDok" key=33795
    columns 16133 16132 16131 16137 16141 16142 16136 20 16229 30 10
}

browse DOCGEN {
    title "den;Vorgang;Vorgang auswählen"
    toolbar BrDocGenTb
    table "*ABFDok" key=33795
    columns 16133 16132 16131 16137 16141 16142 16136 20 16229 30 10
}

strings {
  16716 "Der gewählte Vorgang wurde bereits im Rechnungsausgangsbuch gedruckt$cund kann nicht mehr bearbeitet werden." name=sBrRAGedruckt
  16717 "Der gewählte Vorgang wurde bereits fertiggesetzt$cund kann nicht mehr bearbeitet werden." name=sBrFertig
  16738 "$cZur Bearbeitung dieses Vorgangs$cmuß die zugehörige Buchung gelöscht werden.$cFortfahren?" name=sBrBuchungLoeschen
  16760 "Das Dokument ist bereits im Druckstapel.\nSoll es daraus entfernt werden?" name=sBrImDruckstapel
  16767 "zu &Rechnung" name=sBrZuRechnung
  16768 "zu Rechnung mit Lieferschein" name=sBrZuRechnungLief
  16795 "$A$I9[151]F&ertig_" name=sBrFertigSetzen
  16796 "$A$I9[148]F&ertig_" name=sBrFertigZurueck
  3000 "gebucht" name=sBrGebucht
  3001 "Projekt-Bez." name=sBrProjektBez
  3002 "Währung" name=sBrWaehrung
  3003 "die;Rechnung;Rechnung auswählen" name=sBrRechnungTitel
  3004 "$AK&unde: %s_" name=sBrKunde
}
