#include "ui/accessibility.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace rigel::ui {

namespace {

struct ControlName {
  const char* Object;
  // Null where the control shows a text: its name is then that text, as Qt
  // reads it, and follows every change of it (the button's busy caption,
  // the kilogram value). A name of its own contains the visible label.
  const char* Name;
  const char* Description;
};

// In the order a reader meets them on the tabs.
constexpr ControlName kControls[] = {
    {"P_contr", "Вкладки", "Расчет ригеля, помощь и сечение"},
    {"TabSheet1", "Расчет ригеля", "Исходные данные, кнопка расчета и отчет"},
    {"Label4", nullptr, "Заголовок"},
    {"GroupBox1", nullptr, "От 120 до 1200"},
    {"Label11", "Не меньше 120", "Нижняя граница длины, см"},
    {"L_rig", "Длина балки в сантиметрах, от 120 до 1200",
     "Целое число сантиметров от края до края опоры; стрелки вверх и вниз меняют его на 1"},
    {"Label10", "Не больше 1200", "Верхняя граница длины, см"},
    {"GroupBox2", nullptr, "От 1 до 1000 кН на погонный метр"},
    {"Label9", "Не меньше 1", "Нижняя граница нагрузки, кН на погонный метр"},
    {"N_rig", "Нагрузка распределеннная, кН, от 1 до 1000",
     "Целое число кН на погонный метр; рядом показана та же нагрузка в килограммах"},
    {"Label1", "Не больше 1000, в килограммах", "Верхняя граница нагрузки"},
    {"lbKGS", nullptr, "Нагрузка на погонный метр, пересчитанная в килограммы"},
    {"Label13", nullptr, "Килограммы"},
    {"GroupBox3", nullptr, "Марка бетона, кгс/см², список от 150 до 400"},
    {"cbMB_rig", "Марка бетона кгс, от 150 до 400",
     "Выберите из списка: 150, 200, 250, 300, 350 или 400"},
    {"btEnterNr_Rigel", nullptr, "Расчет с введенными данными; отчет появится в поле ниже"},
    {"GroupBox4", nullptr,
     "Выберите два ряда, если арматура первого расчета не помещается в один"},
    {"rbOne_row", nullptr, "Продольная арматура внизу ригеля в один ряд"},
    {"rbTwo_row", nullptr, "Продольная арматура внизу ригеля в два ряда"},
    {"Memo1", "Отчет расчета", "Строки отчета о последнем расчете, только для чтения"},
    {"TabSheet4", "Помощь", "Как пользоваться программой, и две схемы"},
    {"Memo2", "Текст помощи", "Как пользоваться программой"},
    {"Image1", "Схема нагрузки на балку",
     "Балка на двух опорах, нагрузка 5 кН на погонный метр, пролет 5 м"},
    {"Image2", "Схема сечения ригеля",
     "Высота, ширина и два ряда арматуры у нижней грани сечения"},
    {"TabSheet2", "Сечение",
     "Сечение последнего расчета, проверки конструирования и лист расчета"},
    {"lbSectionInputs", nullptr, "Длина, нагрузка, марка и ряды последнего расчета"},
    {"lbExposure", nullptr, "Условия эксплуатации"},
    {"cbExposure", "Среда, условия эксплуатации",
     "По ним назначается защитный слой бетона; проверки и лист расчета следуют выбору"},
    {"lbTitle", nullptr, "Название объекта"},
    {"edTitle", "Объект, название для листа расчета",
     "Печатается в заголовке и внизу листа расчета"},
    {"pbSection", "Чертеж сечения", "Сечение ригеля с размерами и арматурой"},
    {"lvFindings", "Проверки конструирования",
     "Каждая проверка с пунктом норм, затем основа расчета"},
    {"btSavePdf", nullptr, "Лист расчета в файл PDF, Ctrl+S"},
    {"btPrint", nullptr, "Лист расчета на принтер, с предварительным просмотром, Ctrl+P"},
    {"btSaveText", nullptr, "Строки отчета в текстовый файл UTF-8"},
};

void Name(QWidget* widget, const QString& name, const QString& description) {
  widget->setAccessibleName(name);
  widget->setAccessibleDescription(description);
}

} // namespace

void NameControls(QWidget* window) {
  for (const ControlName& c : kControls) {
    auto* widget = window->findChild<QWidget*>(QString::fromLatin1(c.Object));
    if (widget == nullptr)
      continue;
    const QString name = c.Name ? QString::fromUtf8(c.Name) : QString();
    const QString description = QString::fromUtf8(c.Description);
    Name(widget, name, description);
    // The parts that take focus or clicks inside the compound fields.
    if (auto* edit = widget->findChild<QLineEdit*>(QStringLiteral("edit")))
      Name(edit, name, description);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
      Name(combo->lineEdit(), name, description);
    if (auto* up = widget->findChild<QWidget*>(QStringLiteral("up")))
      Name(up, QStringLiteral("Больше на 1"), name);
    if (auto* down = widget->findChild<QWidget*>(QStringLiteral("down")))
      Name(down, QStringLiteral("Меньше на 1"), name);
  }
}

} // namespace rigel::ui
