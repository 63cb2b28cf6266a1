# Reversing the posting of a document: its messages.

strings {
  2500 "Sie haben keine Berechtigung, die Buchung eines Vorgangs zurückzunehmen." name=sStornoKeinRecht
}
