/*
 * Holds every fixed Russian text the report prints, as constexpr string views that all includers
 * share through one inline definition with no copies. Labels end in ": " or " = " so that a number
 * can follow directly, and each unit starts with a space so that it sits clear of that number.
 */
#pragma once

#include <string_view>

// Every fixed text of the report, in the order it prints: a label, then the
// unit after the number (trailing spaces and all, as the report prints them).
// The bars line between the volume and the steel area is built by BarsLine
// in engine/bars.cpp.
namespace rigel::texts {

// The message shown when an input falls outside its allowed bounds, in place of any results.
inline constexpr std::string_view kRangeError =
    "Вы ввели недопустимые значения ввода!, рядом с входными данными есть границы, "
    "соблюдайте их!";
// Only reachable by inputs the range check already turns away.
inline constexpr std::string_view kNoSectionError =
    "Сечение ригеля для этих данных подобрать не удалось.";

inline constexpr std::string_view kNormalSectionsTitle =
    "Расчет ригеля на прочность по нормальным сечениям";
// Each Label/Unit pair wraps one printed number, so a label must stay paired with its own unit
// when lines are added or reordered.
inline constexpr std::string_view kLoadLabel = "Распределенная нагрузка на балку: ";
inline constexpr std::string_view kLoadUnit = " кН ";
inline constexpr std::string_view kLengthLabel = "Длина балки: ";
inline constexpr std::string_view kLengthUnit = " см ";
inline constexpr std::string_view kGradeLabel = "Марка бетона балки: ";
inline constexpr std::string_view kGradeUnit = " кгс ";
inline constexpr std::string_view kMomentLabel =
    "Максимальный изгибающий момент в середине балки будет: ";
inline constexpr std::string_view kMomentUnit = " кН";
inline constexpr std::string_view kHeightLabel = "Вычисляемая высота балки: ";
inline constexpr std::string_view kHeightUnit = " м ";
inline constexpr std::string_view kWidthLabel = "Вычисляемая ширина балки: ";
inline constexpr std::string_view kWidthUnit = " м ";
inline constexpr std::string_view kVolumeLabel = "Объем балки в бетоне: ";
inline constexpr std::string_view kVolumeUnit = " м3";
// This label has no unit constant: the steel area follows it and ends the line.
inline constexpr std::string_view kSteelAreaLabel = "Требуется арматуры мм = ";
inline constexpr std::string_view kInclinedSectionsTitle =
    "Расчет ригеля на прочность по наклонным сечениям";
inline constexpr std::string_view kShearLabel =
    "Поперечная перерезывающая сила на опоре балки = ";
inline constexpr std::string_view kShearUnit = " кН";
// A fixed note: the stirrup diameter and count here are part of the text and are not filled in
// from the calculation.
inline constexpr std::string_view kStirrupBarsNote =
    "Диаметр поперечной арматуры 8 мм, по 3 штуки на шаг....";
inline constexpr std::string_view kSupportStepLabel =
    "Шаг поперечной арматуры на приопорных участках = ";
inline constexpr std::string_view kSupportStepUnit = " м";
inline constexpr std::string_view kMidSpanStepLabel =
    "Шаг поперечной арматуры на в середине пролета = ";
inline constexpr std::string_view kMidSpanStepUnit = " м";
inline constexpr std::string_view kStepForceLabel =
    "Усилие в поперечной арматуре на единицу длины балки = ";
inline constexpr std::string_view kStepForceUnit = " кН";
inline constexpr std::string_view kShearRestLabel = "Требуемая несущая способность арматуры = ";
inline constexpr std::string_view kShearRestUnit = " кН";
inline constexpr std::string_view kStepForceReqLabel =
    "Требуемая интенсивность усилий в поперечной арматуре = ";
inline constexpr std::string_view kStepForceReqUnit = " кН";
// A whole line printed on its own with no number after it; the trailing space is part of the text.
inline constexpr std::string_view kShearConditionMet =
    "Условие по несущей способности поперечной арматуры выполнено, прочность по наклонному "
    "сечению прогона обеспечена ";

} // namespace rigel::texts
