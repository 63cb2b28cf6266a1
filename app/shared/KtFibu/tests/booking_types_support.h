#pragma once
// Booking types, standard posting texts and tax proposals stored on the
// fixture company for the tests of their searches, lists and dialogs.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/booking_types.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ledger::test {

// A booking type of the mask with its kinds, tax kind and side.
inline ktfibu::BookingType Gevo(LONG number, const char* name, const char* debit, const char* credit,
                                char taxKind = '-', char side = 'S', char mask = 0)
{
    ktfibu::BookingType t;
    t.number = number;
    t.name = name;
    t.debitKinds = debit;
    t.creditKinds = credit;
    t.taxKind = taxKind;
    t.side = side;
    t.mask = mask;
    t.sortNumber = number * 5;
    t.userGroups = 1;
    return t;
}

inline void StoreBookingType(HWND window, const ktfibu::BookingType& type)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$sBuchArt", 1));
    ASSERT_TRUE(r);
    ktfibu::WriteBookingType(r.get(), type);
    ASSERT_TRUE(dbStore(r.get(), ids::KtFibu::BuchArtNr)) << type.number;
}

}  // namespace ledger::test

namespace ledger::test {

inline void StoreStandardText(HWND window, LONG number, const char* text)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$sBuchTxt", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), ids::KtFibu::BuchTxtNummer, &number);
    SetFieldValue(r.get(), ids::KtFibu::BuchTxtText, text);
    ASSERT_TRUE(dbStore(r.get(), ids::KtFibu::BuchTxtNummer)) << number;
}

}  // namespace ledger::test
