#pragma once
// Writes announce which tables they changed, so that a list screen showing
// one of them refills when it next comes to the front, and only then: an
// open list that nothing changed is not read again.
//
// Every command that writes rows announces its tables once, after its commit:
// the transaction saves, the register dialogs, deletes, imports and the bulk
// deletion. On a server the other programs' writes are announced here too,
// as the server delivers them (see db::Connection::listenForChanges).

#include <QObject>
#include <QStringList>

namespace db {
class Connection;
}  // namespace db

class PerubahanData : public QObject {
    Q_OBJECT
public:
    static PerubahanData& instance();

    // Whether the announced tables hold `tabel` (table names compare without
    // regard to case, as the database does). "*" holds every table.
    static bool kena(const QStringList& diubah, const QString& tabel);

Q_SIGNALS:
    // `tabel`: the tables a write changed, or "*" for every table when the
    // connection was opened again (what was written meanwhile went unheard).
    // `sumber`: the screen whose own write it was and which shows it
    // already; nullptr for everyone's.
    void tabelBerubah(const QStringList& tabel, QObject* sumber);
    // The server connection is broken now: nothing is heard until it is
    // opened again. Said each time the marks are taken while it stays so.
    void tidakTerdengar();
};

void UmumkanPerubahan(const QStringList& tabel, QObject* sumber = nullptr);

// Hears, on a server, what the other programs on the same books write, from
// a connection just opened. Opened again on the same books, it also
// announces every table: what was written meanwhile went unheard; while it
// is broken it says so (PerubahanData::tidakTerdengar). The file has no
// other programs.
void DengarPerubahan(const db::Connection& koneksi);
// What the other programs announced and the program has not yet taken is
// announced now; nothing is asked of the server.
void AmbilPerubahan();
