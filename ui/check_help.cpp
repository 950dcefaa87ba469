/*
 * Builds the engineer's window's help dialog from an HTML resource whose placeholders in braces
 * are replaced with the figures the check computes with, using a comma as the decimal separator.
 * ShowCheckHelp finds an existing dialog by its object name, so pressing F1 again brings back the
 * same page instead of opening another one.
 */
#include "ui/check_help.h"

#include <QDialog>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "codecheck/load_table.h"
#include "codecheck/loads.h"
#include "engine/format.h"

namespace rigel::ui {

namespace {

// The page's figures from the constants the check computes with.
QString HelpHtml(const std::string& sep) {
  // The page is filled by plain text replacement: a placeholder the page does not contain is
  // skipped, and one the page contains but this function does not fill stays in braces.
  QFile file(QStringLiteral(":/help/check_window.html"));
  file.open(QIODevice::ReadOnly);
  QString html = QString::fromUtf8(file.readAll());
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  html.replace(QStringLiteral("{default_factor}"), text(codecheck::DefaultLoadFactorText(sep)));
  html.replace(QStringLiteral("{self_weight_factor}"),
               text(FloatText(codecheck::kSelfWeightFactor, sep)));
  html.replace(QStringLiteral("{light_live_kpa}"),
               text(FloatText(codecheck::kLightLiveLoadKpa, sep)));
  html.replace(QStringLiteral("{light_live_factor}"),
               text(FloatText(codecheck::kLightLiveFactor, sep)));
  html.replace(QStringLiteral("{live_long_share}"),
               text(FloatText(codecheck::kDefaultLiveLongShare, sep)));
  html.replace(QStringLiteral("{default_class}"),
               text(codecheck::ConsequenceClassName(codecheck::kDefaultConsequenceClass)));
  // The concrete weight is rounded to whole units with RoundStr, while the factors and loads go
  // through FloatText.
  html.replace(QStringLiteral("{concrete_weight}"),
               text(RoundStr(codecheck::kConcreteWeightKnM3, 0, sep)));
  return html;
}

} // namespace

QDialog* ShowCheckHelp(QWidget* window) {
  // The object name is the lookup key. The dialog is a child of the window, so findChild finds it
  // on every later call and only the first call builds it.
  auto* dialog = window->findChild<QDialog*>(QStringLiteral("dlCheckHelp"));
  if (!dialog) {
    dialog = new QDialog(window);
    dialog->setObjectName(QStringLiteral("dlCheckHelp"));
    dialog->setWindowTitle(QStringLiteral("Справка: расчет по СП 63.13330.2018"));
    auto* browser = new QTextBrowser(dialog);
    browser->setObjectName(QStringLiteral("tbCheckHelp"));
    browser->setAccessibleName(QStringLiteral("Справка по окну расчета по СП 63.13330.2018"));
    browser->setHtml(HelpHtml(","));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    dialog->resize(640, 720);
  }
  // Calling show, raise and activateWindow together brings a hidden or covered dialog to the
  // front. The dialog is modeless, so the window stays usable beside it.
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

} // namespace rigel::ui
