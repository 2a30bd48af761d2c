#pragma once
// What a screen reader would stumble on in a window, read through Qt's accessibility
// interfaces as the bus bridge reads them: a window without a name a person understands,
// a window not in a window's role, a focusable or actionable object without a name, a picture
// without a name or a description, a spin button without its value, a name with padding around it.
#include <QAccessible>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace a11y {

// "frmAbout", "HelpViewer", "QDialog", "tbHelpNavigation": an identifier, not words.
inline bool LooksLikeComponentName(const QString& name, const QObject* object) {
    static const QRegularExpression identifier(
        QStringLiteral("^(frm[A-Z]|Q[A-Z])\\w*$|^[A-Za-z]*[a-z][A-Z]\\w*$"));
    if (identifier.match(name).hasMatch()) return true;
    if (!object) return false;
    if (!object->objectName().isEmpty() && name == object->objectName()) return true;
    for (const QMetaObject* mo = object->metaObject(); mo; mo = mo->superClass())
        if (name == QLatin1String(mo->className())) return true;
    return false;
}

inline QString Describe(QAccessibleInterface* iface) {
    const QObject* o = iface->object();
    QString what = o ? QLatin1String(o->metaObject()->className()) : QStringLiteral("item");
    if (o && !o->objectName().isEmpty()) what += QLatin1Char(' ') + o->objectName();
    const QString name = iface->text(QAccessible::Name);
    return what + QStringLiteral(" (role %1, name \"%2\")").arg(int(iface->role())).arg(name);
}

inline void AuditObject(QAccessibleInterface* iface, QStringList& problems) {
    if (iface->state().invisible) return;  // nothing a screen reader reaches
    const QString name = iface->text(QAccessible::Name);
    const QString description = iface->text(QAccessible::Description);
    // The bus bridge offers Increase and Decrease on anything with a value.
    const QAccessibleActionInterface* actions = iface->actionInterface();
    const bool actionable =
        (actions && !actions->actionNames().isEmpty()) || iface->valueInterface();
    if ((iface->state().focusable || actionable) && name.trimmed().isEmpty())
        problems << Describe(iface) + QStringLiteral(": focusable or actionable without a name");
    if (!name.isEmpty() && name != name.trimmed())
        problems << Describe(iface) + QStringLiteral(": name with padding");
    if (!name.isEmpty() && LooksLikeComponentName(name, iface->object()))
        problems << Describe(iface) + QStringLiteral(": a component name");
    if (iface->role() == QAccessible::Graphic && name.isEmpty() && description.isEmpty())
        problems << Describe(iface) + QStringLiteral(": picture without name or description");
    if (iface->role() == QAccessible::SpinBox &&
        (!iface->valueInterface() || iface->text(QAccessible::Value).isEmpty()))
        problems << Describe(iface) + QStringLiteral(": spin box without its value");
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i)) AuditObject(child, problems);
}

// Every problem found in the window, one line each; empty when there is none.
inline QStringList AuditWindow(QWidget* window) {
    QStringList problems;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    if (!iface) return {QStringLiteral("no accessible interface")};
    const QString title = iface->text(QAccessible::Name);
    if (title.trimmed().isEmpty()) problems << QStringLiteral("window without a name");
    if (LooksLikeComponentName(title, window))
        problems << QStringLiteral("window named \"%1\", a component name").arg(title);
    // A plain QWidget window reads as a client area, which screen readers do not announce.
    const QAccessible::Role role = iface->role();
    if (role != QAccessible::Window && role != QAccessible::Dialog &&
        role != QAccessible::AlertMessage)
        problems << QStringLiteral("window in role %1, not a window's role").arg(int(role));
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i)) AuditObject(child, problems);
    return problems;
}

}  // namespace a11y
