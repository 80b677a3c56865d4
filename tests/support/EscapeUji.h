#pragma once
// Escape in an input dialog, the same cases for every kind of dialog: with
// nothing changed it closes; with a change it asks, "No" keeps the dialog and
// what was typed, "Yes" closes it. Real keys go to a box of the dialog.

#include "platform/MessageBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

struct KasusEscape {
    const char* nama;
    const char* ketik;
    // Typed and then taken back with Backspace.
    bool hapusKembali;
    std::optional<platform::MsgAnswer> jawab;
    bool ditanya;
    bool tertutup;
};

inline const KasusEscape kKasusEscape[] = {
    {"nothing typed", "", false, std::nullopt, false, true},
    {"typed and taken back", "Zq", true, std::nullopt, false, true},
    {"typed, No", "Zq", false, platform::MsgAnswer::No, true, false},
    {"typed, Yes", "Zq", false, platform::MsgAnswer::Yes, true, true},
};

inline const QString kTanyaEscape = QStringLiteral("Perubahan belum disimpan. Tutup dan buang perubahan?");

// buka(): the dialog, filled and shown as its opener shows it; kotak: the box
// typed into; setelah(kasus): what must hold once the case has ended (nothing
// stored, the screen given back).
inline void ujiEscape(const std::function<QDialog*()>& buka, const std::function<QLineEdit*(QDialog*)>& kotak,
                      const std::function<void(const KasusEscape&)>& setelah = {})
{
    using platform::MessageScript;
    for (const KasusEscape& k : kKasusEscape) {
        SCOPED_TRACE(k.nama);
        QPointer<QDialog> d = buka();
        ASSERT_TRUE(d);
        ASSERT_TRUE(d->isVisible());
        QLineEdit* box = kotak(d);
        ASSERT_TRUE(box);
        box->setFocus();
        box->end(false);
        const QString awal = box->text();
        QTest::keyClicks(box, QString::fromUtf8(k.ketik));
        if (k.hapusKembali) {
            for (int i = 0; i < int(qstrlen(k.ketik)); ++i)
                QTest::keyClick(box, Qt::Key_Backspace);
        }
        ASSERT_EQ(box->text(), k.hapusKembali ? awal : awal + QString::fromUtf8(k.ketik));
        MessageScript::clear();
        if (k.jawab)
            MessageScript::answer(*k.jawab);
        QTest::keyClick(box, Qt::Key_Escape);
        if (k.ditanya) {
            ASSERT_EQ(MessageScript::shown().size(), 1);
            EXPECT_EQ(MessageScript::shown().first().text, kTanyaEscape);
            EXPECT_EQ(MessageScript::shown().first().buttons, platform::MsgButtons::YesNo);
        } else {
            EXPECT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
        }
        EXPECT_EQ(!d || !d->isVisible(), k.tertutup);
        if (d && d->isVisible()) {
            // Nothing was dropped: the typing is still there.
            EXPECT_EQ(box->text(), awal + QString::fromUtf8(k.ketik));
            d->close();
        }
        if (setelah)
            setelah(k);
    }
}
