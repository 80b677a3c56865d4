#pragma once
// An honest workbook that packs very tightly: 9,999 rows whose names are a
// long phrase repeated (57 MB of XML), written as texts in their cells or as
// shared strings. Its zip packs it far past the ratio the .xlsx reader holds
// a part to.

#include "support/BukuKerjaUji.h"

inline BukuXlsx bukuTeksBerulang(bool bersama)
{
    const QByteArray panjang = QByteArray("Setoran kas harian cabang utama ").repeated(180);
    BukuXlsx buku;
    // Room for the whole text at once: grown by doubling, the test itself
    // would hold it twice over and hide what the reader takes.
    const qsizetype room = 10000 * (panjang.size() + 120);
    QByteArray rows;
    (bersama ? buku.sharedStrings : rows).reserve(room);
    rows += "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
            "<c r=\"B1\" t=\"inlineStr\"><is><t>Nama</t></is></c></row>";
    for (int r = 2; r <= 10000; ++r) {
        const QByteArray n = QByteArray::number(r);
        const QByteArray nama = panjang + n;
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>K" + n + "</t></is></c><c r=\"B" + n +
                "\"";
        if (bersama) {
            rows += " t=\"s\"><v>" + QByteArray::number(r - 2) + "</v></c></row>";
            buku.sharedStrings += "<si><t>" + nama + "</t></si>";
        } else {
            rows += " t=\"inlineStr\"><is><t>" + nama + "</t></is></c></row>";
        }
    }
    buku.sheet = {{"Sheet1", rows}};
    return buku;
}
