#pragma once

#include <string_view>

// Every fixed text of the report, in the order it prints. Line 9 is the bars
// line, built by BarsLine in engine/bars.cpp.
namespace rigel::texts {

inline constexpr std::string_view kRangeError =
    "Вы ввели недопустимые значения ввода!, рядом с входными данными есть границы, "
    "соблюдайте их!";
// Only reachable by inputs the range check already turns away.
inline constexpr std::string_view kNoSectionError =
    "Сечение ригеля для этих данных подобрать не удалось.";

inline constexpr std::string_view kLine1 = "Расчет ригеля на прочность по нормальным сечениям";
inline constexpr std::string_view kLine2 = "Распределенная нагрузка на балку: ";
inline constexpr std::string_view kLine2End = " кН ";
inline constexpr std::string_view kLine3 = "Длина балки: ";
inline constexpr std::string_view kLine3End = " см ";
inline constexpr std::string_view kLine4 = "Марка бетона балки: ";
inline constexpr std::string_view kLine4End = " кгс ";
inline constexpr std::string_view kLine5 =
    "Максимальный изгибающий момент в середине балки будет: ";
inline constexpr std::string_view kLine5End = " кН";
inline constexpr std::string_view kLine6 = "Вычисляемая высота балки: ";
inline constexpr std::string_view kLine6End = " м ";
inline constexpr std::string_view kLine7 = "Вычисляемая ширина балки: ";
inline constexpr std::string_view kLine7End = " м ";
inline constexpr std::string_view kLine8 = "Объем балки в бетоне: ";
inline constexpr std::string_view kLine8End = " м3";
inline constexpr std::string_view kLine10 = "Требуется арматуры мм = ";
inline constexpr std::string_view kLine11 = "Расчет ригеля на прочность по наклонным сечениям";
inline constexpr std::string_view kLine12 = "Поперечная перерезывающая сила на опоре балки = ";
inline constexpr std::string_view kLine12End = " кН";
inline constexpr std::string_view kLine13 =
    "Диаметр поперечной арматуры 8 мм, по 3 штуки на шаг....";
inline constexpr std::string_view kLine14 = "Шаг поперечной арматуры на приопорных участках = ";
inline constexpr std::string_view kLine14End = " м";
inline constexpr std::string_view kLine15 = "Шаг поперечной арматуры на в середине пролета = ";
inline constexpr std::string_view kLine15End = " м";
inline constexpr std::string_view kLine16 =
    "Усилие в поперечной арматуре на единицу длины балки = ";
inline constexpr std::string_view kLine16End = " кН";
inline constexpr std::string_view kLine17 = "Требуемая несущая способность арматуры = ";
inline constexpr std::string_view kLine17End = " кН";
inline constexpr std::string_view kLine18 =
    "Требуемая интенсивность усилий в поперечной арматуре = ";
inline constexpr std::string_view kLine18End = " кН";
inline constexpr std::string_view kLine19 =
    "Условие по несущей способности поперечной арматуры выполнено, прочность по наклонному "
    "сечению прогона обеспечена ";

} // namespace rigel::texts
