/*
 * Turns one stored row into an HTML page and opens it. CetakHTML drives the work: it rewrites the
 * built-in template, collects a value for each placeholder, chooses the user's template or the
 * built-in one, replaces the placeholders in one pass, then writes and opens the page. The paths
 * lie beside the program and depend only on the table name, so prints from the same table share
 * one output file.
 */
#include "transactions/pattern/HalamanRekaman.h"

#include "core/Berkas.h"
#include "core/Global.h"
#include "core/PesanDatabase.h"
#include "core/Html.h"
#include "core/Tanggal.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/StoredDate.h"
#include "transactions/pattern/Cetak.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A stored date as the page shows it: M/d/yyyy, with h:mm:ss AM/PM when the
// time is not midnight.
QString teksTanggal(const QString& tersimpan)
{
    const QDateTime waktu = platform::readStoredQDateTime(tersimpan);
    // Text that cannot be read as a date is shown as stored instead of leaving a gap.
    return waktu.isValid() ? TanggalPendek(waktu) : tersimpan;
}

}  // namespace

HalamanRekaman::HalamanRekaman(const QString& tabel, const QString& judul, const QStringList& kolom,
                               const QString& kolomKunci)
    : tabel_(tabel), judul_(judul), kolom_(kolom), kolomKunci_(kolomKunci)
{
}

QString HalamanRekaman::pathTemplateUser() const
{
    // The folder is "Template"; a lower-case "template" made by hand counts too.
    const QString utama = platform::besideProgram(QStringLiteral("Template/%1Input.htm").arg(tabel_));
    const QString kecil = platform::besideProgram(QStringLiteral("template/%1Input.htm").arg(tabel_));
    // "Template" wins when both exist. When neither does, its path is still returned, and
    // CetakHTML falls back to the built-in template once reading fails.
    return (!QFileInfo::exists(utama) && QFileInfo::exists(kecil)) ? kecil : utama;
}

QString HalamanRekaman::pathTemplateBawaan() const
{
    // The name differs from the user's %1Input.htm, so rewriting this file on each print leaves
    // the user's layout alone.
    return platform::besideProgram(QStringLiteral("Template/%1Template.htm").arg(tabel_));
}

QString HalamanRekaman::pathHalaman() const
{
    return platform::besideProgram(QStringLiteral("htm/%1Input.htm").arg(tabel_));
}

QString HalamanRekaman::teksTemplate() const
{
    QStringList baris;
    baris << QString()
          << QStringLiteral("ini adalah template. Silakan ubah tata letaknya sesuai format html dengan menggunakan "
                            "software pengedit file html tanpa mengubah huruf besar dan kecil")
          << QStringLiteral("Lalu simpan dan berilah nama %1Input.htm <br>Penjelasan ini silakan dihapus. <br>").arg(tabel_)
          << QStringLiteral("<br><strong>@DGHeader01</strong>") << QStringLiteral("<br>@DGHeader02")
          << QStringLiteral("<br>@DGHeader03") << QStringLiteral("<br>") << QStringLiteral("<br>")
          << QStringLiteral("<strong>%1</strong>").arg(judul_) << QStringLiteral("<br>") << QStringLiteral("<hr>")
          << QStringLiteral("<table width=\"100%\" border=\"0\">");
    // The label has no "@", so only the last cell is replaced: "Nama" stays as text while "@Nama"
    // becomes the value.
    for (const QString& k : kolom_)
        baris << QStringLiteral("<tr><td>%1</td><td>:</td><td>@%1</td></tr>").arg(k);
    baris << QStringLiteral("</table>");
    return baris.join(kCrLf);
}

void HalamanRekaman::TemplateHTML() const
{
    QDir(platform::programFolder()).mkpath(QStringLiteral("Template"));
    TulisHalaman(pathTemplateBawaan(), teksTemplate());
}

// Works from left to right and never rescans what it has inserted, so a stored value that itself
// contains "@Kode" is printed as it stands. Replacing key by key over the whole text would expand
// it.
QString HalamanRekaman::GantiSekali(const QString& teks, const QHash<QString, QString>& pengganti)
{
    QString hasil;
    hasil.reserve(teks.size());
    qsizetype i = 0;
    while (i < teks.size()) {
        const qsizetype at = teks.indexOf(QLatin1Char('@'), i);
        if (at < 0) {
            hasil += QStringView(teks).mid(i);
            break;
        }
        hasil += QStringView(teks).mid(i, at - i);
        qsizetype panjang = 0;
        const QString* nilai = nullptr;
        for (auto it = pengganti.constBegin(); it != pengganti.constEnd(); ++it) {
            // The longest matching key wins, because a hash has no useful order: at "@NamaBank", a
            // key "@NamaBank" (9 characters) beats "@Nama" (5) whichever comes first. Matching is
            // case-sensitive.
            if (it.key().size() > panjang && QStringView(teks).mid(at).startsWith(it.key())) {
                panjang = it.key().size();
                nilai = &it.value();
            }
        }
        if (nilai) {
            hasil += *nilai;
            // Continues after the placeholder: in "No @Kode!" the "@" is at 3 and the key has 5
            // characters, so the scan goes on at 8, the "!".
            i = at + panjang;
        } else {
            // An "@" that starts no known key is kept, and moving one character past it guarantees
            // that the loop ends.
            hasil += QLatin1Char('@');
            i = at + 1;
        }
    }
    return hasil;
}

void HalamanRekaman::CetakHTML(const QString& kunci) const
{
    // Written first, so that the very first page is filled from it.
    TemplateHTML();

    QHash<QString, QString> pengganti;
    pengganti.insert(QStringLiteral("@DGHeader01"), HeaderNilai01);
    pengganti.insert(QStringLiteral("@DGHeader02"), HeaderNilai02);
    pengganti.insert(QStringLiteral("@DGHeader03"), HeaderNilai03);
    // Empty values make these two placeholders vanish from a template that uses them, where a
    // missing key would leave them visible.
    pengganti.insert(QStringLiteral("@DGHeader04"), QString());
    pengganti.insert(QStringLiteral("@DGHeader05"), QString());
    try {
        strSQL = QStringLiteral("SELECT * FROM %1 WHERE %2 = ? LIMIT 1").arg(tabel_, kolomKunci_);
        const db::RecordSet rs = KoneksiDB.query(strSQL, {kunci.trimmed()});
        if (!rs.isEmpty()) {
            for (const QString& k : kolom_) {
                const QVariant v = rs.value(k);
                // A column without a value keeps its placeholder.
                if (!v.isValid() || v.isNull())
                    continue;
                // Only a column named Tanggal, in any letter case, is formatted as a date; the
                // others are printed as their stored text.
                const QString teks = k.compare(QStringLiteral("Tanggal"), Qt::CaseInsensitive) == 0
                                         ? teksTanggal(v.toString())
                                         : v.toString();
                pengganti.insert(QLatin1Char('@') + k, EscapeHtml(teks));
            }
        }
    } catch (const db::Error& e) {
        // A row that could not be read is no row: a page of placeholders
        // would pass for the record. None is written or opened.
        platform::showMessage(PesanDatabase(kDataTidakDibaca, e), QString(), platform::MsgIcon::Warning,
                              platform::MsgButtons::Ok, platform::MsgAnswer::Ok, nullptr);
        return;
    }

    QString teks;
    // A user template under 10 characters counts as missing. The built-in one was written at the
    // start of this call, so the fallback has a file to read.
    if (!BacaFile(pathTemplateUser(), &teks) || teks.size() < 10) {
        teks.clear();
        BacaFile(pathTemplateBawaan(), &teks);
    }
    const QString halaman = GantiSekali(teks, pengganti);

    // The folder has to exist before the page is written, and the page has to be written before it
    // is opened.
    QDir(platform::programFolder()).mkpath(QStringLiteral("htm"));
    TulisHalaman(pathHalaman(), halaman);
    BukaFile(pathHalaman());
}
