#pragma once
// The main window as a person sees it when two computers share a server
// book: the receipts' list and the cash accounts' list open in it, either
// brought to the front as a click on it does.

#include "app/DaftarSemuaModul.h"
#include "masterdata/AaAkunKas.h"
#include "shell/FrmUtama.h"
#include "shell/Jendela.h"
#include "support/LayarUji.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

struct UtamaDuaDaftar {
    // Shows the main window, waits until it is active, then opens both lists
    // (the cash accounts in front) and waits until they are whole.
    void bukaUtama()
    {
        DaftarSemuaModul();
        utama = FrmUtama::Tampilkan();
        utama->showNormal();
        utama->resize(1280, 720);
        ASSERT_TRUE(QTest::qWaitForWindowActive(utama));
        terima = jendela::bukaLayar<CdPenerimaanKas>();
        kas = jendela::bukaLayar<AaAkunKas>();
        daftarUtuh();
    }

    // Brings an open list to the front as a click on it does, and waits
    // until a refill that brings is whole.
    void keDepan(QWidget* layar)
    {
        auto* area = utama->findChild<QMdiArea*>();
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(layar->parentWidget()));
        daftarUtuh();
    }

    void daftarUtuh()
    {
        for (const LayarDaftar* l : {static_cast<LayarDaftar*>(terima), static_cast<LayarDaftar*>(kas)})
            EXPECT_TRUE(tungguDaftarUtuh(l)) << l->metaObject()->className();
    }

    FrmUtama* utama = nullptr;
    CdPenerimaanKas* terima = nullptr;
    AaAkunKas* kas = nullptr;
};
