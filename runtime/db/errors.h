#pragma once
// Error numbers of the database layer, as dbError and dbErrorState give them.

enum : int {
    DBERR_NONE = 0,
    DBERR_OPEN = 1,        // a database or table cannot be opened
    DBERR_SQL = 2,         // an SQL text cannot be read or run
    DBERR_NOTFOUND = 3,    // no such row, file or position
    DBERR_LOCKED = 4,      // held by another workstation, window or record
    DBERR_DUPLICATE = 5,   // a row with that key exists
    DBERR_TRANS = 6,       // transaction calls out of order
    DBERR_IO = 7,          // disk or file failure
    DBERR_CORRUPT = 8,     // the file is no database or is damaged
    DBERR_READONLY = 9,    // write through a record opened for reading
    DBERR_NOCURRENT = 10,  // no current row to update, delete or step from
    DBERR_ARG = 11,        // a bad argument (null record, unknown key, ...)
};

