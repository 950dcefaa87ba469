// The window against the independent oracle, driven as a user would:
// keys into the fields, clicks on the list, the options and the button,
// then what the report area and the kilogram label show.
#include <QList>

#include <memory>
#include <random>

#include "oracle.h"
#include "tests/ui/window_driver.h"

namespace {

const QStringList kGrades = {"150", "200", "250", "300", "350", "400"};

enum class GradeEntry { Keep, Pick, Type, PickThenType };

QString Take(char* text) {
  const QString result = QString::fromUtf8(text);
  std::free(text);
  return result;
}

} // namespace

class TestCrossCheck : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TWindowDriver> ui;
  // The grade field as the previous case left it (one window for the run).
  int gradeIndex = -1;
  QString gradeText = QStringLiteral("400");

private slots:
  void initTestCase() {
    ui = std::make_unique<TWindowDriver>();
    QVERIFY(ui->Exposed);
  }
  void cleanupTestCase() { ui.reset(); }

  void matchesTheOracle_data() {
    QTest::addColumn<QString>("length"); // as typed
    QTest::addColumn<int>("lengthValue");
    QTest::addColumn<QString>("load");
    QTest::addColumn<int>("loadValue");
    QTest::addColumn<int>("gradeEntry");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("twoRows");

    std::mt19937 random(20261215);
    const auto between = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto number = [&](int low, int high, QString& text, int& value) {
      const int roll = between(0, 99);
      if (roll < 4) { // not an integer: counts as 0
        text = roll < 2 ? QString() : QStringLiteral("%1,5").arg(between(1, 999));
        value = 0;
      } else {
        // Mostly in range; now and then just outside it, or far off.
        value = roll < 80   ? between(low, high)
                : roll < 90 ? (between(0, 1) ? low - between(0, 3) : high + between(0, 3))
                            : between(-50, high + 200);
        text = QString::number(value);
      }
    };
    const QStringList typedGrades = {"400", "300", "150", "500", "", "М300", "1000"};
    for (int i = 0; i < 300; ++i) {
      QString length, load;
      int lengthValue = 0, loadValue = 0;
      number(120, 1200, length, lengthValue);
      number(1, 1000, load, loadValue);
      const int roll = between(0, 99);
      const GradeEntry entry = roll < 15   ? GradeEntry::Keep
                               : roll < 60 ? GradeEntry::Pick
                               : roll < 85 ? GradeEntry::Type
                                           : GradeEntry::PickThenType;
      const int pick = between(0, 5);
      const QString typed = entry == GradeEntry::PickThenType
                                ? QString::number(between(0, 9))
                                : typedGrades[between(0, int(typedGrades.size()) - 1)];
      const bool twoRows = between(0, 1) == 1;
      QTest::addRow("%d: L=%s q=%s grade %d/%d/%s rows %d", i, qPrintable(length),
                    qPrintable(load), int(entry), pick, qPrintable(typed), twoRows ? 2 : 1)
          << length << lengthValue << load << loadValue << int(entry) << pick << typed
          << twoRows;
    }
  }

  void matchesTheOracle() {
    QFETCH(QString, length);
    QFETCH(int, lengthValue);
    QFETCH(QString, load);
    QFETCH(int, loadValue);
    QFETCH(int, gradeEntry);
    QFETCH(int, pick);
    QFETCH(QString, typed);
    QFETCH(bool, twoRows);

    ui->TypeLength(length);
    ui->TypeLoad(load);
    switch (GradeEntry(gradeEntry)) {
    case GradeEntry::Keep:
      break;
    case GradeEntry::Pick:
      ui->PickGrade(pick);
      gradeIndex = pick;
      gradeText = kGrades[pick];
      break;
    case GradeEntry::Type:
      ui->TypeGrade(typed);
      gradeIndex = -1;
      gradeText = typed;
      break;
    case GradeEntry::PickThenType:
      ui->PickGrade(pick);
      ui->Grade()->lineEdit()->end(false);
      TWindowDriver::Type(ui->Grade()->lineEdit(), typed);
      gradeIndex = -1;
      gradeText = kGrades[pick] + typed;
      break;
    }
    ui->ClickRows(twoRows);

    const QString kgs = Take(oracle_round_str(
        static_cast<double>(static_cast<long double>(loadValue) * 101.9L), 1, ","));
    QCOMPARE(ui->Kgs(), kgs);

    const QByteArray gradeUtf8 = gradeText.toUtf8();
    const oracle_input in{lengthValue,           loadValue,       gradeIndex,
                          gradeUtf8.constData(), twoRows ? 1 : 0, ","};
    oracle_result out{};
    oracle_run(&in, &out);
    const QStringList before = ui->Report();
    const qsizetype messages = ui->Messages.size();
    ui->Calculate();
    if (out.error) {
      QCOMPARE(ui->Messages.size(), messages + 1);
      QCOMPARE(ui->Messages.last(), QString::fromUtf8(out.error_text));
      QCOMPARE(ui->Report(), before);
    } else {
      QStringList expected;
      for (const char* line : out.lines)
        expected << QString::fromUtf8(line);
      QCOMPARE(ui->Messages.size(), messages);
      QCOMPARE(ui->Report(), expected);
    }
    oracle_free(&out);
    QCOMPARE(ui->Button()->text(), QStringLiteral("Расчет ригеля на прочность"));
  }
};

QTEST_MAIN(TestCrossCheck)
#include "crosscheck_test.moc"
