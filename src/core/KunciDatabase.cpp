// Read by hand, not with QSettings: QSettings (Qt 6.4) read PasswordServer=abc,def and abc;def as lists, empty as
// text, Rahasia #7;x as "Rahasia #7" and ab"cd"ef as abcdef, where a password may hold any character.
#include "core/KunciDatabase.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace {

const char* kNamaFile = "kunci.ini";

// The values the file is made with when it is missing: the first of two
// lower-case words, the second of twenty printable characters.
const char* kDefault1 = "kasir amanah";
const char* kDefault2 = "Tm#9vQ2!kLz7@Xw4pR8$";
// Seconds a statement may wait on the server.
constexpr int kBatasWaktuDetik = 15;

void pastikanFileAda(const QString& path)
{
    if (QFile::exists(path))
        return;
    // Owner-only from its creation: never readable by others, not even for
    // a moment. NewOnly leaves a file another program just made alone.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    // PasswordServer stays empty until the books move to a server: it shows
    // where that password goes, as BatasWaktu shows the server's bound.
    const QByteArray isi = QByteArrayLiteral("[Database]\n") + "Password1=" + kDefault1 + "\nPassword2=" + kDefault2 +
                           "\nPasswordServer=\nBatasWaktu=" + QByteArray::number(kBatasWaktuDetik) + "\n";
    file.write(isi);
    file.close();
}

// A value as the INI form writes it: a quoted one with its backslash escapes
// taken out, else the text with outer blanks removed.
QString nilaiIni(QStringView teks)
{
    teks = teks.trimmed();
    if (!teks.startsWith(QLatin1Char('"')))
        return teks.toString();
    QString hasil;
    for (qsizetype i = 1; i < teks.size(); ++i) {
        const QChar c = teks[i];
        if (c == QLatin1Char('"'))
            break;
        if (c == QLatin1Char('\\') && i + 1 < teks.size()) {
            const QChar n = teks[++i];
            hasil += n == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                     : n == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                     : n == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                             : n;
            continue;
        }
        hasil += c;
    }
    return hasil;
}

// The key's value in the file's [Database] section; read whole every time,
// so a change to the file counts at once, whatever its size and time.
QString bacaKunci(const QString& path, const QString& nama, bool* ada)
{
    *ada = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString isi = utf8.decode(file.readAll());
    bool diBagian = false;
    for (QStringView baris : QStringView(isi).split(QLatin1Char('\n'))) {
        baris = baris.trimmed();
        if (baris.startsWith(QLatin1Char('['))) {
            diBagian = baris.compare(QLatin1String("[Database]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype sama = baris.indexOf(QLatin1Char('='));
        if (!diBagian || sama < 0 || baris.left(sama).trimmed().compare(nama, Qt::CaseInsensitive) != 0)
            continue;
        *ada = true;
        return nilaiIni(baris.mid(sama + 1));
    }
    return {};
}

}  // namespace

QString FileKunciDatabase()
{
    return platform::besideProgram(QString::fromLatin1(kNamaFile));
}

QString KataSandiDatabase(int nomor)
{
    if (nomor != 1 && nomor != 2)
        return {};
    const QString path = FileKunciDatabase();
    pastikanFileAda(path);
    bool ada = false;
    const QString nilai = bacaKunci(path, QStringLiteral("Password%1").arg(nomor), &ada);
    return ada ? nilai : QString::fromLatin1(nomor == 1 ? kDefault1 : kDefault2);
}

QString KataSandiServer()
{
    const QString path = FileKunciDatabase();
    pastikanFileAda(path);
    bool ada = false;
    return bacaKunci(path, QStringLiteral("PasswordServer"), &ada);
}

int BatasWaktuServer()
{
    const QString path = FileKunciDatabase();
    pastikanFileAda(path);
    bool ada = false;
    bool angka = false;
    const int detik = bacaKunci(path, QStringLiteral("BatasWaktu"), &ada).toInt(&angka);
    return (angka && detik >= 1 && detik <= 3600 ? detik : kBatasWaktuDetik) * 1000;
}
