#include "transactions/pattern/DaftarPilihan.h"

#include "core/Global.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/RefillOnEntry.h"
#include "platform/ui/SideButton.h"
#include "core/Skema.h"
#include "screens/DaftarKategori.h"
#include "transactions/pattern/FrameAkun.h"
#include "transactions/pattern/PickerTransaksi.h"

#include <QComboBox>
#include <QLineEdit>

DaftarPilihan::DaftarPilihan(const QString& namaPicker, const QString& namaEditor, QWidget* jendela)
    : QObject(jendela), jendela_(jendela), namaPicker_(namaPicker), namaEditor_(namaEditor)
{
}

void DaftarPilihan::tambahMode(FrameAkun* frame, const QString& abjad)
{
    if (!abjad.isEmpty())
        mode_ << qMakePair(frame, abjad);
    connect(frame, &FrameAkun::cariDiklik, this, [this, abjad] { bukaPicker(abjad); });
}

void DaftarPilihan::tambahDaftar(QComboBox* kotak, platform::CandyButton* tombol, const QString& tabel,
                                 const QString& nama)
{
    // The button has no caption of its own; F2 in the box opens the editor too.
    platform::makeSideButton(tombol, platform::listEditorKey(), QStringLiteral("Buka daftar ") + nama, kotak);
    tombol_ << tombol;
    platform::refillOnEntry(kotak, [kotak, tabel] { isi(kotak, tabel); });
    connect(tombol, &QPushButton::clicked, this, [this, tabel] { bukaEditor(tabel); });
}

void DaftarPilihan::bukaPicker(const QString& abjad)
{
    // A picker that was closed may wait for its deletion: only an open one is
    // reused.
    if (!picker_ || !picker_->isVisible()) {
        picker_ = new PickerTransaksi(namaPicker_, jendela_);
        for (const auto& [frame, huruf] : mode_)
            picker_->tambahMode({huruf, frame->tabel(), frame->kolomPicker(), frame->TxtKode});
    }
    picker_->buka(abjad);
}

void DaftarPilihan::bukaEditor(const QString& tabel)
{
    if (editor_ && editor_->tabel() != tabel) {
        // One editor: opened on another list it shows that list.
        DaftarKategori* lama = editor_;
        editor_ = nullptr;
        lama->close();
    }
    if (!editor_)
        editor_ = new DaftarKategori(namaEditor_, tabel, jendela_);
    editor_->tampilkan(jendela_);
}

void DaftarPilihan::kunciTombol()
{
    for (platform::CandyButton* tombol : tombol_)
        tombol->setEnabled(false);
}

void DaftarPilihan::tutup()
{
    if (picker_)
        picker_->close();
    if (editor_)
        editor_->close();
}

void DaftarPilihan::isi(QComboBox* kotak, const QString& tabel)
{
    const QString teks = kotak->currentText();
    QStringList kode;
    try {
        strSQL = SqlNilaiBerbeda(tabel, QStringLiteral("Kode"));
        KoneksiDB.forEach(strSQL, {}, [&](const QVariantList& r) {
            if (!r.value(0).isNull())
                kode << r.value(0).toString();
        });
    } catch (const db::Error&) {
        // A list that cannot be read keeps what it offered, and the typed
        // text; no message, as it is filled each time the box is entered.
        return;
    }
    kotak->clear();
    kotak->addItems(kode);
    kotak->setEditText(teks);
}
