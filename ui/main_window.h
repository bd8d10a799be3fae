// The main window Form1: the menu bar, the data list List1, the main menu
// Frame1, the analysis sub-menu Frame2 and the nine panels, built from the
// control catalogue at its twips positions.
//
// The controls model (app/forms.h) is the one truth: the window mirrors every
// change of it (texts, lists, check values, scroll positions, visibility,
// captions, z-order, the secondary windows) and hands every edit and click of
// the user back to it through the event boundary, where a fault becomes one
// message and the window goes on.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "app/orva_app.h"
#include "ui/twips.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListView;
class QScrollArea;

namespace orva::ui {

class ChartWindow;
class FocusMark;
class LinesModel;

// The folder the file dialog starts in: "ORVA" in the home folder when it
// exists, the home folder otherwise.
QString dialogStartFolder(const QString& home);

class MainWindow : public QMainWindow, private FormsObserver, private AppHost {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    OrvaApp& app() { return *app_; }
    const TwipsScale& scale() const { return scale_; }
    // The client area with the controls at their twips positions, inside a
    // scroll area that scrolls it on a screen smaller than the layout.
    QWidget* client() const { return client_; }
    QScrollArea* scrollArea() const;
    // The status bar's line about the data set in use.
    QString loadStatus() const;

    // What the window asks of its surroundings; tests replace them. By
    // default: a message box, the file dialog, the end of the program.
    void setMessageSink(std::function<void(const QString&)> sink) { messageSink_ = std::move(sink); }
    // The question whether to read a file of numbers with a decimal comma so
    // (true: read it); by default a message box with two Italian buttons.
    void setDecimalCommaQuestion(std::function<bool(const QString&)> ask) { decimalCommaQuestion_ = std::move(ask); }
    void setFileChooser(std::function<QString()> chooser) { fileChooser_ = std::move(chooser); }
    void setQuitAction(std::function<void()> quit) { quit_ = std::move(quit); }

    // A secondary window (Form2..Form8) of the model: `make` creates its Qt
    // window when the model creates it. The chart window Form2 is registered
    // by the constructor.
    void registerWindow(const std::string& form, std::function<QWidget*()> make);

    // Shows `widget` as the view of a control of the model, so that it
    // mirrors the control's text and visibility as the panels' fields do
    // (line edits, text boxes and labels); forgotten when the widget goes.
    // For windows that lay out their own controls (the capability window).
    void addView(const std::string& name, QWidget* widget);

    // File, Open with a name already chosen ("" as for a cancelled dialog).
    void openFile(const QString& path);
    // Runs one user event on `control` at the event boundary.
    bool runEvent(const std::string& control, const std::function<void()>& handler);

    // The widget that shows a control ("Frame3", "Text1(0)", "List1",
    // "Label2(1)"), nullptr for none; the caption label beside a field. A
    // control of a panel not shown yet has its panel built first.
    QWidget* widgetOf(const std::string& name);
    QLabel* captionOf(const std::string& name);
    // The caption a control shows on screen.
    QString shownCaption(const std::string& name);
    // The Qt window of a secondary window, nullptr while it does not exist.
    QWidget* windowOf(const std::string& form) const;
    ChartWindow* chartWindow() const;
    // The menu bar's entry with this text ("Open", "Data", "Istogram+Normal Distr.").
    QAction* menuAction(const QString& text) const;

    // Shrinks the window to the screen's available area when the layout does
    // not fit it (the content then scrolls), and moves it fully onto it.
    void fitToScreen();

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct View {
        QWidget* widget = nullptr;
        QLabel* caption = nullptr;  // a field's caption beside it
        LinesModel* model = nullptr;
    };
    struct SecondaryWindow {
        std::function<QWidget*()> make;
        QPointer<QWidget> widget;
    };

    // FormsObserver
    void controlChanged(const Control& c, ControlChange what) override;
    // AppHost
    void showMessage(const std::string& text) override;
    bool askDecimalComma(const std::string& question) override;
    void quit() override;

    void buildMenus();
    void buildKeyboard();
    // Links the Tab order through the controls built so far.
    void chainTabOrder();
    // Builds the controls of `frame` if they wait for its first showing.
    void buildPanel(const std::string& frame);
    // Builds every panel that holds `name` and waits, the outermost first.
    void buildPanelsHolding(const std::string& name);
    // The view of a control built so far, nullptr for none.
    const View* viewOf(const std::string& name) const;
    // Fits the window to the screen again the first time its frame is known.
    void fitOnceFramed();
    void showLoadStatus();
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
    void windowChanged(const Control& c, ControlChange what);
    void applyPendingHides();
    void mirror(const Control& c, ControlChange what, View& v);
    void afterEvent();

    std::unique_ptr<OrvaApp> app_;
    TwipsScale scale_;
    QWidget* client_ = nullptr;
    QLabel* loadStatus_ = nullptr;
    FocusMark* focusMark_ = nullptr;
    bool fittedWithFrame_ = false;  // fitted again once the window manager's frame was known
    std::unordered_map<std::string, View> views_;
    // Panels whose controls are built when the panel first shows (or one of
    // its controls is asked for): the main window's start builds only what
    // is on screen, and a panel costs a millisecond or two when opened.
    std::unordered_map<std::string, QGroupBox*> unbuilt_;
    std::unordered_map<std::string, SecondaryWindow> windows_;
    std::function<void(const QString&)> messageSink_;
    std::function<bool(const QString&)> decimalCommaQuestion_;
    std::function<QString()> fileChooser_;
    std::function<void()> quit_;
    int fieldWidth_ = 0;  // of the panel being built
    int eventDepth_ = 0;  // runEvent calls under way
    // Secondary windows the running event hid: hidden when it ends, unless
    // the event shows them again first (see windowChanged).
    std::set<std::string> pendingHides_;
};

}  // namespace orva::ui
