#pragma once
// Import of contacts from a sheet of an .xls workbook into `AkunKontak`.
// Opened by the list screen with jendela::bukaLayar<AbAkunKontakImport>().

#include "screens/ImportLayar.h"

class AbAkunKontakImport : public LayarImport {
    Q_OBJECT
public:
    explicit AbAkunKontakImport(QWidget* parent = nullptr);
};

// What the import of contacts brings in: its table, title, columns and right.
const TabelImport& TabelImportAkunKontak();
