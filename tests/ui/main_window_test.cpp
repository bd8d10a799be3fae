// The Qt main window on the offscreen platform: geometry and captions from
// the catalogue, the user's clicks and edits reaching the handlers, faults as
// one message, the data list, the chart window and its files.
#include <gtest/gtest.h>




#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>

#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/reference_controls.h"
#include "app/skewness_controls.h"
#include "app/symbol_font.h"
#include "core/frequency.h"
#include "support/number_text.h"
#include "support/temp_files.h"
#include "ui/chart_window.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using test::countPixels;
using test::isCurveBlue;
using test::isInk;

const QString kExample = test::kExampleFile;

using Window = test::WindowTest;

TEST_F(Window, ControlsStandAtTheirTwipsPositionsWithTheirCaptions) {
    const TwipsScale& sc = w->scale();
    EXPECT_TRUE(w->windowTitle().startsWith(" ORVA"));
    EXPECT_EQ(w->client()->size(), sc.size(14535, 10890));
    for (const char* entry : {"Open", "Data", "Istogram+Normal Distr."})
        EXPECT_NE(w->menuAction(entry), nullptr) << entry;

    const struct {
        const char* name;
        const char* parent;
        int l, t, wd, h;
    } placed[] = {
        {mainwin::kDataList, nullptr, 105, 210, 2535, 7470}, {menu::kFrame, nullptr, 3885, 420, 7215, 6540},
        {submenu::kFrame, nullptr, 9150, 300, 4770, 5235},   {chi2::kFrame, nullptr, 900, 225, 5265, 7155},
        {wtest::kFrame, nullptr, 945, 420, 4740, 3270},      {dprime::kFrame, nullptr, 1050, 630, 4950, 3375},
        {skewness::kFrame, nullptr, 1155, 840, 4950, 6315},  {johnson::kFrame, nullptr, 1260, 1050, 6990, 5550},
        {limits::kFrame, nullptr, 1350, 1275, 7110, 8310},   {sb::kFrame, johnson::kFrame, -1, -1, -1, -1},
        {su::kFrame, johnson::kFrame, -1, -1, -1, -1},       {sl::kFrame, johnson::kFrame, -1, -1, -1, -1}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.name);
        QWidget* widget = w->widgetOf(p.name);
        ASSERT_NE(widget, nullptr);
        if (p.parent) {
            EXPECT_EQ(widget->parentWidget(), w->widgetOf(p.parent));
        } else {
            EXPECT_EQ(widget->parentWidget(), w->client());
            EXPECT_EQ(widget->geometry(), sc.rect(p.l, p.t, p.wd, p.h));
        }
    }
    EXPECT_EQ(w->widgetOf(menu::kAnalysis1)->pos(), QPoint(sc.x(2415), sc.y(1470)));
    EXPECT_EQ(w->widgetOf(menu::kExit)->pos(), QPoint(sc.x(2310), sc.y(5040)));

    // Every control has a widget showing its caption as stored, Greek
    // letters for the symbol font; the SU sub-panel's hint shows the
    // symbols whose places its stored caption leaves blank.
    for (const Control& c : forms().all()) {
        if (c.kind == ControlKind::Window || (c.parent.rfind("Form", 0) == 0 && c.parent != mainwin::kWindow)) continue;
        SCOPED_TRACE(c.name);
        ASSERT_NE(w->widgetOf(c.name), nullptr);
        if (!c.caption.empty() && c.name != su::kTablesHint) {
            EXPECT_EQ(w->shownCaption(c.name).toStdString(), displayCaption(c));
        }
    }
    EXPECT_EQ(w->shownCaption(su::kTablesHint), QStringLiteral("Consultare le Tabelle in funzione di √β1 e β2"));
    EXPECT_EQ(w->shownCaption(skewness::kBeta1Note), QStringLiteral("(β1=γ1²)"));
    EXPECT_EQ(w->shownCaption(su::kRootSign), QStringLiteral("√"));
    EXPECT_EQ(w->shownCaption(su::kLamSymbol), QStringLiteral("λ:"));
    EXPECT_EQ(w->shownCaption(sl::kEpsSymbol), QStringLiteral("ε"));
    EXPECT_EQ(w->shownCaption(limits::kEtaCaption), QStringLiteral("η ="));
    EXPECT_EQ(w->shownCaption(chi2::kClasses), QStringLiteral("Numero di classi in cui suddividere l'intervallo:"));
    EXPECT_EQ(w->shownCaption(limits::kJohnson),
              QStringLiteral("Calcola i Limiti di Confidenza nel caso di distribuzione JOHNSON     SIMMETRICA a \"campana\""));

    // Start values.
    for (const char* field : {wtest::kLevel, limits::kConfidence, limits::kPopulation})
        EXPECT_EQ(edit(field)->text(), "95") << field;
    for (const char* hidden : {submenu::kFrame, chi2::kFrame, johnson::kFrame, limits::kFrame, chi2::kChart,
                               chi2::kMargin, limits::kChart, limits::kMargin})
        EXPECT_FALSE(w->widgetOf(hidden)->isVisibleTo(w->widgetOf(hidden)->parentWidget())) << hidden;
    EXPECT_TRUE(w->widgetOf(menu::kFrame)->isVisible());
    EXPECT_TRUE(w->widgetOf(mainwin::kDataList)->isVisible());
    EXPECT_EQ(w->widgetOf(submenu::kChi2)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w->widgetOf(sb::kFit)->cursor().shape(), Qt::PointingHandCursor);
}

// Inside each panel the controls stay within the panel, do not overlap, and
// show their whole caption.
TEST_F(Window, PanelsShowEveryCaptionWholeWithoutOverlaps) {
    for (const char* panel : {submenu::kFrame, chi2::kFrame, wtest::kFrame, dprime::kFrame, skewness::kFrame,
                              johnson::kFrame, sb::kFrame, su::kFrame, sl::kFrame, limits::kFrame}) {
        SCOPED_TRACE(panel);
        QWidget* frame = w->widgetOf(panel);
        std::vector<std::pair<std::string, QRect>> boxes;
        for (const Control* c : forms().childrenOf(panel)) {
            if (c->kind == ControlKind::Frame) continue;
            for (QWidget* part : {w->widgetOf(c->name), static_cast<QWidget*>(w->captionOf(c->name))}) {
                if (!part) continue;
                const QRect r(part->mapTo(frame, QPoint(0, 0)), part->size());
                EXPECT_TRUE(frame->rect().contains(r)) << c->name;
                for (const auto& [other, box] : boxes) EXPECT_FALSE(r.intersects(box)) << c->name << " / " << other;
                boxes.emplace_back(c->name, r);
                if (auto* label = qobject_cast<QLabel*>(part)) {
                    if (label->wordWrap()) {
                        EXPECT_LE(label->heightForWidth(label->width()), label->height() + 2) << c->name;
                    } else {
                        EXPECT_LE(label->sizeHint().width(), label->width()) << c->name;
                    }
                }
            }
        }
        // The fields of a panel stand left of its sub-panels.
        for (const Control* sub : forms().childrenOf(panel)) {
            if (sub->kind != ControlKind::Frame) continue;
            for (const auto& [name, box] : boxes)
                EXPECT_FALSE(box.intersects(w->widgetOf(sub->name)->geometry())) << name;
        }
    }
}

TEST_F(Window, OpeningAFileListsItAndTheMenusOpenThePanels) {
    w->setFileChooser([] { return QString(); });  // cancelled
    w->menuAction("Open")->trigger();
    auto* list = qobject_cast<QListView*>(w->widgetOf(mainwin::kDataList));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 0);
    click(menu::kAnalysis1);
    EXPECT_FALSE(w->widgetOf(submenu::kFrame)->isVisible());  // no file chosen yet

    w->setFileChooser([] { return kExample; });
    w->menuAction("Open")->trigger();
    ASSERT_EQ(list->model()->rowCount(), 155);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "25.001");
    EXPECT_TRUE(list->model()->index(154, 0).data().toString().startsWith("Max Value=  "));

    click(menu::kAnalysis1);
    EXPECT_TRUE(w->widgetOf(submenu::kFrame)->isVisible());
    click(submenu::kChi2);
    EXPECT_TRUE(w->widgetOf(chi2::kFrame)->isVisible());
    EXPECT_EQ(edit(chi2::kClasses)->text(), "8");
    EXPECT_EQ(edit(chi2::kCount)->text(), "150");
    EXPECT_EQ(edit(chi2::kDf)->text(), "6");

    // The user's typing reaches the change handler, which rewrites the
    // degrees of freedom.
    edit(chi2::kClasses)->selectAll();
    QTest::keyClicks(edit(chi2::kClasses), "12");
    EXPECT_EQ(w->app().state().NumClassi, 12);
    EXPECT_EQ(edit(chi2::kDf)->text(), "10");
    QTest::keyClicks(edit(chi2::kLsl), "24.99");
    EXPECT_FLOAT_EQ(w->app().state().LimInfSpec, 24.99f);

    // A press on the class field reaches its mouse-down handler and the
    // field keeps its text.
    QTest::mousePress(edit(chi2::kClasses), Qt::LeftButton);
    QTest::mouseRelease(edit(chi2::kClasses), Qt::LeftButton);
    EXPECT_TRUE(forms().visible(windows::kClassTable));
    EXPECT_EQ(edit(chi2::kClasses)->text(), "12");

    click(submenu::kChi2);
    EXPECT_FALSE(w->widgetOf(chi2::kFrame)->isVisible());
    EXPECT_EQ(edit(chi2::kLsl)->text(), "");
    click(submenu::kJohnson);
    EXPECT_TRUE(w->widgetOf(johnson::kFrame)->isVisible());
    EXPECT_TRUE(w->widgetOf(johnson::kSkewnessFirst)->isVisible());
    EXPECT_FALSE(w->widgetOf(sb::kFrame)->isVisible());

    w->menuAction("Data")->trigger();
    EXPECT_FALSE(list->isVisible());
    w->menuAction("Data")->trigger();
    EXPECT_TRUE(list->isVisible());
    // A press on the list brings it in front of the panels.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w->client()->children().last(), list);
    EXPECT_TRUE(messages.isEmpty());
}

// A hidden panel's controls are built when it first shows: what the model
// wrote into them before, while nothing on screen mirrored it, shows then,
// in a panel and in a sub-panel shown inside a panel still hidden.
TEST_F(Window, APanelShownForTheFirstTimeShowsWhatTheModelHolds) {
    w->openFile(kExample);  // fills and empties the panels' fields
    forms().setText(limits::kConfidence, "90");
    forms().setText(limits::kLsl, "24.98");
    forms().setVisible(limits::kMargin, true);
    forms().setText(sb::kEps, "24.9");
    forms().setVisible(sb::kFrame, true);  // inside Frame7, still hidden

    for (const auto& [panel, field] :
         {std::pair{limits::kFrame, limits::kConfidence}, std::pair{johnson::kFrame, sb::kEps}}) {
        SCOPED_TRACE(panel);
        forms().setVisible(panel, true);
        QWidget* box = w->widgetOf(panel);
        ASSERT_TRUE(box->isVisible());
        // Built by the showing itself, before anything asks for a control.
        ASSERT_NE(box->findChild<QLineEdit*>(field), nullptr);
        const std::vector<const Control*> children = forms().childrenOf(panel);
        std::vector<const Control*> controls(children.begin(), children.end());
        for (const Control* sub : children)
            if (sub->kind == ControlKind::Frame)
                for (const Control* c : forms().childrenOf(sub->name)) controls.push_back(c);
        for (const Control* c : controls) {
            QWidget* shown = w->widgetOf(c->name);
            ASSERT_NE(shown, nullptr) << c->name;
            const bool onScreen = c->visible && forms().visible(c->parent);
            EXPECT_EQ(shown->isVisible(), onScreen) << c->name;
            if (auto* line = qobject_cast<QLineEdit*>(shown)) {
                EXPECT_EQ(line->text().toStdString(), c->text) << c->name;
            }
        }
    }
    EXPECT_EQ(edit(limits::kConfidence)->text(), "90");
    EXPECT_EQ(edit(sb::kEps)->text(), "24.9");
    EXPECT_TRUE(w->widgetOf(limits::kMargin)->isVisible());
    EXPECT_TRUE(w->widgetOf(sb::kFrame)->isVisible());
    EXPECT_FALSE(w->widgetOf(su::kFrame)->isVisible());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Window, CheckBoxesAndScrollBarsFollowTheModelAndReachItsHandlers) {
    w->openFile(kExample);
    click(menu::kAnalysis1);
    click(submenu::kChi2);
    forms().setVisible(chi2::kChart, true);
    forms().setVisible(chi2::kMargin, true);
    auto* check = qobject_cast<QCheckBox*>(w->widgetOf(chi2::kChart));
    auto* bar = qobject_cast<QScrollBar*>(w->widgetOf(chi2::kMargin));
    ASSERT_TRUE(check && bar);
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(bar->value(), 4);

    w->runEvent(chi2::kStart, [&] { Frequenze(w->app().state()); });
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(forms().value(chi2::kChart), 1);
    ASSERT_NE(w->chartWindow(), nullptr);
    EXPECT_TRUE(w->chartWindow()->isVisible());

    bar->setValue(6);  // as a drag of the user does
    EXPECT_EQ(forms().value(chi2::kMargin), 6);
    EXPECT_EQ(w->app().state().MargineClassi, 6);

    forms().setValue(chi2::kMargin, 2);  // from code: mirrored without a loop
    EXPECT_EQ(bar->value(), 2);
    forms().setValue(chi2::kChart, 0);
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(w->chartWindow()->isVisible());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Window, AFaultShowsOneMessageAndTheWindowGoesOn) {
    w->menuAction("Istogram+Normal Distr.")->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Divisione per zero nel disegno dell'istogramma (Istogramma)");

    test::TempDir dir;
    w->openFile(QString::fromStdString(dir.write("uguali.txt", "3\n3\n3\n")));
    w->menuAction("Istogram+Normal Distr.")->trigger();  // hides the window shown by the first try
    w->menuAction("Istogram+Normal Distr.")->trigger();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[2], "Divisione per zero nel disegno dell'istogramma (Istogramma)");

    w->openFile(QString::fromStdString(dir.write("uno.txt", "3\n")));  // refused by the loader
    ASSERT_EQ(messages.size(), 4);
    EXPECT_TRUE(messages[3].contains("uno.txt"));

    w->openFile(kExample);
    w->menuAction("Istogram+Normal Distr.")->trigger();
    EXPECT_EQ(messages.size(), 4);
    ASSERT_NE(w->chartWindow(), nullptr);
    EXPECT_GT(countPixels(w->chartWindow()->image(), isCurveBlue), 300);
}

TEST_F(Window, TheChartWindowKeepsItsDrawingUntilTheUserClosesIt) {
    w->openFile(kExample);
    EXPECT_EQ(w->chartWindow(), nullptr);  // not touched yet
    w->menuAction("Istogram+Normal Distr.")->trigger();
    ChartWindow* chart = w->chartWindow();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->windowTitle(), "Grafici");
    EXPECT_EQ(chart->size(), w->scale().size(10125, 8070));
    const QImage shown = chart->grab().toImage();
    EXPECT_GT(countPixels(shown, isCurveBlue), 300);
    EXPECT_GT(countPixels(shown, isInk), 1000);  // base line, bar outlines, markers

    w->menuAction("Istogram+Normal Distr.")->trigger();  // hidden, drawn again
    EXPECT_FALSE(chart->isVisible());
    chart->show();
    EXPECT_EQ(chart->grab().toImage(), shown);

    chart->close();  // the user closes it from its title bar
    settle();
    EXPECT_FALSE(forms().exists(windows::kChart));
    EXPECT_EQ(w->chartWindow(), nullptr);
    w->menuAction("Istogram+Normal Distr.")->trigger();
    ASSERT_NE(w->chartWindow(), nullptr);
    EXPECT_TRUE(w->chartWindow()->isVisible());
    EXPECT_EQ(w->chartWindow()->size(), w->scale().size(10125, 8070));
}

TEST_F(Window, TheChartIsSavedAsPngAndSvgFromTheSameDrawing) {
    w->openFile(kExample);
    w->menuAction("Istogram+Normal Distr.")->trigger();
    ChartWindow* chart = w->chartWindow();
    ASSERT_NE(chart, nullptr);
    test::TempDir dir;
    const QString png = QString::fromStdString((dir.path() / "grafico.png").string());
    const QString svg = QString::fromStdString((dir.path() / "grafico.svg").string());
    ASSERT_TRUE(chart->saveTo(png));
    ASSERT_TRUE(chart->saveTo(svg));
    const QImage saved(png);
    EXPECT_EQ(saved.size(), chart->size());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), chart->image());
    std::ifstream in(svg.toStdString());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("#0000ff"), std::string::npos);  // the curve
    EXPECT_NE(text.find(">Xm<"), std::string::npos);     // the mean marker's text
    EXPECT_FALSE(chart->saveTo("/nonexistent-folder/grafico.png"));
}

// After a load the status bar names the file, N, and how many fields were read
// as 0 for want of a number; a refused file leaves the line of the data in force.
TEST_F(Window, TheStatusBarNotesTheHeaderAndTheFieldsReadAsZero) {
    test::TempDir dir;
    w->openFile(QString::fromStdString(dir.write("intestazione.txt", "Diametro albero\n25.001\n,25.007\n")));
    const QString line = QStringLiteral(
        "intestazione.txt: 3 valori — intestazione ignorata: «Diametro albero»; 1 campo non numerico letto come 0 "
        "(valore 2, riga 3)");
    const auto* label = w->statusBar()->findChild<QLabel*>("loadStatus");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), line);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(messages.isEmpty());

    w->openFile(QString::fromStdString(dir.write("uno.txt", "Diametro albero\n7\n")));  // one value: refused
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(label->text(), line);

    w->openFile(kExample);
    EXPECT_EQ(label->text(), "diametro_albero.txt: 150 valori");
}

// A file whose lines are numbers with a decimal comma: the window asks, and
// reads it so, or leaves the data in force as a cancelled dialog does.
TEST_F(Window, ADecimalCommaFileIsReadSoWhenTheUserSays) {
    test::TempDir dir;
    w->openFile(kExample);
    const QString comma = QString::fromStdString(dir.write("virgola.txt", "24,98\n25,01\n25,03\n"));
    w->openFile(comma);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(
        QStringLiteral("Le righe sembrano numeri con la virgola decimale (per esempio «24,98»).")))
        << questions[0].toStdString();
    EXPECT_EQ(w->app().state().NumDati, 150.0f);
    EXPECT_EQ(w->loadStatus(), QStringLiteral("diametro_albero.txt: 150 valori"));
    EXPECT_TRUE(messages.isEmpty());

    readWithDecimalComma = true;
    w->openFile(comma);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(w->app().state().NumDati, 3.0f);
    EXPECT_EQ(forms().lines(mainwin::kDataList)[0], "24.98");
    EXPECT_EQ(w->loadStatus(), QStringLiteral("virgola.txt: 3 valori"));
    EXPECT_TRUE(messages.isEmpty());
}

// The question itself: a message box with two Italian buttons, reading with
// the decimal comma the default one.
TEST(WindowQuestion, TheDecimalCommaQuestionIsAMessageBoxWithItalianButtons) {
    test::qtApp();
    ui::MainWindow window;
    window.setMessageSink([](const QString&) {});
    window.show();
    test::TempDir dir;
    const QString comma = QString::fromStdString(dir.write("virgola.txt", "24,98\n25,01\n25,03\n"));
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read);
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Leggi con la virgola decimale"));
            for (QAbstractButton* b : box->buttons())
                if (b->text() == (read ? QStringLiteral("Leggi con la virgola decimale") : QStringLiteral("Annulla")))
                    b->click();
        });
        window.openFile(comma);
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("Annulla"), QStringLiteral("Leggi con la virgola decimale")}));
        EXPECT_EQ(window.app().state().NumDati, read ? 3.0f : 0.0f);
    }
}

TEST_F(Window, ExitAndClosingTheMainWindowEndTheProgram) {
    click(menu::kExit);
    EXPECT_EQ(quits, 1);
    w->close();
    EXPECT_EQ(quits, 2);
}

TEST(DialogFolder, StartsInOrvaOfTheHomeFolderWhenItExists) {
    test::TempDir home;
    const QString h = QString::fromStdString(home.path().string());
    EXPECT_EQ(dialogStartFolder(h), h);
    ASSERT_TRUE(QDir(h).mkdir("ORVA"));
    EXPECT_EQ(dialogStartFolder(h), QDir(h).filePath("ORVA"));
}

// 100000 values: the list is a view over the model's lines, so it holds every
// line without a widget item for each (the time from Open to the list shown
// is measured by bench/ui/window_bench.cpp).
TEST_F(Window, AHundredThousandValuesAreListedByAViewOverTheLines) {
    test::TempDir dir;
    std::string content;
    for (int i = 0; i < 100000; ++i) content += test::fixedNumber(20 + (i * 7919) % 1000 / 100.0) + "\n";
    const QString path = QString::fromStdString(dir.write("grande.txt", content));
    auto* list = qobject_cast<QListView*>(w->widgetOf(mainwin::kDataList));
    ASSERT_NE(list, nullptr);
    w->openFile(path);
    list->viewport()->repaint();
    ASSERT_EQ(list->model()->rowCount(), 100005);
    EXPECT_TRUE(list->indexAt(QPoint(2, 2)).isValid());
    EXPECT_EQ(list->model()->data(list->model()->index(100004, 0)).toString().left(11), "Max Value= ");
}

}  // namespace
}  // namespace orva::ui
