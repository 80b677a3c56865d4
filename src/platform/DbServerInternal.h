#pragma once
// Inside the server engine: what its files share. DbServer.cpp runs the
// statements and reads their rows; DbServerSql.cpp reads a statement's text;
// DbServerWire.cpp opens the connection and waits on it within the bound,
// and asks as each session starts whether this user writes the commit
// marks (the table tulmira_commit, below), asked again at a mark's first
// refusal (DbServerTransaction.cpp); DbServerTransaction.cpp holds
// transactions, their held-back writes and their commit, and writes each
// writing transaction's mark and reads it back when a COMMIT was cut off;
// DbServerListen.cpp hears and makes the announcements of the tables
// changed; DbServerCopy.cpp loads rows by COPY; DbServerAddress.cpp keeps
// passwords out of addresses and messages; DbServerDialect.cpp speaks the
// server's SQL.

#include "platform/DbEngine.h"

#include <libpq-fe.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace db::server {

// Every writing transaction takes this lock first and keeps it to its end:
// writers follow one another, as BEGIN IMMEDIATE makes them on the file. The
// transaction's id comes with it, so that the server can be asked what
// became of it should the connection break while its COMMIT is on its way.
const char* const kKunciTulis = "SELECT pg_advisory_xact_lock(7135420918), txid_current()";
// The program's own table on the server, which the book's tables never list:
// each session's mark, the id of its last writing transaction, written by
// that transaction itself. A crash that loses the end of the server's log
// loses the transactions there, and their ids may be given again: the
// server then reports another program's commit for a lost one. Only the
// mark tells them apart.
const char* const kTabelTanda = "tulmira_commit";
// When the server last started, or last came back from a crash that ended
// all its sessions (its start time stays then, but its shared statistics
// are reset, which a clean start keeps), as a text: two sessions with no
// start or crash between them read the same.
const char* const kMulaiServer =
    "extract(epoch FROM greatest(pg_postmaster_start_time(), pg_stat_get_bgwriter_stat_reset_time()))::text";
// Made where missing as every session starts, so a book made before it
// gains it. A user the server does not let make it, or write it, saves
// without a mark, as before there was one; a right or the table taken away
// while the program runs is found at the mark's first refusal, and asked
// again here. The first answer says which:
// writing a mark takes each of SELECT, INSERT and UPDATE, asked one by one
// (asked together, the server answers whether any one is held). The
// session's start asks kMulaiServer beside it, for the look-up after a cut
// COMMIT to compare.
const char* const kSiapkanTanda =
    "DO $$BEGIN "
    "CREATE TABLE IF NOT EXISTS tulmira_commit (sesi text PRIMARY KEY, xid bigint NOT NULL, "
    "waktu timestamptz NOT NULL DEFAULT now()); "
    "DELETE FROM tulmira_commit WHERE waktu < now() - interval '30 days'; "
    "EXCEPTION WHEN OTHERS THEN NULL; END$$; "
    "SELECT coalesce((SELECT bool_and(has_table_privilege(t, hak)) FROM to_regclass('tulmira_commit') AS t, "
    "unnest(ARRAY['SELECT', 'INSERT', 'UPDATE']) AS hak), false)";
// The writers' lock, then the mark: one row per session, answering the
// transaction's id in the lock statement's place.
const char* const kKunciBertanda =
    "WITH k AS (SELECT pg_advisory_xact_lock(7135420918)) "
    "INSERT INTO tulmira_commit (sesi, xid) SELECT $1, txid_current() FROM k "
    "ON CONFLICT (sesi) DO UPDATE SET xid = EXCLUDED.xid, waktu = now() RETURNING 1, xid";
const char* const kBacaTanda = "SELECT xid FROM tulmira_commit WHERE sesi = $1";
// Whether kSiapkanTanda's answer `r` keeps marks for this user.
inline bool menulisTanda(const PGresult* r)
{
    return PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && PQnfields(r) >= 1 &&
           std::strcmp(PQgetvalue(r, 0, 0), "t") == 0;
}
// A bounded read's bound ($1, milliseconds) as a setting of the read's own
// transaction: the pipeline's sync ends that transaction, committed or
// rolled back, and the session's own setting is back with it. No statement
// of its own resets the bound, so the bound can never cut its reset. The
// read runs on one process of the server: a list's first rows, looked for
// while the whole list is read beside them, would otherwise scan with the
// processors that read needs. Prepared as each session begins: planned at
// each read, it cost the server a tenth of a millisecond, a tenth of a
// narrow filter's whole read along its index.
const char* const kNamaBatasBaca = "batas_baca";
const char* const kBatasBaca =
    "SELECT set_config('statement_timeout', $1, true), set_config('max_parallel_workers_per_gather', '0', true)";
// What became of a transaction; the server's start goes beside it.
const char* const kNasibTransaksi = "SELECT txid_status($1::bigint)";
// Whether the session $2 still holds transaction $1 waiting for a
// synchronous standby to confirm its COMMIT (wait event SyncRep): the
// server wrote it and holds it back until its copy stands, the promise its
// administrator asked for. Such a session is never ended by the program.
const char* const kMenungguSalinan =
    "EXISTS (SELECT 1 FROM pg_stat_activity WHERE pid = $2::integer AND wait_event = 'SyncRep' "
    "AND backend_xid::text = ($1::bigint % 4294967296)::text)";
const char* const kTransaksiHilang =
    "koneksi ke server database terputus di tengah transaksi; tidak ada yang disimpan";

// The channel on which the programs of one database announce the tables
// their writes changed; the announcement is the tables' names joined by ",".
const char* const kSaluran = "tulmira_perubahan";

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The milliseconds left until `akhir`; none once it has passed.
int sisaWaktu(SteadyClock::time_point akhir);

// Tests see the time every wait on a server gives up at, as the wait
// begins: what the bound of a save comes to, whatever the machine's load.
void amatiTenggat(std::function<void(SteadyClock::time_point)> pengamat);
void laporTenggat(SteadyClock::time_point akhir);

// The first line of libpq's words, without the password.
QString kalimatPertama(const QString& teks, const QString& sandi);

// A URI's own password, to keep it out of any message: the text between
// "user:" and "@".
QString sandiDiAlamat(const QString& uri);
// `teks` with each of the passwords in `sandi` masked.
QString tanpaSandi(QString teks, const QStringList& sandi);

using Hasil = std::unique_ptr<PGresult, decltype(&PQclear)>;

inline bool berhasil(const PGresult* r)
{
    const ExecStatusType s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

// query_canceled: here only ever by a bounded read's statement_timeout.
inline bool dibatalkan(const PGresult* r)
{
    const char* kode = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return kode && std::strcmp(kode, "57014") == 0;
}

// What became of a transaction, by the server's answer to
// "SELECT txid_status(id)": stored, not stored, still open in its session,
// or not known (no answer, or an id too old for the server to remember).
// An id past the server's horizon ("is in the future", SQLSTATE 22023) is
// not stored: after a restart that lost the end of its log the server never
// saw it commit, and the id is given anew from there.
enum class NasibTransaksi { Tersimpan, Batal, Terbuka, TakDiketahui };
NasibTransaksi nasibTransaksi(const PGresult* r);

// A bound value as the server reads it: text it converts to the column's
// type. Null stays null.
QByteArray teksNilai(const QVariant& value);

// A statement's values as libpq takes them: each as text, null for NULL.
struct NilaiKirim {
    explicit NilaiKirim(const QVariantList& params);
    const char* const* data() const { return nilai.data(); }
    QVarLengthArray<QByteArray, 24> teks;
    QVarLengthArray<const char*, 24> nilai;
};

// One statement text, read once: placeholders numbered for the server, and
// what the connection needs to know of it.
struct Perintah {
    QByteArray teks;
    QByteArray nama;  // its prepared name; empty while not prepared
    int nilai = 0;    // how many values it takes
    bool bintang = false;
    bool menulis = false;
    // A query that changes nothing, so it may run again.
    bool membaca = false;
    // The tables it changes, and whether it changes their columns.
    QStringList tabel;
    bool skema = false;
    // Each identifier as the statement spells it, by its lower-case form.
    QHash<QString, QString> ejaan;
    quint64 dipakai = 0;

    // A search for a text anywhere in a value (ILIKE).
    bool mencari = false;

    // Run by no name, planned at each run: a statement reading "*", so that
    // its columns follow the table when another program adds one; and a
    // search, planned with its text, as a text of one or two letters reads
    // the table and a longer one the search index (a plan made once for
    // every text takes the index for both, three times slower for the
    // short ones).
    bool tanpaNama() const { return bintang || mencari; }
    const char* namaJalan() const { return tanpaNama() ? "" : nama.constData(); }
};

// Reads one statement's text.
Perintah baca(const QString& sql);

// A write held back inside a transaction: the statement as the program
// wrote it, and each value as it is sent (none: NULL).
struct TulisanTertunda {
    QString sql;
    std::vector<std::optional<QByteArray>> nilai;
};

// Queues one run of `teks` with its n values: by the prepared statement
// `nama`, behind its PREPARE when `siapkan`, or unnamed (planned as it
// runs) when `nama` is empty. False when libpq refused to queue.
bool antrekan(PGconn* c, const char* nama, const char* teks, bool siapkan, int n, const char* const* nilai);

// A statement of the connection's own, prepared on its first way (in the
// same trip as its first run) and kept for the connection's life.
struct PerintahTetap {
    const char* nama;
    const char* teks;
    bool siap = false;  // prepared on this connection

    // Queues its run, behind its PREPARE when `siapkan`.
    bool kirim(PGconn* c, bool siapkan, int n, const char* const* nilai) const
    {
        return antrekan(c, nama, teks, siapkan, n, nilai);
    }
};

// Opens a session on the server the checked address names, by `akhir`.
// Keepalives notice a network that was cut within the bound, not after the
// system's quarter of an hour.
PGconn* bukaSambungan(const QString& alamat, const QString& password, int batas, SteadyClock::time_point akhir);

class ServerHandle final : public Handle {
public:
    ServerHandle(PGconn* conn, QString uri, QString password, int batas)
        : conn_(conn), uri_(std::move(uri)), password_(std::move(password)), batas_(batas)
    {
    }
    ~ServerHandle() override;
    ServerHandle(const ServerHandle&) = delete;
    ServerHandle& operator=(const ServerHandle&) = delete;
    Engine engine() const override { return Engine::Server; }
    const Dialect& dialect() const override { return serverDialect(); }
    QString location() const override { return uri_; }
    QString key() const override { return password_; }
    bool stillValid() const override { return PQstatus(conn_) == CONNECTION_OK; }
    int timeoutMs() const override { return batas_; }
    qint64 prepared() const override { return disiapkan_; }
    qint64 trips() const override { return perjalanan_; }

    // Statements and their rows, the schema looked up (DbServer.cpp).
    int exec(const QString& sql, const QVariantList& params) override;
    void execScript(const QString& sql) override;
    void execScriptWatched(const QString& sql, const std::function<void()>& meanwhile) override;
    RecordSet query(const QString& sql, const QVariantList& params) override;
    void forEach(const QString& sql, const QVariantList& params,
                 const std::function<void(const QVariantList&)>& callback) override;
    void forEachRaw(const QString& sql, const QVariantList& params,
                    const std::function<void(const RawRow&)>& callback) override;
    // Under the session's statement_timeout (DbServerWithin.cpp). A read
    // given up by `givenUp` leaves its answer to be read before the next
    // request (habiskanTinggalan()).
    bool forEachRawWithin(const QString& sql, const QVariantList& params, int ms,
                          const std::function<void(const RawRow&)>& callback,
                          const std::function<bool()>& givenUp) override;
    // A long read (a list's every row): each row is handed over as it
    // arrives, built while the server still sends the rest, instead of
    // after the whole answer is in and held at once. `givenUp`, asked while
    // the answer is awaited, and a callback that throws end the read there
    // (lepasJawabanPanjang()).
    bool forEachRawYielding(const QString& sql, const QVariantList& params,
                            const std::function<void(const RawRow&)>& callback,
                            const std::function<bool()>& givenUp) override;
    QVariant scalar(const QString& sql, const QVariantList& params) override;
    bool tableExists(const QString& table) override;
    QStringList columns(const QString& table) override;

    // The table's own rowid is left out, as the file has no such column.
    QVector<ColumnSpec> columnSpecs(const QString& table) override;
    QStringList tables() override;
    bool indexExists(const QString& index, const QString& table) override;
    bool uniqueKey(const QString& table, const QString& column) override;
    int cached() override;

    // A failure in the server's words, without the password.
    Error galat(const PGresult* r) const;

    // The connection: opened, its bounded waits, its breaks (DbServerWire.cpp).
    void reconnect() override;

    // The session's limits, on every new connection.
    void mulaiSesi();

    // Transactions, their held-back writes and their commit (DbServerTransaction.cpp).
    // Inside a transaction a write waits to go with the COMMIT, or ahead of
    // the next statement sent, in one trip (see kirimTulisan). Elsewhere, and
    // for anything but a row written, it runs at once.
    void execDeferred(const QString& sql, const QVariantList& params) override;
    bool inTransaction() const override;

    // The BEGIN and the writers' lock wait for the transaction's first
    // statement, to go with it in one trip (see kirimDenganBegin).
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    std::optional<QString> rollbackTo(const QString& savepoint) noexcept override;

    // Announcements of the tables changed (DbServerListen.cpp).
    void listen(std::function<void(const QStringList&)> heard) override;

    // Hands over what other programs announced: whatever the socket holds
    // is read without waiting and without a statement.
    void takeHeard() override;

    // The reconnect calls this once a broken connection stands again (a
    // listening handle also notices it by itself, by the server's process
    // id, when it next takes what arrived): it listens again, and tells the
    // listener that any table may have changed meanwhile, unheard.
    void tersambungLagi();

    // Rows by COPY (DbServerCopy.cpp).
    std::unique_ptr<Loader> load(const QString& table, const QStringList& columns) override;
    class Salinan;

private:
    // Statements and their rows, the schema looked up (DbServer.cpp).
    Perintah& perintah(const QString& sql);
    // The same, refused unless `params` are as many as it takes.
    Perintah& perintahDengan(const QString& sql, const QVariantList& params);
    void buangTerlama();
    // `p` is no longer prepared on this connection: the server drops it.
    void lupakan(Perintah& p);

    // Runs one statement with its values bound. A write outside a
    // transaction takes the writers' lock for itself, as on the file.
    Hasil jalankan(const QString& sql, const QVariantList& params, Perintah** keluar);
    Hasil jalankanSekali(Perintah& p, const char* const* nilai, bool bungkus);
    static bool adalahRencanaBerubah(const PGresult* r);
    Hasil kirim(Perintah& p, const char* const* nilai);
    // forEachRawWithin() in one trip (libpq's pipeline): `p`'s PREPARE when
    // it is not prepared yet, the bound as a setting of the read's own
    // transaction, and `p`. Answers whether the read ended within the bound;
    // nothing when another program changed a table under the prepared
    // statement and `bolehSiapkanLagi`: it is forgotten, to be prepared
    // again. A connection found broken throws as tunggu() does; one whose
    // read's transaction did not end is closed, so the bound never stays.
    // `givenUp` (when set) is asked as the answer is awaited, unless `p` is
    // prepared in the trip (whether it was is the cache's to know): true
    // leaves the answer to habiskanTinggalan() and answers false.
    std::optional<bool> dalamSatuPerjalanan(Perintah& p, const char* const* nilai, int ms,
                                            const std::function<void(const RawRow&)>& callback, bool bolehSiapkanLagi,
                                            const std::function<bool()>& givenUp);

    // forEachRawYielding() once: `p` (prepared first when it is not yet)
    // read row by row. Answers whether the read ended, false when `givenUp`
    // gave it up; nothing when another program changed a table under the
    // prepared statement and `bolehSiapkanLagi`: it is forgotten, to be
    // prepared again.
    std::optional<bool> alirkan(Perintah& p, const char* const* nilai,
                                const std::function<void(const RawRow&)>& callback,
                                const std::function<bool()>& givenUp, bool bolehSiapkanLagi);

    // One try of a read of `p`: its rows to the callback given, and whether
    // it may still prepare its statement again. Answers as alirkan() does.
    using CobaBaca = std::function<std::optional<bool>(const std::function<void(const RawRow&)>& callback,
                                                       bool bolehSiapkanLagi)>;
    // Runs `coba` as every read runs: once more on a new connection when it
    // finds the connection broken (the server restarted since the last
    // statement) before it handed over a row, which the caller would
    // otherwise see twice; once more, prepared again, when another program
    // changed a table under its prepared statement. Answers whether the
    // read ended.
    bool bacaDenganUlang(const Perintah& p, const std::function<void(const RawRow&)>& callback, const CobaBaca& coba);

    // `p` is prepared on this connection as `nama`.
    void tandaiSiap(Perintah& p, const QByteArray& nama);

    // The columns the program sees, and how each reads.
    ServerRows susun(PGresult* r, const Perintah& p) const;

    // A column's name as the file gives it: a table's column as it was
    // created, a name given with AS as the statement spells it.
    QString namaKolom(const PGresult* r, int kolom, const Perintah& p);

    // The spelling a table's column was created with (its comment), else its
    // name on the server.
    QString ejaanTabel(Oid tabel, int kolom);
    static QVariant nilai(const ServerRows& baris, int b, int i);

    // Runs `kirim` (a statement's trip) in a transaction of its own when
    // `bungkus`: a failure, thrown or answered, rolls it back and is thrown;
    // on success `setelah` sees the answer before the COMMIT.
    template <typename Kirim>
    Hasil dalamTransaksiSendiri(bool bungkus, Kirim&& kirim,
                                const std::function<void(PGresult*)>& setelah = {})
    {
        if (bungkus)
            begin();
        Hasil r(nullptr, &PQclear);
        try {
            r = kirim();
            if (!berhasil(r.get()))
                throw galat(r.get());
        } catch (const Error&) {
            if (bungkus)
                rollback();
            throw;
        }
        if (setelah)
            setelah(r.get());
        if (bungkus)
            commit();
        return r;
    }

    // A name for a statement this connection prepares.
    QByteArray namaBaru() { return "s" + QByteArray::number(++nomorNama_); }

    // The connection: opened, its bounded waits, its breaks (DbServerWire.cpp).
    // Sends one request with `kirim` and waits for its whole answer, at most
    // `waktu` ms (the bound by default). A connection that breaks, or a
    // server that does not answer in time, throws (ConnectionLost,
    // TimedOut) and leaves the connection closed, to be opened again by the
    // next statement; a transaction under way is then lost. Any other
    // failure comes back as the server's answer, as PQexec gives it.
    // `menyerah`: as for tungguPipa().
    Hasil tunggu(const std::function<int(PGconn*)>& kirim, int waktu = -1,
                 const std::function<bool()>* menyerah = nullptr);

    // As tunggu() for a pipeline that `kirim` sends, ended by its sync:
    // answers each statement's result in order. `commit`: the pipeline
    // carries the transaction's COMMIT.
    // `menyerah`, asked while the answer is awaited: true gives the read up,
    // its answer left to habiskanTinggalan().
    std::vector<Hasil> tungguPipa(const std::function<int(PGconn*)>& kirim, bool commit = false,
                                  const std::function<bool()>* menyerah = nullptr);

    // Sends with `kirim` and hands each result of the answer to `jawaban`;
    // see tunggu() and tungguPipa().
    void tungguJawaban(const std::function<int(PGconn*)>& kirim, bool commit, int waktu,
                       const std::function<void(Hasil)>& jawaban, const std::function<bool()>* menyerah = nullptr);

    // How an answer's reader waits while the server has sent no more.
    enum class Menunggu { SampaiBatas, Tidak };
    // Reads the results of the request sent on `c` until its answer ends
    // (its last result, or a pipeline's sync, which `tiap` does not get),
    // handing each to `tiap`, which answers whether to read on. While the
    // server has sent no more it waits on the socket up to `akhir` (past it
    // the statement is given up), asking `menyerah` every millisecond when
    // there is one; or, Menunggu::Tidak, reads only what came. Answers
    // false when the rest of the answer is still to come: given up, or not
    // waited for.
    bool bacaJawaban(PGconn* c, SteadyClock::time_point akhir, bool dalamTransaksi, Menunggu menunggu,
                     const std::function<bool()>* menyerah, const std::function<bool(Hasil)>& tiap);

    // Sends what libpq still holds for the server (non-blocking), waiting on
    // the socket no later than `akhir`.
    void kirimHabis(PGconn* c, SteadyClock::time_point akhir, bool dalamTransaksi);

    // One wait while a request is going out: until the socket takes more or
    // the server says something, which is read at once, so that neither side
    // waits on the other.
    void tungguKirim(PGconn* c, SteadyClock::time_point akhir, bool dalamTransaksi);

    // Waits until the socket is ready for `untuk`; past `akhir` the
    // statement is given up.
    short tungguSoket(PGconn* c, short untuk, SteadyClock::time_point akhir, bool dalamTransaksi);
    // The same for an answer to read, asking `menyerah` every millisecond:
    // false once it answers true.
    bool tungguAtauMenyerah(PGconn* c, SteadyClock::time_point akhir, const std::function<bool()>& menyerah);
    // The answer of a read its caller gave up (tinggalan_), read and let
    // go: the server ends that read at its statement_timeout. `tunggu`:
    // waited for within the bound, as any answer (before a request);
    // otherwise only what came is read (the socket's watcher). A
    // connection that breaks meanwhile, or whose read's transaction did not
    // end, is closed, to be opened again by the next statement.
    void habiskanTinggalan(bool tunggu);
    // A long read given up: its answer is let go at once. One whose end
    // came already is read; one still coming goes with the connection,
    // which the next statement opens again. A long read has no time limit,
    // and a server waiting to send rows nobody reads heeds no cancel: it
    // would hold the statement's snapshot and its tables' locks until the
    // connection's next request.
    void lepasJawabanPanjang() noexcept;
    [[noreturn]] void habisWaktu(bool dalamTransaksi);

    // The other end closed the connection while an answer was awaited: the
    // server ended the session, or the network did, not a silence.
    [[noreturn]] void diakhiri(bool dalamTransaksi, const QString& sebab);
    [[noreturn]] void putus(bool dalamTransaksi, const QString& sebab);

    // Lets the connection go; its session's statements go with it.
    void tutup() noexcept;

    // A statement of a transaction that is over for the server
    // (transaksiPutus_): told the refusal that ended it as it began
    // (tolakanAwal_), else that the connection broke.
    [[noreturn]] void transaksiBerakhir() const;

    // Before a statement: a connection found broken outside a transaction
    // is opened again; inside one the transaction is lost, and said so.
    void siapkanSambungan();

    // A new session with the same address and password, within `waktu` ms.
    void sambungUlang(int waktu);

    // Every wait gives up by this time at the latest while it is set: the
    // commit and the look-up after it share one bound.
    class Tenggat {
    public:
        Tenggat(ServerHandle& h, SteadyClock::time_point akhir) : h_(h), semula_(h.tenggat_) { h.tenggat_ = akhir; }
        ~Tenggat() { h_.tenggat_ = semula_; }
        Tenggat(const Tenggat&) = delete;
        Tenggat& operator=(const Tenggat&) = delete;

    private:
        ServerHandle& h_;
        const std::optional<SteadyClock::time_point> semula_;
    };
    // The time a wait of `waktu` ms (the bound when negative) starting now
    // gives up at.
    SteadyClock::time_point akhirTunggu(int waktu) const;

    // The connection in non-blocking mode while one request is under way,
    // and as it was after it, unless it was closed meanwhile.
    class TanpaBlok {
    public:
        TanpaBlok(ServerHandle& h, PGconn* c) : h_(h), c_(c), semula_(PQisnonblocking(c)) { PQsetnonblocking(c, 1); }
        ~TanpaBlok()
        {
            if (h_.conn_ == c_)
                PQsetnonblocking(c_, semula_);
        }
        TanpaBlok(const TanpaBlok&) = delete;
        TanpaBlok& operator=(const TanpaBlok&) = delete;

    private:
        ServerHandle& h_;
        PGconn* const c_;
        const int semula_;
    };

    // Transactions, their held-back writes and their commit (DbServerTransaction.cpp).
    // Sends the BEGIN held back by begin() and the writers' lock, with no
    // statement of the transaction yet. A connection found broken by them
    // lost nothing: it is opened again and the transaction begins there,
    // once (`ulang`: that once is still to come). A transaction that could
    // not begin is lost to its guard.
    void kirimBegin(bool ulang = true);

    // The BEGIN and the writers' lock held back by begin() go with the
    // transaction's first statement `p` (prepared already, or reading "*"
    // and planned as it runs), in one trip. Answers the statement's
    // result, or none when the connection was found broken: the
    // transaction has begun on a new one, where the statement is still to
    // be prepared and run.
    Hasil kirimDenganBegin(const Perintah& p, const char* const* nilai);

    // The BEGIN, the writers' lock (prepared on its first way) and `p`
    // when given, in one trip (libpq's pipeline). The transaction's id is
    // kept, or the transaction ends with the server's first refusal. A
    // refusal of the mark written with the lock (a right taken away, the
    // table dropped while the program runs) has the marks read again
    // (bacaTanda), and the trip is sent once more as a session begun now
    // would send it. Answers p's result (none without `p`).
    Hasil kirimBeginDengan(const Perintah* p, const char* const* nilai);

    // A transaction that could not begin (`sebab`) is over: its statements
    // fail until its guard ends it, told the server's refusal when the
    // server answered.
    void akhiriSebelumMulai(const Error& sebab);

    // Whether this user writes the commit marks, asked anew (kSiapkanTanda,
    // which makes the table where it is missing and the user may).
    // Nothing when the server does not answer it.
    std::optional<bool> bacaTanda();

    // The connection broke while the COMMIT of transaction `xid` (in the
    // session `pid`) was on its way: asks the server, on a new connection
    // and by `akhir` (the end of the commit's own bound), what became of
    // it. Returns when it was stored; throws when it was not
    // (ConnectionLost) or when the server cannot tell (OutcomeUnknown).
    // `bertanda`: the transaction wrote its session's mark, which decides
    // when the server reports its id committed. Without one, `mulai` (the
    // server's start as its session began) decides: a server that started
    // since may have lost the commit and given its id to another.
    void hasilCommit(qint64 xid, int pid, bool bertanda, const QByteArray& mulai, const Error& sebab,
                     SteadyClock::time_point akhir);
    // Whether this session's mark names transaction `xid`, asked within
    // `waktu` ms: stored or not, or unknown with the server's words in
    // *alasan.
    NasibTransaksi tandaBertahan(qint64 xid, int waktu, QString* alasan);

    // Sends the writes held back by execDeferred(), in one trip; their
    // failure is the failure of the statement that follows them.
    void kirimTertunda();

    // Sends the writes held back in one trip (libpq's pipeline), each by its
    // prepared statement, as every other statement runs: a statement this
    // connection has not prepared yet is prepared on the way. With
    // `commit`, the announcement of the tables the transaction changed and
    // the COMMIT go last in the same trip. Answers the server's first
    // refusal, or none; after a refusal nothing later in the trip ran. A
    // connection that breaks, or a server silent past the bound, throws as
    // tunggu() does.
    std::optional<Error> kirimTulisan(bool commit);

    // Announcements of the tables changed (DbServerListen.cpp).
    // Listens on the connection as it stands and watches its socket, so
    // announcements are taken while the program waits for the user.
    bool dengarLagi();

    // After a statement ran: the tables it changed join those its
    // transaction announces on commit. A statement that changed no row
    // changed no table; a schema statement always counts. One that
    // committed on its own outside a transaction announces at once.
    void catatPerubahan(const Perintah& p, PGresult* r);

    // A script inside a transaction adds its tables to the transaction's;
    // outside one it carries its own announcement, answered here to be run
    // as its last statement (a script runs whole or not at all).
    QByteArray pengumumanSkrip(const QString& sql);

    // The statement announcing the tables, ending in "; " so another may
    // follow; empty for none. The names are the program's own identifiers,
    // quoted as a literal all the same.
    static QByteArray pengumuman(const QStringList& tabel);

    // The socket's watcher goes later: it may be the one whose signal runs now.
    void lepasPengamat();

    std::recursive_mutex mutex_;
    PGconn* conn_;
    QString uri_;
    QString password_;
    // How long any statement may wait on the server, in ms.
    int batas_;
    // The id of the transaction begun last (0: none known).
    qint64 xid_ = 0;
    // This handle's name among the marks, and whether its connection's
    // server keeps them: a transaction, begun on the connection it commits
    // on, wrote its mark when this is set.
    const QByteArray sesi_ = QUuid::createUuid().toByteArray(QUuid::Id128);
    bool bertanda_ = false;
    // The server's start (kMulaiServer) as the connection's session began.
    QByteArray mulaiServer_;
    // See Tenggat.
    std::optional<SteadyClock::time_point> tenggat_;
    // The connection broke inside a transaction, which the server rolled
    // back; set until the transaction's guard ends it.
    bool transaksiPutus_ = false;
    // Beside transaksiPutus_: the server refused the transaction's BEGIN
    // or the writers' lock (the book held past the wait, a right missing)
    // on a connection that still stands. Its statements are told this
    // refusal, never a broken connection.
    std::optional<Error> tolakanAwal_;
    // The transaction is begun for the program but its BEGIN not yet sent:
    // it goes with the transaction's first statement.
    bool beginTertunda_ = false;
    QHash<QString, Perintah*> cache_;
    QHash<Oid, QHash<int, QString>> ejaan_;
    quint64 jam_ = 0;
    qint64 nomorNama_ = 0;
    qint64 disiapkan_ = 0;
    qint64 perjalanan_ = 0;
    // The last failure was a statement the server gave up at the session's
    // statement_timeout.
    mutable bool lewatWaktu_ = false;
    // A read given up by its caller is still running on the server, its
    // pipeline's answer not read yet: the connection is idle for the
    // program, and the answer is read before anything else is sent.
    bool tinggalan_ = false;
    // The tables the open transaction changed, announced on its commit.
    QStringList diubah_;
    // Writes of the open transaction not sent yet, in order.
    std::vector<TulisanTertunda> tertunda_;
    // The writers' lock, and the announcement of the tables a transaction
    // changed.
    PerintahTetap kunciTulis_{"kunci_tulis", kKunciTulis};
    PerintahTetap kunciBertanda_{"kunci_bertanda", kKunciBertanda};
    PerintahTetap umumkan_{"umumkan", "SELECT pg_notify($1, $2)"};
    std::function<void(const QStringList&)> dengar_;
    QSocketNotifier* pengamat_ = nullptr;
    int pidDengar_ = 0;
};

}  // namespace db::server
