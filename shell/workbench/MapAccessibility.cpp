/*
 * Installs a Qt accessibility factory for navigation-map widgets: a kvPilot becomes a button named
 * by its caption whose press action calls Press, a kvArrow a nameless graphic. Any other object
 * gets nullptr, which leaves it to Qt's other factories.
 */
#include "MapAccessibility.h"

#include "kvArrow.h"
#include "kvPilot.h"

#include <QAccessibleWidget>

namespace {

class PilotAccessible : public QAccessibleWidget {
public:
    explicit PilotAccessible(kvPilot* pilot) : QAccessibleWidget(pilot, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return pilot()->Caption();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            pilot()->Press();
    }

private:
    kvPilot* pilot() const { return static_cast<kvPilot*>(widget()); }
};

class ArrowAccessible : public QAccessibleWidget {
public:
    explicit ArrowAccessible(kvArrow* arrow) : QAccessibleWidget(arrow, QAccessible::Graphic) {}

    QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface* mapInterface(const QString&, QObject* object)
{
    if (auto* pilot = qobject_cast<kvPilot*>(object))
        return new PilotAccessible(pilot);
    if (auto* arrow = dynamic_cast<kvArrow*>(object))
        return new ArrowAccessible(arrow);
    return nullptr;
}

}  // namespace

namespace MapAccessibility {

void Install()
{
    // The function-local static runs the lambda once, with C++11 thread-safe initialisation, so
    // repeated Install calls add the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(mapInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace MapAccessibility
