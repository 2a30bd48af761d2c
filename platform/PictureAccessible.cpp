#include "PictureAccessible.h"

#include <QAccessibleWidget>
#include <QSet>
#include <QWidget>

namespace platform {
namespace {

QSet<QString>& pictureClasses() {
    static QSet<QString> classes;
    return classes;
}

QAccessibleInterface* PictureAccessibleFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType() || !pictureClasses().contains(className)) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

}  // namespace

void RegisterPictureClass(const char* className) {
    static const bool installed = [] {
        QAccessible::installFactory(PictureAccessibleFactory);
        return true;
    }();
    (void)installed;
    pictureClasses().insert(QString::fromLatin1(className));
}

}  // namespace platform
