// The server engine's loader: rows into one table by one COPY FROM STDIN.

#include "platform/DbServerInternal.h"

namespace db::server {

namespace {

// A value in COPY's text form: backslash, tab, newline and carriage return
// escaped; a NUL (which no server text holds) dropped, as every write does.
void tambahEscape(QByteArray& ke, QByteArrayView nilai)
{
    const char* p = nilai.data();
    const char* const akhir = p + nilai.size();
    const char* awal = p;
    for (; p < akhir; ++p) {
        const char* pengganti;
        switch (*p) {
        case '\\':
            pengganti = "\\\\";
            break;
        case '\t':
            pengganti = "\\t";
            break;
        case '\n':
            pengganti = "\\n";
            break;
        case '\r':
            pengganti = "\\r";
            break;
        case '\0':
            pengganti = "";
            break;
        default:
            continue;
        }
        ke.append(awal, p - awal);
        ke.append(pengganti);
        awal = p + 1;
    }
    ke.append(awal, akhir - awal);
}

}  // namespace

// Rows into one table by one COPY FROM STDIN, sent in pieces; every wait on
// the server has the connection's bound.
class ServerHandle::Salinan final : public Loader {
public:
    Salinan(ServerHandle& server, const QString& table, const QStringList& columns)
        : server_(server), kolom_(int(columns.size()))
    {
        std::lock_guard<std::recursive_mutex> kunci(server_.mutex_);
        server_.siapkanSambungan();
        const QByteArray sql =
            QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
        const Hasil r = server_.tunggu([&](PGconn* c) { return PQsendQuery(c, sql.constData()); });
        if (PQresultStatus(r.get()) != PGRES_COPY_IN)
            throw server_.galat(r.get());
        berjalan_ = true;
        if (!server_.diubah_.contains(table, Qt::CaseInsensitive))
            server_.diubah_ << table;
        isi_.reserve(kPotongan + 4096);
    }
    ~Salinan() override
    {
        if (!berjalan_)
            return;
        // Abandoned: the server drops what it took and fails the transaction.
        std::lock_guard<std::recursive_mutex> kunci(server_.mutex_);
        try {
            server_.tunggu([](PGconn* c) { return PQputCopyEnd(c, "dibatalkan"); });
        } catch (const Error&) {
            // The connection went with it; so did the transaction.
        }
    }
    Salinan(const Salinan&) = delete;
    Salinan& operator=(const Salinan&) = delete;

    void value(const QVariant& value) override
    {
        if (!value.isValid() || value.isNull())
            text({});
        else
            text(teksNilai(value));
    }

    void text(QByteArrayView utf8) override
    {
        if (ke_ >= kolom_)
            throw Error(QStringLiteral("baris memerlukan %1 nilai, diberi lebih").arg(kolom_));
        if (ke_++ > 0)
            isi_.append('\t');
        if (utf8.isNull())
            isi_.append("\\N", 2);
        else
            tambahEscape(isi_, utf8);
    }

    void endRow() override
    {
        if (ke_ != kolom_)
            throw Error(QStringLiteral("baris memerlukan %1 nilai, diberi %2").arg(kolom_).arg(ke_));
        isi_.append('\n');
        ke_ = 0;
        ++baris_;
        if (isi_.size() >= kPotongan)
            kirim();
    }

    qint64 finish() override
    {
        if (ke_ != 0)
            throw Error(QStringLiteral("baris terakhir belum selesai"));
        std::lock_guard<std::recursive_mutex> kunci(server_.mutex_);
        kirim();
        berjalan_ = false;
        const Hasil r = server_.tunggu([](PGconn* c) { return PQputCopyEnd(c, nullptr); });
        if (!berhasil(r.get()))
            throw server_.galat(r.get());
        return baris_;
    }

private:
    // Big enough that a piece costs the server one read, small enough to
    // keep the two sides working side by side.
    static constexpr qsizetype kPotongan = 256 * 1024;

    // Hands the piece to the server without blocking past the bound.
    void kirim()
    {
        if (isi_.isEmpty())
            return;
        std::lock_guard<std::recursive_mutex> kunci(server_.mutex_);
        PGconn* const c = server_.conn_;
        const auto akhir = SteadyClock::now() + milliseconds(server_.batas_);
        {
            const TanpaBlok tanpaBlok(server_, c);
            int r;
            while ((r = PQputCopyData(c, isi_.constData(), int(isi_.size()))) == 0)
                server_.tungguKirim(c, akhir, true);
            if (r < 0)
                server_.putus(true, QString::fromUtf8(PQerrorMessage(c)));
            server_.kirimHabis(c, akhir, true);
        }
        isi_.resize(0);  // keeps its room for the next piece
    }

    ServerHandle& server_;
    const int kolom_;
    int ke_ = 0;
    qint64 baris_ = 0;
    bool berjalan_ = false;
    QByteArray isi_;
};

std::unique_ptr<Loader> ServerHandle::load(const QString& table, const QStringList& columns)
{
    return std::make_unique<Salinan>(*this, table, columns);
}

}  // namespace db::server
