#include "core/Hak.h"

#include "core/Global.h"

#include <QRegularExpression>

bool TabelUserKosong()
{
    if (!KoneksiDB.isOpen())
        return false;
    try {
        if (!KoneksiDB.tableExists(QStringLiteral("MasterUser")))
            return true;
        return KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM MasterUser")).toLongLong() == 0;
    } catch (const db::Error&) {
        return false;
    }
}

bool PunyaHak(const QString& kolom)
{
    static const QRegularExpression nama(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (TabelUserKosong())
        return true;
    if (KodeUser.isEmpty() || !nama.match(kolom).hasMatch())
        return false;
    try {
        const db::RecordSet rs = KoneksiDB.query(
            QStringLiteral("SELECT %1 FROM MasterUser WHERE Kode = ? ORDER BY rowid LIMIT 1").arg(kolom), {KodeUser});
        if (rs.isEmpty())
            return false;
        const QVariant nilai = rs.value(0);
        // True as the user editor stores it; a text "True"/"-1" from an
        // imported table counts as well.
        if (nilai.typeId() == QMetaType::QString) {
            const QString t = nilai.toString().trimmed().toLower();
            return t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1");
        }
        return !nilai.isNull() && nilai.toLongLong() != 0;
    } catch (const db::Error&) {
        return false;
    }
}
