#pragma once
// How well the texts of a window read, measured on what the window shows: each text's
// colour against the background it stands on (WCAG 2 contrast), from a picture of the
// whole window, so that a panel painted by a parent counts as it is seen. The documents of
// text views are read too: every run of text, with its own colour or the view's, on its
// cell's, frame's or the view's background.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStringList>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QToolButton>
#include <QWidget>

#include "Contrast.h"

namespace contrast {

// The background of area: its most frequent colour; the text: the colour that differs most
// from it. Anti-aliasing leaves the stems of glyphs at their full colour.
struct Measure {
    QColor text, background;
    double ratio = 21.0;
};

inline Measure MeasureArea(const QImage& shot, const QRect& area) {
    Measure m;
    const QRect inside = area & shot.rect();
    if (inside.isEmpty()) return m;
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xFF000000];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), background = it.key();
    m.background = QColor::fromRgb(background);
    m.ratio = 1.0;
    m.text = m.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double r = platform::ContrastRatio(QColor::fromRgb(it.key()), m.background);
        if (r > m.ratio) m.ratio = r, m.text = QColor::fromRgb(it.key());
    }
    return m;
}

inline QString Name(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()),
                                       w->objectName());
}

inline QString Report(const QString& what, const Measure& m) {
    return QStringLiteral("%1: %2:1 (%3 on %4)")
        .arg(what)
        .arg(m.ratio, 0, 'f', 2)
        .arg(m.text.name(), m.background.name());
}

// The area of w, in the window's picture, where its text is drawn; empty when w shows no
// text (or only pictures).
inline QRect TextArea(const QWidget* w) {
    QRect local;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (!label->text().trimmed().isEmpty()) local = label->contentsRect();
    } else if (const auto* tool = qobject_cast<const QToolButton*>(w)) {
        if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly && !tool->text().isEmpty())
            local = tool->rect();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (!button->text().isEmpty()) local = button->rect();
    } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (!box->title().trimmed().isEmpty()) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            local = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                 QStyle::SC_GroupBoxLabel, box);
        }
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (!edit->text().isEmpty()) local = edit->rect();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        if (!combo->currentText().isEmpty()) local = combo->rect();
    } else if (qobject_cast<const QMenuBar*>(w)) {
        local = w->rect();
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
        local = view->viewport()->geometry();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
        if (!plain->document()->isEmpty()) local = plain->viewport()->geometry();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
        if (!rich->document()->isEmpty()) local = rich->viewport()->geometry();
    }
    return local;
}

// The background a run of text at position stands on: its own, its table cell's, its
// frame's (up to the document's), else the view's.
inline QColor RunBackground(QTextDocument* doc, int position, const QTextCharFormat& format,
                            const QColor& view) {
    if (format.background().style() != Qt::NoBrush) return format.background().color();
    QTextCursor cursor(doc);
    cursor.setPosition(position);
    if (cursor.blockFormat().background().style() != Qt::NoBrush)
        return cursor.blockFormat().background().color();
    if (QTextTable* table = cursor.currentTable()) {
        const QTextTableCell cell = table->cellAt(cursor);
        if (cell.isValid() && cell.format().background().style() != Qt::NoBrush)
            return cell.format().background().color();
    }
    for (QTextFrame* frame = cursor.currentFrame(); frame; frame = frame->parentFrame())
        if (frame->frameFormat().background().style() != Qt::NoBrush)
            return frame->frameFormat().background().color();
    return view;
}

// Every run of text of the document whose colour shows less than minimum:1 on its
// background; text is the view's text colour, background its base.
inline QStringList WeakRuns(QTextDocument* doc, const QColor& text, const QColor& background,
                            const QString& where, double minimum) {
    QStringList weak;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            if (run.text().trimmed().isEmpty()) continue;
            const QTextCharFormat format = run.charFormat();
            Measure m;
            m.text =
                format.foreground().style() != Qt::NoBrush ? format.foreground().color() : text;
            m.background = RunBackground(doc, run.position(), format, background);
            m.ratio = platform::ContrastRatio(m.text, m.background);
            if (m.ratio < minimum)
                weak << Report(QStringLiteral("%1, \"%2\"").arg(where, run.text().left(30)), m);
        }
    }
    return weak;
}

// Every text of window, shown and enabled, whose colour shows less than minimum:1 against
// its background. (Disabled controls may be dim: they are not read.)
inline QStringList WeakTexts(QWidget* window, double minimum = 4.5) {
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shot.devicePixelRatio();
    QStringList weak;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window) continue;
        const QRect local = TextArea(w);
        if (local.isEmpty()) continue;
        const QRect area(w->mapTo(window, local.topLeft()) * ratio, local.size() * ratio);
        // Small anti-aliased text may never reach its full colour in any pixel: a text
        // counts as weak when neither its brightest pixel nor its palette colour shows
        // enough on the background seen.
        Measure m = MeasureArea(shot, area);
        const QColor stated = w->palette().color(w->foregroundRole());
        if (platform::ContrastRatio(stated, m.background) > m.ratio)
            m.text = stated, m.ratio = platform::ContrastRatio(stated, m.background);
        if (m.ratio < minimum) weak << Report(Name(w), m);
        QTextDocument* doc = nullptr;
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) doc = plain->document();
        if (const auto* rich = qobject_cast<const QTextEdit*>(w)) doc = rich->document();
        if (doc)
            weak << WeakRuns(doc, w->palette().color(QPalette::Text),
                             w->palette().color(QPalette::Base), Name(w), minimum);
    }
    return weak;
}

// How much of the outline of each enabled tool button's picture shows at least 3:1 (as a
// control's graphics need) on the tool bar: the share of the picture's edge pixels (those
// next to the background) that do, for each button by name.
inline QHash<QString, double> PictureOutlineShares(QWidget* toolBar) {
    QHash<QString, double> shares;
    const QImage shot = toolBar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QToolButton* button : toolBar->findChildren<QToolButton*>()) {
        if (!button->isVisible() || !button->isEnabled() || button->icon().isNull()) continue;
        const QRect area = button->geometry();  // a flat button shows its picture alone
        const QColor face = MeasureArea(shot, area).background;
        const QRgb faceRgb = face.rgb() | 0xFF000000;
        auto isFace = [&](int x, int y) {
            return !area.contains(x, y) || (shot.pixel(x, y) | 0xFF000000) == faceRgb;
        };
        int edge = 0, strong = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (isFace(x, y)) continue;
                if (!isFace(x + 1, y) && !isFace(x - 1, y) && !isFace(x, y + 1) &&
                    !isFace(x, y - 1))
                    continue;
                ++edge;
                if (platform::ContrastRatio(QColor::fromRgb(shot.pixel(x, y)), face) >= 3.0)
                    ++strong;
            }
        }
        shares.insert(button->objectName(), edge ? double(strong) / edge : 0.0);
    }
    return shares;
}

}  // namespace contrast
