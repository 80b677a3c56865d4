// The server engine's transactions: begun with the writers' lock, writes
// held back to go with the next statement or the COMMIT in one trip, and
// what became of a COMMIT whose connection broke asked of the server.
//
// A cut COMMIT is told by two things. The server's txid_status says whether
// the transaction's id committed; but a crash that loses the end of the
// server's log loses the commits there, and their ids are given again, so
// "committed" may be another computer's transaction. The commit mark
// settles it: every writing transaction writes its session's row in the
// program's own table tulmira_commit (kTabelTanda, kKunciBertanda) in the
// same statement as the writers' lock, and the look-up reads it back
// (tandaBertahan): the mark names the id only when this transaction
// committed. A user who may not write the marks (asked as each session
// starts, mulaiSesi, and again when a mark is refused, kirimBeginDengan) gets
// an unknown outcome (OutcomeUnknown) for a committed id when the server
// started, or came back from a crash, since its session began. The COMMIT
// and the look-up share one bound (commit()). A COMMIT the server holds
// until its synchronous standby confirms the copy is never cut short by the
// program: past the bound it cannot be told yet (AwaitingStandby).

#include "platform/DbServerInternal.h"

#include <cstdlib>
#include <thread>
#include <utility>

namespace db::server {

void ServerHandle::execDeferred(const QString& sql, const QVariantList& params)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    const Perintah& p = perintah(sql);
    if (!p.menulis || !inTransaction()) {
        exec(sql, params);
        return;
    }
    if (params.size() != p.nilai)
        throw Error(QStringLiteral("perintah memerlukan %1 nilai, diberi %2").arg(p.nilai).arg(params.size()));
    TulisanTertunda t{sql, {}};
    t.nilai.reserve(size_t(params.size()));
    for (const QVariant& v : params)
        t.nilai.push_back(v.isValid() && !v.isNull() ? std::optional<QByteArray>(teksNilai(v)) : std::nullopt);
    tertunda_.push_back(std::move(t));
    for (const QString& t : p.tabel) {
        if (!diubah_.contains(t, Qt::CaseInsensitive))
            diubah_ << t;
    }
}

bool ServerHandle::inTransaction() const
{
    // A transaction lost with its connection lasts until its guard ends
    // it: nothing may begin anew underneath it.
    if (transaksiPutus_ || beginTertunda_)
        return true;
    // A read given up by its caller ran outside any transaction, and
    // ends so.
    if (tinggalan_)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void ServerHandle::begin()
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    siapkanSambungan();
    beginTertunda_ = true;
}

void ServerHandle::commit()
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    // The commit's trips and the look-up after a break share one bound:
    // the trips wait for their answers until a quarter of it is left,
    // enough to reconnect and ask.
    const SteadyClock::time_point akhir = akhirTunggu(-1);
    const SteadyClock::time_point akhirKirim = akhir - milliseconds(batas_ / 4);
    if (beginTertunda_) {
        // Nothing was sent or held back: there is nothing to commit.
        if (tertunda_.empty() && diubah_.isEmpty()) {
            beginTertunda_ = false;
            return;
        }
        // The BEGIN goes first, alone: the transaction's id must be
        // known before its COMMIT leaves.
        const Tenggat tenggat(*this, akhirKirim);
        kirimBegin();
    }
    // The COMMIT never left: the server has rolled the transaction back,
    // or refused it as it began.
    if (transaksiPutus_ || PQstatus(conn_) != CONNECTION_OK) {
        const std::optional<Error> tolakan = tolakanAwal_;
        rollback();
        if (tolakan)
            throw *tolakan;
        throw Error(QString::fromUtf8(kTransaksiHilang), Error::Kind::ConnectionLost);
    }
    // After a refused statement the server would answer COMMIT with a
    // silent rollback: it is told as the failure it is.
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        rollback();
        throw Error(QStringLiteral("transaksi dibatalkan karena kesalahan sebelumnya"));
    }
    const qint64 xid = xid_;
    // Taken now: the look-up after a break reconnects, and the new
    // connection answers anew whether marks are kept and when the server
    // started.
    const bool bertanda = bertanda_;
    const QByteArray mulai = mulaiServer_;
    const int pid = PQbackendPID(conn_);
    // The writes still held back, the announcement of the tables the
    // transaction changed (the server holds it back until the commit,
    // and drops it when the transaction does not commit) and the COMMIT
    // go in one trip; a failure among them skips the rest.
    std::optional<Error> tolak;
    try {
        const Tenggat tenggat(*this, akhirKirim);
        tolak = kirimTulisan(true);
    } catch (const Error& e) {
        // Whether the server got the COMMIT, and did it, is not known
        // here: it is asked.
        transaksiPutus_ = false;
        tolakanAwal_.reset();
        hasilCommit(xid, pid, bertanda, mulai, e, akhir);
        return;
    }
    if (tolak) {
        rollback();
        throw *tolak;
    }
}

void ServerHandle::rollback() noexcept
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    diubah_.clear();
    tertunda_.clear();
    beginTertunda_ = false;
    const bool putus = transaksiPutus_;
    transaksiPutus_ = false;
    tolakanAwal_.reset();
    if (putus || PQtransactionStatus(conn_) == PQTRANS_IDLE || PQstatus(conn_) != CONNECTION_OK)
        return;
    try {
        tunggu([](PGconn* c) { return PQsendQuery(c, "ROLLBACK"); });
    } catch (const Error&) {
        // A connection that broke meanwhile took the transaction with it.
        transaksiPutus_ = false;
    }
}

std::optional<QString> ServerHandle::rollbackTo(const QString& savepoint) noexcept
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    // Every write still held back came after the savepoint (setting it
    // sent what waited): it is undone by not being sent.
    tertunda_.clear();
    // A transaction lost with its connection is lost to its guard already:
    // its next statement says so, as after any break.
    if (transaksiPutus_ || PQstatus(conn_) != CONNECTION_OK) {
        transaksiPutus_ = true;
        return std::nullopt;
    }
    const QByteArray sql = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint).toUtf8();
    try {
        const Hasil r = tunggu([&](PGconn* c) { return PQsendQuery(c, sql.constData()); });
        if (!berhasil(r.get()))
            return galat(r.get()).message();
    } catch (const Error&) {
        transaksiPutus_ = true;
    }
    return std::nullopt;
}

void ServerHandle::kirimBegin(bool ulang)
{
    beginTertunda_ = false;
    // Writes held back meanwhile belong after the BEGIN; a connection
    // opened again has not seen them either.
    std::vector<TulisanTertunda> tunda = std::exchange(tertunda_, {});
    try {
        for (;;) {
            siapkanSambungan();
            try {
                kirimBeginDengan(nullptr, nullptr);
                tertunda_ = std::move(tunda);
                return;
            } catch (const Error& e) {
                if (e.kind() != Error::Kind::ConnectionLost || !std::exchange(ulang, false))
                    throw;
            }
        }
    } catch (const Error& e) {
        akhiriSebelumMulai(e);
        throw;
    }
}

Hasil ServerHandle::kirimDenganBegin(const Perintah& p, const char* const* nilai)
{
    beginTertunda_ = false;
    try {
        return kirimBeginDengan(&p, nilai);
    } catch (const Error& e) {
        // Nothing of the transaction can have been kept without a
        // COMMIT: it begins again on a new connection, as a BEGIN sent
        // alone would, and the statement goes the usual way.
        if (e.kind() == Error::Kind::ConnectionLost) {
            kirimBegin(false);
            return Hasil(nullptr, &PQclear);
        }
        akhiriSebelumMulai(e);
        throw;
    }
}

void ServerHandle::akhiriSebelumMulai(const Error& sebab)
{
    transaksiPutus_ = true;
    // The server answered, on a connection that still stands: its words
    // are the transaction's to the end.
    if (sebab.kind() == Error::Kind::Refused)
        tolakanAwal_ = sebab;
}

Hasil ServerHandle::kirimBeginDengan(const Perintah* p, const char* const* nilai)
{
    for (bool bacaLagi = bertanda_;;) {
        PerintahTetap& kunciIni = bertanda_ ? kunciBertanda_ : kunciTulis_;
        const bool siapkanKunci = !kunciIni.siap;
        const char* const sesi[] = {sesi_.constData()};
        std::vector<Hasil> semua = tungguPipa([&](PGconn* c) {
            return PQenterPipelineMode(c) && PQsendQueryParams(c, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                   kunciIni.kirim(c, siapkanKunci, bertanda_ ? 1 : 0, bertanda_ ? sesi : nullptr) &&
                   (!p || antrekan(c, p->namaJalan(), p->teks.constData(), false, p->nilai, nilai)) &&
                   PQpipelineSync(c);
        });
        // Where the lock's answer is: after the BEGIN's, and its PREPARE's.
        const size_t kunci = siapkanKunci ? 2 : 1;
        if (semua.size() != kunci + (p ? 2 : 1)) {
            tutup();
            throw Error(QStringLiteral("jawaban server tidak lengkap"), Error::Kind::ConnectionLost);
        }
        if (siapkanKunci && berhasil(semua[1].get()))
            kunciIni.siap = true;
        // The first answer that is no success is the refusal; what it
        // skipped answers "aborted".
        size_t i = 0;
        while (i <= kunci && berhasil(semua[i].get()))
            ++i;
        if (i > kunci) {
            const PGresult* r = semua[kunci].get();
            xid_ = PQntuples(r) > 0 && PQnfields(r) > 1 ? std::strtoll(PQgetvalue(r, 0, 1), nullptr, 10) : 0;
            return p ? std::move(semua[kunci + 1]) : Hasil(nullptr, &PQclear);
        }
        const Error e = galat(semua[i].get());
        // The tables the transaction's held-back writes change stay its
        // own: only the server's transaction ends here.
        const QStringList diubah = diubah_;
        rollback();
        // The lock statement refused for another reason than the lock
        // itself: the mark it writes, whose right or table may have gone
        // since the session began.
        const char* kode = PQresultErrorField(semua[i].get(), PG_DIAG_SQLSTATE);
        const bool tandaDitolak = i > 0 && !(kode && (std::strcmp(kode, "55P03") == 0 || dibatalkan(semua[i].get())));
        if (!std::exchange(bacaLagi, false) || !tandaDitolak)
            throw e;
        const std::optional<bool> bertanda = bacaTanda();
        if (!bertanda)
            throw e;
        bertanda_ = *bertanda;
        diubah_ = diubah;
    }
}

std::optional<bool> ServerHandle::bacaTanda()
{
    const Hasil r = tunggu([](PGconn* c) { return PQsendQuery(c, kSiapkanTanda); });
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        return std::nullopt;
    return menulisTanda(r.get());
}

NasibTransaksi nasibTransaksi(const PGresult* r)
{
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const char* kode = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        return kode && qstrcmp(kode, "22023") == 0 ? NasibTransaksi::Batal : NasibTransaksi::TakDiketahui;
    }
    if (PQntuples(r) != 1 || PQnfields(r) < 1 || PQgetisnull(r, 0, 0))
        return NasibTransaksi::TakDiketahui;
    const QByteArrayView status(PQgetvalue(r, 0, 0));
    if (status == "committed")
        return NasibTransaksi::Tersimpan;
    if (status == "aborted")
        return NasibTransaksi::Batal;
    if (status == "in progress")
        return NasibTransaksi::Terbuka;
    return NasibTransaksi::TakDiketahui;
}

void ServerHandle::hasilCommit(qint64 xid, int pid, bool bertanda, const QByteArray& mulai, const Error& sebab,
                               SteadyClock::time_point akhir)
{
    NasibTransaksi nasib = NasibTransaksi::TakDiketahui;
    QString alasan = sebab.message();
    // Every wait below, the reconnect's too, ends by the commit's bound.
    const Tenggat tenggat(*this, akhir);
    const QByteArray x = QByteArray::number(xid);
    const QByteArray p = QByteArray::number(pid);
    const QByteArray tanya = QByteArray(kNasibTransaksi) + ", " + kMulaiServer + ", " + kMenungguSalinan;
    bool dimulaiUlang = false;
    // Last seen open in its session, which waits for its standby's copy.
    bool menungguSalinan = false;
    while (xid > 0 && sisaWaktu(akhir) > 0) {
        try {
            if (PQstatus(conn_) != CONNECTION_OK)
                sambungUlang(sisaWaktu(akhir));
            const char* v[] = {x.constData(), p.constData()};
            const Hasil r = tunggu(
                [&](PGconn* c) { return PQsendQueryParams(c, tanya.constData(), 2, nullptr, v, nullptr, nullptr, 0); });
            nasib = nasibTransaksi(r.get());
            if (nasib == NasibTransaksi::TakDiketahui) {
                if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
                    alasan = galat(r.get()).message();
                break;
            }
            // Committed under this id: by this transaction only if its mark
            // stands; else the server lost it in a crash and gave its id
            // to another.
            if (nasib == NasibTransaksi::Tersimpan && bertanda) {
                nasib = NasibTransaksi::TakDiketahui;  // should the look-up throw
                nasib = tandaBertahan(xid, sisaWaktu(akhir), &alasan);
                break;
            }
            // Without a mark, only a server that has not started since the
            // transaction's session began cannot have lost it.
            if (nasib == NasibTransaksi::Tersimpan && (PQnfields(r.get()) < 2 || mulai != PQgetvalue(r.get(), 0, 1))) {
                nasib = NasibTransaksi::TakDiketahui;
                dimulaiUlang = true;
                break;
            }
            if (nasib != NasibTransaksi::Terbuka)
                break;
            nasib = NasibTransaksi::TakDiketahui;
            // Written, and held back by the server until its standby has
            // the copy: ending the session would tell it stored on this
            // server alone, against the wait its administrator asked for.
            // It is asked again until the bound.
            menungguSalinan = PQnfields(r.get()) > 2 && qstrcmp(PQgetvalue(r.get(), 0, 2), "t") == 0;
            if (!menungguSalinan) {
                // Still open in the old session: the server has not yet
                // noticed its client is gone. That session is ended (only
                // while it still holds this transaction, and waits for no
                // standby), so the server settles the transaction one way
                // or the other; the server waits for its end no longer
                // than half of what is left.
                const QByteArray selang = QByteArray::number(std::min(1000, sisaWaktu(akhir) / 2));
                const char* w[] = {p.constData(), x.constData(), selang.constData()};
                tunggu([&](PGconn* c) {
                    return PQsendQueryParams(c,
                                             "SELECT pg_terminate_backend(pid, $3::bigint) FROM pg_stat_activity "
                                             "WHERE pid = $1::integer AND backend_xid::text = "
                                             "($2::bigint % 4294967296)::text AND wait_event IS DISTINCT FROM "
                                             "'SyncRep'",
                                             3, nullptr, w, nullptr, nullptr, 0);
                });
            }
        } catch (const Error& e) {
            alasan = e.message();
        }
        std::this_thread::sleep_for(milliseconds(std::min(100, sisaWaktu(akhir))));
    }
    if (nasib == NasibTransaksi::Tersimpan)
        return;
    if (nasib == NasibTransaksi::Batal) {
        throw Error(QStringLiteral("koneksi ke server database terputus saat COMMIT; server memastikan transaksi "
                                   "tidak disimpan (%1)")
                        .arg(sebab.message()),
                    Error::Kind::ConnectionLost);
    }
    if (nasib == NasibTransaksi::TakDiketahui && menungguSalinan) {
        throw Error(QStringLiteral("server database menahan COMMIT sampai server cadangan (synchronous standby) "
                                   "mengonfirmasi salinannya; belum dapat dipastikan apakah transaksi tersimpan (%1)")
                        .arg(sebab.message()),
                    Error::Kind::AwaitingStandby);
    }
    if (dimulaiUlang) {
        throw Error(QStringLiteral("koneksi ke server database terputus saat COMMIT, dan server tidak dapat memastikan "
                                   "apakah transaksi tersimpan: server dimulai ulang sejak itu, dan tanpa tanda "
                                   "commit nomor transaksinya mungkin telah dipakai transaksi lain (%1)")
                        .arg(sebab.message()),
                    Error::Kind::OutcomeUnknown);
    }
    throw Error(QStringLiteral("koneksi ke server database terputus saat COMMIT, dan server belum dapat ditanya "
                               "apakah transaksi tersimpan (%1)")
                    .arg(alasan),
                Error::Kind::OutcomeUnknown);
}

NasibTransaksi ServerHandle::tandaBertahan(qint64 xid, int waktu, QString* alasan)
{
    const char* const v[] = {sesi_.constData()};
    const Hasil r = tunggu(
        [&](PGconn* c) { return PQsendQueryParams(c, kBacaTanda, 1, nullptr, v, nullptr, nullptr, 0); },
        std::max(1, waktu));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
        *alasan = galat(r.get()).message();
        return NasibTransaksi::TakDiketahui;
    }
    const bool ada = PQntuples(r.get()) == 1 && std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10) == xid;
    return ada ? NasibTransaksi::Tersimpan : NasibTransaksi::Batal;
}

void ServerHandle::kirimTertunda()
{
    if (tertunda_.empty())
        return;
    if (std::optional<Error> tolak = kirimTulisan(false))
        throw *tolak;
}

std::optional<Error> ServerHandle::kirimTulisan(bool commit)
{
    const std::vector<TulisanTertunda> tulis = std::exchange(tertunda_, {});
    const QByteArray umumkan = commit ? std::exchange(diubah_, {}).join(QLatin1Char(',')).toUtf8() : QByteArray();
    struct Langkah {
        Perintah* p = nullptr;
        QByteArray nama;  // prepared name; empty: sent unnamed
        bool siapkan = false;  // prepared in this trip
        std::vector<const char*> nilai;
    };
    std::vector<Langkah> langkah;
    langkah.reserve(tulis.size());
    // A statement the cache let go of since it was held back goes
    // unnamed: looking it up again could let go of another one.
    std::vector<std::unique_ptr<Perintah>> lepas;
    QHash<const Perintah*, QByteArray> disiapkanKini;
    for (const TulisanTertunda& t : tulis) {
        Langkah l;
        if (Perintah* p = cache_.value(t.sql)) {
            l.p = p;
            l.nama = p->nama;
            if (l.nama.isEmpty()) {
                l.nama = disiapkanKini.value(p);
                if (l.nama.isEmpty()) {
                    l.nama = namaBaru();
                    l.siapkan = true;
                    disiapkanKini.insert(p, l.nama);
                }
            }
        } else {
            lepas.push_back(std::make_unique<Perintah>(baca(t.sql)));
            l.p = lepas.back().get();
        }
        for (const std::optional<QByteArray>& v : t.nilai)
            l.nilai.push_back(v ? v->constData() : nullptr);
        langkah.push_back(std::move(l));
    }
    const char* pengumuman[] = {kSaluran, umumkan.constData()};
    const bool siapkanUmumkan = commit && !umumkan.isEmpty() && !umumkan_.siap;
    const std::vector<Hasil> semua = tungguPipa(
        [&](PGconn* c) {
            if (!PQenterPipelineMode(c))
                return 0;
            for (const Langkah& l : langkah) {
                if (!antrekan(c, l.nama.constData(), l.p->teks.constData(), l.siapkan, int(l.nilai.size()),
                              l.nilai.data()))
                    return 0;
            }
            if (commit) {
                if (!umumkan.isEmpty() && !umumkan_.kirim(c, siapkanUmumkan, 2, pengumuman))
                    return 0;
                if (!PQsendQueryParams(c, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0))
                    return 0;
            }
            return PQpipelineSync(c);
        },
        commit);

    std::optional<Error> tolak;
    size_t i = 0;
    // One answer in order: the first refusal is kept; what the refusal
    // skipped answers "aborted".
    const auto jawaban = [&]() -> bool {
        if (i >= semua.size()) {
            if (!tolak)
                tolak = Error(QStringLiteral("jawaban server tidak lengkap"));
            return false;
        }
        const PGresult* r = semua[i++].get();
        if (berhasil(r))
            return true;
        if (!tolak && PQresultStatus(r) != PGRES_PIPELINE_ABORTED)
            tolak = galat(r);
        return false;
    };
    for (const Langkah& l : langkah) {
        // Prepared stays prepared, whatever became of the transaction.
        if (l.siapkan && jawaban() && l.p->nama.isEmpty())
            tandaiSiap(*l.p, l.nama);
        jawaban();
    }
    if (commit) {
        if (siapkanUmumkan && jawaban())
            umumkan_.siap = true;
        if (!umumkan.isEmpty())
            jawaban();
        jawaban();
    }
    return tolak;
}

}  // namespace db::server
