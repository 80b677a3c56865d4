#pragma once
// The spreadsheet import screens driven through their widgets: the file
// dialog answers from a script, message boxes are recorded, workbooks are
// recorded instead of opened, and a table is read back after an import.

#include "core/Global.h"
#include "platform/Db.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Workbook.h"
#include "platform/ui/StripedList.h"
#include "support/BukuKerjaUji.h"
#include "support/ProgramTest.h"

#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

// A workbook of one sheet, "Kontak", of `n` new contacts, K0001 to Kn, each
// with a name and an address.
inline QString tulisSheetKontak(const QString& path, int n)
{
    const auto sel = [](const QByteArray& ref, const QString& teks) {
        return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + teks.toUtf8() + "</t></is></c>";
    };
    QByteArray xml = "<row r=\"1\">" + sel("A1", "Kode") + sel("B1", "Nama") + sel("C1", "Alamat") + "</row>";
    for (int r = 2; r <= n + 1; ++r) {
        const QByteArray b = QByteArray::number(r);
        xml += "<row r=\"" + b + "\">" + sel("A" + b, QStringLiteral("K%1").arg(r - 1, 4, 10, QLatin1Char('0'))) +
               sel("B" + b, QStringLiteral("Anggota %1").arg(r - 1)) +
               sel("C" + b, QStringLiteral("Jl. Kenanga %1, RT %2 RW %3").arg(r - 1).arg(r % 12).arg(r % 7)) + "</row>";
    }
    BukuXlsx buku;
    buku.sheet = {{"Kontak", xml}};
    EXPECT_TRUE(tulisXlsx(path, buku));
    return path;
}

// The screen's helpers over a test of one engine (ProgramTest: the run's) or
// of both (ProgramTestMesin, instantiated with KeduaMesin()).
template <class Dasar>
class LayarImportUji : public Dasar {
protected:
    void SetUp() override
    {
        Dasar::SetUp();
        if (this->IsSkipped())
            return;
        this->buatDatabase();
        platform::FileDialogScript::enable();
        platform::FileDialogScript::clear();
        platform::WorkbookRecorder::enable();
    }
    // The user a test signed in as goes with it.
    void TearDown() override
    {
        KodeUser.clear();
        layar.reset();
        platform::FileDialogScript::disable();
        platform::WorkbookRecorder::disable();
        Dasar::TearDown();
    }

public:
    // Public: the tests' tables of screens call it through a fixture pointer.
    template <class T>
    T* buatLayar()
    {
        auto* l = new T();
        layar.reset(l);
        l->resize(1100, 700);
        l->show();
        return l;
    }

protected:
    static QString fixture(const QString& name) { return QStringLiteral(TULMIRA_FIXTURES "/xls/") + name; }

    template <class W>
    W* cari(const char* nama) const
    {
        W* w = layar->findChild<W*>(QString::fromLatin1(nama));
        EXPECT_NE(w, nullptr) << nama;
        return w;
    }
    QComboBox* sheets() const { return cari<QComboBox>("cmbSheets"); }
    platform::StripedList* lv1() const { return cari<platform::StripedList>("LV1"); }

    // Step 2: the file dialog answers `path` ("" cancels).
    void pilihFile(const QString& path)
    {
        platform::FileDialogScript::answer(path);
        cari<QPushButton>("CmdCari")->click();
    }
    // Step 3.
    void pilihSheet(const QString& nama)
    {
        const int i = sheets()->findText(nama);
        ASSERT_GE(i, 0) << nama.toStdString();
        sheets()->setCurrentIndex(i);
    }
    // Step 5 with the mode typed and the confirmation answered.
    void proses(const QString& mode, platform::MsgAnswer jawab = platform::MsgAnswer::Yes)
    {
        cari<QComboBox>("TxtMode")->setEditText(mode);
        platform::MessageScript::clear();
        platform::MessageScript::answer(jawab);
        cari<QPushButton>("CmdProses")->click();
    }

    // The table's rows, columns (or expressions) in the given order, null as
    // "<null>".
    static QVector<QStringList> isi(const QString& tabel, const QStringList& kolom)
    {
        QVector<QStringList> hasil;
        KoneksiDB.forEach(QStringLiteral("SELECT %1 FROM %2 ORDER BY Kode").arg(kolom.join(", "), tabel), {},
                          [&](const QVariantList& row) {
                              QStringList r;
                              for (const QVariant& v : row)
                                  r << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                              hasil << r;
                          });
        return hasil;
    }

    std::unique_ptr<QWidget> layar;
};

class ImportUji : public LayarImportUji<ProgramTest> {};
class ImportUjiMesin : public LayarImportUji<ProgramTestMesin> {};
