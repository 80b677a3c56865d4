#include "platform/ui/TypedDate.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace platform {

namespace {

const char* const kSedangDiketik = "tulmiraSedangDiketik";
const char* const kNama = "TypedDate";

bool pemisah(QChar c) { return c == u'/' || c == u'-' || c == u'.' || c == u' '; }

// The month as typed: its number, or its name, whole or as the box shows it
// ("Nov"), in any case.
int bacaBulan(const QString& teks)
{
    if (teks.at(0).isDigit())
        return teks.toInt();
    // The box shows its months in English, the C locale's names.
    const QLocale& c = QLocale::c();
    for (int bulan = 1; bulan <= 12; ++bulan) {
        if (teks.compare(c.monthName(bulan, QLocale::ShortFormat), Qt::CaseInsensitive) == 0 ||
            teks.compare(c.monthName(bulan, QLocale::LongFormat), Qt::CaseInsensitive) == 0)
            return bulan;
    }
    return 0;
}

}  // namespace

std::optional<QDate> readTypedDate(const QString& teks)
{
    static const QRegularExpression pola(
        QStringLiteral("^\\s*(\\d{1,2})[\\s/.\\-]+(\\d{1,2}|\\p{L}+)[\\s/.\\-]+(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = pola.match(teks);
    if (!m.hasMatch())
        return std::nullopt;
    const int hari = m.captured(1).toInt();
    const int bulan = bacaBulan(m.captured(2));
    const int tahun = m.captured(3).toInt();
    if (tahun < 1900 || tahun > 2099)
        return std::nullopt;
    const QDate tanggal(tahun, bulan, hari);
    if (!tanggal.isValid())
        return std::nullopt;
    return tanggal;
}

TypedDate::TypedDate(QDateTimeEdit* kotak, QLineEdit* tampilan, const QString& namaKotak,
                     std::function<void()> segarkan)
    : QObject(kotak), kotak_(kotak), tampilan_(tampilan), nama_(namaKotak), segarkan_(std::move(segarkan))
{
    setObjectName(QLatin1String(kNama));
    kotak_->installEventFilter(this);
    // A click on the text laid over the picker puts the focus in the box,
    // where the typing is taken.
    if (tampilan_)
        tampilan_->installEventFilter(this);
}

TypedDate* TypedDate::attach(QDateTimeEdit* kotak, QLineEdit* tampilan, const QString& namaKotak,
                             std::function<void()> segarkan)
{
    return new TypedDate(kotak, tampilan, namaKotak, std::move(segarkan));
}

bool TypedDate::isBeingTyped(const QDateTimeEdit* kotak) { return kotak && kotak->property(kSedangDiketik).toBool(); }

bool TypedDate::takeTyped(QDateTimeEdit* kotak)
{
    // Found by name: the class has no meta-object of its own to cast by.
    auto* k =
        kotak ? static_cast<TypedDate*>(kotak->findChild<QObject*>(QLatin1String(kNama), Qt::FindDirectChildrenOnly))
              : nullptr;
    if (!k || k->ketikan_.isEmpty())
        return true;
    if (k->sudahDitolak_ && !readTypedDate(k->ketikan_))
        return false;
    return k->ambil();
}

void TypedDate::tampilkan()
{
    // Blanks alone are nothing typed: the date shown stays, and nothing
    // unseen is refused later.
    if (ketikan_.trimmed().isEmpty())
        ketikan_.clear();
    sudahDitolak_ = false;
    terpilih_ = false;
    kotak_->setProperty(kSedangDiketik, !ketikan_.isEmpty());
    if (!ketikan_.isEmpty() && tampilan_)
        tampilan_->setText(ketikan_);
    else if (segarkan_)
        segarkan_();
}

bool TypedDate::ambil()
{
    if (ketikan_.isEmpty())
        return true;
    if (const std::optional<QDate> tanggal = readTypedDate(ketikan_)) {
        ketikan_.clear();
        kotak_->setDate(*tanggal);
        tampilkan();
        return true;
    }
    menolak_ = true;
    sudahDitolak_ = true;
    showMessage(QStringLiteral("Isikan ") + nama_ + QStringLiteral(" yang benar (tgl/bln/tahun, tahun 1900-2099): ") +
                    ketikan_.trimmed(),
                QString(), MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, kotak_->window());
    menolak_ = false;
    kotak_->setFocus(Qt::OtherFocusReason);
    // Typed again from its first character, or mended with Backspace after
    // an Escape.
    pilihSemua();
    return false;
}

void TypedDate::pilihSemua()
{
    terpilih_ = true;
    if (tampilan_)
        tampilan_->selectAll();
}

bool TypedDate::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == tampilan_ && tampilan_ && e->type() == QEvent::FocusIn) {
        kotak_->setFocus(static_cast<QFocusEvent*>(e)->reason());
        return false;
    }
    if (obj != kotak_)
        return false;
    if (e->type() == QEvent::FocusIn) {
        // Coming back after a refusal keeps the refused text to be mended.
        if (!sudahDitolak_) {
            ketikan_.clear();
            tampilkan();
        }
        return false;
    }
    if (e->type() == QEvent::FocusOut) {
        // A click elsewhere takes the typed date as Tab does; the message of
        // a refused one moves the focus too, and so does a click on the
        // refused date shown over the box to mend it, which hands the focus
        // straight back: neither is leaving.
        const bool keTampilan = tampilan_ && QApplication::focusWidget() == tampilan_;
        if (!menolak_ && !(sudahDitolak_ && keTampilan))
            ambil();
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* kunci = static_cast<QKeyEvent*>(e);
    const int tombol = kunci->key();
    if (tombol == Qt::Key_Tab || tombol == Qt::Key_Backtab || tombol == Qt::Key_Return || tombol == Qt::Key_Enter)
        return !ambil();
    // Escape takes back this box's typing and goes no further; with nothing
    // typed it is the window's.
    if (tombol == Qt::Key_Escape) {
        if (ketikan_.isEmpty())
            return false;
        ketikan_.clear();
        tampilkan();
        return true;
    }
    if (kunci->matches(QKeySequence::SelectAll) && !ketikan_.isEmpty()) {
        pilihSemua();
        return true;
    }
    if (tombol == Qt::Key_Backspace) {
        if (ketikan_.isEmpty())
            return true;
        if (terpilih_)
            ketikan_.clear();
        else
            ketikan_.chop(1);
        tampilkan();
        return true;
    }
    const QString teks = kunci->text();
    const QChar k = teks.size() == 1 ? teks.at(0) : QChar();
    // A month's letters after its day, as the box shows it ("15-Nov-2026").
    // Letters before any digit are no date's (a description typed into the
    // wrong box), and with Ctrl or Alt they are the window's shortcuts.
    const bool huruf = k.isLetter() &&
                       !(kunci->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                       !terpilih_ &&
                       std::any_of(ketikan_.cbegin(), ketikan_.cend(), [](QChar c) { return c.isDigit(); });
    if (k.isDigit() || pemisah(k) || huruf) {
        if (terpilih_)
            ketikan_.clear();
        // Every key is kept, however long the text grows: a key dropped
        // unseen would make another date of it, or hide what the refusal
        // must quote.
        ketikan_ += teks;
        tampilkan();
        return true;
    }
    return false;
}

}  // namespace platform
