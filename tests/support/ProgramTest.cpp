/*
 * Prepares and clears the global state that each test shares with the program: folder, recorders,
 * clock and the open database. SetUp leaves the books closed; buatDatabase makes them, by copying
 * a cached template file or by asking for a server database, then saves the location and opens it.
 * TearDown drops the server databases noted on the way. The derived fixtures add the choice of
 * engine and the starting rows.
 */
#include "support/ProgramTest.h"

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/KunciDatabase.h"
#include "core/Skema.h"
#include "platform/Clock.h"
#include "platform/Db.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/Workbook.h"
#include "support/ServerUji.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <QDir>
#include <QFile>
#include <QHash>

namespace {

// One repaired database per test program, copied for each test: a copy costs
// far less than creating and repairing a new file every time.
QString templateDatabase(const QString& key)
{
    static QTemporaryDir dir;
    static QHash<QString, QString> files;
    // One template per key, numbered by how many exist: the first key gets template-0.db, the
    // second template-1.db.
    if (!files.contains(key)) {
        const QString file = QDir(dir.path()).filePath(QStringLiteral("template-%1.db").arg(files.size()));
        KoneksiDB = db::Connection::create(file, key);
        LokasiDB = file;
        if (!RepairTable())
            ADD_FAILURE() << "repairing the template database failed";
        // The template's connection is let go before the file is copied.
        KoneksiDB = db::Connection();
        files.insert(key, file);
    }
    return files.value(key);
}

}  // namespace

void ProgramTest::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    platform::setProgramFolderForTesting(folder.path());
    ResetGlobals();
    platform::MessageScript::enable();
    platform::ShellRecorder::enable();
    platform::PrinterRecorder::enable();
    platform::WorkbookRecorder::enable();
    platform::setNowForTesting({});
    LayarStartup() = LayarAwal{{}, {}, [] {}};
    mesin = MesinUji();
}

void ProgramTest::TearDown()
{
    // Windows of their own only: popups and dialogs go with their owners.
    QList<QPointer<QWidget>> sisa;
    // Collected first and deleted afterwards, because deleting a window changes the list of
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget())
            sisa << w;
    }
    // Deleting one window may take another with it; its QPointer is then null, and deleting null
    // does nothing.
    for (const QPointer<QWidget>& w : sisa)
        delete w.data();
    db::Connection::setFailureHook({});
    ResetGlobals();
    for (const QString& alamat : std::as_const(databaseServer_))
        HapusDatabaseServerUji(alamat);
    databaseServer_.clear();
    platform::MessageScript::disable();
    platform::ShellRecorder::disable();
    platform::PrinterRecorder::disable();
    platform::WorkbookRecorder::disable();
    platform::setPdfOutputForTesting({});
    platform::setNowForTesting({});
    platform::setProgramFolderForTesting(QString());
}

QString ProgramTest::path(const QString& name) const
{
    return QDir(folder.path()).filePath(name);
}

QString ProgramTest::buatDatabase(const QString& name)
{
    if (mesin == db::Engine::Server) {
        LokasiDB = BuatDatabaseServerUji(true);
        // Noted before the opening is tried, so TearDown drops the database even when Koneksi()
        // fails.
        databaseServer_ << LokasiDB;
        SimpanLokasiDatabase();
        if (!Koneksi())
            ADD_FAILURE() << "cannot open the test database on the server: " << PesanServerGagal().toStdString();
        return LokasiDB;
    }
    // The last three letters choose the password: "Books.MDB" gives 1, while "Tulmira.accdb" ends
    // in "cdb" and gives 2.
    const bool mdb = name.right(3).compare(QStringLiteral("mdb"), Qt::CaseInsensitive) == 0;
    const QString key = KataSandiDatabase(mdb ? 1 : 2);
    const QString target = path(name);
    // QFile::copy does not overwrite, so a file left by an earlier call with the same name has to
    // go first.
    QFile::remove(target);
    if (!QFile::copy(templateDatabase(key), target))
        ADD_FAILURE() << "cannot copy the template database";
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    // Set after the copy, since making a template for a new key points LokasiDB at the template
    // file.
    LokasiDB = target;
    SimpanLokasiDatabase();
    if (!Koneksi())
        ADD_FAILURE() << "cannot open the test database";
    return target;
}

void ProgramTest::aturHeaderNilai(const QString& h01, const QString& h02, const QString& h03, const QString& h11,
                                  const QString& h12, const QString& h13)
{
    HeaderNilai01 = h01;
    HeaderNilai02 = h02;
    HeaderNilai03 = h03;
    HeaderNilai11 = h11;
    HeaderNilai12 = h12;
    HeaderNilai13 = h13;
}

db::Connection ProgramTest::koneksiLain()
{
    return KoneksiDB.engine() == db::Engine::Server ? db::Connection::connect(KoneksiDB.path(), KoneksiDB.key())
                                                    : db::Connection::open(KoneksiDB.path(), KoneksiDB.key());
}

QString ProgramTest::gabungKolom(const QString& sql, const QVariantList& nilai, const QString& pemisah)
{
    QStringList teks;
    KoneksiDB.forEach(sql, nilai, [&](const QVariantList& r) {
        // Values 1, NULL, 3 give "1,3"; an empty string is not null and keeps its place between
        // separators.
        if (!r.value(0).isNull())
            teks << r.value(0).toString();
    });
    return teks.join(pemisah);
}

QString ProgramTest::isiBerkas(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void ProgramTestMesin::SetUp()
{
    ProgramTest::SetUp();
    // Comes after the base SetUp, which sets mesin from MesinUji() and would overwrite the
    // parameter.
    mesin = GetParam();
    if (mesin == db::Engine::Server && AlamatServerUji().isEmpty())
        GTEST_SKIP() << AlasanTanpaServer().toStdString();
}

void BukuMesinTest::SetUp()
{
    ProgramTestMesin::SetUp();
    // GTEST_SKIP returns from the base SetUp alone, so without this check a database would still
    // be requested.
    if (IsSkipped())
        return;
    buatDatabase();
    isiBuku();
}
