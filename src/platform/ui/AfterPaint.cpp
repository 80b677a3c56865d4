#include "platform/ui/AfterPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace platform {

namespace {

class Job : public QEvent {
public:
    explicit Job(std::function<void()> job) : QEvent(kind()), job(std::move(job)) {}
    static Type kind()
    {
        static const Type t = static_cast<Type>(QEvent::registerEventType());
        return t;
    }
    std::function<void()> job;
};

class Porter : public QObject {
public:
    using QObject::QObject;
    bool event(QEvent* e) override
    {
        if (e->type() != Job::kind())
            return QObject::event(e);
        std::function<void()> job = std::move(static_cast<Job*>(e)->job);
        job();
        return true;
    }
};

}  // namespace

void afterPaint(std::function<void()> job)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        job();
        return;
    }
    // A paint is posted at low priority; an event posted at that priority
    // after it runs after it. (A queued call would run before it.)
    static QPointer<Porter> porter;
    if (!porter)
        porter = new Porter(app);
    QCoreApplication::postEvent(porter, new Job(std::move(job)), Qt::LowEventPriority);
}

}  // namespace platform
