// The main window Form1: the menu bar (File, View, and "Analisi" with an
// entry for every analysis beyond the panels), the data list List1, the main
// menu Frame1, the analysis sub-menu Frame2 and the nine panels, the status
// bar, and the fit to the screen.
//
// The controls model (app/forms.h) is the one truth: the window mirrors every
// change of it and hands every edit and click of the user back to it through
// the event boundary, where a fault becomes one message and the window goes
// on. Two parts do most of that work: the widgets built from the catalogue
// (ui/catalogue_widgets.h) and the registry of the secondary windows
// (ui/window_registry.h); this class ties them to the model and to the user.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/orva_app.h"
#include "ui/result_window.h"
#include "ui/twips.h"

class QLabel;
class QScrollArea;

namespace orva::ui {

class CatalogueWidgets;
class ChartWindow;
class FocusMark;
class RecentFiles;
class ReportExport;
class SecondaryWindows;

// The folder the file dialog starts in: "ORVA" in the home folder when it
// exists, the home folder otherwise.
QString dialogStartFolder(const QString& home);

class MainWindow : public QMainWindow, public WindowHost, private FormsObserver, private AppHost {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    OrvaApp& app() override { return *app_; }
    const TwipsScale& scale() const override { return scale_; }
    // The client area with the controls at their twips positions, inside a
    // scroll area that scrolls it on a screen smaller than the layout.
    QWidget* client() const { return client_; }
    QScrollArea* scrollArea() const;
    // The status bar's line about the data set in use ("" before any).
    QString loadStatus() const;
    // What the status bar shows now: a passing message, or the line above
    // (before any data set, how to open one).
    QString statusText() const;

    // What the window asks of its surroundings; tests replace them. By
    // default: a message box, the file dialog, the end of the program.
    void setMessageSink(std::function<void(const QString&)> sink) { messageSink_ = std::move(sink); }
    // The question whether to read a file of numbers with a decimal comma so
    // (true: read it); by default a message box with two Italian buttons.
    void setDecimalCommaQuestion(std::function<bool(const QString&)> ask) { decimalCommaQuestion_ = std::move(ask); }
    void setFileChooser(std::function<QString()> chooser) { fileChooser_ = std::move(chooser); }
    void setQuitAction(std::function<void()> quit) { quit_ = std::move(quit); }
    // "Scegli la colonna" for a table of several columns; tests answer it.
    using ColumnChooser = std::function<std::optional<AppHost::ColumnChoice>(
        const QString& path, const sheets::TableRead& table,
        const std::function<sheets::TableRead(const std::string&)>& readSheet)>;
    void setColumnChooser(ColumnChooser chooser) { columnChooser_ = std::move(chooser); }
    // Where a dialog that saves a file starts: the data file's folder.
    QString dataFolder() const;

    // A secondary window (Form2..Form8) of the model: `make` creates its Qt
    // window when the model creates it. The chart window Form2 is registered
    // by the constructor.
    void registerWindow(const std::string& form, std::function<QWidget*()> make);

    // Shows `widget` as the view of a control of the model, so that it
    // mirrors the control's text and visibility as the panels' fields do
    // (line edits, text boxes and labels); forgotten when the widget goes.
    // For windows that lay out their own controls (the capability window).
    void addView(const std::string& name, QWidget* widget) override;

    // File, Open with a name already chosen ("" as for a cancelled dialog);
    // also a file dropped onto the window and one chosen from File, Recenti.
    void openFile(const QString& path) { openFile(path, {}); }
    // The same for a table's column named in `request` (a row of the
    // summary of many characteristics).
    void openFile(const QString& path, const OpenRequest& request) override;
    // Ctrl+V in the data list: the clipboard's text loaded as the data.
    void pasteValues(const QString& text);
    RecentFiles* recentFiles() const { return recent_; }
    // File, "Esporta rapporto PDF…" and "Esporta in Excel…" (ui/report_export.h).
    ReportExport* reportExport() const { return export_; }
    // Runs one user event on `control` at the event boundary.
    bool runEvent(const std::string& control, const std::function<void()>& handler) override;
    QFont windowFont() const override;
    QScreen* hostScreen() const override { return screen(); }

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

private:
    // FormsObserver
    void controlChanged(const Control& c, ControlChange what) override;
    // AppHost
    void showMessage(const std::string& text) override;
    bool askDecimalComma(const std::string& question) override;
    void quit() override;
    std::optional<ColumnChoice> chooseColumn(
        const std::string& path, const sheets::TableRead& table,
        const std::function<sheets::TableRead(const std::string&)>& readSheet) override;
    bool choosesColumns() const override { return true; }
    // The settings kept across runs (ui/settings.h): read once built, stored when it goes.
    void restoreSettings();
    void storeSettings();
    // The name the user gives a document to export, ending in `suffix`; "" when cancelled.
    QString saveName(const QString& title, const QString& suffix, const QString& filter);

    void buildMenus();
    void buildKeyboard();
    // Links the Tab order through the controls built so far.
    void chainTabOrder();
    // Fits the window to the screen again the first time its frame is known.
    void fitOnceFramed();
    void showLoadStatus();
    void afterEvent();
    // A data set was loaded: the status bar, the windows of the analyses, the focus.
    void dataLoaded();
    // Where "Grafici" first opens (then where the user leaves it).
    void placeChartWindow(QWidget* chart) const;
    // The main menu's entries with no analysis yet say so in a tooltip.
    void markEntriesNotAvailable();
    // An event that did nothing says why in the status bar.
    void explainDeadEnd(const std::string& control);

    std::unique_ptr<OrvaApp> app_;
    TwipsScale scale_;
    QWidget* client_ = nullptr;
    QLabel* loadStatus_ = nullptr;
    FocusMark* focusMark_ = nullptr;
    CatalogueWidgets* widgets_ = nullptr;
    SecondaryWindows* windows_ = nullptr;
    bool fittedWithFrame_ = false;  // fitted again once the window manager's frame was known
    std::function<void(const QString&)> messageSink_;
    std::function<bool(const QString&)> decimalCommaQuestion_;
    std::function<QString()> fileChooser_;
    std::function<void()> quit_;
    ColumnChooser columnChooser_;
    RecentFiles* recent_ = nullptr;
    ReportExport* export_ = nullptr;
    int eventDepth_ = 0;  // runEvent calls under way
};

}  // namespace orva::ui
