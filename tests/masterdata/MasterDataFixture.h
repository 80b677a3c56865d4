#pragma once
// Shared by the register screens' tests: a fresh database, recorded
// workbooks, and helpers to find the dialog a click opened and to wait for
// the deferred first fill.

#include "core/Global.h"
#include "platform/Workbook.h"
#include "platform/ui/StripedList.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "support/PrintTo.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Readable texts in failure messages.
class MasterDataFixture : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
    }

    // A list screen shown at a working size, after its deferred first fill.
    template <class T>
    T* bukaLayar()
    {
        auto* layar = new T();
        layar->resize(1100, 640);
        layar->show();
        EXPECT_TRUE(tungguDaftarUtuh(layar));
        QCoreApplication::processEvents();
        return layar;
    }

    // The open (visible) dialog of that class, or nullptr.
    static int jumlah(const QString& sql, const QVariantList& nilai = {})
    {
        return KoneksiDB.scalar(sql, nilai).toInt();
    }
};
