#include "ui/widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace orva::ui {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

void ClickLabel::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click) emit clicked();
}

void ClickLabel::takeKeyboard() { setFocusPolicy(Qt::StrongFocus); }

namespace {

// The labels of a menu that take the keyboard, top to bottom: those of the
// frame that holds `label`, wherever they stand inside it.
QList<ClickLabel*> menuLabels(const ClickLabel* label) {
    QWidget* frame = label->parentWidget();
    while (frame && !qobject_cast<QGroupBox*>(frame)) frame = frame->parentWidget();
    if (!frame) return {};
    QList<ClickLabel*> labels;
    for (ClickLabel* l : frame->findChildren<ClickLabel*>())
        if (l->focusPolicy() != Qt::NoFocus && l->isVisible()) labels.push_back(l);
    std::stable_sort(labels.begin(), labels.end(), [frame](const ClickLabel* a, const ClickLabel* b) {
        return a->mapTo(frame, QPoint(0, 0)).y() < b->mapTo(frame, QPoint(0, 0)).y();
    });
    return labels;
}

}  // namespace

void ClickLabel::keyPressEvent(QKeyEvent* e) {
    // The arrow keys go from entry to entry of the menu, round at its ends.
    if (focusPolicy() != Qt::NoFocus && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) &&
        !(e->modifiers() & ~Qt::KeypadModifier)) {
        const QList<ClickLabel*> labels = menuLabels(this);
        const qsizetype at = labels.indexOf(this);
        if (at >= 0 && labels.size() > 1) {
            const qsizetype step = e->key() == Qt::Key_Down ? 1 : labels.size() - 1;
            labels[(at + step) % labels.size()]->setFocus(Qt::OtherFocusReason);
            e->accept();
            return;
        }
    }
    const bool press = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
    if (focusPolicy() == Qt::NoFocus || !press || (e->modifiers() & ~Qt::KeypadModifier)) return QLabel::keyPressEvent(e);
    e->accept();
    emit clicked();
}

WrapButton::WrapButton(const QString& caption, QWidget* parent) : QPushButton(parent), label_(new QLabel(caption, this)) {
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(label_);
}

void WrapButton::setCaption(const QString& caption) { label_->setText(caption); }
QString WrapButton::caption() const { return label_->text(); }

}  // namespace orva::ui
