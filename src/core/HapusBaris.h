#pragma once

#include <QString>

// Shows the first field values of the row whose key column holds the key and
// asks whether to delete it. Answers true only when the user said Yes and
// the row was really deleted.
bool HapusBaris(const QString& tabel, const QString& kunci, short jumlahField,
                const QString& kolomKunci = QStringLiteral("Kode"));
