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

#include <zip.h>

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

// Raw deflate data that unpacks to at least `ukuran` bytes of "a" (*hasil
// gets the exact size): one literal, then copies of the 258 bytes before, in
// one block of the fixed codes, 13 bits for every 258 bytes.
inline QByteArray deflateBom(quint64 ukuran, quint64* hasil)
{
    QByteArray data;
    data.reserve(qsizetype(ukuran / 258 * 13 / 8 + 16));
    quint32 tampung = 0;
    int jumlahBit = 0;
    const auto bit = [&](quint32 b) {
        tampung |= b << jumlahBit;
        if (++jumlahBit == 8) {
            data.append(char(tampung));
            tampung = 0;
            jumlahBit = 0;
        }
    };
    // A Huffman code goes in from its highest bit.
    const auto kode = [&](quint32 nilai, int panjang) {
        for (int i = panjang - 1; i >= 0; --i)
            bit((nilai >> i) & 1);
    };
    bit(1);  // the last block
    bit(1);  // fixed codes (type 01, lowest bit first)
    bit(0);
    kode(0x30 + 'a', 8);
    quint64 n = 1;
    for (; n + 258 <= ukuran; n += 258) {
        kode(0xC5, 8);  // length 258
        kode(0, 5);     // distance 1
    }
    kode(0, 7);  // end of block
    if (jumlahBit > 0)
        data.append(char(tampung));
    *hasil = n;
    return data;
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
