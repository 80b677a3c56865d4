#pragma once
// Shared by the register screens' tests: a fresh database, recorded
// workbooks, and helpers to find the dialog a click opened and to wait for
// the deferred first fill.

#include "core/Global.h"
#include "platform/Workbook.h"
#include "platform/ui/StripedList.h"
#include "support/ProgramTest.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class MasterDataFixture : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
        platform::WorkbookRecorder::enable();
    }
    void TearDown() override
    {
        // Windows of their own only: popups and dialogs go with their owners.
        QList<QPointer<QWidget>> sisa;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->parentWidget())
                sisa << w;
        }
        for (const QPointer<QWidget>& w : sisa)
            delete w.data();
        platform::WorkbookRecorder::disable();
        ProgramTest::TearDown();
    }

    // A list screen shown at a working size, after its deferred first fill.
    template <class T>
    T* bukaLayar()
    {
        auto* layar = new T();
        layar->resize(1100, 640);
        layar->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !layar->TimerLoad->isActive(); }, 2000));
        QCoreApplication::processEvents();
        return layar;
    }

    // The open (visible) dialog of that class, or nullptr.
    template <class T>
    static T* dialogTerbuka()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
                return d;
        }
        return nullptr;
    }

    static QStringList kolom(const platform::StripedList* lv, int c)
    {
        QStringList hasil;
        for (int r = 0; r < lv->rowCount(); ++r)
            hasil << lv->text(r, c);
        return hasil;
    }

    static int jumlah(const QString& sql, const QVariantList& nilai = {})
    {
        return KoneksiDB.scalar(sql, nilai).toInt();
    }
};
