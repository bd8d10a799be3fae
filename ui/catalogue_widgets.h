// The widgets of the main window's controls, built from the control
// catalogue at their twips positions (frames, the data list and the main
// menu's labels) or in rows inside their panel, and kept mirroring the model:
// every change of a control's text, lines, value, visibility, caption or
// z-order reaches its widget, and every edit and click of the user goes back
// to the model through the event boundary.
//
// A panel hidden at the start has its controls built when it first shows
// (or when one of them is asked for): the window's start builds only what is
// on screen, and a panel costs a millisecond or two when opened.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/orva_app.h"
#include "ui/twips.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListView;
class QRect;
class QWidget;

namespace orva::ui {

class LinesModel;

// The window's text: 8 points, semi-condensed (about 5.5 pixels a character
// at 96 dpi), so that the captions fit the panels' twips geometry.
constexpr double kWindowFontPoints = 8;

class CatalogueWidgets : public QObject {
    Q_OBJECT
public:
    using EventRunner = std::function<bool(const std::string& control, const std::function<void()>& handler)>;

    // `runEvent` runs a user's edit or click at the event boundary;
    // `panelBuilt` is told of every panel built on demand.
    CatalogueWidgets(OrvaApp& app, const TwipsScale& scale, EventRunner runEvent,
                     std::function<void(QGroupBox*)> panelBuilt, QObject* parent = nullptr);

    // Builds the controls of Form1 into its client area.
    void build(QWidget* client);

    // Shows `widget` as the view of a control of the model, so that it
    // mirrors the control's text and visibility as the panels' fields do
    // (line edits, text boxes and labels); forgotten when the widget goes.
    // For windows that lay out their own controls (the result windows).
    void addView(const std::string& name, QWidget* widget);

    // A change of the model: a panel shown for the first time is built, and
    // the widget of the control follows it. Returns whether the control has a view.
    bool controlChanged(const Control& c, ControlChange what);

    // The widget that shows a control, nullptr for none; the caption label
    // beside a field. A control of a panel not shown yet has its panel built first.
    QWidget* widgetOf(const std::string& name);
    QLabel* captionOf(const std::string& name);
    // The caption a control shows on screen.
    QString shownCaption(const std::string& name);
    // The widget of a control built so far, nullptr for none (builds nothing).
    QWidget* builtWidget(const std::string& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct View {
        QWidget* widget = nullptr;
        QLabel* caption = nullptr;  // a field's caption beside it
        LinesModel* model = nullptr;
    };

    bool runEvent(const std::string& control, const std::function<void()>& handler) { return runEvent_(control, handler); }
    void buildChildren(QWidget* container, const std::string& parent);
    void buildPlaced(QWidget* container, const Control& c);
    void buildRows(QWidget* container, const std::vector<const Control*>& items, const QRect& area);
    void buildInRow(QWidget* row, QHBoxLayout* layout, const std::vector<const Control*>& items,
                    std::size_t i, bool wideRow, int rowHeight, bool& stretched);
    // Shrinks the wrapped captions of a row that do not fit its height.
    void fitCaptions(QWidget* row);
    QLabel* makeLabel(QWidget* parent, const Control& c);
    QListView* makeList(QWidget* parent, const Control& c, View& v);
    void wireField(QWidget* field, const Control& c);
    // Builds the controls of `frame` if they wait for its first showing.
    void buildPanel(const std::string& frame);
    // Builds every panel that holds `name` and waits, the outermost first.
    void buildPanelsHolding(const std::string& name);
    const View* viewOf(const std::string& name) const;
    void mirror(const Control& c, ControlChange what, View& v);

    OrvaApp* app_;
    TwipsScale scale_;
    EventRunner runEvent_;
    std::function<void(QGroupBox*)> panelBuilt_;
    QWidget* client_ = nullptr;
    std::unordered_map<std::string, View> views_;
    std::unordered_map<std::string, QGroupBox*> unbuilt_;
    int fieldWidth_ = 0;  // of the panel being built
};

}  // namespace orva::ui
