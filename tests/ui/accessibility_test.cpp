// The window as a screen reader and voice control get it: walked through the
// accessibility tree, every control that shows a text is named with it
// (WCAG 2.5.3, label in name), and a name follows a changed text.
#include <QAccessible>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocumentFragment>

#include "tests/ui/window_driver.h"

namespace {

// What a speaking user says of a text: its words, without the symbols
// ("120=>", "…", "&" marks) a recogniser does not hear.
QString Spoken(QString text) {
  text.remove(QLatin1Char('&'));
  static const QRegularExpression notWord(QStringLiteral("[^\\p{L}\\p{N}]+"));
  return text.replace(notWord, QStringLiteral(" ")).simplified().toLower();
}

// The text a control shows itself, or the label it is shown under.
QString VisibleText(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (!label->pixmap().isNull())
      return QString();
    // A rich-text label shows its text without the markup.
    return label->textFormat() == Qt::RichText
               ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
               : label->text();
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w))
    return button->text();
  if (auto* box = qobject_cast<QGroupBox*>(w))
    return box->title();
  // A field: its buddy label, else the group box it sits in.
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || w->inherits("TSpinEdit")) {
    for (QLabel* label : w->window()->findChildren<QLabel*>())
      if (label->buddy() == w)
        return label->text();
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (auto* box = qobject_cast<QGroupBox*>(p))
        return box->title();
  }
  return QString();
}

struct Entry {
  QString Object, Name, Shown;
};

// Every control of the tree below `a` with a text of its own to show.
void Walk(QAccessibleInterface* a, QList<Entry>& out) {
  if (!a || !a->isValid())
    return;
  if (auto* w = qobject_cast<QWidget*>(a->object()); w && w->isVisibleTo(w->window())) {
    const QString shown = VisibleText(w);
    // A combo box is heard by its current item; the name it is given is
    // what names it.
    const QString name =
        qobject_cast<QComboBox*>(w) ? w->accessibleName() : a->text(QAccessible::Name);
    if (!Spoken(shown).isEmpty())
      out << Entry{w->objectName(), name, shown};
  }
  for (int i = 0; i < a->childCount(); ++i)
    Walk(a->child(i), out);
}

QList<Entry> Dump(QWidget* window) {
  QList<Entry> entries;
  Walk(QAccessible::queryAccessibleInterface(window), entries);
  return entries;
}

} // namespace

class TestAccessibility : public QObject {
  Q_OBJECT

private slots:
  void everyShownTextIsInTheName_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("Расчет ригеля") << 0;
    QTest::newRow("Сечение") << 2;
  }
  void everyShownTextIsInTheName() {
    QFETCH(int, tab);
    TWindowDriver ui;
    ui.Calculate();
    ui.Window().findChild<QTabWidget*>()->setCurrentIndex(tab);
    const QList<Entry> entries = Dump(&ui.Window());
    QVERIFY(!entries.isEmpty());
    for (const Entry& e : entries) {
      qInfo().noquote() << e.Object << "|" << e.Shown << "|" << e.Name;
      QVERIFY2(Spoken(e.Name).contains(Spoken(e.Shown)),
               qPrintable(e.Object + ": «" + e.Name + "» lacks «" + e.Shown + "»"));
    }
  }

  void theKilogramValueIsReadAndAnnounced() {
    TWindowDriver ui;
    QLabel* kgs = ui.Child<QLabel>("lbKGS");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(kgs);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("13247"));
    QVERIFY(!a->text(QAccessible::Description).isEmpty());
    ui.TypeLoad(QStringLiteral("500"));
    QCOMPARE(ui.Kgs(), QStringLiteral("50950"));
    QCOMPARE(a->text(QAccessible::Name), ui.Kgs());
  }

  // The name is the caption, so the busy caption is heard while it shows.
  void theButtonIsNamedByItsCaption() {
    TWindowDriver ui;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(ui.Button());
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Расчет ригеля на прочность"));
    ui.Button()->setText(QStringLiteral("Ждите, я считаю...."));
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Ждите, я считаю...."));
  }

  void radioButtonsAreNamedAsShown() {
    TWindowDriver ui;
    for (const auto& [object, name] :
         {std::pair{"rbOne_row", "1 ряд"}, {"rbTwo_row", "2 ряда"}}) {
      QAccessibleInterface* a =
          QAccessible::queryAccessibleInterface(ui.Child<QWidget>(object));
      QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8(name));
      QVERIFY(!a->text(QAccessible::Description).isEmpty());
    }
  }
};

QTEST_MAIN(TestAccessibility)
#include "accessibility_test.moc"
