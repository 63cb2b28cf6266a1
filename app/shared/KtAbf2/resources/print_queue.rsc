# The print queue's editor: the query row of a queued document, the names
# of the document kinds, the dialog "EditStapel" and its messages.

dictionary part=28 {
    # A queued document with the name of its project.
    composite 6021 {
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocId
            field ABFDocVisType
            field ABFDocErfNr
            field ABFDocAuftragNr
            field ABFDocDatum
            field ABFDocKundenNr
            field ABFDocKundeKurzbez
            field ABFDocProjektNr
        }
        section *ABFProj from="../../../system/KtrWin/resources/dict_order_statistics.rsc" {
            field ABFProjName
        }
    }
}

strings {
  2000 "Angebot" name=sVorgangsartAngebot
  2001 "Auftrag"
  2002 "Lieferschein"
  2003 "Rechnung"
  2004 "Gutschrift"
  2005 "Rechnung+Lief"
  2006 "Stornorechnung"
  2007 "Proformarechnung"
  2008 "Barverkauf"
  2009 "Sammelrechnung"
  2010 "Schlußrechnung"
  2011 "Nachtragsauftrag"
  2012 "Akontoforderung"
  2013 "Rapport"
  2020 "Der Vorgang kann nicht rückgängig gemacht werden.\nSie müssen die selektierten Dokumente später selbst aus der Auftragsbearbeitung heraus drucken.\nSelektierte Vorgänge wirklich löschen?" name=sStapelLoeschenFrage
  2021 "Ein Fehler ist aufgetreten.\nDie selektierten Vorgänge wurden nicht gelöscht." name=sStapelLoeschenFehler
}

layout EDITSTAPEL {
    caption "Druckstapel bearbeiten"
    kind dialog
    number 2050
    word 2050
    group 2050
    item 3000 list b=0
    item 3001 list b=1
    item 3002 button b=2 "Löschen"
    item 3003 button b=3 "Schließen"
}

dialog EDITSTAPEL {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 380 200
    caption "Druckstapel bearbeiten"
    font "MS Sans Serif" 8
    control 3000 QVXList32 "$H$T[70;120;170;215;275;320]Vorgangsart;Erfassungsnr.;Datum;Kundennr.;Projekt;Kurzbez.;Name" 7 7 366 164 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS|LBS_EXTENDEDSEL name=itStapelProjektListe
    control 3001 QVXList32 "$H$T[70;125;180;230]Vorgangsart;Erfassungsnr.;Datum;Kundennr.;Name" 7 7 366 164 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS|LBS_EXTENDEDSEL name=itStapelListe
    control 3002 QVXButton32 "&Löschen" 253 178 56 14 style=WS_TABSTOP name=itStapelLoeschen
    control 3003 QVXButton32 "Schließen" 317 178 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itStapelSchliessen
}
