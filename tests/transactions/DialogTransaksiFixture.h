#pragma once
// A receipt dialog over a fresh database holding two cash accounts and three
// contacts, with the clock at 5 March 2026 14:30 and the printer recorded.

#include "core/Global.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"

#include <QApplication>
#include <QDateTime>

class DialogTransaksiFixture : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
        platform::PrinterRecorder::clear();
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
        NamaUser = QStringLiteral("Kasir");
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas Besar', '1000'), "
                       "('K2', 'Bank', '50')");
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori) VALUES "
                       "('C1', 'Budi', 'Jl. Mawar 1', '0812', 'Umum'), "
                       "('C2', 'Ani', NULL, '0813', 'Toko'), "
                       "('C3', 'O''Neil & <Co>', 'Jl. Melati', '0814', 'Umum')");
    }
    static QString teks(const QString& sql, const QVariantList& p = {})
    {
        return KoneksiDB.scalar(sql, p).toString();
    }
    static int jumlahBaris(const QString& tabel)
    {
        return KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabel)).toInt();
    }
    static QString saldo(const QString& kode)
    {
        return teks(QStringLiteral("SELECT Saldo FROM AkunKas WHERE Kode = ?"), {kode});
    }
};
