# Strings of the control library.
strings {
  640 "S Div.  "
}
