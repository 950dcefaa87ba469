/*
 * Connects the load part of the engineer's window to the codecheck form. It fills the load form
 * and consequence class combo boxes, sets placeholders, accessible names and tooltips from the
 * core's constants, shows only the rows of the chosen form, and copies field text between the
 * widgets and a SectionForm. RowOf is the one map from a FormField to its label, edit and unit
 * widgets, and the other functions go through it. FormOf reads the chosen form back from the combo
 * box's int item data, so SetUpLoadFields must run before the other functions.
 */
#include "ui/check_loads.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "codecheck/load_table.h"
#include "codecheck/parse.h"
#include "engine/format.h"
#include "ui_check_window.h"

namespace rigel::ui {

namespace {

using codecheck::LoadForm;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The order of kForms sets the combo box order. A form is identified by its int item data, not by
// its index.
struct FormItem {
  LoadForm Form;
  const char* Title;
};
constexpr FormItem kForms[] = {
    {LoadForm::OneFigure, "одной величиной q"},
    {LoadForm::Split, "постоянная и временная"},
    {LoadForm::Collected, "с перекрытия по грузовой ширине"},
};

// A load field's row: its label, field and unit.
struct Row {
  QLabel* Label;
  QLineEdit* Field;
  QLabel* Unit;
};

// Returns nullopt for a field that is not a load field. ShowLoadForm, ShownLoadEdits,
// ReadLoadFields and FillLoadFields dereference the result for the fields codecheck lists, so each
// of those fields needs a case here.
std::optional<Row> RowOf(const Ui::TCheckWindow& ui, codecheck::FormField f) {
  using codecheck::FormField;
  switch (f) {
  case FormField::Load:
    return Row{ui.lbLoad, ui.edLoad, ui.lbLoadUnit};
  case FormField::LongTermShare:
    return Row{ui.lbShare, ui.edShare, ui.lbShareUnit};
  case FormField::LoadFactor:
    return Row{ui.lbFactor, ui.edFactor, ui.lbFactorUnit};
  case FormField::Permanent:
    return Row{ui.lbPermanent, ui.edPermanent, ui.lbPermanentUnit};
  case FormField::Live:
    return Row{ui.lbLive, ui.edLive, ui.lbLiveUnit};
  case FormField::SlabPermanent:
    return Row{ui.lbSlabPermanent, ui.edSlabPermanent, ui.lbSlabPermanentUnit};
  case FormField::SlabLive:
    return Row{ui.lbSlabLive, ui.edSlabLive, ui.lbSlabLiveUnit};
  case FormField::Tributary:
    return Row{ui.lbTributary, ui.edTributary, ui.lbTributaryUnit};
  case FormField::PermanentFactor:
    return Row{ui.lbPermanentFactor, ui.edPermanentFactor, ui.lbPermanentFactorUnit};
  case FormField::LiveFactor:
    return Row{ui.lbLiveFactor, ui.edLiveFactor, ui.lbLiveFactorUnit};
  case FormField::LiveLongShare:
    return Row{ui.lbLiveShare, ui.edLiveShare, ui.lbLiveShareUnit};
  default:
    return std::nullopt;
  }
}

LoadForm FormOf(const Ui::TCheckWindow& ui) {
  return static_cast<LoadForm>(ui.cbLoadForm->currentData().toInt());
}

// One description goes to the accessible description, the tooltip and the plainToolTip property,
// so all three always match.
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
  // Classes are numbered from 1: index i of kReliabilityFactors is class i + 1, and that number is
  // the item data. For example, i = 0 gives class 1, labelled with γn from kReliabilityFactors[0].
  for (std::size_t i = 0; i < kReliabilityFactors.size(); ++i) {
    const int c = static_cast<int>(i) + 1;
    ui.cbConsequenceClass->addItem(Text(ConsequenceClassName(c)) + QStringLiteral(", γn = ") +
                                       n(kReliabilityFactors[i]),
                                   c);
  }
  // The default is selected by its data, not by position, so it stays right whatever the list
  // order.
  ui.cbConsequenceClass->setCurrentIndex(
      ui.cbConsequenceClass->findData(kDefaultConsequenceClass));

  const QString factor = Text(DefaultLoadFactorText(sep));
  const QString most = Text(RoundStr(kMaxLoadFactor, 0, sep));
  // Gives the range a typed factor must fall in: above 0 and at most kMaxLoadFactor, shown rounded
  // to whole units.
  const QString factorRange = QStringLiteral("иначе больше 0 и не больше ") + most;
  const QString light = QStringLiteral("%1 при временной на перекрытие меньше %2 кПа")
                            .arg(n(kLightLiveFactor), n(kLightLiveLoadKpa));
  ui.edFactor->setPlaceholderText(factor);
  ui.edPermanentFactor->setPlaceholderText(factor);
  ui.edLiveFactor->setPlaceholderText(factor);
  ui.edLiveShare->setPlaceholderText(n(kDefaultLiveLongShare));
  // An empty permanent or live field reads as 0, so its placeholder shows 0.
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
  // By this point the combo box has its items and the first one is current, so the first form's
  // rows start shown and the others start hidden.
  ShowLoadForm(ui);
}

void ShowLoadForm(Ui::TCheckWindow& ui) {
  // Visibility is set for every load field, not only the shown ones, so switching forms hides the
  // previous form's rows but leaves their text in place.
  const std::span<const codecheck::FormField> shown = codecheck::LoadFieldsOf(FormOf(ui));
  for (const codecheck::FormField f : codecheck::AllLoadFields()) {
    const Row r = *RowOf(ui, f);
    const bool visible = std::find(shown.begin(), shown.end(), f) != shown.end();
    for (QWidget* w : {static_cast<QWidget*>(r.Label), static_cast<QWidget*>(r.Field),
                       static_cast<QWidget*>(r.Unit)})
      w->setVisible(visible);
  }
}

QLineEdit* LoadEdit(const Ui::TCheckWindow& ui, codecheck::FormField f) {
  const std::optional<Row> r = RowOf(ui, f);
  return r ? r->Field : nullptr;
}

std::vector<QLineEdit*> ShownLoadEdits(const Ui::TCheckWindow& ui) {
  std::vector<QLineEdit*> edits;
  // The edits come in the order LoadFieldsOf gives for the chosen form, not in their order in the
  // window.
  for (const codecheck::FormField f : codecheck::LoadFieldsOf(FormOf(ui)))
    edits.push_back(RowOf(ui, f)->Field);
  return edits;
}

void ReadLoadFields(const Ui::TCheckWindow& ui, codecheck::SectionForm& f) {
  f.Loads = FormOf(ui);
  // Every load field is read, including the hidden ones of other forms, so the form keeps their
  // text too. Only f.Loads tells which fields count.
  for (const codecheck::FormField field : codecheck::AllLoadFields())
    *codecheck::LoadText(f, field) = RowOf(ui, field)->Field->text().toStdString();
  // The class is stored as its number in text, e.g. class 2 as "2". FillLoadFields parses it back
  // with toInt to find the item.
  f.ConsequenceClass = std::to_string(ui.cbConsequenceClass->currentData().toInt());
}

void FillLoadFields(Ui::TCheckWindow& ui, const codecheck::SectionForm& f) {
  // The form is selected first so that ShowLoadForm at the end shows this form's rows.
  ui.cbLoadForm->setCurrentIndex(ui.cbLoadForm->findData(static_cast<int>(f.Loads)));
  // The other forms' fields keep what was typed in them.
  for (const codecheck::FormField field : codecheck::LoadFieldsOf(f.Loads))
    RowOf(ui, field)->Field->setText(QString::fromStdString(*codecheck::LoadText(f, field)));
  ui.cbConsequenceClass->setCurrentIndex(
      ui.cbConsequenceClass->findData(QString::fromStdString(f.ConsequenceClass).toInt()));
  ShowLoadForm(ui);
}

void ShowDefaultLiveFactor(Ui::TCheckWindow& ui, const codecheck::LoadInput& in,
                           std::string_view separator) {
  // DefaultLiveFactor gives the factor the core would apply to these loads, so calling this after
  // each read keeps the hint in step with the input. For example, the tooltip's lighter factor
  // applies when the slab live load is below kLightLiveLoadKpa.
  ui.edLiveFactor->setPlaceholderText(
      Text(FloatText(codecheck::DefaultLiveFactor(in), separator)));
}

} // namespace rigel::ui
