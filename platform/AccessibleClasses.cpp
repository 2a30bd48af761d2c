#include "AccessibleClasses.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace platform {
namespace {

QHash<QString, AccessibleMaker>& makers() {
    static QHash<QString, AccessibleMaker> registered;
    return registered;
}

QAccessibleInterface* RegisteredClassFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const auto found = makers().constFind(className);
    return found == makers().constEnd() ? nullptr : (*found)(static_cast<QWidget*>(object));
}

}  // namespace

void RegisterAccessibleClass(const char* className, AccessibleMaker make) {
    static const bool installed = [] {
        QAccessible::installFactory(RegisteredClassFactory);
        return true;
    }();
    (void)installed;
    makers().insert(QString::fromLatin1(className), make);
}

void RegisterPictureClass(const char* className) {
    RegisterAccessibleClass(className, [](QWidget* widget) -> QAccessibleInterface* {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    });
}

void RegisterWindowClass(const char* className) {
    RegisterAccessibleClass(className, [](QWidget* widget) -> QAccessibleInterface* {
        return new QAccessibleWidget(widget, QAccessible::Window);
    });
}

}  // namespace platform
