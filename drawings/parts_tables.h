#pragma once

#include <string_view>

#include "drawings/parts_list.h"
#include "section/drawing.h"

namespace rigel::drawings {

// The parts list by ГОСТ Р 21.101, form 7, under its name: Поз. 15,
// Обозначение 60, Наименование 65, Кол. 10, Масса ед., кг 20, Примечание 20
// mm; the header 15 mm, rows 8 mm; the bars under "Детали", the concrete
// under "Материалы". The origin is the view's top-left corner.
drawing::Drawing DrawPartsList(const PartsList& parts, std::string_view separator);

// The steel schedule (ведомость расхода стали, ГОСТ 21.501) of one element:
// the mass of each steel by diameter, each steel's "Итого", and "Всего", kg.
drawing::Drawing DrawSchedule(const Schedule& schedule, std::string_view elementMark,
                              std::string_view separator);

} // namespace rigel::drawings
