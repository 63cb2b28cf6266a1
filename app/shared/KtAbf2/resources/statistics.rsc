# Statistics and stock of stored documents, and the consistency check of
# order processing with its protocol lines.

strings {
  1800 "Fehler beim Zurücksetzen der Positions-Statistik" name=sStatZuruecksetzenFehler
  1801 "Fehler beim Aktualisieren der Positions-Statistik" name=sStatAktualisierenFehler
  1802 "Fehler beim Aktualisieren der Bestandsstatistik" name=sBestandFehler
  1803 "Fehler beim Aktualisieren der Bewegungsstatistik" name=sBewegungFehler
  1804 "Die bisherigen Summen des Vorgangs konnten nicht gelesen werden." name=sAlteSummenFehler
  1805 "Fehler beim Löschen des Interessenten-Status" name=sInteressentFehler
  1806 "Eine Position des Vorgangs fehlt." name=sPositionFehlt

  1820 "Achtung!\n\nDie Konsistenzprüfung der ABF-Daten kann\neinige Minuten dauern.\n\nMöchten Sie sie jetzt durchführen?" name=sReorgFrage
  1821 "Das Protokoll konnte nicht geöffnet werden." name=sReorgKeinProtokoll
  1822 "---- ABF-Konsistenzprüfung ----\n\n" name=sReorgKopf
  1823 "ABF-Konsistenzprüfung" name=sReorgTitel
  1824 "Artikeldaten reorganisieren\n" name=sReorgArtikeldaten
  1825 "  Datensätze: %d\n" name=sReorgDatensaetze
  1826 "    Satz %s gelöscht\n" name=sReorgSatzGeloescht
  1827 "(Artikel gelöscht)" name=sReorgArtikelGeloescht
  1828 "ABF-Dokumente reorganisieren\n" name=sReorgDokumente
  1829 "    Satz gelöscht: Dokument %ld, Position %ld\n" name=sReorgPositionGeloescht
  1830 "Dokument '%d' nicht gefunden.\nSoll der Positionssatz %d gelöscht werden?" name=sReorgDokumentFehlt
  1831 "Leere Artikelposition im Dokument '%s'.\nSoll der Satz gelöscht werden?" name=sReorgLeerePosition
  1832 "Fehler bei der Prüfung aufgetreten\n" name=sReorgFehlerProtokoll
  1833 "Fehler bei der Prüfung aufgetreten" name=sReorgFehler

  1840 "Artikellieferanten\n" name=sReorgLieferanten
  1841 "Artikellieferanten" name=sReorgLieferantenTitel
  1842 "Artikelmengen\n" name=sReorgArtikelmengen
  1843 "Artikelmengen" name=sReorgArtikelmengenTitel
  1844 "Artikelbewegungen\n" name=sReorgArtikelbewegungen
  1845 "Artikelbewegungen" name=sReorgArtikelbewegungenTitel
  1846 "Stücklisten\n" name=sReorgStuecklisten
  1847 "Stücklisten" name=sReorgStuecklistenTitel
  1848 "Auftragspositionen\n" name=sReorgPositionen
  1849 "Auftragspositionen" name=sReorgPositionenTitel
  1850 "Lagerbewegungsprotokoll zurücksetzen\n" name=sReorgBewegungenZurueck
  1851 "Lagerbewegungsprotokoll zurücksetzen" name=sReorgBewegungenZurueckTitel
  1852 "Lagerbewegung aktualisieren\n" name=sReorgBewegungen
  1853 "Lagerbewegung aktualisieren" name=sReorgBewegungenTitel
  1854 "Artikelmengen zurücksetzen\n" name=sReorgMengenZurueck
  1855 "Artikelmengen zurücksetzen" name=sReorgMengenZurueckTitel
  1856 "Statistik initialisieren\n" name=sReorgStatistikZurueck
  1857 "Statistik initialisieren" name=sReorgStatistikZurueckTitel
  1858 "Statistik aktualisieren\n" name=sReorgStatistik
  1859 "Statistik aktualisieren" name=sReorgStatistikTitel
  1860 "Disponierte Mengen aktualisieren\n" name=sReorgDisponiert
  1861 "Disponierte Mengen aktualisieren" name=sReorgDisponiertTitel
}
