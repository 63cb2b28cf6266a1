# The message of a command whose part of the suite is still to come.

strings {
  29901 "Die Funktion \"%s\" ist in dieser Version noch nicht enthalten." name=sNichtEnthalten
}
