#include "ui/check_loads.h"

#include <string>

#include "codecheck/load_table.h"
#include "codecheck/parse.h"
#include "engine/format.h"
#include "ui_check_window.h"

namespace rigel::ui {

namespace {

using codecheck::LoadForm;

QString Text(const std::string& s) { return QString::fromStdString(s); }

struct FormItem {
  LoadForm Form;
  const char* Title;
};
constexpr FormItem kForms[] = {
    {LoadForm::OneFigure, "одной величиной q"},
    {LoadForm::Split, "постоянная и временная"},
    {LoadForm::Collected, "с перекрытия по грузовой ширине"},
};

// A row of the load group: its label, field and unit, and the forms it is shown in.
struct Row {
  QWidget *Label, *Field, *Unit;
  bool OneFigure, Split, Collected;
};

std::vector<Row> RowsOf(Ui::TCheckWindow& ui) {
  return {
      {ui.lbLoad, ui.edLoad, ui.lbLoadUnit, true, false, false},
      {ui.lbShare, ui.edShare, ui.lbShareUnit, true, false, false},
      {ui.lbFactor, ui.edFactor, ui.lbFactorUnit, true, false, false},
      {ui.lbPermanent, ui.edPermanent, ui.lbPermanentUnit, false, true, true},
      {ui.lbLive, ui.edLive, ui.lbLiveUnit, false, true, true},
      {ui.lbSlabPermanent, ui.edSlabPermanent, ui.lbSlabPermanentUnit, false, false, true},
      {ui.lbSlabLive, ui.edSlabLive, ui.lbSlabLiveUnit, false, false, true},
      {ui.lbTributary, ui.edTributary, ui.lbTributaryUnit, false, false, true},
      {ui.lbPermanentFactor, ui.edPermanentFactor, ui.lbPermanentFactorUnit, false, true, true},
      {ui.lbLiveFactor, ui.edLiveFactor, ui.lbLiveFactorUnit, false, true, true},
      {ui.lbLiveShare, ui.edLiveShare, ui.lbLiveShareUnit, false, true, true},
  };
}

LoadForm FormOf(const Ui::TCheckWindow& ui) {
  return static_cast<LoadForm>(ui.cbLoadForm->currentData().toInt());
}

void Name(QWidget* w, const QString& name, const QString& description) {
  w->setAccessibleName(name);
  w->setAccessibleDescription(description);
  w->setToolTip(description);
  w->setProperty("plainToolTip", description);
}

} // namespace

void SetUpLoadFields(Ui::TCheckWindow& ui, std::string_view sep) {
  using namespace rigel::codecheck;
  const auto n = [sep](double v) { return Text(FloatText(v, sep)); };
  for (const FormItem& f : kForms)
    ui.cbLoadForm->addItem(QString::fromUtf8(f.Title), static_cast<int>(f.Form));
  for (std::size_t i = 0; i < kReliabilityFactors.size(); ++i) {
    const int c = static_cast<int>(i) + 1;
    ui.cbConsequenceClass->addItem(Text(ConsequenceClassName(c)) + QStringLiteral(", γn = ") +
                                       n(kReliabilityFactors[i]),
                                   c);
  }
  ui.cbConsequenceClass->setCurrentIndex(
      ui.cbConsequenceClass->findData(kDefaultConsequenceClass));

  const QString factor = Text(DefaultLoadFactorText(sep));
  const QString most = Text(RoundStr(kMaxLoadFactor, 0, sep));
  const QString factorRange = QStringLiteral("иначе больше 0 и не больше ") + most;
  const QString light = QStringLiteral("%1 при временной на перекрытие меньше %2 кПа")
                            .arg(n(kLightLiveFactor), n(kLightLiveLoadKpa));
  ui.edFactor->setPlaceholderText(factor);
  ui.edPermanentFactor->setPlaceholderText(factor);
  ui.edLiveFactor->setPlaceholderText(factor);
  ui.edLiveShare->setPlaceholderText(n(kDefaultLiveLongShare));
  for (QLineEdit* e : {ui.edPermanent, ui.edLive, ui.edSlabPermanent, ui.edSlabLive})
    e->setPlaceholderText(n(0));

  Name(ui.cbLoadForm, QStringLiteral("Нагрузка задана"),
       QStringLiteral("Одной величиной, постоянная и временная раздельно или с перекрытия "
                      "по грузовой ширине"));
  Name(ui.edFactor, QStringLiteral("Коэффициент γf к нагрузке"),
       QStringLiteral("Пусто: %1; %2").arg(factor, factorRange));
  Name(ui.edPermanent, QStringLiteral("Постоянная G, кН/м"),
       QStringLiteral("Нормативная постоянная нагрузка на погонный метр; с перекрытия — "
                      "сверх нее; пусто: 0"));
  Name(ui.edLive, QStringLiteral("Временная P, кН/м"),
       QStringLiteral("Нормативная временная нагрузка на погонный метр; с перекрытия — "
                      "сверх нее; пусто: 0"));
  Name(ui.edSlabPermanent, QStringLiteral("Постоянная на перекрытие, кПа"),
       QStringLiteral("Нормативная, собирается с грузовой ширины B; пусто: 0"));
  Name(ui.edSlabLive, QStringLiteral("Временная на перекрытие, кПа"),
       QStringLiteral("Нормативная, собирается с грузовой ширины B; γf,P = ") + light +
           QStringLiteral("; пусто: 0"));
  Name(ui.edTributary, QStringLiteral("Грузовая ширина B, м"),
       QStringLiteral("Половины пролетов плит по обе стороны ригеля"));
  Name(ui.edPermanentFactor, QStringLiteral("Коэффициент γf,G к постоянной"),
       QStringLiteral("Пусто: %1; %2").arg(factor, factorRange));
  Name(ui.edLiveFactor, QStringLiteral("Коэффициент γf,P к временной"),
       QStringLiteral("Пусто: %1, %2; %3").arg(factor, light, factorRange));
  Name(ui.edLiveShare, QStringLiteral("Длительная доля P"),
       QStringLiteral("Длительная часть временной нагрузки, от 0 до 1; пусто: %1")
           .arg(n(kDefaultLiveLongShare)));
  Name(ui.cbConsequenceClass, QStringLiteral("Класс последствий"),
       QStringLiteral("γn по ГОСТ 27751-2014, по умолчанию ") +
           Text(ConsequenceClassName(kDefaultConsequenceClass)));
  ShowLoadForm(ui);
}

void ShowLoadForm(Ui::TCheckWindow& ui) {
  const LoadForm form = FormOf(ui);
  for (const Row& r : RowsOf(ui)) {
    const bool shown = form == LoadForm::OneFigure ? r.OneFigure
                       : form == LoadForm::Split   ? r.Split
                                                   : r.Collected;
    for (QWidget* w : {r.Label, r.Field, r.Unit})
      w->setVisible(shown);
  }
}

void ReadLoadFields(const Ui::TCheckWindow& ui, codecheck::SectionForm& f) {
  const auto text = [](const QLineEdit* e) { return e->text().toStdString(); };
  f.Loads = FormOf(ui);
  f.PermanentKnM = text(ui.edPermanent);
  f.LiveKnM = text(ui.edLive);
  f.SlabPermanentKpa = text(ui.edSlabPermanent);
  f.SlabLiveKpa = text(ui.edSlabLive);
  f.TributaryM = text(ui.edTributary);
  f.PermanentFactor = text(ui.edPermanentFactor);
  f.LiveFactor = text(ui.edLiveFactor);
  f.LiveLongShare = text(ui.edLiveShare);
  f.ConsequenceClass = std::to_string(ui.cbConsequenceClass->currentData().toInt());
}

void FillLoadFields(Ui::TCheckWindow& ui, const codecheck::SectionForm& f) {
  const auto set = [](QLineEdit* e, const std::string& text) {
    e->setText(QString::fromStdString(text));
  };
  ui.cbLoadForm->setCurrentIndex(ui.cbLoadForm->findData(static_cast<int>(f.Loads)));
  // The other forms' fields keep what was typed in them.
  if (f.Loads != LoadForm::OneFigure) {
    set(ui.edPermanent, f.PermanentKnM);
    set(ui.edLive, f.LiveKnM);
    set(ui.edPermanentFactor, f.PermanentFactor);
    set(ui.edLiveFactor, f.LiveFactor);
    set(ui.edLiveShare, f.LiveLongShare);
  }
  if (f.Loads == LoadForm::Collected) {
    set(ui.edSlabPermanent, f.SlabPermanentKpa);
    set(ui.edSlabLive, f.SlabLiveKpa);
    set(ui.edTributary, f.TributaryM);
  }
  ui.cbConsequenceClass->setCurrentIndex(
      ui.cbConsequenceClass->findData(QString::fromStdString(f.ConsequenceClass).toInt()));
  ShowLoadForm(ui);
}

void ShowDefaultLiveFactor(Ui::TCheckWindow& ui, const codecheck::LoadInput& in,
                           std::string_view separator) {
  ui.edLiveFactor->setPlaceholderText(
      Text(FloatText(codecheck::DefaultLiveFactor(in), separator)));
}

} // namespace rigel::ui
