/*
 * Records each named control's geometry in twips as a text tag on the control, and rescales
 * controls from those tags whenever the screen's size changes. RememberLayout must run first: it
 * sets the design size and writes the tags. ScaleLayout then divides the current client size by
 * that design size and places each tagged control at its tag times the ratio. DesignPosition and
 * MoveToDesignPosition convert between pixels and design twips with the same ratio, so a moved
 * control keeps its place through later resizes. The design size is a single file-wide value, so
 * the last RememberLayout call sets it for every screen.
 */
#include "foundation/widgets/layout.h"

#include <QVariant>
#include <QWidget>

#include "foundation/values.h"
#include "foundation/widgets/single_text.h"
#include "foundation/widgets/twips.h"

namespace {

// Zero until RememberLayout runs; Ratio treats a zero side as no layout to scale.
QSize rememberedDesign;

// Three blanks follow every number, the last one included, so a tag splits into four numbers and
// an empty trailing part.
const QString kTagSeparator = QStringLiteral("   ");

// Unnamed widgets and widgets whose names start with "qt_" are never tagged or moved.
bool IsControl(const QWidget* widget) {
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

}  // namespace

QString TagOf(const QObject* control) {
    return control->property(kTagProperty).toString();
}

void SetTag(QObject* control, const QString& tag) {
    control->setProperty(kTagProperty, tag);
}

QString GeometryTag(float left, float top, float width, float height) {
    QString tag;
    for (float number : {left, top, width, height})
        tag += SingleText(number) + kTagSeparator;
    return tag;
}

TaggedGeometry ReadGeometryTag(const QString& tag) {
    const QStringList parts = tag.split(kTagSeparator);
    // A missing part reads as zero; each present part is read with LeadingNumber.
    auto number = [&parts](int index) {
        return index < parts.size() ? LeadingNumber(parts[index]) : 0.0;
    };
    return {number(0), number(1), number(2), number(3)};
}

QList<QWidget*> LayoutControls(QWidget* screen) {
    QList<QWidget*> controls;
    // Windows parented to the screen (dialogs, pop-ups) are not controls, nor is anything in them.
    const auto visit = [&controls](auto&& self, QWidget* parent) -> void {
        for (QObject* child : parent->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow())
                continue;
            if (IsControl(widget))
                controls.append(widget);
            // Recurses into every non-window child, named or not, so controls inside an unnamed
            // container are still found.
            self(self, widget);
        }
    };
    visit(visit, screen);
    return controls;
}

void RememberLayout(QWidget* screen, std::optional<QSize> designTwips) {
    // Without a given design size, the current size becomes the design size, so the controls'
    // present places scale 1:1.
    rememberedDesign = designTwips.value_or(
        QSize(screen->width() * kTwipsPerPixel, screen->height() * kTwipsPerPixel));
    for (QWidget* control : LayoutControls(screen)) {
        const QRect r = control->geometry();
        SetTag(control, GeometryTag(TwipsFromPixels(r.x()), TwipsFromPixels(r.y()),
                                    TwipsFromPixels(r.width()), TwipsFromPixels(r.height())));
    }
}

namespace {

// Current client size against the remembered one, across and down; nullopt while a side of
// the remembered size is zero.
std::optional<QPointF> Ratio(const QWidget* screen) {
    if (rememberedDesign.width() == 0 || rememberedDesign.height() == 0)
        return std::nullopt;
    // For example, a design 9600 twips wide on a window now 19200 twips wide gives a ratio of 2
    // across, so a control tagged at left 300 lands at 600.
    return QPointF(TwipsFromPixels(screen->width()) / rememberedDesign.width(),
                   TwipsFromPixels(screen->height()) / rememberedDesign.height());
}

void PlaceScaled(QWidget* control, const TaggedGeometry& design, QPointF ratio) {
    control->setGeometry(RectFromTwips(design.left * ratio.x(), design.top * ratio.y(),
                                       design.width * ratio.x(), design.height * ratio.y()));
}

}  // namespace

void ScaleLayout(QWidget* screen) {
    const std::optional<QPointF> ratio = Ratio(screen);
    if (!ratio)
        return;
    for (QWidget* control : LayoutControls(screen)) {
        // A control added after RememberLayout has no tag and keeps the place it was given.
        const QString tag = TagOf(control);
        if (!tag.isEmpty())
            PlaceScaled(control, ReadGeometryTag(tag), *ratio);
    }
}

QPointF DesignPosition(const QWidget* control) {
    // Before any RememberLayout the ratio is 1, so pixels convert straight to twips.
    const QPointF ratio = Ratio(control->window()).value_or(QPointF(1, 1));
    return {TwipsFromPixels(control->x()) / ratio.x(), TwipsFromPixels(control->y()) / ratio.y()};
}

void MoveToDesignPosition(QWidget* control, std::optional<double> left, std::optional<double> top) {
    const QPointF ratio = Ratio(control->window()).value_or(QPointF(1, 1));
    // An untagged control takes its design geometry from where it stands now, divided back by the
    // current ratio.
    TaggedGeometry design = TagOf(control).isEmpty()
                                ? TaggedGeometry{TwipsFromPixels(control->x()) / ratio.x(),
                                                 TwipsFromPixels(control->y()) / ratio.y(),
                                                 TwipsFromPixels(control->width()) / ratio.x(),
                                                 TwipsFromPixels(control->height()) / ratio.y()}
                                : ReadGeometryTag(TagOf(control));
    // Only the given coordinates change and the size is kept. The tag is rewritten so that the
    // next ScaleLayout keeps the move.
    design.left = left.value_or(design.left);
    design.top = top.value_or(design.top);
    SetTag(control, GeometryTag(float(design.left), float(design.top), float(design.width),
                                float(design.height)));
    PlaceScaled(control, design, ratio);
}

QSize RememberedDesignSize() {
    return rememberedDesign;
}
