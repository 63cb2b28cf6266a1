# Texts of the reversal postings and the private-share postings.

strings {
  6740 "Storno " name=sStornoText
  6741 "Storno AfA" name=sStornoAfABeleg
  6742 "Storno der AfA-Abgrenzungsbuchung" name=sStornoAfAText
}
