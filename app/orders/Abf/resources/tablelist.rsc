# Table list of this application definition: the tables that all
# applications share, as the suite's own list names them. Tables of the
# application's own parts join the list as those parts are built.

tablelist ABF {
    include KTRWIN from="../../../system/KtrWin/resources/tablelist.rsc"
}
