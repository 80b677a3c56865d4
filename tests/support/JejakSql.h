#pragma once
// The statements the program runs, as the database connection hands them
// over, recorded while one of these lives (one at a time).

#include "platform/Db.h"

#include <QString>
#include <QRegularExpression>
#include <QStringList>

#include <mutex>

class JejakSql {
public:
    JejakSql()
    {
        db::Connection::setTraceHook([this](const QString& sql) {
            std::lock_guard<std::mutex> kunci(mutex_);
            perintah_ << sql;
        });
    }
    ~JejakSql() { db::Connection::setTraceHook({}); }
    JejakSql(const JejakSql&) = delete;
    JejakSql& operator=(const JejakSql&) = delete;

    // Every statement so far, in the order they ran.
    QStringList perintah() const
    {
        std::lock_guard<std::mutex> kunci(mutex_);
        return perintah_;
    }
    // Those that begin with `awal`.
    QStringList diawali(const QString& awal) const { return perintah().filter(awalnya(awal)); }
    void kosongkan()
    {
        std::lock_guard<std::mutex> kunci(mutex_);
        perintah_.clear();
    }

private:
    static QRegularExpression awalnya(const QString& awal)
    {
        return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(awal));
    }
    mutable std::mutex mutex_;
    QStringList perintah_;
};
