#pragma once
// Writes announce which tables they changed, so that a list screen showing
// one of them refills when it next comes to the front, and only then: an
// open list that nothing changed is not read again.
//
// Every command that writes rows announces its tables once, after its commit:
// the transaction saves, the register dialogs, deletes, imports and the bulk
// deletion.

#include <QObject>
#include <QStringList>

class PerubahanData : public QObject {
    Q_OBJECT
public:
    static PerubahanData& instance();

    // Whether the announced tables hold `tabel` (table names compare without
    // regard to case, as the database does).
    static bool kena(const QStringList& diubah, const QString& tabel);

Q_SIGNALS:
    void tabelBerubah(const QStringList& tabel);
};

void UmumkanPerubahan(const QStringList& tabel);
