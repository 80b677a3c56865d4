/*
 * Configures the account group for a debt table keyed by Faktur, using one text as both table name
 * and box prefix.
 */
#include "transactions/pattern/FrameTagihan.h"

FrameTagihan::FrameTagihan(const QString& jenis, QWidget* parent)
    : FrameAkun(jenis, jenis, QStringLiteral("Faktur"),
                {{QStringLiteral("Jumlah"), QStringLiteral("Jumlah ") + jenis, true, true},
                 {QStringLiteral("Dibayar"), QStringLiteral("Telah Dibayar"), true, true},
                 {QStringLiteral("Sisa"), QStringLiteral("Sisa"), true, true},
                 {QStringLiteral("Status"), QStringLiteral("Status"), true}},
                {{QStringLiteral("Faktur"), 1800},
                 {QStringLiteral("Jumlah"), 2500},
                 {QStringLiteral("Dibayar"), 2500},
                 {QStringLiteral("Sisa"), 2500}},
                parent)
{
    // From here on the lookup runs through the mirror; both boxes are still empty, so they start
    // out equal.
    TxtKodeCermin = tambahCermin(QStringLiteral("Txt") + jenis + QStringLiteral("Kode"));
}
