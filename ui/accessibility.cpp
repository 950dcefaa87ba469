#include "ui/accessibility.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace rigel::ui {

namespace {

struct ControlName {
  const char* Object;
  const char* Name;
  const char* Description;
};

// In the order a reader meets them on the tabs.
constexpr ControlName kControls[] = {
    {"P_contr", "Вкладки", "Расчет ригеля, помощь и сечение"},
    {"TabSheet1", "Расчет ригеля", "Исходные данные, кнопка расчета и отчет"},
    {"Label4", "Выбор и расчет ригеля на прочность по нормальным и наклонным сечениям",
     "Заголовок"},
    {"GroupBox1", "Длина балки в сантиметрах", "От 120 до 1200"},
    {"Label11", "Не меньше 120", "Нижняя граница длины, см"},
    {"L_rig", "Длина балки, см, от 120 до 1200",
     "Целое число сантиметров от края до края опоры; стрелки вверх и вниз меняют его на 1"},
    {"Label10", "Не больше 1200", "Верхняя граница длины, см"},
    {"GroupBox2", "Нагрузка распределенная, кН", "От 1 до 1000 кН на погонный метр"},
    {"Label9", "Не меньше 1", "Нижняя граница нагрузки, кН на погонный метр"},
    {"N_rig", "Распределенная нагрузка, кН на погонный метр, от 1 до 1000",
     "Целое число; рядом показана та же нагрузка в килограммах"},
    {"Label1", "Не больше 1000, в килограммах", "Верхняя граница нагрузки"},
    {"lbKGS", "Нагрузка в килограммах", "Нагрузка на погонный метр, пересчитанная в кг"},
    {"Label13", "кг", "Килограммы"},
    {"GroupBox3", "Марка бетона, кгс/см²", "Список марок от 150 до 400"},
    {"cbMB_rig", "Марка бетона, кгс/см², от 150 до 400",
     "Выберите из списка: 150, 200, 250, 300, 350 или 400"},
    {"btEnterNr_Rigel", "Рассчитать ригель",
     "Расчет с введенными данными; отчет появится в поле ниже"},
    {"GroupBox4", "Рядов арматуры в ригеле",
     "Выберите два ряда, если арматура первого расчета не помещается в один"},
    {"rbOne_row", "Один ряд арматуры", "Продольная арматура внизу ригеля в один ряд"},
    {"rbTwo_row", "Два ряда арматуры", "Продольная арматура внизу ригеля в два ряда"},
    {"Memo1", "Отчет расчета", "Строки отчета о последнем расчете, только для чтения"},
    {"TabSheet4", "Помощь", "Как пользоваться программой, и две схемы"},
    {"Memo2", "Текст помощи", "Как пользоваться программой"},
    {"Image1", "Схема нагрузки на балку",
     "Балка на двух опорах, нагрузка 5 кН на погонный метр, пролет 5 м"},
    {"Image2", "Схема сечения ригеля",
     "Высота, ширина и два ряда арматуры у нижней грани сечения"},
    {"TabSheet2", "Сечение",
     "Сечение последнего расчета, проверки конструирования и лист расчета"},
    {"lbSectionInputs", "Данные сечения", "Длина, нагрузка, марка и ряды последнего расчета"},
    {"cbExposure", "Условия эксплуатации",
     "По ним назначается защитный слой бетона; проверки и лист расчета следуют выбору"},
    {"edTitle", "Название объекта", "Печатается в заголовке и внизу листа расчета"},
    {"pbSection", "Чертеж сечения", "Сечение ригеля в масштабе, с размерами и арматурой"},
    {"lvFindings", "Проверки конструирования",
     "Каждая проверка с пунктом норм, затем основа расчета"},
    {"btSavePdf", "Сохранить расчет в PDF", "Лист расчета в файл PDF, Ctrl+S"},
    {"btPrint", "Печать", "Лист расчета на принтер, с предварительным просмотром, Ctrl+P"},
    {"btSaveText", "Сохранить отчет как текст", "Строки отчета в текстовый файл UTF-8"},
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
    const QString name = QString::fromUtf8(c.Name);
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
