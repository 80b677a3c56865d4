#pragma once

#include <QString>

class QObject;

#include <functional>

// Shows the first field values of the row whose key column holds the key and
// asks whether to delete it. Answers true only when the user said Yes and
// the row was really deleted.
//
// `catatan`, when given, is the question's last line. `tolak`, when given,
// may refuse the deletion: its message is shown (no question is asked) and
// nothing is deleted; it is asked again inside the deletion's transaction, so
// a change made while the question was open is not missed. `sumber`, when
// given, is the list that takes the deleted row off itself: the deletion's
// announcement names it, so it reads nothing again for its own deletion.
bool HapusBaris(const QString& tabel, const QString& kunci, short jumlahField,
                const QString& kolomKunci = QStringLiteral("Kode"), const QString& catatan = {},
                const std::function<QString()>& tolak = {}, QObject* sumber = nullptr);
