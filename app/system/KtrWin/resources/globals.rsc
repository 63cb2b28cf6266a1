# Names of the global values shared by all applications (ids below 20200),
# kept below "Globals\Mandant" of the suite's settings.

strings {
  20000 "Mandant"
  20002 "Mandantendatei"
  20004 "Belegdatum"
  20008 "SystemdatumAlsBelegdatum"
  20009 "BelegdatumAbfragen"
}
