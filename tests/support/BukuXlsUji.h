#pragma once
// .xls workbooks written by the tests themselves: the BIFF8 records of one
// sheet in a compound file, as a spreadsheet program keeps them (numbers,
// texts, booleans, errors, and formulas with the result the program worked
// out for them), or as a script that never works a formula out writes them.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstring>

namespace xlsuji {

inline QByteArray u8(quint8 v) { return QByteArray(1, char(v)); }
inline QByteArray u16(quint16 v) { return u8(quint8(v)) + u8(quint8(v >> 8)); }
inline QByteArray u32(quint32 v) { return u16(quint16(v)) + u16(quint16(v >> 16)); }
inline QByteArray f64(double v)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &v, 8);
    return b;
}

inline QByteArray rekam(quint16 type, const QByteArray& data) { return u16(type) + u16(quint16(data.size())) + data; }

// A string as BIFF8 keeps it: the count, then UTF-16 characters.
inline QByteArray teksBiff(const QString& t)
{
    return u16(quint16(t.size())) + u8(1) + QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
}

// The cell formats the workbook has: 0 to 15 general, 16 a built-in date
// ("d/m/yyyy"), 17 a date and time of its own format code.
constexpr quint16 FormatUmum = 15;
constexpr quint16 FormatTanggal = 16;
constexpr quint16 FormatTanggalJam = 17;

inline QByteArray teks(quint16 row, quint16 col, const QString& t)
{
    return rekam(0x0204, u16(row) + u16(col) + u16(FormatUmum) + teksBiff(t));
}
inline QByteArray angka(quint16 row, quint16 col, double v, quint16 xf = FormatUmum)
{
    return rekam(0x0203, u16(row) + u16(col) + u16(xf) + f64(v));
}
inline QByteArray boolean(quint16 row, quint16 col, bool v)
{
    return rekam(0x0205, u16(row) + u16(col) + u16(FormatUmum) + u8(v ? 1 : 0) + u8(0));
}

// A formula (its expression the constant 1) with the 8 bytes of its result.
inline QByteArray rumus(quint16 row, quint16 col, const QByteArray& hasil, quint16 xf = FormatUmum)
{
    return rekam(0x0006, u16(row) + u16(col) + u16(xf) + hasil + u16(0) + u32(0) + u16(3) + u8(0x1E) + u16(1));
}
inline QByteArray hasilAngka(double v) { return f64(v); }
// A result that is no number: its type (0 text, 1 boolean, 2 error, 3 the
// empty text) and value.
inline QByteArray hasilLain(quint8 jenis, quint8 nilai = 0)
{
    return u8(jenis) + u8(0) + u8(nilai) + u8(0) + u16(0) + u16(0xFFFF);
}
// A formula with a text result: the formula, then its STRING record.
inline QByteArray rumusTeks(quint16 row, quint16 col, const QString& t)
{
    return rumus(row, col, hasilLain(0)) + rekam(0x0207, teksBiff(t));
}

// The workbook stream of one sheet holding these cell records.
inline QByteArray streamBuku(const QString& sheet, const QByteArray& sel, quint32 baris, quint16 kolom)
{
    const auto bof = [](quint16 dt) { return rekam(0x0809, u16(0x0600) + u16(dt) + u16(0x0DBB) + u16(0x07CC) + u32(0) + u32(6)); };
    const QByteArray eof = rekam(0x000A, {});
    QByteArray global = bof(0x0005) + rekam(0x0042, u16(1200)) + rekam(0x0022, u16(0));
    global += rekam(0x041E, u16(164) + teksBiff(QStringLiteral("dd/mm/yyyy hh:mm:ss")));
    for (int xf = 0; xf < 18; ++xf) {
        const quint16 format = xf == FormatTanggal ? 14 : xf == FormatTanggalJam ? 164 : 0;
        const quint16 jenis = xf < 15 ? 0xFFF5 : 0x0001;  // style or cell format
        global += rekam(0x00E0, u16(0) + u16(format) + u16(jenis) + QByteArray(14, '\0'));
    }
    const QByteArray nama = sheet.toLatin1();
    const qsizetype panjangSheet = 4 + 8 + nama.size();  // the sheet record, with its header
    const quint32 awalSheet = quint32(global.size() + panjangSheet + eof.size());
    global += rekam(0x0085, u32(awalSheet) + u8(0) + u8(0) + u8(quint8(nama.size())) + u8(0) + nama) + eof;
    const QByteArray dimensi = rekam(0x0200, u32(0) + u32(baris) + u16(0) + u16(kolom) + u16(0));
    return global + bof(0x0010) + dimensi + sel + eof;
}

// The stream in a compound file of 512-byte sectors: the sector map, the
// directory, then the stream (at least 4096 bytes, past the mini stream),
// named "Workbook" (BIFF8) or as given ("Book" of BIFF5).
inline bool tulisXls(const QString& path, QByteArray stream, const QString& namaStream = QStringLiteral("Workbook"))
{
    stream.append(QByteArray(std::max<qsizetype>(0, 4096 - stream.size()), '\0'));
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const quint32 sektor = quint32(stream.size() / 512);
    if (sektor + 2 > 128)
        return false;  // one sector of the map is enough for these
    constexpr quint32 Akhir = 0xFFFFFFFE, Bebas = 0xFFFFFFFF;
    QByteArray kepala = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(16, '\0') + u16(0x003E) +
                        u16(0x0003) + u16(0xFFFE) + u16(9) + u16(6) + QByteArray(6, '\0') + u32(0) + u32(1) +
                        u32(1) + u32(0) + u32(4096) + u32(Akhir) + u32(0) + u32(Akhir) + u32(0) + u32(0);
    for (int i = 1; i < 109; ++i)
        kepala += u32(Bebas);
    QByteArray peta = u32(0xFFFFFFFD) + u32(Akhir);
    for (quint32 s = 0; s < sektor; ++s)
        peta += u32(s + 1 < sektor ? s + 3 : Akhir);
    while (peta.size() < 512)
        peta += u32(Bebas);
    const auto entri = [&](const QString& nama, quint8 jenis, quint32 anak, quint32 awal, quint32 ukuran) {
        QByteArray e(reinterpret_cast<const char*>(nama.utf16()), nama.size() * 2);
        e += QByteArray(64 - e.size(), '\0');
        e += u16(quint16(nama.isEmpty() ? 0 : nama.size() * 2 + 2)) + u8(jenis) + u8(1) + u32(Bebas) + u32(Bebas) +
             u32(anak) + QByteArray(16, '\0') + u32(0) + QByteArray(16, '\0') + u32(awal) + u32(ukuran) + u32(0);
        return e;
    };
    QByteArray direktori = entri(QStringLiteral("Root Entry"), 5, 1, Akhir, 0) +
                           entri(namaStream, 2, Bebas, 2, quint32(stream.size()));
    direktori += entri({}, 0, Bebas, 0, 0) + entri({}, 0, Bebas, 0, 0);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(kepala + peta + direktori + stream) == kepala.size() + peta.size() + direktori.size() + stream.size();
}

}  // namespace xlsuji
