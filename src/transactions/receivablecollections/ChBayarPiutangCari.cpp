/*
 * Gives the shared transaction picker its name and its owner.
 */
#include "transactions/receivablecollections/ChBayarPiutangCari.h"

ChBayarPiutangCari::ChBayarPiutangCari(QWidget* pemilik)
    : PickerTransaksi(QStringLiteral("ChBayarPiutangCari"), pemilik)
{
}
