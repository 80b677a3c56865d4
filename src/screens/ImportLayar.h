#pragma once
// The spreadsheet import screen, built once and given a table by each of
// the two import screens: make a template workbook, choose an .xlsx or .xls
// file and one of its sheets, look at the preview, and write the preview into
// the table in one of three modes. A full-window screen of the main window.

#include "screens/ImportData.h"

#include <QPixmap>
#include <QColor>
#include <QVector>
#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace platform {
class CandyButton;
class StripedList;
}  // namespace platform

class LayarImport : public QWidget {
    Q_OBJECT
public:
    LayarImport(const TabelImport& tabel, QWidget* parent = nullptr);

    const TabelImport& tabelImport() const { return tabel_; }
    // The workbook opened last, whose sheets are listed; none before the
    // first and after one that did not open.
    const platform::XlsFile* bukuExcel() const { return buku_.get(); }

    // Appends one preview column per import column after "NO".
    void Header();
    // Shows a new workbook whose first row holds the import column names.
    void TEMPLATE();
    // Reads the chosen sheet into the preview.
    void ShowExcelFields();
    // Asks, then writes the preview into the table and says what was stored.
    void IMPORT();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CmdCari_Click();
    void cmdNext_Click();
    void TampilkanSheet();
    void kosongkanPreview();
    void setSibuk(bool sibuk);

    TabelImport tabel_;
    std::unique_ptr<platform::XlsFile> buku_;
    // Which import columns the previewed sheet has (a missing column and
    // an empty one both preview as empty cells).
    QVector<bool> kolomAda_;
    // What each previewed cell was in the sheet, row by row, one per import
    // column: the import takes a number cell as the number it is, and
    // refuses a row whose cell the reader could not read.
    std::vector<platform::CellKind> jenisSel_;
    // The sheet the preview shows, chosen from buku_.
    QString sheetPreview_;
    // The name the file dialog last held; a cancel keeps it.
    QString namaDialog_;
    QPixmap latar_;
    QColor warnaLatar_;

    QLabel* TxtJudul = nullptr;
    platform::CandyButton* CmdTemplate = nullptr;
    QLineEdit* txtExcelFile = nullptr;
    platform::CandyButton* CmdCari = nullptr;
    QPushButton* cmdNext = nullptr;
    QComboBox* cmbSheets = nullptr;
    platform::StripedList* LV1 = nullptr;
    platform::CandyButton* CmdProses = nullptr;
    QComboBox* TxtMode = nullptr;
    QProgressBar* PrgImport = nullptr;
    platform::CandyButton* CmdKeluar = nullptr;
};
