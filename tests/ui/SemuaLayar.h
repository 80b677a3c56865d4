#pragma once
// Every full-window screen and every dialog of the program, made as the
// program makes them, over a database with a few rows; for the tests that
// walk all of them with the keyboard and measure them.

#include "core/Global.h"
#include "platform/FileDialog.h"
#include "platform/Registry.h"
#include "support/ProgramTest.h"
#include "support/PrintTo.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// What a screen is: a full-window screen (a child window of the main window
// under its ribbon) or a dialog of its own size.
enum class JenisLayar { Penuh, Dialog };

struct Layar {
    QString nama;
    JenisLayar jenis;
    // Makes the window, not yet shown (a dialog opened by another window is
    // made through that window and comes back shown).
    std::function<QWidget*()> buat;
    // The object name of the widget that has the focus when it first shows.
    QString fokusAwal;
};

// The whole table, in no particular order.
const std::vector<Layar>& semuaLayar();

// A program folder with a database holding two cash accounts, two contacts
// and a user, the start-up globals filled, the regional store and the file
// dialog in their test forms.
class LayarUiTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

inline void PrintTo(const Layar& l, std::ostream* os) { *os << l.nama.toStdString(); }
