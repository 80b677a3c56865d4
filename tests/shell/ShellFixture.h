#pragma once
// A program folder with the start-up globals filled, the shell's screens
// hooked into start-up, the regional store and the file dialog in their test
// forms, and the end of the program counted instead of ending the tests.
// Every window left open is deleted after each test.

#include "support/ProgramTest.h"

#include <QString>
#include <QStringList>

class QWidget;

class ShellTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A `MasterUser` row with a hashed password and the named rights true.
    void tambahUser(const QString& kode, const QString& nama, const QString& password,
                    const QStringList& hak = {});
    // An executable file beside the program.
    QString buatProgram(const QString& nama, bool bisaDijalankan = true);
    // Ribbon pictures beside the program, each filled with the colour whose
    // red part is its number, so a button's picture tells its number.
    void buatGambarRibbon();
    // The picture number shown on a ribbon button (see buatGambarRibbon); -1
    // without a picture.
    static int nomorGambar(QWidget* tombol);
    // Deletes every top-level window and runs the pending deletions.
    static void hapusSemuaJendela();

    int akhirProgram = 0;
};
