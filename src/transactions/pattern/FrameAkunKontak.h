#pragma once
// The contact group of an entry dialog: TxtAkunKontakKode with its "..." and
// the contact's name, address, telephone and category (or the columns a module
// names, such as the payable balance).

#include "transactions/pattern/FrameAkun.h"

class FrameAkunKontak : public FrameAkun {
    Q_OBJECT
public:
    // The receipts' group: Nama, Alamat, Telpon, Kategori.
    explicit FrameAkunKontak(QWidget* parent = nullptr);
    FrameAkunKontak(const QString& bagian, const QVector<Isian>& isian, QWidget* parent = nullptr);
    // With the picker's own columns for this group (widths in twips, the key first).
    FrameAkunKontak(const QString& bagian, const QVector<Isian>& isian, const QVector<QPair<QString, int>>& kolomPicker,
                    QWidget* parent = nullptr);

    QLineEdit* TxtNama() const { return kotak(QStringLiteral("Nama")); }
};
