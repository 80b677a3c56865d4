#pragma once
// The start form: an invisible window that runs start-up and closes itself.

#include <QWidget>

class Aaaa : public QWidget {
    Q_OBJECT
public:
    Aaaa();
    // Runs MulaiProgram (which shows the login or the database-location
    // dialog) and closes the start form.
    void Form_Load();
    // Makes the start form and runs its loading.
    static void Tampilkan();
};

// Lets start-up show the shell's screens: the login and the
// database-location dialog (the way to end the program is left as it is).
void PasangLayarStartup();
