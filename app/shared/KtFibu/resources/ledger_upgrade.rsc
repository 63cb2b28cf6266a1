# The texts of the upgrade of the ledger tables and the version corrections.

strings {
  6439 "Korrektur der Saldovorträge kann nicht durchgeführt werden, \n da Perioden des ersten Buchungsjahres abgeschlossen wurden!" name=sKorrSvAbgeschlossen
  6440 "Die Kopie des Mandanten für das Update konnte nicht angelegt werden." name=sUpdateKopieFehlt
  6441 "Korrektur der Saldovorträge: Buchung %ld (Konto %s, OP %s) gelöscht und neu gebucht" name=sProtKorrSv
}
