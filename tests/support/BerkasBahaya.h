#pragma once
// Files made to hurt a reader, made in the test instead of kept: a zip part
// that unpacks to gigabytes from a few megabytes, and the peak of the test
// process's own memory around a read.

#include "support/BukuKerjaUji.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <zlib.h>

#include <tuple>

// How far the process's resident memory peaked above what it held when the
// measure began (the kernel's high-water mark is reset first).
class PuncakMemori {
public:
    PuncakMemori()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly))
            reset.write("5");
        awal_ = baca("VmRSS:");
    }
    qint64 naikMB() const { return (baca("VmHWM:") - awal_) / 1024; }

private:
    // A /proc/self/status line's kB.
    static qint64 baca(const char* kunci)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& baris : status.readAll().split('\n')) {
            if (baris.startsWith(kunci))
                return baris.mid(qsizetype(qstrlen(kunci))).trimmed().split(' ').value(0).toLongLong();
        }
        return 0;
    }
    qint64 awal_ = 0;
};

// Bits packed as deflate packs them, in one last block of the fixed codes:
// the block's header goes in first, its end code last.
class BitDeflate {
public:
    explicit BitDeflate(qsizetype cadangan)
    {
        data_.reserve(cadangan);
        bit(1);  // the last block
        bit(1);  // fixed codes (type 01, lowest bit first)
        bit(0);
    }
    // Extra bits go in from their lowest bit.
    void bit(quint32 b)
    {
        tampung_ |= b << jumlahBit_;
        if (++jumlahBit_ == 8) {
            data_.append(char(tampung_));
            tampung_ = 0;
            jumlahBit_ = 0;
        }
    }
    // A Huffman code goes in from its highest bit.
    void kode(quint32 nilai, int panjang)
    {
        for (int i = panjang - 1; i >= 0; --i)
            bit((nilai >> i) & 1);
    }
    // The end of block, and the last byte filled out.
    QByteArray akhir()
    {
        kode(0, 7);
        if (jumlahBit_ > 0)
            data_.append(char(tampung_));
        return data_;
    }

private:
    QByteArray data_;
    quint32 tampung_ = 0;
    int jumlahBit_ = 0;
};

// Raw deflate data that unpacks to at least `ukuran` bytes of "a" (*hasil
// gets the exact size): one literal, then copies of the 258 bytes before, in
// one block of the fixed codes, 13 bits for every 258 bytes.
inline QByteArray deflateBom(quint64 ukuran, quint64* hasil)
{
    BitDeflate bits(qsizetype(ukuran / 258 * 13 / 8 + 16));
    bits.kode(0x30 + 'a', 8);
    quint64 n = 1;
    for (; n + 258 <= ukuran; n += 258) {
        bits.kode(0xC5, 8);  // length 258
        bits.kode(0, 5);     // distance 1
    }
    *hasil = n;
    return bits.akhir();
}

// Raw deflate data (fixed codes) of `awal`, then `pola` (a text whose length
// divides 258) `kali` times, then `akhir`: the repeats as copies of 258
// bytes from `pola`'s length back, 14 bits each. *crc and *ukuran get the
// unpacked text's true CRC-32 and size, worked out without unpacking it.
inline QByteArray deflateUlang(const QByteArray& awal, const QByteArray& pola, quint64 kali, const QByteArray& akhir,
                               quint32* crc, quint64* ukuran)
{
    const auto p = quint64(pola.size());
    Q_ASSERT(p > 0 && p <= 129 && 258 % p == 0 && kali >= 1 && (kali - 1) * p % 258 == 0);
    BitDeflate bits(qsizetype((kali - 1) * p / 258 * 14 / 8 + awal.size() + pola.size() + akhir.size() + 16));
    const auto kode = [&](quint32 nilai, int panjang) { bits.kode(nilai, panjang); };
    const auto literal = [&](const QByteArray& teks) {
        for (const char c : teks) {
            const auto v = quint32(uchar(c));
            if (v < 144)
                kode(0x30 + v, 8);
            else
                kode(0x190 + v - 144, 9);
        }
    };
    // The distance's code and extra bits, for distances 1 to 129.
    const auto jarak = [&](quint32 d) {
        if (d <= 4) {
            kode(d - 1, 5);
            return;
        }
        int extra = 1;
        while ((quint32(1) << (extra + 2)) < d)
            ++extra;
        // Codes 2e+2 and 2e+3 take distances from 2^e*2+1 on, e extra bits.
        const quint32 basis = (quint32(1) << (extra + 1)) + 1;
        const quint32 halves = (d - basis) >> extra;
        kode(quint32(2 * extra + 2) + halves, 5);
        const quint32 sisa = (d - basis) & ((quint32(1) << extra) - 1);
        for (int i = 0; i < extra; ++i)
            bits.bit((sisa >> i) & 1);
    };
    literal(awal);
    literal(pola);
    for (quint64 n = 0; n < (kali - 1) * p / 258; ++n) {
        kode(0xC5, 8);  // length 258
        jarak(quint32(p));
    }
    literal(akhir);
    const QByteArray data = bits.akhir();

    // The CRC of the repeats by doubling, as zlib combines two CRCs.
    const auto crcDari = [](const QByteArray& b) {
        return quint32(crc32(0, reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size())));
    };
    quint32 ulang = 0, kelipatan = crcDari(pola);
    quint64 panjangKelipatan = p;
    for (quint64 n = kali; n > 0; n >>= 1) {
        if (n & 1)
            ulang = quint32(crc32_combine64(ulang, kelipatan, z_off64_t(panjangKelipatan)));
        kelipatan = quint32(crc32_combine64(kelipatan, kelipatan, z_off64_t(panjangKelipatan)));
        panjangKelipatan *= 2;
    }
    *crc = quint32(crc32_combine64(crc32_combine64(crcDari(awal), ulang, z_off64_t(kali * p)), crcDari(akhir),
                                   z_off64_t(akhir.size())));
    *ukuran = quint64(awal.size()) + kali * p + quint64(akhir.size());
    return data;
}

// Writes a zip file with tulisZip, the entry `bagian` given as raw deflate
// data with its true CRC and size, then makes the file lie: the
// entry's packed size, in its local header and in the directory, is set to
// `packedBohong`, and the file ends in a comment of `komentar` bytes.
inline bool tulisZipBohong(const QString& path, QList<QPair<QString, QByteArray>> isi, const QString& bagian,
                           const QByteArray& mentah, quint32 crc, quint64 ukuran, quint32 packedBohong,
                           int komentar)
{
    for (auto& [nama, data] : isi) {
        if (nama == bagian)
            data = mentah;
    }
    if (!tulisZip(path, isi, bagian, ukuran, crc, komentar))
        return false;

    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    const QByteArray nama = bagian.toUtf8();
    const auto tulis32 = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(v >> (8 * i));
    };
    int diubah = 0;
    // The local header (name at 30, packed size at 18), the directory's
    // record (name at 46, packed size at 20).
    for (const auto& [tanda, letakNama, letakUkuran] :
         {std::tuple<QByteArray, int, int>{QByteArray("PK\x03\x04", 4), 30, 18},
          std::tuple<QByteArray, int, int>{QByteArray("PK\x01\x02", 4), 46, 20}}) {
        for (qsizetype at = bytes.indexOf(tanda); at >= 0; at = bytes.indexOf(tanda, at + 1)) {
            if (bytes.mid(at + letakNama, nama.size()) == nama) {
                tulis32(at + letakUkuran, packedBohong);
                ++diubah;
                break;
            }
        }
    }
    f.seek(0);
    return diubah == 2 && f.write(bytes) == bytes.size();
}

// Writes a zip of these entries, deflated, with the entry named `bom` put in
// as deflate data that unpacks to about `ukuran` bytes.
inline bool tulisZipBom(const QString& path, QList<QPair<QString, QByteArray>> isi, const QString& bom,
                        quint64 ukuran)
{
    quint64 sebenarnya = 0;
    for (auto& [nama, data] : isi) {
        if (nama == bom)
            data = deflateBom(ukuran, &sebenarnya);
    }
    return tulisZip(path, isi, bom, sebenarnya);
}

// The entries tulisXlsx writes for a workbook of `lembar` sheets, read back
// from its file, to be changed and written again.
inline QList<QPair<QString, QByteArray>> isiXlsx(const QString& path, int lembar)
{
    QStringList nama{QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
                     QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
                     QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/styles.xml")};
    for (int i = 1; i <= lembar; ++i)
        nama << QStringLiteral("xl/worksheets/sheet%1.xml").arg(i);
    QList<QPair<QString, QByteArray>> isi;
    for (const QString& n : nama) {
        QByteArray data;
        platform::readZipEntry(path, n, &data);
        isi << qMakePair(n, data);
    }
    return isi;
}
