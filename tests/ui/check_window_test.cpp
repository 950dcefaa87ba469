// The window "Расчет по СП 63.13330.2018", driven as a user would: opened
// from the section tab after a run, its fields edited, its findings read
// and compared with what `rigel-cli check` prints for the same section.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>

#include "codecheck/check.h"
#include "codecheck/design.h"
#include "codecheck/findings.h"
#include "codecheck/from_design.h"
#include "tests/ui/window_driver.h"
#include "ui/check_view.h"
#include "ui/check_window.h"
#include "ui/moment_shear_view.h"
#include "ui/section_tab.h"

class TestCheckWindow : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TWindowDriver> ui;

  TCheckWindow* Open() {
    auto* pages = ui->Child<QTabWidget>("P_contr");
    pages->setCurrentWidget(ui->Window().SectionTab());
    QTest::mouseClick(ui->Window().SectionTab()->CheckButton(), Qt::LeftButton);
    TCheckWindow* w = ui->Window().CheckWindow();
    if (w)
      (void)QTest::qWaitForWindowExposed(w);
    return w;
  }
  static QLineEdit* Edit(TCheckWindow* w, const char* name) {
    return w->findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  static QListWidget* Findings(TCheckWindow* w) {
    return w->findChild<QListWidget*>(QStringLiteral("lvCheckFindings"));
  }
  // The finding lines shown, in order, without the basis and the verdict.
  static QStringList FindingLines(TCheckWindow* w) {
    QStringList lines;
    for (int i = 0; i < Findings(w)->count(); ++i)
      if (Findings(w)->item(i)->data(Qt::UserRole).isValid())
        lines << Findings(w)->item(i)->text();
    return lines;
  }
  static QStringList AllLines(TCheckWindow* w) {
    QStringList lines;
    for (int i = 0; i < Findings(w)->count(); ++i)
      lines << Findings(w)->item(i)->text();
    return lines;
  }
  // The window's findings, verdict and basis against the tool's lines:
  // findings, basis, verdict.
  static QLabel* Verdict(TCheckWindow* w) {
    return w->findChild<QLabel*>(QStringLiteral("lbVerdict"));
  }
  // The window's findings, basis and pinned verdict against the tool's lines;
  // what «Копировать» puts on the clipboard is those lines exactly.
  static void CompareWithTool(TCheckWindow* w, const QStringList& cli) {
    const QStringList shown = AllLines(w);
    const qsizetype n = FindingLines(w).size();
    QVERIFY(n > 0);
    QCOMPARE(FindingLines(w), cli.mid(0, n));
    QCOMPARE(Verdict(w)->text(), cli.last());
    QCOMPARE(shown.at(n), QStringLiteral("Основа расчета:"));
    QStringList basis = shown.mid(n + 1);
    for (QString& line : basis)
      line.remove(0, 2); // "• "
    QCOMPARE(basis, cli.mid(n, cli.size() - n - 1));
    QCOMPARE(w->CopiedText(), cli.join('\n') + '\n');
  }
  static bool BendingOk(TCheckWindow* w) {
    for (int i = 0; i < Findings(w)->count(); ++i)
      if (Findings(w)->item(i)->data(Qt::UserRole).toString() == QStringLiteral("bending"))
        return Findings(w)->item(i)->data(Qt::UserRole + 1).toBool();
    return false;
  }
  // rigel-cli check's lines for the same inputs.
  static QStringList CliLines(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(RIGEL_CLI),
              QStringList{QStringLiteral("check"), QStringLiteral("--separator"),
                          QStringLiteral(",")} +
                  args);
    cli.waitForFinished(20000);
    QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
      lines.removeLast();
    return lines;
  }

private slots:
  void init() { ui = std::make_unique<TWindowDriver>(); }
  void cleanup() { ui.reset(); }

  void opensFromTheSectionTabWithTheLastDesign() {
    ui->TypeLength(QStringLiteral("600"));
    ui->Calculate();
    TCheckWindow* w = Open();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Расчет по СП 63.13330.2018"));
    const auto& design = ui->Window().SectionTab()->LastDesign();
    QVERIFY(design);
    const rigel::codecheck::GivenSection expected = rigel::codecheck::FromDesign(
        design->Input, design->Result, design->TwoRows, rigel::section::Exposure::Indoor);
    QVERIFY(w->Section());
    // b and h exactly, not the 0.1 mm shown.
    QCOMPARE(w->Section()->WidthMm, expected.WidthMm);
    QCOMPARE(w->Section()->HeightMm, expected.HeightMm);
    QCOMPARE(Edit(w, "edLength")->text(), QStringLiteral("600"));
    QCOMPARE(Edit(w, "edBarCount")->text(), QString::number(expected.BarCount));
    QCOMPARE(Edit(w, "edBarDiameter")->text(), QString::number(expected.BarDiameterMm));
    // The same lines the tool prints for the same design, in the same order.
    CompareWithTool(w, CliLines({QStringLiteral("--length"), QStringLiteral("600")}));
    // One window at a time.
    QKeySequence ctrlK(Qt::CTRL | Qt::Key_K);
    QTest::keySequence(&ui->Window(), ctrlK);
    QCOMPARE(ui->Window().CheckWindow(), w);
    QCOMPARE(ui->Window().findChildren<TCheckWindow*>().size(), 1);
  }

  // Beside the section, its diagrams of M and Q with the check's figures;
  // a section the fields cannot make leaves a hint there too.
  void diagramsTabFollowsTheCheckedSection() {
    TCheckWindow* w = Open();
    QVERIFY(w);
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("tabCheckDrawings"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    auto* view = w->findChild<TMomentShearView*>(QStringLiteral("pbMomentShear"));
    QVERIFY(view && view->HasDrawing());
    const QString ult =
        QStringLiteral("M_ult = ") + QString::number(w->Check()->Figures.Bend.MUltKnM, 'f', 2)
                                         .replace(QLatin1Char('.'), QLatin1Char(','))
                                         .remove(QRegularExpression(QStringLiteral(",?0+$")));
    bool found = false;
    for (const rigel::drawing::Item& item : view->Shown()->Items)
      if (const auto* t = std::get_if<rigel::drawing::Text>(&item))
        found = found || QString::fromStdString(t->Utf8) == ult;
    QVERIFY2(found, qPrintable(ult));
    TWindowDriver::TypeInto(Edit(w, "edWidth"), QString());
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btCheck")), Qt::LeftButton);
    QVERIFY(!view->HasDrawing());
  }

  void ctrlKOpensTheDefaultDesignBeforeAnyRun() {
    QTest::keySequence(&ui->Window(), QKeySequence(Qt::CTRL | Qt::Key_K));
    TCheckWindow* w = ui->Window().CheckWindow();
    QVERIFY(w);
    QVERIFY(w->Check());
    CompareWithTool(w, CliLines({}));
  }

  void checkButtonGivesTheToolsFindingsForAnEditedSection() {
    TCheckWindow* w = Open();
    QVERIFY(w);
    TWindowDriver::TypeInto(Edit(w, "edWidth"), QStringLiteral("400"));
    TWindowDriver::TypeInto(Edit(w, "edHeight"), QStringLiteral("750"));
    TWindowDriver::TypeInto(Edit(w, "edBarCount"), QStringLiteral("8"));
    TWindowDriver::TypeInto(Edit(w, "edBarDiameter"), QStringLiteral("28"));
    w->findChild<QComboBox*>(QStringLiteral("cbRows"))->setCurrentIndex(2); // 2 rows
    TWindowDriver::TypeInto(Edit(w, "edStep"), QStringLiteral("150"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btCheck")), Qt::LeftButton);
    const QStringList cli = CliLines({QStringLiteral("--section"), QStringLiteral("400x750"),
                                      QStringLiteral("--bars"), QStringLiteral("8x28"),
                                      QStringLiteral("--bar-rows"), QStringLiteral("2"),
                                      QStringLiteral("--stirrups"), QStringLiteral("3x8@150")});
    CompareWithTool(w, cli);
  }

  // The loads in each form, typed as a user would, give what the tool
  // prints for the same loads on the same section: the loads table and the
  // construction rules with the rest.
  void eachLoadFormGivesTheToolsFindings_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("fields"); // object name, text, ...
    QTest::addColumn<int>("consequenceClass");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("one figure, КС-1")
        << 0 << QStringList{"edLoad", "40", "edFactor", "1,1"} << 1
        << QStringList{"--load", "40", "--load-factor", "1,1", "--consequence-class", "1"};
    QTest::newRow("one figure with a fraction")
        << 0 << QStringList{"edLoad", "37,25"} << 2 << QStringList{"--load", "37,25"};
    QTest::newRow("split, КС-3")
        << 1 << QStringList{"edPermanent", "30", "edLive", "15,5", "edLiveShare", "0,5"} << 3
        << QStringList{
               "--permanent",         "30", "--live", "15,5", "--live-long-share", "0,5",
               "--consequence-class", "3"};
    QTest::newRow("collected, a light slab's live load")
        << 2 << QStringList{"edSlabPermanent", "4,5", "edSlabLive",        "1,5",
                            "edTributary",     "6",   "edPermanentFactor", "1,15"}
        << 2 << QStringList{"--slab-permanent", "4,5", "--slab-live",        "1,5",
                            "--tributary",      "6",   "--permanent-factor", "1,15"};
  }
  void eachLoadFormGivesTheToolsFindings() {
    QFETCH(int, form);
    QFETCH(QStringList, fields);
    QFETCH(int, consequenceClass);
    QFETCH(QStringList, options);
    TCheckWindow* w = Open();
    QVERIFY(w);
    TWindowDriver::TypeInto(Edit(w, "edWidth"), QStringLiteral("400"));
    TWindowDriver::TypeInto(Edit(w, "edHeight"), QStringLiteral("750"));
    TWindowDriver::TypeInto(Edit(w, "edBarCount"), QStringLiteral("8"));
    TWindowDriver::TypeInto(Edit(w, "edBarDiameter"), QStringLiteral("28"));
    w->findChild<QComboBox*>(QStringLiteral("cbRows"))->setCurrentIndex(2); // 2 rows
    TWindowDriver::TypeInto(Edit(w, "edLegs"), QStringLiteral("3"));
    TWindowDriver::TypeInto(Edit(w, "edStirrupDiameter"), QStringLiteral("8"));
    TWindowDriver::TypeInto(Edit(w, "edStep"), QStringLiteral("150"));
    auto* forms = w->findChild<QComboBox*>(QStringLiteral("cbLoadForm"));
    forms->setCurrentIndex(form);
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
      QVERIFY2(Edit(w, qPrintable(fields[i]))->isVisible(), qPrintable(fields[i]));
      TWindowDriver::TypeInto(Edit(w, qPrintable(fields[i])), fields[i + 1]);
    }
    auto* classes = w->findChild<QComboBox*>(QStringLiteral("cbConsequenceClass"));
    classes->setCurrentIndex(classes->findData(consequenceClass));
    QVERIFY2(w->Check(), qPrintable(AllLines(w).join('\n')));
    // Only the form's own fields are shown.
    QCOMPARE(Edit(w, "edLoad")->isVisible(), form == 0);
    QCOMPARE(Edit(w, "edPermanent")->isVisible(), form != 0);
    QCOMPARE(Edit(w, "edTributary")->isVisible(), form == 2);
    CompareWithTool(w, CliLines(QStringList{"--section", "400x750", "--bars", "8x28",
                                            "--bar-rows", "2", "--stirrups", "3x8@150"} +
                                options));
    QVERIFY(AllLines(w).join('\n').contains(QStringLiteral("Сбор нагрузок")));
    // The default live factor shown is the one the loads take.
    if (form == 2)
      QCOMPARE(Edit(w, "edLiveFactor")->placeholderText(), QStringLiteral("1,3"));
  }

  void aSlabLoadWithoutItsWidthIsRed() {
    TCheckWindow* w = Open();
    w->findChild<QComboBox*>(QStringLiteral("cbLoadForm"))->setCurrentIndex(2);
    TWindowDriver::TypeInto(Edit(w, "edSlabPermanent"), QStringLiteral("5"));
    QVERIFY(!w->Check());
    QVERIFY2(Edit(w, "edTributary")->toolTip().contains(QStringLiteral("грузовую ширину")),
             qPrintable(Edit(w, "edTributary")->toolTip()));
    TWindowDriver::TypeInto(Edit(w, "edTributary"), QStringLiteral("6"));
    QVERIFY(w->Check());
    TWindowDriver::TypeInto(Edit(w, "edSlabLive"), QStringLiteral("-1"));
    QVERIFY(!w->Check());
    QVERIFY2(Edit(w, "edSlabLive")->toolTip().contains(QStringLiteral("меньше 0 кПа")),
             qPrintable(Edit(w, "edSlabLive")->toolTip()));
  }

  void aHigherSectionPassesBending() {
    TCheckWindow* w = Open();
    QVERIFY(w);
    QVERIFY(!BendingOk(w)); // the default design fails it by the code
    TWindowDriver::TypeInto(Edit(w, "edHeight"), QStringLiteral("900"));
    QVERIFY(BendingOk(w));
    QCOMPARE(w->Section()->HeightMm, 900.0);
  }

  void roundUpTakesBothSizesToTheNext50() {
    TCheckWindow* w = Open();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btRound")), Qt::LeftButton);
    QCOMPARE(Edit(w, "edWidth")->text(), QStringLiteral("400"));
    QCOMPARE(Edit(w, "edHeight")->text(), QStringLiteral("750"));
  }

  void aFieldThatDoesNotReadIsRedAndNothingIsComputed_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");
    QTest::newRow("empty") << "edHeight"
                           << ""
                           << "введите размер";
    QTest::newRow("letters") << "edWidth"
                             << "abc"
                             << "нужно число";
    QTest::newRow("below 100 mm") << "edWidth"
                                  << "90"
                                  << "не меньше 100 мм";
    QTest::newRow("load above 1000 kN/m") << "edLoad"
                                          << "1000,5"
                                          << "от 1 до 1000 кН/м";
    QTest::newRow("span below 120 cm") << "edLength"
                                       << "100"
                                       << "от 120 до 1200 см";
    QTest::newRow("load with a sign") << "edLoad"
                                      << "-5"
                                      << "не может быть меньше 0";
    QTest::newRow("share above 1") << "edShare"
                                   << "1,5"
                                   << "от 0 до 1";
    QTest::newRow("not in the assortment") << "edBarDiameter"
                                           << "27"
                                           << "сортамент";
    QTest::newRow("bars do not fit") << "edBarCount"
                                     << "12"
                                     << "не помещаются";
    QTest::newRow("stirrup") << "edStirrupDiameter"
                             << "7"
                             << "6, 8, 10 или 12";
    // The tool's own limits, in the tool's words.
    QTest::newRow("legs that do not stand across b") << "edLegs"
                                                     << "21"
                                                     << "помещается не больше";
    QTest::newRow("step below 50 mm") << "edStep"
                                      << "1"
                                      << "шаг хомутов от 50 до 1000 мм";
    QTest::newRow("step above 1000 mm") << "edStep"
                                        << "1001"
                                        << "шаг хомутов от 50 до 1000 мм";
  }
  void aFieldThatDoesNotReadIsRedAndNothingIsComputed() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, why);
    TCheckWindow* w = Open();
    QLineEdit* edit = Edit(w, field.toLatin1().constData());
    TWindowDriver::TypeInto(edit, text);
    QVERIFY(!w->Check());
    QVERIFY(!w->Section());
    QVERIFY2(edit->styleSheet().contains(QStringLiteral("#c00000")), qPrintable(field));
    QVERIFY2(edit->toolTip().contains(why), qPrintable(edit->toolTip()));
    QVERIFY(AllLines(w).join('\n').contains(why));
    QVERIFY(!w->findChild<TCheckView*>()->HasDrawing());
    // Mended, it computes again and the mark goes.
    w->ShowSource(TCheckWindow::DefaultSource());
    QVERIFY(w->Check());
    QVERIFY(edit->styleSheet().isEmpty());
  }

  void theDrawingKeepsItsProportionsAtATrueScale() {
    TCheckWindow* w = Open();
    auto* view = w->findChild<TCheckView*>();
    for (const QSize size : {QSize(1040, 720), QSize(700, 500), QSize(1400, 1000)}) {
      w->resize(size);
      QApplication::processEvents();
      const QRectF outline = view->OutlineOnScreen();
      QVERIFY(!outline.isEmpty());
      QVERIFY(QRectF(view->rect()).contains(outline));
      const double bh = w->Section()->WidthMm / w->Section()->HeightMm;
      QVERIFY2(std::abs(outline.width() / outline.height() - bh) < 0.01,
               qPrintable(QString::number(outline.width() / outline.height())));
      // Scaled to the pane at a standard scale, which the caption states.
      QVERIFY(view->Scale());
      QVERIFY(view->CurrentDrawing().Items.size() > 2);
    }
    const int fitted = *view->Scale();
    view->ZoomBy(1);
    QVERIFY(*view->Scale() < fitted);
    QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_0));
    QCOMPARE(*view->Scale(), fitted);
  }

  // At the size it opens, the section fills a fair part of its pane: the
  // sheet's paper round the drawing does not count against the fit.
  void theDrawingIsNotLostInItsPaneAtTheOpeningSize() {
    TCheckWindow* w = Open();
    w->resize(1200, 720);
    QApplication::processEvents();
    auto* view = w->findChild<TCheckView*>();
    const QRectF outline = view->OutlineOnScreen();
    QVERIFY(QRectF(view->rect()).contains(outline));
    QVERIFY2(outline.height() >= 0.2 * view->height(),
             qPrintable(QStringLiteral("1:%1, %2 of %3 px")
                            .arg(view->Scale().value_or(0))
                            .arg(outline.height())
                            .arg(view->height())));
  }

  void everyControlHasANameThatContainsItsLabel() {
    TCheckWindow* w = Open();
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (!(c->focusPolicy() & Qt::TabFocus) || qobject_cast<QLineEdit*>(c->parentWidget()))
        continue;
      if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
        continue;
      QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
      if (auto* b = qobject_cast<QAbstractButton*>(c))
        QVERIFY2(c->accessibleName().contains(b->text()), qPrintable(c->objectName()));
    }
  }

  void designByCodeFillsTheAnswer() {
    TCheckWindow* w = Open();
    auto* button = w->findChild<QPushButton*>(QStringLiteral("btDesign"));
    w->SetDesignByCode([](const rigel::codecheck::GivenSection& asked) {
      rigel::codecheck::GivenSection s = asked;
      s.WidthMm = 450;
      s.HeightMm = 900;
      return TCheckWindow::DesignAnswer{s, {}, {}};
    });
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(Edit(w, "edHeight")->text(), QStringLiteral("900"));
    QCOMPARE(w->Section()->WidthMm, 450.0);
  }

  // The real search behind the button: the default design's loads give the
  // section `rigel-cli design` answers, and it passes.
  void designByCodeIsTheToolsDesign() {
    TCheckWindow* w = Open();
    auto* button = w->findChild<QPushButton*>(QStringLiteral("btDesign"));
    QVERIFY(button->isEnabled());
    QVERIFY(w->Section());
    rigel::codecheck::DesignOptions options;
    const rigel::codecheck::DesignResult expected = rigel::codecheck::DesignByCode(
        rigel::codecheck::DesignInputsOf(*w->Section()), options);
    QVERIFY(expected.Found);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(w->Section());
    QCOMPARE(w->Section()->WidthMm, expected.Section.WidthMm);
    QCOMPARE(w->Section()->HeightMm, expected.Section.HeightMm);
    QCOMPARE(w->Section()->BarCount, expected.Section.BarCount);
    QCOMPARE(w->Section()->BarDiameterMm, expected.Section.BarDiameterMm);
    QCOMPARE(w->Section()->StirrupStepMm, expected.Section.StirrupStepMm);
    QVERIFY(w->Check() && w->Check()->Ok);
    // What changed and what it costs, under the button; gone once a field is typed in.
    auto* change = w->findChild<QLabel*>(QStringLiteral("lbDesignChange"));
    auto* cost = w->findChild<QLabel*>(QStringLiteral("lbDesignCost"));
    QVERIFY(change->isVisible());
    // The design's heights are whole multiples of 50 mm.
    QVERIFY2(change->text().contains(
                 QStringLiteral("h 715,4 → %1 мм").arg(expected.Section.HeightMm)),
             qPrintable(change->text()));
    QVERIFY2(change->text().contains(QStringLiteral("стержни 6⌀32 A400 → ")) ||
                 !change->text().contains(QStringLiteral("стержни")),
             qPrintable(change->text()));
    for (const char* part : {"бетон ", " м³", "опалубка ", " м²", "сталь ", " кг"})
      QVERIFY2(cost->text().contains(QString::fromUtf8(part)), qPrintable(cost->text()));
    TWindowDriver::TypeInto(Edit(w, "edStep"), QStringLiteral("100"));
    QVERIFY(!change->isVisible());
  }

  // «Подобрать по СП 63» lists what `rigel-cli design --alternatives N`
  // gives for the same loads and materials, the answer first and marked;
  // choosing another fills the fields with it and checks it.
  void designListsTheToolsAlternatives() {
    TCheckWindow* w = Open();
    TWindowDriver::TypeInto(Edit(w, "edLength"), QStringLiteral("540"));
    TWindowDriver::TypeInto(Edit(w, "edLoad"), QStringLiteral("80,5"));
    auto* steel = w->findChild<QComboBox*>(QStringLiteral("cbSteel"));
    steel->setCurrentIndex(steel->findText(QStringLiteral("A500")));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btDesign")), Qt::LeftButton);

    QProcess cli;
    cli.start(QStringLiteral(RIGEL_CLI),
              {QStringLiteral("design"), QStringLiteral("--json"), QStringLiteral("--length"),
               QStringLiteral("540"), QStringLiteral("--load"), QStringLiteral("80,5"),
               QStringLiteral("--steel"), QStringLiteral("A500"), QStringLiteral("--class"),
               w->findChild<QComboBox*>(QStringLiteral("cbClass"))->currentText(),
               QStringLiteral("--alternatives"),
               QString::number(TCheckWindow::kShownAlternatives)});
    QVERIFY(cli.waitForFinished(20000));
    const QJsonArray expected =
        QJsonDocument::fromJson(cli.readAllStandardOutput())["alternatives"].toArray();
    QVERIFY(expected.size() > 2);

    auto* table = w->findChild<QTableWidget*>(QStringLiteral("twAlternatives"));
    QVERIFY(table->isVisible());
    QCOMPARE(table->rowCount(), expected.size());
    const auto number = [](double v, int digits) {
      return QString::number(v, 'f', digits).replace('.', ',');
    };
    const double least = expected[0]["cost_per_m"].toDouble();
    for (int r = 0; r < table->rowCount(); ++r) {
      const QJsonObject a = expected[r].toObject();
      const auto cell = [&](int c) { return table->item(r, c)->text(); };
      QCOMPARE(cell(0),
               QStringLiteral("%1 × %2").arg(a["b_mm"].toDouble()).arg(a["h_mm"].toDouble()));
      QCOMPARE(cell(1), QStringLiteral("%1⌀%2 в %3")
                            .arg(a["bar_count"].toInt())
                            .arg(a["bar_diameter_mm"].toInt())
                            .arg(a["bar_rows"].toInt() == 2 ? QStringLiteral("2 ряда")
                                                            : QStringLiteral("1 ряд")));
      QCOMPARE(cell(2), QStringLiteral("%1⌀%2@%3")
                            .arg(a["stirrup_legs"].toInt())
                            .arg(a["stirrup_diameter_mm"].toInt())
                            .arg(a["stirrup_step_mm"].toDouble()));
      QCOMPARE(cell(3), number(a["cost_per_m"].toDouble(), 3));
      QCOMPARE(cell(4), r == 0 ? QStringLiteral("ответ")
                               : QStringLiteral("+%1 %").arg(number(
                                     100 * (a["cost_per_m"].toDouble() / least - 1), 1)));
      QCOMPARE(table->item(r, 0)->font().bold(), r == 0);
    }
    // The fields hold the answer, marked as the row chosen.
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 0);
    QCOMPARE(w->Section()->HeightMm, expected[0]["h_mm"].toDouble());

    // Another alternative: its section in the fields, checked, passing.
    const int pick = 2;
    const QJsonObject chosen = expected[pick].toObject();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(pick, 1)).center());
    QVERIFY(w->Section());
    QCOMPARE(w->Section()->WidthMm, chosen["b_mm"].toDouble());
    QCOMPARE(w->Section()->HeightMm, chosen["h_mm"].toDouble());
    QCOMPARE(w->Section()->BarCount, chosen["bar_count"].toInt());
    QCOMPARE(w->Section()->BarDiameterMm, chosen["bar_diameter_mm"].toInt());
    QCOMPARE(w->Section()->StirrupLegs, chosen["stirrup_legs"].toInt());
    QCOMPARE(w->Section()->StirrupStepMm, chosen["stirrup_step_mm"].toDouble());
    QCOMPARE(Edit(w, "edHeight")->text(), QString::number(chosen["h_mm"].toDouble()));
    QVERIFY2(w->Check() && w->Check()->Ok, qPrintable(AllLines(w).join('\n')));
    QVERIFY(table->isVisible());
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), pick);
    auto* change = w->findChild<QLabel*>(QStringLiteral("lbDesignChange"));
    QVERIFY2(change->text().contains(QStringLiteral("→ %1 мм").arg(chosen["h_mm"].toDouble())),
             qPrintable(change->text()));
  }

  // A load form chosen while its fields are empty waits for them: nothing
  // red until the user types in one, then what is still missing is.
  void aNewLoadFormWaitsForItsFields_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("typed");   // a field of the form, typed in
    QTest::addColumn<QString>("missing"); // the field then marked
    QTest::newRow("split") << 1 << "edLiveFactor"
                           << "edPermanent";
    QTest::newRow("from the slab") << 2 << "edSlabPermanent"
                                   << "edTributary";
  }
  void aNewLoadFormWaitsForItsFields() {
    QFETCH(int, form);
    QFETCH(QString, typed);
    QFETCH(QString, missing);
    TCheckWindow* w = Open();
    w->findChild<QComboBox*>(QStringLiteral("cbLoadForm"))->setCurrentIndex(form);
    QVERIFY(!w->Check());
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
      QVERIFY2(e->styleSheet().isEmpty(), qPrintable(e->objectName()));
    QCOMPARE(Verdict(w)->text(), QStringLiteral("Сечение не построено: введите нагрузку."));
    TWindowDriver::TypeInto(Edit(w, qPrintable(typed)), QStringLiteral("1,2"));
    QVERIFY(!w->Check());
    QVERIFY2(Edit(w, qPrintable(missing))->styleSheet().contains(QStringLiteral("#c00000")),
             qPrintable(AllLines(w).join('\n')));
    // Back to one figure: its fields were kept, so it computes at once.
    w->findChild<QComboBox*>(QStringLiteral("cbLoadForm"))->setCurrentIndex(0);
    QVERIFY(w->Check());
  }
};

QTEST_MAIN(TestCheckWindow)
#include "check_window_test.moc"
