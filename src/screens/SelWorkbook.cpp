#include "screens/SelWorkbook.h"

#include "core/Skema.h"
#include "core/Teks.h"
#include "platform/Workbook.h"

#include <QDate>

namespace {

// "M/d/yyyy", with " h:mm:ss AM" or " PM" after it, as a list shows a date.
bool bacaTanggalDaftar(QStringView t, platform::WorkbookDateTime* hasil)
{
    qsizetype i = 0;
    const auto angka = [&](int paling) {
        int n = 0;
        int digit = 0;
        while (i < t.size() && t[i].isDigit() && digit < paling) {
            n = n * 10 + t[i].digitValue();
            ++i;
            ++digit;
        }
        return digit > 0 ? n : -1;
    };
    const auto lewati = [&](QChar c) {
        if (i >= t.size() || t[i] != c)
            return false;
        ++i;
        return true;
    };
    platform::WorkbookDateTime w;
    w.month = angka(2);
    if (!lewati(QLatin1Char('/')))
        return false;
    w.day = angka(2);
    if (!lewati(QLatin1Char('/')))
        return false;
    w.year = angka(4);
    if (i < t.size()) {
        if (!lewati(QLatin1Char(' ')))
            return false;
        int jam = angka(2);
        if (!lewati(QLatin1Char(':')))
            return false;
        w.minute = angka(2);
        if (!lewati(QLatin1Char(':')))
            return false;
        w.second = angka(2);
        const QStringView sisa = t.mid(i);
        if (jam < 1 || jam > 12 || w.minute < 0 || w.minute > 59 || w.second < 0 || w.second > 59)
            return false;
        if (sisa == QLatin1String(" AM"))
            w.hour = jam % 12;
        else if (sisa == QLatin1String(" PM"))
            w.hour = jam % 12 + 12;
        else
            return false;
    }
    if (w.year < 0 || !QDate::isValid(w.year, w.month, w.day))
        return false;
    *hasil = w;
    return true;
}

}  // namespace

void TulisSel(platform::WorkbookStream& buku, int baris, int kolom, JenisKolom jenis, const QString& teks,
              bool denganJam)
{
    switch (jenis) {
    case JenisKolom::Uang: {
        // A stored amount that is no clean number stays as it was typed. A
        // spreadsheet number keeps 15 significant digits: an old value with
        // more would come back rounded, so it too goes as the text stored.
        double angka = 0;
        if (TeksAngkaMuat(teks, &angka)) {
            buku.setNumber(baris, kolom, angka);
            return;
        }
        break;
    }
    case JenisKolom::Tanggal: {
        platform::WorkbookDateTime waktu;
        if (platform::readStoredDateTime(teks, &waktu) || bacaTanggalDaftar(teks, &waktu)) {
            buku.setDateTime(baris, kolom, waktu, denganJam);
            return;
        }
        break;
    }
    case JenisKolom::Teks:
        break;
    }
    buku.setText(baris, kolom, teks);
}
