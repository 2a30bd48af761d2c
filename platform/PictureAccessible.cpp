#include "PictureAccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace platform {
namespace {

QHash<QString, QAccessible::Role>& registeredRoles() {
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

QAccessibleInterface* RegisteredRoleFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const auto found = registeredRoles().constFind(className);
    if (found == registeredRoles().constEnd()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), *found);
}

void Register(const char* className, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(RegisteredRoleFactory);
        return true;
    }();
    (void)installed;
    registeredRoles().insert(QString::fromLatin1(className), role);
}

}  // namespace

void RegisterPictureClass(const char* className) {
    Register(className, QAccessible::Graphic);
}

void RegisterWindowClass(const char* className) {
    Register(className, QAccessible::Window);
}

}  // namespace platform
