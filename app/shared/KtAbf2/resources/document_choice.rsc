# The choice list of documents: project, order, entry number, kind, date,
# customer number and short name, on the project key.

browse ABFDOC {
    title "den;Vorgang;Vorgang auswählen"
    table "*ABFDok" key=33795
    columns 16136 16133 16132 16131 16137 16141 16142
}
