#pragma once
// A receipt dialog over a fresh database holding two cash accounts and three
// contacts, with the clock at 5 March 2026 14:30 and the printer recorded.

#include "core/Global.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "support/BukuContoh.h"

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
        isiDuaKas();
        isiTigaKontak();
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
