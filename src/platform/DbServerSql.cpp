// The server engine's reader of SQL text: a statement as the program
// wrote it, read once into what the server runs ("?" placeholders numbered
// as "$n") and what the connection needs to know of it (whether it writes,
// reads "*", which tables it changes, how it spells its names).

#include "platform/DbServerInternal.h"

#include <QRegularExpression>

#include <initializer_list>

namespace db::server {

namespace {

bool awalIdentifier(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isiIdentifier(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// What a piece of SQL text is, as the server reads it.
enum class PotonganSql { Luar, Kutip, Komentar };

// Walks SQL text as the server reads it, handing each piece in order to
// `potongan(jenis, awal, akhir)`: a quoted literal or name ('...' or "...",
// a doubled quote staying inside; unclosed, to the end) whole with its
// quotes, a "--" comment up to its line's end, and the text between them,
// the only place where placeholders, words and marks count.
template <typename Fungsi>
void telusuriSql(const QString& sql, Fungsi&& potongan)
{
    const qsizetype n = sql.size();
    qsizetype luar = 0;  // where the text outside quotes and comments began
    qsizetype i = 0;
    const auto selesaiLuar = [&] {
        if (i > luar)
            potongan(PotonganSql::Luar, luar, i);
    };
    while (i < n) {
        const char16_t c = sql[i].unicode();
        if (c == u'\'' || c == u'"') {
            selesaiLuar();
            const qsizetype awal = i++;
            while (i < n) {
                if (sql[i].unicode() == c) {
                    if (i + 1 < n && sql[i + 1].unicode() == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            potongan(PotonganSql::Kutip, awal, i);
            luar = i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1].unicode() == u'-') {
            selesaiLuar();
            const qsizetype awal = i;
            while (i < n && sql[i].unicode() != u'\n')
                ++i;
            potongan(PotonganSql::Komentar, awal, i);
            luar = i;
        } else {
            ++i;
        }
    }
    selesaiLuar();
}

// A quoted piece's text: its quotes off, a doubled quote inside as one.
QString isiKutip(QStringView kutip)
{
    const QChar q = kutip.front();
    QString isi;
    for (qsizetype i = 1; i < kutip.size(); ++i) {
        if (kutip[i] == q) {
            if (i + 1 < kutip.size() && kutip[i + 1] == q) {
                isi += q;
                ++i;
                continue;
            }
            break;
        }
        isi += kutip[i];
    }
    return isi;
}

// The tables a statement or script changes: those its INSERT INTO, UPDATE,
// DELETE FROM, COPY ... FROM and TRUNCATE write rows into, and (`skema`)
// those CREATE, ALTER or DROP TABLE change. Each counts at the start of a
// statement or of a bracketed part (a WITH), never as "DO UPDATE" or
// "FOR UPDATE".
QStringList tabelDiubah(const QString& sql, bool* skema)
{
    // Words (a quoted name without its quotes) and the marks ; ( ) , . in
    // order; literals and comments drop out.
    QStringList kata;
    telusuriSql(sql, [&](PotonganSql jenis, qsizetype awal, qsizetype akhir) {
        if (jenis == PotonganSql::Komentar)
            return;
        if (jenis == PotonganSql::Kutip) {
            kata << (sql[awal] == QLatin1Char('"') ? isiKutip(QStringView(sql).sliced(awal, akhir - awal))
                                                   : QStringLiteral("'"));
            return;
        }
        for (qsizetype i = awal; i < akhir;) {
            const QChar c = sql[i];
            if (awalIdentifier(c)) {
                const qsizetype mulai = i;
                while (i < akhir && (isiIdentifier(sql[i]) || sql[i] == QLatin1Char('$')))
                    ++i;
                kata << sql.mid(mulai, i - mulai);
            } else {
                if (QStringLiteral(";(),.").contains(c))
                    kata << QString(c);
                else if (!c.isSpace())
                    kata << QStringLiteral("?");
                ++i;
            }
        }
    });
    const auto adalah = [&](qsizetype i, const char* k) {
        return i < kata.size() && kata[i].compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
    };
    const auto lewati = [&](qsizetype& i, std::initializer_list<const char*> kataLewat) {
        for (bool lagi = true; lagi;) {
            lagi = false;
            for (const char* k : kataLewat) {
                if (adalah(i, k)) {
                    ++i;
                    lagi = true;
                }
            }
        }
    };
    QStringList tabel;
    // The names from `i` on, "schema.table" as its table, several when
    // `daftar` (joined by commas).
    const auto ambilNama = [&](qsizetype i, bool daftar) {
        for (;;) {
            if (i >= kata.size() || !awalIdentifier(kata[i].at(0)))
                return;
            QString nama = kata[i++];
            while (adalah(i, ".") && i + 1 < kata.size()) {
                nama = kata[i + 1];
                i += 2;
            }
            if (!tabel.contains(nama, Qt::CaseInsensitive))
                tabel << nama;
            if (!daftar || !adalah(i, ","))
                return;
            ++i;
        }
    };
    bool ubahSkema = false;
    for (qsizetype i = 0; i < kata.size(); ++i) {
        const bool awalPerintah = i == 0 || adalah(i - 1, ";") || adalah(i - 1, "(") || adalah(i - 1, ")");
        if (!awalPerintah)
            continue;
        qsizetype j = i + 1;
        if (adalah(i, "insert") && adalah(j, "into")) {
            ambilNama(j + 1, false);
        } else if (adalah(i, "update")) {
            lewati(j, {"only"});
            ambilNama(j, false);
        } else if (adalah(i, "delete") && adalah(j, "from")) {
            ++j;
            lewati(j, {"only"});
            ambilNama(j, false);
        } else if (adalah(i, "copy")) {
            // COPY table [(columns)] FROM ...: rows come in; TO: they go out.
            qsizetype k = j + 1;
            while (k < kata.size() && !adalah(k, ";") && !adalah(k, "from") && !adalah(k, "to"))
                ++k;
            if (adalah(k, "from"))
                ambilNama(j, false);
        } else if (adalah(i, "truncate")) {
            lewati(j, {"table", "only"});
            ambilNama(j, true);
        } else if (adalah(i, "create")) {
            lewati(j, {"global", "local", "temp", "temporary", "unlogged"});
            if (adalah(j, "table")) {
                ++j;
                lewati(j, {"if", "not", "exists"});
                ambilNama(j, false);
                ubahSkema = true;
            }
        } else if (adalah(i, "alter") || adalah(i, "drop")) {
            if (adalah(j, "table")) {
                ++j;
                lewati(j, {"if", "exists", "only"});
                ambilNama(j, adalah(i, "drop"));
                ubahSkema = true;
            }
        }
    }
    if (skema)
        *skema = ubahSkema;
    return tabel;
}

}  // namespace

Perintah baca(const QString& sql)
{
    Perintah p;
    QString hasil;
    hasil.reserve(sql.size() + 16);
    int terbesar = 0;
    telusuriSql(sql, [&](PotonganSql jenis, qsizetype awal, qsizetype akhir) {
        // Quoted literals and names and comments go through whole.
        if (jenis != PotonganSql::Luar) {
            hasil += QStringView(sql).sliced(awal, akhir - awal);
            return;
        }
        for (qsizetype i = awal; i < akhir;) {
            const QChar c = sql[i];
            if (c == QLatin1Char('?')) {
                // "?" takes the next number after the largest so far; "?NNN"
                // its own, as on the file.
                ++i;
                const qsizetype angka = i;
                while (i < akhir && sql[i].isDigit())
                    ++i;
                const int nomor = i > angka ? sql.mid(angka, i - angka).toInt() : terbesar + 1;
                terbesar = std::max(terbesar, nomor);
                hasil += QLatin1Char('$') + QString::number(nomor);
            } else if (awalIdentifier(c)) {
                const qsizetype mulai = i;
                while (i < akhir && isiIdentifier(sql[i]))
                    ++i;
                const QString kata = sql.mid(mulai, i - mulai);
                // The first spelling counts, as the select list comes first.
                const QString kecil = kata.toLower();
                if (!p.ejaan.contains(kecil))
                    p.ejaan.insert(kecil, kata);
                hasil += kata;
            } else {
                hasil += c;
                ++i;
            }
        }
    });
    p.nilai = terbesar;
    p.teks = hasil.toUtf8();
    static const QRegularExpression bintang(
        QStringLiteral("(?:\\bSELECT\\s+(?:DISTINCT\\s+)?|,\\s*)(?:\\w+\\.)?\\*\\s*(?:,|\\bFROM\\b|$)"),
        QRegularExpression::CaseInsensitiveOption);
    p.bintang = bintang.match(hasil).hasMatch();
    static const QRegularExpression mencari(QStringLiteral("\\bI?LIKE\\b"), QRegularExpression::CaseInsensitiveOption);
    p.mencari = mencari.match(hasil).hasMatch();
    // Rows written outside a transaction take the writers' lock for their
    // own statement. A schema statement needs no such lock: the server
    // makes it wait for the table itself, and some (CREATE DATABASE) may not
    // run inside a transaction at all.
    static const QRegularExpression tulis(QStringLiteral("^\\s*\\(*\\s*(INSERT|UPDATE|DELETE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    p.menulis = tulis.match(hasil).hasMatch();
    static const QRegularExpression baca(QStringLiteral("^\\s*\\(*\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kunci(QStringLiteral("\\b(pg_advisory|nextval|setval|pg_terminate|pg_cancel)"),
                                          QRegularExpression::CaseInsensitiveOption);
    p.membaca = baca.match(hasil).hasMatch() && !kunci.match(hasil).hasMatch();
    p.tabel = tabelDiubah(sql, &p.skema);
    return p;
}

}  // namespace db::server
