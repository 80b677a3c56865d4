#include "core/Berkas.h"

#include "platform/Shell.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

bool TulisFile(const QString& path, const QString& teks)
{
    // Written beside it and put in its place whole: a write cut short (a
    // full disk, a crash) leaves the old file, never an empty or half one.
    // Unbuffered: a write the disk takes only in part is seen here (a
    // buffered one hands the part to commit(), which takes it for whole).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray isi = teks.toUtf8() + QByteArrayLiteral("\r\n");
    if (file.write(isi) != isi.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool TulisHalaman(const QString& path, const QString& teks)
{
    return TulisFile(path, QChar(0xFEFF) + teks);
}

bool BacaIsiFile(const QString& path, QString* hasil)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray isi = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // Stateless: a sequence cut off at the end counts as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString teks = utf8.decode(isi);
    if (utf8.hasError())
        teks = QString::fromLatin1(isi);
    *hasil = teks;
    return true;
}

bool BacaFile(const QString& path, QString* hasil)
{
    QString isi;
    if (!BacaIsiFile(path, &isi))
        return false;
    QString teks;
    teks.reserve(isi.size() + isi.size() / 16);
    qsizetype pos = 0;
    const qsizetype n = isi.size();
    while (pos < n) {
        const qsizetype cr = isi.indexOf(QLatin1Char('\r'), pos);
        if (cr < 0) {
            teks += QStringView(isi).mid(pos);
            pos = n;
        } else {
            teks += QStringView(isi).mid(pos, cr - pos);
            pos = cr + 1;
            if (pos < n && isi[pos] == QLatin1Char('\n'))
                ++pos;
        }
        teks += QLatin1String("\r\n");
    }
    *hasil = teks;
    return true;
}

void BukaFile(const QString& path)
{
    platform::openWrittenFile(path, QStringLiteral("File HTML telah disimpan di:"));
}
