/*
 * Defines the variables the whole program shares and the one routine that empties them. They are
 * plain mutable objects without locking, and a reset also closes the list reader's own connection.
 */
#include "core/Global.h"

#include "platform/ListReader.h"

db::Connection KoneksiDB;
QString LokasiDB;
QString StringKoneksi;
QString UserDB;
QString strSQL;
QString NamaUser;
QString KodeUser;

short TemaRibbon = 0;
QString WarnaForm;
QString WarnaBaris1;
QString WarnaBaris2;
QString JudulAplikasi;
QString KodeAplikasi;
QString JudulLengkap;
QString TanggalVersi;
QString NamaPerusahaan;

QString HeaderNilai01;
QString HeaderNilai02;
QString HeaderNilai03;
QString HeaderNilai11;
QString HeaderNilai12;
QString HeaderNilai13;

void ResetGlobals()
{
    KoneksiDB = db::Connection();
    // The lists' reader lets go of the same books.
    platform::ListReader::closeConnection();
    LokasiDB.clear();
    StringKoneksi.clear();
    UserDB.clear();
    strSQL.clear();
    NamaUser.clear();
    KodeUser.clear();
    TemaRibbon = 0;
    // A text global added above must be listed here or cleared separately, or its old value
    // survives a reset.
    for (QString* text : {&WarnaForm, &WarnaBaris1, &WarnaBaris2, &JudulAplikasi, &KodeAplikasi, &JudulLengkap,
                          &TanggalVersi, &NamaPerusahaan, &HeaderNilai01, &HeaderNilai02, &HeaderNilai03,
                          &HeaderNilai11, &HeaderNilai12, &HeaderNilai13})
        text->clear();
}
