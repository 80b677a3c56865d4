#pragma once
// Import of cash accounts from a sheet of an .xls workbook into `AkunKas`.
// Opened by the list screen with jendela::bukaLayar<AaAkunKasImport>().

#include "screens/ImportLayar.h"

class AaAkunKasImport : public LayarImport {
    Q_OBJECT
public:
    explicit AaAkunKasImport(QWidget* parent = nullptr);
};

// What the import of cash accounts brings in: its table, title, columns and right.
const TabelImport& TabelImportAkunKas();
