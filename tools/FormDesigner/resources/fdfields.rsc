# The designer's field definitions, their print and the frame's services.
strings {
  61554 "Feld löschen" name=sUndoFeldLoeschen
  61555 "Neues Feld" name=sNeuesFeld
  63023 "Felddefinitionen" name=sFelddefinitionen
  # Data types of fields, by number.
  63024 "String" name=sTyp0
  63025 "Nummer" name=sTyp1
  63026 "Währung" name=sTyp2
  63027 "Datum" name=sTyp3
  63028 "Zeit" name=sTyp4
  63029 "Währung (EMU)" name=sTyp5
}
