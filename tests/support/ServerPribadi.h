#pragma once
// A PostgreSQL server of one test alone, started with scripts/pg-server.sh in
// a temporary folder: the test may stop, freeze and restart it, which it may
// never do to the test command's shared server (other tests run on that one
// side by side). The server and its folder go with the object, also when the
// test failed half-way.

#include <QString>

class ServerPribadi {
public:
    // Starts one, reached through a Unix socket in its folder; with `tcp`
    // also on 127.0.0.1, at a port free when it started.
    explicit ServerPribadi(bool tcp = false);
    ~ServerPribadi();
    ServerPribadi(const ServerPribadi&) = delete;
    ServerPribadi& operator=(const ServerPribadi&) = delete;

    // Whether the machine has the PostgreSQL programs: without them a test
    // skips.
    static bool adaProgram();

    bool jalan() const { return !folder_.isEmpty(); }
    // Why it did not start.
    const QString& galat() const { return galat_; }
    // The address of a database on it, as the `postgres` role (through the
    // socket, or over TCP at `port`).
    QString alamat(const QString& database) const;
    QString alamatTcp(const QString& database, int port) const;
    int port() const { return port_; }

    // Makes a database holding every table of the program, named in
    // database.ini beside the program and opened as KoneksiDB (Koneksi()).
    // Answers its address; empty, with galat(), on a failure.
    QString buatBuku(const QString& database = QStringLiteral("buku"));

    // The server as a test needs it: stopped at once, started again,
    // restarted (every session ended), frozen as a hung machine, thawed.
    bool berhenti();
    bool mulaiLagi();
    bool mulaiUlang();
    bool bekukan();
    bool cairkan();

    // A hard crash that loses the end of the server's log, as a power cut
    // does: tahanLog() writes out everything stored so far (CHECKPOINT)
    // and stops the process that writes the log, so the commits that
    // follow stay in the server's memory only; runtuhkan() then kills that
    // process, the server ends every session and recovers from what
    // reached its log, and returns once it accepts sessions again.
    bool tahanLog();
    bool runtuhkan();

    // A free TCP port on the loopback now.
    static int portBebas();

private:
    bool skrip(const QStringList& argumen, QString* keluaran = nullptr);

    QString folder_;
    QString galat_;
    int port_ = 0;
    bool beku_ = false;
    // The log writer tahanLog() stopped (0: none).
    long penulisLog_ = 0;
};
